#include "platform/canvas/pointer_receiver.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/visual.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {

bool PointerReceiver::HitTest(Vec2 screen) const {
  const RectArea* area = Object().GetComponent<RectArea>();
  if (area == nullptr || !area->ContainsScreenPoint(screen)) return false;
  const Visual* visual = Object().GetComponent<Visual>();
  return visual == nullptr || visual->HitTestable();
}

int PointerReceiver::HitDepth() const {
  const Canvas* canvas = Canvas::Above(Object());
  return canvas != nullptr ? canvas->DrawOrder() : 0;
}

void PointerReceiver::OnEnabled() { UiInput::Current().Register(this, this); }

void PointerReceiver::OnDisabled() { UiInput::Current().Unregister(this); }

}  // namespace velmora::canvas
