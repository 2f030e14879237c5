/*
 * Decides whether a screen point hits the object, from its RectArea, the clips above it and its
 * Visual, and keeps it registered with the input path between enabling and disabling.
 */
#include "platform/canvas/pointer_receiver.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/visual.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/widget.h"

namespace velmora::canvas {

bool PointerReceiver::HitTest(Vec2 screen) const {
  const RectArea* area = Object().GetComponent<RectArea>();
  if (area == nullptr || !area->ContainsScreenPoint(screen) || !InsideClips(Object(), screen)) return false;
  const Visual* visual = Object().GetComponent<Visual>();
  // An object without a visual can still be hit, so a receiver needs no picture.
  return visual == nullptr || visual->HitTestable();
}

std::optional<Vec2> PointerReceiver::HitCenter() const {
  const RectArea* area = Object().GetComponent<RectArea>();
  if (area == nullptr) return std::nullopt;
  Rect local = area->LocalRect();
  if (local.width <= 0 || local.height <= 0) return std::nullopt;
  // The centre is taken in local space and then transformed, as the local rectangle need not be
  // centred on the origin.
  Vec3 c = Object().TransformPoint({local.x + local.width / 2, local.y + local.height / 2, 0});
  return Vec2{c.x, c.y};
}

int PointerReceiver::HitDepth() const {
  const Canvas* canvas = Canvas::Above(Object());
  return canvas != nullptr ? canvas->LayerDepth() : 0;
}

void PointerReceiver::OnEnabled() { UiInput::Current().Register(this, this); }

void PointerReceiver::OnDisabled() { UiInput::Current().Unregister(this); }

}  // namespace velmora::canvas
