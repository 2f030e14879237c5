#pragma once
// CellGrid: lays out the active children of its object in equal cells, in child order,
// row by row from the start corner. It sits beside a RectArea (the area it fills) and
// takes over each laid-out child's RectArea: anchors at the grid's top-left corner, size
// the cell size, pivot kept. Children without a RectArea are left alone.
//
// Columns: Flexible fits as many cells as the width minus padding allows (at least one);
// FixedColumns uses the count; FixedRows uses as many columns as the count of rows needs.
//
// The layout runs in the canvas update (see canvas.h) when a setting changed, the set or
// order of active children changed, or the grid's own size changed; MarkDirty asks for it
// in any other case, LayoutNow runs it at once.

#include <vector>

#include "platform/canvas/rect_area.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora::canvas {

enum class GridCorner { TopLeft, TopRight, BottomLeft, BottomRight };
enum class GridConstraint { Flexible, FixedColumns, FixedRows };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Padding&, const Padding&) = default;
};

class CellGrid : public Component {
 public:
  Vec2 CellSize() const { return cell_size_; }
  void SetCellSize(Vec2 size);
  Vec2 Spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing);
  Padding GetPadding() const { return padding_; }
  void SetPadding(Padding padding);
  GridCorner StartCorner() const { return start_corner_; }
  void SetStartCorner(GridCorner corner);
  GridConstraint Constraint() const { return constraint_; }
  int ConstraintCount() const { return constraint_count_; }
  // The count (at least 1) matters for the fixed constraints only.
  void SetConstraint(GridConstraint constraint, int count = 1);

  void MarkDirty() { dirty_ = true; }
  bool NeedsLayout() const;
  void LayoutNow();

  // The shape of the last layout.
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  std::vector<RectArea*> Cells() const;
  Vec2 OwnSize() const;

  Vec2 cell_size_{100, 100};
  Vec2 spacing_;
  Padding padding_;
  GridCorner start_corner_ = GridCorner::TopLeft;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraint_count_ = 1;

  bool dirty_ = true;
  std::vector<Handle<RectArea>> laid_out_;  // what the last layout placed, in order
  Vec2 laid_out_size_;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace velmora::canvas
