#pragma once
// Grid: places its object's children in child order on a grid of equal cells. The first
// cell is at the object's origin; rows go down (y decreases), columns go right. With the
// horizontal arrangement a line is a row, with the vertical one a column; a line holds at
// most `max_per_line` children (0: no limit). It repositions on its first frame, when
// asked, and on the frame after RepositionNextFrame (only while enabled).

#include "platform/runtime/component.h"

namespace velmora {

enum class GridArrangement { Horizontal, Vertical };

class Grid : public Component {
 public:
  float cell_width() const { return cell_width_; }
  float cell_height() const { return cell_height_; }
  void SetCellSize(float width, float height) {
    cell_width_ = width;
    cell_height_ = height;
  }
  int max_per_line() const { return max_per_line_; }
  void SetMaxPerLine(int n) { max_per_line_ = n < 0 ? 0 : n; }
  GridArrangement arrangement() const { return arrangement_; }
  void SetArrangement(GridArrangement a) { arrangement_ = a; }
  // On: inactive children take no cell. Off: they keep theirs.
  bool hide_inactive() const { return hide_inactive_; }
  void SetHideInactive(bool hide) { hide_inactive_ = hide; }

  void Reposition();
  void RepositionNextFrame() { pending_ = true; }
  bool reposition_pending() const { return pending_; }

 protected:
  void OnStart() override { Reposition(); }
  void OnFrame() override;

 private:
  float cell_width_ = 100;
  float cell_height_ = 100;
  int max_per_line_ = 0;
  GridArrangement arrangement_ = GridArrangement::Horizontal;
  bool hide_inactive_ = true;
  bool pending_ = false;
};

}  // namespace velmora
