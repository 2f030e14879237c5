/*
 * Measures the children, sizes columns and rows by their largest bounds, then walks the cells from
 * the top left and moves each child into its own. RepositionNextFrame just sets a flag that
 * OnFrame turns into a layout, so several requests before a frame cost one pass.
 */
#include "platform/widgets/table.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

// A scale near zero counts as 1, which keeps the divisions in Reposition finite.
float SafeScale(float s) { return std::fabs(s) < 1e-6f ? 1.f : s; }

}  // namespace

void Table::Reposition() {
  pending_ = false;
  struct Item {
    SceneObject* object;
    Rect bounds;  // in the table's units, relative to the child's position
  };
  std::vector<Item> items;
  Vec3 scale = Object().LossyScale();
  for (SceneObject* child : Object().Children()) {
    if (child->IsDestroying() || (hide_inactive_ && !child->ActiveSelf())) continue;
    Rect world = WidgetBounds(*child);
    Vec3 at = child->Position();
    float sx = SafeScale(scale.x), sy = SafeScale(scale.y);
    items.push_back({child, {(world.x - at.x) / sx, (world.y - at.y) / sy, world.width / std::fabs(sx),
                             world.height / std::fabs(sy)}});
  }
  if (items.empty()) return;
  size_t per_row = columns_ > 0 ? static_cast<size_t>(columns_) : items.size();
  // Rounds up, so a part-filled last row counts: 7 children at 3 per row give 3 rows.
  size_t rows = (items.size() + per_row - 1) / per_row;
  std::vector<float> widths(per_row, 0), heights(rows, 0);
  for (size_t i = 0; i < items.size(); ++i) {
    widths[i % per_row] = std::max(widths[i % per_row], items[i].bounds.width);
    heights[i / per_row] = std::max(heights[i / per_row], items[i].bounds.height);
  }
  float top = 0;
  for (size_t row = 0; row < rows; ++row) {
    float left = 0;
    for (size_t col = 0; col < per_row; ++col) {
      size_t i = row * per_row + col;
      if (i >= items.size()) break;
      const Rect& b = items[i].bounds;
      // The child's bounds go to the cell's top-left corner, inside the padding.
      Vec3 p = items[i].object->LocalPosition();
      // Subtracting the bounds' offset makes up for where the child's origin lies in them. With
      // left 0, padding 5 and bounds starting at x = -50, the child goes to x = 55.
      items[i].object->SetLocalPosition({left + padding_.x - b.x, top - padding_.y - (b.y + b.height), p.z});
      left += widths[col] + 2 * padding_.x;
    }
    top -= heights[row] + 2 * padding_.y;
  }
}

void Table::OnFrame() {
  if (pending_) Reposition();
}

}  // namespace velmora
