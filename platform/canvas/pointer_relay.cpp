/*
 * Stores one handler per phase and passes each pointer event to its phase's handler; the returned
 * bool tells the caller whether the event was taken.
 */
#include "platform/canvas/pointer_relay.h"

#include <algorithm>

#include "platform/canvas/action_list.h"
#include "platform/canvas/rect_area.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {

void PointerRelay::SetHandler(PointerPhase phase, Handler handler) {
  handlers_[static_cast<size_t>(phase)] = std::move(handler);
}

void PointerRelay::ClearHandlers() { handlers_ = {}; }

bool PointerRelay::HasHandler(PointerPhase phase) const {
  return static_cast<bool>(handlers_[static_cast<size_t>(phase)]);
}

std::optional<Vec2> PointerRelay::ToLocal(Vec2 screen) const {
  const RectArea* area = Object().GetComponent<RectArea>();
  return area != nullptr ? area->ScreenToLocal(screen) : std::nullopt;
}

bool PointerRelay::OnPointerDown(PointerEvent& e) {
  // Worked out before forwarding, since the handler may change the set. One handler of whatever
  // phase is enough: a relay with just Drag set takes the press though Down has nothing to run.
  bool any = std::any_of(handlers_.begin(), handlers_.end(), [](const Handler& h) { return static_cast<bool>(h); });
  Forward(PointerPhase::Down, e);
  return any;
}

bool PointerRelay::OnDragBegin(PointerEvent& e) {
  bool dragging = HasHandler(PointerPhase::DragBegin) || HasHandler(PointerPhase::Drag) || HasHandler(PointerPhase::DragEnd);
  Forward(PointerPhase::DragBegin, e);
  return dragging;
}

bool PointerRelay::Forward(PointerPhase phase, PointerEvent& e) {
  // A copy: the handler may replace itself.
  Handler handler = handlers_[static_cast<size_t>(phase)];
  if (!handler) return false;
  RunLogged("PointerRelay handler", [&] { handler(e); });
  // True even when the handler threw: RunLogged logs it and the event still counts as taken.
  return true;
}

}  // namespace velmora::canvas
