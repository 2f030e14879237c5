/*
 * Turns pointer events into button states, tints a widget to match, and fires the click. A press
 * arms the button, and a click counts only while it is armed; losing clickability or being
 * disabled disarms it. State changes go through SetState, which stores the state and recolours the
 * tint widget if there is one. Trigger is the shared end of pointer clicks and clicks from code,
 * calling the targets first and the handler second.
 */
#include "platform/widgets/button.h"

#include "platform/runtime/scene_object.h"
#include "platform/widgets/touch_area.h"

namespace velmora {
namespace {

// Alpha is kept, so a darker state is no more transparent.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

void Button::OnWake() {
  Object().GetOrAddComponent<TouchArea>();
  if (!tint_target_) {
    Widget* w = GetComponent<Widget>();
    if (w == nullptr) {
      for (SceneObject* child : Object().Children()) {
        if ((w = child->GetComponentInChildren<Widget>(true)) != nullptr) break;
      }
    }
    tint_target_ = Handle<Widget>(w);
  }
  // Colours given through SetColors before waking are kept. Otherwise a green of 0.8 becomes 0.6
  // when pressed and 0.4 when disabled.
  if (!colors_set_ && tint_target_) {
    Color c = tint_target_->color();
    colors_ = {c, c, Scaled(c, 0.75f), Scaled(c, 0.5f)};
  }
}

void Button::OnEnabled() { SetState(clickable_ ? ButtonState::Normal : ButtonState::Disabled); }

void Button::OnDisabled() {
  armed_ = false;
  SetState(clickable_ ? ButtonState::Normal : ButtonState::Disabled);
}

void Button::SetClickable(bool clickable) {
  if (clickable_ == clickable) return;
  clickable_ = clickable;
  armed_ = false;
  SetState(clickable ? ButtonState::Normal : ButtonState::Disabled);
}

void Button::SetColors(const ButtonColors& colors) {
  colors_ = colors;
  colors_set_ = true;
  ApplyColor();
}

void Button::SetTintTarget(Widget* widget) {
  tint_target_ = Handle<Widget>(widget);
  ApplyColor();
}

void Button::SetState(ButtonState s) {
  state_ = s;
  ApplyColor();
}

void Button::ApplyColor() {
  Widget* w = tint_target_.Get();
  if (w == nullptr) return;
  switch (state_) {
    case ButtonState::Normal: w->SetColor(colors_.normal); break;
    case ButtonState::Hover: w->SetColor(colors_.hover); break;
    case ButtonState::Pressed: w->SetColor(colors_.pressed); break;
    case ButtonState::Disabled: w->SetColor(colors_.disabled); break;
  }
}

void Button::Trigger() {
  if (!clickable_ || !IsActiveAndEnabled()) return;
  Handle<SceneObject> self(&Object());
  click_targets_.Fire(self);
  if (on_click_) {
    auto handler = on_click_;  // the handler may replace itself
    handler();
  }
}

bool Button::OnPointerDown(PointerEvent&) {
  if (!clickable_) return false;
  armed_ = true;
  SetState(ButtonState::Pressed);
  return true;
}

bool Button::OnPointerUp(PointerEvent&) {
  if (!clickable_) return false;
  // armed_ stays set, because a click that follows the release still has to pass the check in
  // OnPointerClick.
  SetState(ButtonState::Normal);
  return true;
}

bool Button::OnPointerClick(PointerEvent&) {
  if (!clickable_ || !armed_) return false;
  armed_ = false;
  Trigger();
  return true;
}

bool Button::OnPointerEnter(PointerEvent& e) {
  if (!clickable_) return false;
  // Back over the button while still pressing it, or a hover.
  SetState(armed_ && UiInput::Current().IsDown(e.touch_id) ? ButtonState::Pressed : ButtonState::Hover);
  return true;
}

bool Button::OnPointerExit(PointerEvent&) {
  if (!clickable_) return false;
  // Leaving does not disarm, so coming back with the same touch still down shows Pressed again.
  SetState(ButtonState::Normal);
  return true;
}

}  // namespace velmora
