/*
 * Switches a toggle's value under the rules of its radio group and keeps its state objects in
 * step. Both public setters go through Change, which asks whether the group permits the move and
 * clears the other members; Store then writes the value, updates the shown objects and runs the
 * Changed actions, in that order. The group calls Store on the others directly, because Change
 * would refuse to switch off the member that is on.
 */
#include "platform/canvas/toggle.h"

#include <algorithm>

#include "platform/runtime/scene_object.h"

namespace velmora::canvas {

bool Toggle::SetValue(bool on) { return Change(on, true); }

bool Toggle::SetValueSilently(bool on) { return Change(on, false); }

bool Toggle::Change(bool on, bool notify) {
  // Setting the value it already has counts as success, and the group is not consulted.
  if (on == value_) return true;
  RadioGroup* group = group_.Get();
  if (!on && group != nullptr && !group->AllowAllOff()) return false;
  if (on && group != nullptr) group->SwitchOthersOff(this, notify);
  Store(on, notify);
  return true;
}

void Toggle::Store(bool on, bool notify) {
  if (on == value_) return;
  value_ = on;
  // Done before the actions run, so a listener finds the state objects already matching the new
  // value.
  ShowValue();
  if (notify) changed_.Invoke(on);
}

void Toggle::SetStateObjects(SceneObject* on_object, SceneObject* off_object) {
  on_object_ = on_object;
  off_object_ = off_object;
  ShowValue();
}

void Toggle::SetGroup(RadioGroup* group) {
  if (group == group_.Get()) return;
  if (RadioGroup* old = group_.Get()) old->Leave(this);
  group_ = group;
  if (group == nullptr) return;
  group->Join(this);
  if (value_) group->SwitchOthersOff(this, true);
}

void Toggle::OnDestroyed() {
  if (RadioGroup* group = group_.Get()) group->Leave(this);
}

void Toggle::ShowValue() {
  if (SceneObject* o = on_object_.Get()) o->SetActive(value_);
  if (SceneObject* o = off_object_.Get()) o->SetActive(!value_);
}

std::vector<Toggle*> RadioGroup::Members() const {
  // The result is a separate list, so SwitchOthersOff can keep looping when a Changed action makes
  // a toggle join or leave.
  std::vector<Toggle*> out;
  for (const Handle<Toggle>& m : members_) {
    if (Toggle* t = m.Get()) out.push_back(t);
  }
  return out;
}

Toggle* RadioGroup::OnMember() const {
  for (Toggle* t : Members()) {
    if (t->Value()) return t;
  }
  return nullptr;
}

void RadioGroup::Join(Toggle* toggle) {
  // Joining also clears out handles whose toggle is gone; until then Members skips them.
  std::erase_if(members_, [](const Handle<Toggle>& m) { return !m; });
  members_.push_back(toggle);
}

void RadioGroup::Leave(Toggle* toggle) {
  std::erase_if(members_, [toggle](const Handle<Toggle>& m) { return !m || m.Get() == toggle; });
}

void RadioGroup::SwitchOthersOff(Toggle* keep, bool notify) {
  for (Toggle* t : Members()) {
    if (t != keep) t->Store(false, notify);
  }
}

}  // namespace velmora::canvas
