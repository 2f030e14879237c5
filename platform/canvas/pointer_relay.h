#pragma once
// PointerRelay: hands the pointer events on its rectangle to code, so a screen can attach
// press or drag behaviour to any RectArea:
//
//   relay->SetHandler(PointerPhase::Drag, [area](const PointerEvent& e) {
//     if (auto local = area->ScreenToLocal(e.position)) ...;
//   });
//
// It takes a press whenever any handler is set (so the drag and the release that follow
// come back to it), the start of a drag whenever any drag phase has a handler (so a screen
// that only wants the moves gets them), and each other event when its phase has a
// handler. Positions are screen positions; ToLocal turns one into a point of the rectangle.

#include <array>
#include <functional>
#include <optional>

#include "platform/canvas/pointer_receiver.h"

namespace velmora::canvas {

enum class PointerPhase { Down, Up, Click, Enter, Exit, DragBegin, Drag, DragEnd };
inline constexpr size_t kPointerPhaseCount = 8;

class PointerRelay : public PointerReceiver {
 public:
  using Handler = std::function<void(const PointerEvent&)>;

  // An empty handler clears the phase.
  void SetHandler(PointerPhase phase, Handler handler);
  void ClearHandlers();
  bool HasHandler(PointerPhase phase) const;

  // The point of this object's rectangle under a screen position.
  std::optional<Vec2> ToLocal(Vec2 screen) const;

  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerUp(PointerEvent& e) override { return Forward(PointerPhase::Up, e); }
  bool OnPointerClick(PointerEvent& e) override { return Forward(PointerPhase::Click, e); }
  bool OnPointerEnter(PointerEvent& e) override { return Forward(PointerPhase::Enter, e); }
  bool OnPointerExit(PointerEvent& e) override { return Forward(PointerPhase::Exit, e); }
  bool OnDragBegin(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override { return Forward(PointerPhase::Drag, e); }
  bool OnDragEnd(PointerEvent& e) override { return Forward(PointerPhase::DragEnd, e); }

 private:
  bool Forward(PointerPhase phase, PointerEvent& e);

  std::array<Handler, kPointerPhaseCount> handlers_;
};

}  // namespace velmora::canvas
