#pragma once
// Toggle: a pressable with an on/off value. A click flips it; the Changed actions run with
// the new value whenever it changes (not when set to what it already is). Its state
// objects show the value: the "on" object is active while on, the "off" object while off
// (typically two child images).
//
// RadioGroup: at most one member on. Turning a member on switches the others off first
// (their Changed actions run before the new one's). Unless the group allows all off, the
// member that is on cannot be switched off, by a click or by code; switching another
// member on is the way to move. A toggle that is on joining a group switches the others
// off. Membership ends when the toggle or the group is destroyed.

#include <vector>

#include "platform/canvas/action_list.h"
#include "platform/canvas/pressable.h"
#include "platform/runtime/handle.h"

namespace velmora::canvas {

class RadioGroup;

class Toggle : public Pressable {
 public:
  bool Value() const { return value_; }
  // The group rules apply; false when they refused the change.
  bool SetValue(bool on);
  // The same without running Changed actions (of this toggle or the ones it switches off).
  bool SetValueSilently(bool on);
  ActionList<bool>& Changed() { return changed_; }

  // Either may be null.
  void SetStateObjects(SceneObject* on_object, SceneObject* off_object);

  RadioGroup* Group() const { return group_.Get(); }
  // Null leaves the current group.
  void SetGroup(RadioGroup* group);

 protected:
  void Activate() override { SetValue(!value_); }
  void OnDestroyed() override;

 private:
  friend class RadioGroup;
  bool Change(bool on, bool notify);
  void Store(bool on, bool notify);
  void ShowValue();

  bool value_ = false;
  ActionList<bool> changed_;
  Handle<SceneObject> on_object_;
  Handle<SceneObject> off_object_;
  Handle<RadioGroup> group_;
};

class RadioGroup : public Component {
 public:
  bool AllowAllOff() const { return allow_all_off_; }
  void SetAllowAllOff(bool allow) { allow_all_off_ = allow; }

  // Live members, in the order they joined.
  std::vector<Toggle*> Members() const;
  // The member that is on; null when none is.
  Toggle* OnMember() const;

 private:
  friend class Toggle;
  void Join(Toggle* toggle);
  void Leave(Toggle* toggle);
  void SwitchOthersOff(Toggle* keep, bool notify);

  bool allow_all_off_ = false;
  std::vector<Handle<Toggle>> members_;
};

}  // namespace velmora::canvas
