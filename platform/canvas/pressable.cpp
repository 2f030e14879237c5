/*
 * Turns pointer events into the flags held_ and over_, from which State() derives what the target
 * visual shows. Methods that change the state end in ShowState(), so the tint follows it.
 */
#include "platform/canvas/pressable.h"

#include "platform/canvas/visual.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {

void Pressable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  // Forgets the press, so a pointer still down does not show as pressed once this is interactable
  // again.
  if (!on) held_ = over_ = false;
  ShowState();
}

PressState Pressable::State() const {
  if (!interactable_) return PressState::Disabled;
  return held_ && over_ ? PressState::Pressed : PressState::Normal;
}

void Pressable::SetTarget(Visual* target) {
  // Takes the tint off the visual being replaced, which would otherwise keep showing the last
  // state.
  if (Visual* old = Target(); old != nullptr && old != target) old->SetStateTint(Color::White());
  has_target_ = target != nullptr;
  target_ = target;
  ShowState();
}

// A chosen target stays chosen: if its handle gives null, there is no fallback to this object's
// own visual.
Visual* Pressable::Target() const { return has_target_ ? target_.Get() : Object().GetComponent<Visual>(); }

void Pressable::SetTints(StateTints tints) {
  if (tints == tints_) return;
  tints_ = tints;
  ShowState();
}

bool Pressable::Trigger() {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  Activate();
  return true;
}

bool Pressable::OnPointerDown(PointerEvent&) {
  if (interactable_) {
    held_ = over_ = true;
    ShowState();
  }
  return true;
}

bool Pressable::OnPointerUp(PointerEvent&) {
  held_ = over_ = false;
  ShowState();
  return true;
}

bool Pressable::OnPointerExit(PointerEvent&) {
  // held_ stays set, so coming back before the release shows pressed again.
  over_ = false;
  ShowState();
  return true;
}

bool Pressable::OnPointerEnter(PointerEvent&) {
  if (!held_) return false;  // a hover: nothing to show on a phone
  over_ = true;
  ShowState();
  return true;
}

bool Pressable::OnPointerClick(PointerEvent&) {
  Trigger();
  return true;
}

void Pressable::OnEnabled() {
  PointerReceiver::OnEnabled();
  ShowState();
}

void Pressable::OnDisabled() {
  PointerReceiver::OnDisabled();
  held_ = over_ = false;
  ShowState();
}

void Pressable::ShowState() {
  Visual* target = Target();
  if (target == nullptr) return;
  switch (State()) {
    case PressState::Normal: target->SetStateTint(tints_.normal); break;
    case PressState::Pressed: target->SetStateTint(tints_.pressed); break;
    case PressState::Disabled: target->SetStateTint(tints_.disabled); break;
  }
}

}  // namespace velmora::canvas
