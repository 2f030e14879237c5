#pragma once
// ui::ScrollView: while dragged, moves `content` with the finger along the allowed axes
// (`isHori`, `isVer`; both together move it diagonally). The finger's point is taken on
// the plane of `content`; there are no bounds, no inertia and no snapping. It lives in
// ui:: because the toolkit has a ScrollView of its own (platform/widgets/scroll_view.h).

#include "platform/canvas/pointer_receiver.h"
#include "platform/canvas/rect_area.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"

namespace velmora::ui {

class ScrollView : public canvas::PointerReceiver {
 public:
  Handle<canvas::RectArea> content;
  bool isHori = false;
  bool isVer = false;
  Vec3 posStart;         // world point under the finger when the drag began
  Vec3 posContentStart;  // world position of `content` when the drag began

  // Takes the press, so the drag that follows comes back to it.
  bool OnPointerDown(PointerEvent&) override { return true; }
  bool OnDragBegin(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;
  bool OnDragEnd(PointerEvent&) override { return true; }

 private:
  // The world point of the content's plane under a screen position.
  std::optional<Vec3> PointOnContent(Vec2 screen) const;
};

}  // namespace velmora::ui
