#pragma once
// PointerReceiver: the base of the canvas components that take pointer input. It is hit
// where its object's RectArea contains the screen point, unless a visual on the object has
// hit testing off; its depth for the input path is its canvas's draw order. It is
// registered with the shared input path while it is active and enabled.

#include "platform/runtime/component.h"
#include "platform/widgets/ui_input.h"

namespace velmora::canvas {

class RectArea;

class PointerReceiver : public Component, public PointerTarget {
 public:
  bool HitTest(Vec2 screen) const override;
  int HitDepth() const override;
  bool AcceptsPointer() const override { return IsActiveAndEnabled(); }

 protected:
  // Subclasses that add to these call the base first.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace velmora::canvas
