/*
 * Places the active children of a grid object in equal cells. Setters set a dirty flag only when a
 * value really changes; NeedsLayout checks that flag and compares the current size and children
 * with what the last layout recorded. LayoutNow takes a fresh record, works out the column count
 * from the constraint, then writes a placement to every cell.
 */
#include "platform/canvas/cell_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/scene_object.h"

namespace velmora::canvas {

void CellGrid::SetCellSize(Vec2 size) {
  if (size == cell_size_) return;
  cell_size_ = size;
  dirty_ = true;
}

void CellGrid::SetSpacing(Vec2 spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  dirty_ = true;
}

void CellGrid::SetPadding(Padding padding) {
  if (padding == padding_) return;
  padding_ = padding;
  dirty_ = true;
}

void CellGrid::SetStartCorner(GridCorner corner) {
  if (corner == start_corner_) return;
  start_corner_ = corner;
  dirty_ = true;
}

void CellGrid::SetConstraint(GridConstraint constraint, int count) {
  // Clamped before the comparison, so 0 and 1 count as the same setting, and LayoutNow can divide
  // by the count.
  count = std::max(count, 1);
  if (constraint == constraint_ && count == constraint_count_) return;
  constraint_ = constraint;
  constraint_count_ = count;
  dirty_ = true;
}

std::vector<RectArea*> CellGrid::Cells() const {
  std::vector<RectArea*> cells;
  for (SceneObject* child : Object().Children()) {
    // Tests the child's own active flag, so hiding a parent does not change the set of cells.
    if (!child->ActiveSelf() || child->IsDestroying()) continue;
    if (RectArea* area = child->GetComponent<RectArea>()) cells.push_back(area);
  }
  return cells;
}

Vec2 CellGrid::OwnSize() const {
  RectArea* area = Object().GetComponent<RectArea>();
  return area != nullptr ? area->Size() : Vec2{};
}

bool CellGrid::NeedsLayout() const {
  if (dirty_ || OwnSize() != laid_out_size_) return true;
  std::vector<RectArea*> cells = Cells();
  if (cells.size() != laid_out_.size()) return true;
  for (size_t i = 0; i < cells.size(); ++i) {
    // Compared position by position, so reordered siblings trigger a layout even when the set is
    // the same.
    if (laid_out_[i].Get() != cells[i]) return true;
  }
  return false;
}

void CellGrid::LayoutNow() {
  dirty_ = false;
  std::vector<RectArea*> cells = Cells();
  Vec2 size = OwnSize();
  laid_out_.assign(cells.begin(), cells.end());
  laid_out_size_ = size;

  int count = static_cast<int>(cells.size());
  int columns = 1;
  switch (constraint_) {
    case GridConstraint::Flexible: {
      // N cells have N - 1 gaps, so one spacing is added to the room before dividing. Width 300
      // with padding 30 + 30, spacing 20 and cells of 80 gives 260 / 100, so 2 columns. The small
      // addend keeps an exact fit from being rounded down to one column fewer.
      float room = size.x - padding_.left - padding_.right + spacing_.x;
      float step = cell_size_.x + spacing_.x;
      columns = step > 0 ? static_cast<int>(std::floor(room / step + 1e-4f)) : count;
      break;
    }
    case GridConstraint::FixedColumns:
      columns = constraint_count_;
      break;
    case GridConstraint::FixedRows:
      // Rounds up: 5 cells in 2 rows need (5 + 2 - 1) / 2 = 3 columns.
      columns = (count + constraint_count_ - 1) / constraint_count_;
      break;
  }
  // A grid narrower than one cell gives 0 or less here, and the divisions below need at least 1.
  columns = std::max(columns, 1);
  // Reports columns in use: 2 children under a fixed count of 3 give 2, while placement still
  // steps by 3.
  columns_ = count == 0 ? 0 : std::min(columns, count);
  rows_ = count == 0 ? 0 : (count + columns - 1) / columns;

  bool from_right = start_corner_ == GridCorner::TopRight || start_corner_ == GridCorner::BottomRight;
  bool from_bottom = start_corner_ == GridCorner::BottomLeft || start_corner_ == GridCorner::BottomRight;
  for (int i = 0; i < count; ++i) {
    float col = static_cast<float>(i % columns);
    float row = static_cast<float>(i / columns);
    // The cell's left edge measured from the grid's left, its top edge down from the top.
    float left = from_right ? size.x - padding_.right - (col + 1) * cell_size_.x - col * spacing_.x
                            : padding_.left + col * (cell_size_.x + spacing_.x);
    // Height 200, bottom padding 10 and cells 40 high put row 0 at 150 and row 1 at 110.
    float down = from_bottom ? size.y - padding_.bottom - (row + 1) * cell_size_.y - row * spacing_.y
                             : padding_.top + row * (cell_size_.y + spacing_.y);
    RectArea* cell = cells[static_cast<size_t>(i)];
    Vec2 pivot = cell->PivotPoint();
    RectPlacement p;
    p.anchor_min = p.anchor_max = {0, 1};
    p.extra_size = cell_size_;
    // The offset locates the pivot, measured from the top-left anchor with y pointing up. For an
    // 80 x 40 cell at left 0, down 40 with pivot (0.2, 0.7), it is (16, -52).
    p.anchor_offset = {left + pivot.x * cell_size_.x, -(down + (1 - pivot.y) * cell_size_.y)};
    cell->SetPlacement(p);
  }
}

}  // namespace velmora::canvas
