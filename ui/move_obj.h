#pragma once
// MoveObj: while dragged, its object follows the finger: the pointer's screen position
// maps to a canvas 1280 units tall, x from the screen's horizontal centre, with the
// object 70 units below the finger. Begin and end of the drag move nothing.

#include "platform/canvas/pointer_receiver.h"
#include "platform/runtime/vec.h"

namespace velmora {

class MoveObj : public canvas::PointerReceiver {
 public:
  Vec2 endPoint;  // the pointer's last screen position

  // Takes the press, so the drag that follows comes back to it.
  bool OnPointerDown(PointerEvent&) override { return true; }
  bool OnDragBegin(PointerEvent&) override { return true; }
  bool OnDrag(PointerEvent& e) override;
  bool OnDragEnd(PointerEvent&) override { return true; }
};

}  // namespace velmora
