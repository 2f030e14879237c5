#pragma once
// Toggle: an on/off switch flipped by a click on its object's TouchArea (added on wake
// when missing). Toggles sharing a group id other than 0 are exclusive: turning one on
// turns the others off (hidden ones too). A click on the one that is on leaves it on, so
// a group keeps its choice, unless the group may be left empty.

#include <functional>
#include <vector>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/ui_input.h"
#include "platform/widgets/widget.h"

namespace velmora {

class Toggle : public Component, public PointerHandler {
 public:
  bool value() const { return value_; }
  // Calls the change targets (with the new value) and handler when the value changes.
  void SetValue(bool on);
  int group() const { return group_; }
  // Joining a group with the toggle on turns the group's other toggles off.
  void SetGroup(int group);
  bool allow_none_in_group() const { return allow_none_; }
  void SetAllowNoneInGroup(bool allow) { allow_none_ = allow; }

  CallTargets& change_targets() { return change_targets_; }
  void SetOnChange(std::function<void(bool)> handler) { on_change_ = std::move(handler); }
  // A widget shown (alpha 1) while on and hidden (alpha 0) while off.
  void SetCheckmark(Widget* checkmark);

  // Every toggle of the group in the current runtime, inactive ones included.
  static std::vector<Toggle*> InGroup(int group);

  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerClick(PointerEvent& e) override;

 protected:
  void OnWake() override;

 private:
  void TurnOffOthers();
  void ShowValue();

  bool value_ = false;
  int group_ = 0;
  bool allow_none_ = false;
  CallTargets change_targets_;
  std::function<void(bool)> on_change_;
  Handle<Widget> checkmark_;
};

}  // namespace velmora
