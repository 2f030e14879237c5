/*
 * Reposition hands out cell numbers to the children it does not skip and moves them there, and
 * OnFrame calls it only while a request is pending.
 */
#include "platform/widgets/grid.h"

#include "platform/runtime/scene_object.h"

namespace velmora {

void Grid::Reposition() {
  pending_ = false;
  int index = 0;
  for (SceneObject* child : Object().Children()) {
    if (child->IsDestroying() || (hide_inactive_ && !child->ActiveSelf())) continue;
    int along = max_per_line_ > 0 ? index % max_per_line_ : index;
    int line = max_per_line_ > 0 ? index / max_per_line_ : 0;
    int column = arrangement_ == GridArrangement::Horizontal ? along : line;
    int row = arrangement_ == GridArrangement::Horizontal ? line : along;
    Vec3 p = child->LocalPosition();
    child->SetLocalPosition({static_cast<float>(column) * cell_width_, -static_cast<float>(row) * cell_height_, p.z});
    ++index;
  }
}

void Grid::OnFrame() {
  if (pending_) Reposition();
}

}  // namespace velmora
