#pragma once
// PointerReceiver: the base of the canvas components that take pointer input. It is hit
// where its object's RectArea contains the screen point, inside every panel clip above it,
// unless a visual on the object has hit testing off. Its depth for the input path is its
// canvas's draw order, compared as it stands with the widgets' depths (panel depth x 1000
// + widget depth). It is registered with the shared input path while it is active and
// enabled.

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

}  // namespace velmora::canvas
