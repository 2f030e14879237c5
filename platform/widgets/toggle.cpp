/*
 * Flips a switch and reports the change. A click goes through SetValue, which stores the value,
 * updates the checkmark, turns off the rest of the group when going on, and only then calls the
 * listeners.
 */
#include "platform/widgets/toggle.h"

#include "platform/runtime/runtime.h"
#include "platform/widgets/touch_area.h"

namespace velmora {

void Toggle::OnWake() {
  Object().GetOrAddComponent<TouchArea>();
  ShowValue();
}

std::vector<Toggle*> Toggle::InGroup(int group) {
  std::vector<Toggle*> out;
  if (group == 0) return out;
  for (SceneObject* root : Runtime::Current().Roots()) {
    for (Toggle* t : root->GetComponentsInChildren<Toggle>(true)) {
      if (t->group_ == group && !t->IsDestroying()) out.push_back(t);
    }
  }
  return out;
}

void Toggle::TurnOffOthers() {
  // Handles: a change handler may destroy other toggles.
  std::vector<Handle<Toggle>> others;
  for (Toggle* t : InGroup(group_)) {
    if (t != this) others.emplace_back(t);
  }
  for (const auto& h : others) {
    if (Toggle* t = h.Get()) t->SetValue(false);
  }
}

void Toggle::SetValue(bool on) {
  if (value_ == on) return;
  // Stored before anything is called, so a handler that sets the same value again returns at the
  // check above.
  value_ = on;
  ShowValue();
  if (on) TurnOffOthers();
  Handle<Toggle> self(this);
  change_targets_.Fire(on);
  if (on_change_ && self) {
    // A copy, so the handler can replace itself through SetOnChange while it runs.
    auto handler = on_change_;
    handler(on);
  }
}

void Toggle::SetGroup(int group) {
  if (group_ == group) return;
  group_ = group;
  if (value_) TurnOffOthers();
}

void Toggle::SetCheckmark(Widget* checkmark) {
  checkmark_ = Handle<Widget>(checkmark);
  ShowValue();
}

void Toggle::ShowValue() {
  if (Widget* w = checkmark_.Get()) w->SetAlpha(value_ ? 1.f : 0.f);
}

// Accepting the press makes the touch area the pressed target; without one UiInput sends no click.
bool Toggle::OnPointerDown(PointerEvent&) { return true; }

bool Toggle::OnPointerClick(PointerEvent&) {
  if (value_ && group_ != 0 && !allow_none_) return true;
  SetValue(!value_);
  return true;
}

}  // namespace velmora
