#pragma once
// TouchArea: the touchable region of an object (its collider). While its object is active
// and it is enabled it is registered with UiInput; it hands each pointer event on to the
// components of its object that handle pointers (Button, Toggle, ScrollView, ...) and
// accepts the event when one of them does. It can be added at run time.
//
// Its rectangle, in the object's own units: the size set here around `center`; without
// one, the rectangle of the object's widget; without that, the clip of the object's panel.
// Touches outside the clips of the panels above it never reach it.

#include <optional>

#include "platform/runtime/component.h"
#include "platform/widgets/ui_input.h"
#include "platform/widgets/widget.h"

namespace velmora {

class TouchArea : public Component, public PointerTarget {
 public:
  // Hit depth = the owning panel's depth times this, plus the widget depth, so a panel
  // drawn above another wins whatever its widgets' depths.
  static constexpr int kPanelDepthStep = 1000;

  void SetSize(float width, float height);
  // Back to following the object's widget.
  void ClearSize() { has_size_ = false; }
  bool HasOwnSize() const { return has_size_; }
  Vec2 center() const { return center_; }
  void SetCenter(Vec2 c) { center_ = c; }
  // The rectangle in the object's units, and in world units.
  Rect LocalRect() const;
  Rect WorldRect() const;

  // A depth of its own; unset, it is the owning panel's depth step plus the depth of the
  // object's widget (or the lowest depth among its children's widgets).
  void SetDepth(int depth) { depth_ = depth; }
  void ClearDepth() { depth_.reset(); }

  // A blocking area takes presses and clicks even when nothing on its object handles them
  // (a modal backdrop); drags still pass to its parents.
  void SetBlocksInput(bool blocks) { blocks_input_ = blocks; }
  bool blocks_input() const { return blocks_input_; }

  // PointerTarget.
  bool HitTest(Vec2 screen) const override;
  int HitDepth() const override;
  std::optional<Vec2> HitCenter() const override;
  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerUp(PointerEvent& e) override;
  bool OnPointerClick(PointerEvent& e) override;
  bool OnPointerEnter(PointerEvent& e) override;
  bool OnPointerExit(PointerEvent& e) override;
  bool OnDragBegin(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;
  bool OnDragEnd(PointerEvent& e) override;
  bool OnScroll(PointerEvent& e) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool Forward(PointerEvent& e, bool (PointerHandler::*handler)(PointerEvent&));

  bool has_size_ = false;
  float width_ = 0;
  float height_ = 0;
  Vec2 center_;
  std::optional<int> depth_;
  bool blocks_input_ = false;
};

}  // namespace velmora
