/*
 * Turns each drag position into a local position of the object, scaling both axes by 1280 over the
 * screen height.
 */
#include "ui/move_obj.h"

#include "platform/runtime/scene_object.h"
#include "ui/display_size.h"

namespace velmora {

bool MoveObj::OnDrag(PointerEvent& e) {
  endPoint = e.position;
  const ScreenSize screen = DisplaySize::Current();
  const int half_width = screen.width / 2;
  const float height = static_cast<float>(screen.height);
  // On a 720 by 1280 screen a pointer at (460, 500) gives (100, 430).
  Object().SetLocalPosition({(endPoint.x - static_cast<float>(half_width)) * 1280 / height,
                             endPoint.y * 1280 / height - 70, 0});
  return true;
}

}  // namespace velmora
