#pragma once
// PointerReceiver: the base of the canvas components that take pointer input. It is hit
// where its object's RectArea contains the screen point, inside every panel clip above it,
// unless a visual on the object has hit testing off. Its depth for the input path is its
// canvas's layer depth (Canvas::LayerDepth), compared as it stands with the widgets' depths
// (panel depth x 1000 + widget depth). It is registered with the shared input path while it
// is active and enabled.
//
// InputBlock: a receiver that takes presses and clicks and does nothing with them (a modal
// backdrop, the box of a panel), so nothing behind it reacts; drags pass to its parents.

#include <optional>

#include "platform/runtime/component.h"
#include "platform/widgets/ui_input.h"

namespace velmora::canvas {

class RectArea;

class PointerReceiver : public Component, public PointerTarget {
 public:
  bool HitTest(Vec2 screen) const override;
  int HitDepth() const override;
  bool AcceptsPointer() const override { return IsActiveAndEnabled(); }
  // The world centre of the rectangle (none when it is empty).
  std::optional<Vec2> HitCenter() const override;

 protected:
  // Subclasses that add to these call the base first.
  void OnEnabled() override;
  void OnDisabled() override;
};

class InputBlock : public PointerReceiver {
 public:
  bool OnPointerDown(PointerEvent&) override { return true; }
  bool OnPointerUp(PointerEvent&) override { return true; }
  bool OnPointerClick(PointerEvent&) override { return true; }
};

}  // namespace velmora::canvas
