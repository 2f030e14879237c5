#pragma once
// Button: a click on its object's TouchArea (added on wake when missing) calls the click
// targets by name (with the button's object as the argument) and the click handler. It
// tints a widget (its object's own, else the first in its children) with the colour of
// its state. A button that is not clickable shows the disabled colour and takes no press,
// so the press bubbles to its parents.

#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/ui_input.h"
#include "platform/widgets/widget.h"

namespace velmora {

enum class ButtonState { Normal, Hover, Pressed, Disabled };

struct ButtonColors {
  Color normal = Color::White();
  Color hover = Color::White();
  Color pressed = {0.75f, 0.75f, 0.75f, 1};
  Color disabled = {0.5f, 0.5f, 0.5f, 1};
};

class Button : public Component, public PointerHandler {
 public:
  // Who hears a click. Replace at run time with click_targets().Set(object, method).
  CallTargets& click_targets() { return click_targets_; }
  void SetClickTarget(SceneObject* object, std::string method) { click_targets_.Set(object, std::move(method)); }
  void SetOnClick(std::function<void()> handler) { on_click_ = std::move(handler); }

  bool clickable() const { return clickable_; }
  void SetClickable(bool clickable);

  // Unset, the colours come from the tint widget's colour on wake: that colour for normal
  // and hover, darker when pressed, grey when disabled.
  const ButtonColors& colors() const { return colors_; }
  void SetColors(const ButtonColors& colors);
  Widget* tint_target() const { return tint_target_.Get(); }
  void SetTintTarget(Widget* widget);
  ButtonState state() const { return state_; }

  // Clicks it from code: the same calls as a click, if it is clickable.
  void Trigger();

  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerUp(PointerEvent& e) override;
  bool OnPointerClick(PointerEvent& e) override;
  bool OnPointerEnter(PointerEvent& e) override;
  bool OnPointerExit(PointerEvent& e) override;

 protected:
  void OnWake() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SetState(ButtonState s);
  void ApplyColor();

  CallTargets click_targets_;
  std::function<void()> on_click_;
  bool clickable_ = true;
  bool armed_ = false;  // pressed, not yet clicked or cancelled
  bool colors_set_ = false;
  ButtonColors colors_;
  Handle<Widget> tint_target_;
  ButtonState state_ = ButtonState::Normal;
};

}  // namespace velmora
