#pragma once
// Pressable: what a button and a toggle share. It can be made not interactable (it still
// takes the pointer, so nothing behind it reacts, but does nothing); it shows its state by
// tinting a target visual (by default the visual on its own object): normal, pressed while
// a pointer that went down on it is over it (it leaves and comes back with the pointer),
// disabled while not interactable. A click (press and release on
// it, decided by the input path) or Trigger() activates it. Hiding or disabling it clears
// the press.

#include "platform/canvas/pointer_receiver.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"

namespace velmora::canvas {

class Visual;

struct StateTints {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  friend bool operator==(const StateTints&, const StateTints&) = default;
};

enum class PressState { Normal, Pressed, Disabled };

class Pressable : public PointerReceiver {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  PressState State() const;

  // The visual that shows the state; null uses the visual on this object.
  void SetTarget(Visual* target);
  Visual* Target() const;
  StateTints Tints() const { return tints_; }
  void SetTints(StateTints tints);

  // Activates as a click would, when interactable and active; false otherwise.
  bool Trigger();

  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerUp(PointerEvent& e) override;
  bool OnPointerExit(PointerEvent& e) override;
  bool OnPointerEnter(PointerEvent& e) override;
  bool OnPointerClick(PointerEvent& e) override;

 protected:
  virtual void Activate() = 0;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowState();

  bool interactable_ = true;
  bool held_ = false;  // a pointer went down on it and is not yet up
  bool over_ = false;  // that pointer is over it
  bool has_target_ = false;
  Handle<Visual> target_;
  StateTints tints_;
};

}  // namespace velmora::canvas
