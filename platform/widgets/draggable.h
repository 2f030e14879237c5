#pragma once
// Draggable: an object the pointer carries (a card, a chip). A press on its object's
// TouchArea (added on wake when missing) calls the press targets and handler with the
// touch id; the drag then moves the object by the pointer's movement; the release calls
// the release targets and handler with the touch id, after the last movement. One touch
// holds it at a time.
//
// Restricted within its panel (the nearest clipping panel above it), its widgets' bounds
// never leave that clip: movement past an edge stops at the edge. With momentum on it
// glides on after the release and slows down (as ScrollView does); with momentum off it
// stays exactly where the pointer left it. An object found outside the clip (the clip
// moved) springs back with RestrictWithinPanel.

#include <functional>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/widgets/ui_input.h"
#include "platform/widgets/widget.h"

namespace velmora {

class Draggable : public Component, public PointerHandler {
 public:
  static constexpr float kEventsPerSecond = 60;
  static constexpr float kMomentumStop = 1;  // pixels per second

  bool momentum_enabled() const { return momentum_enabled_; }
  void SetMomentumEnabled(bool on);
  float momentum_decay() const { return decay_; }
  void SetMomentumDecay(float per_second) { decay_ = per_second; }
  bool restrict_within_panel() const { return restrict_; }
  void SetRestrictWithinPanel(bool on) { restrict_ = on; }
  float spring_strength() const { return spring_strength_; }
  void SetSpringStrength(float s) { spring_strength_ = s; }

  bool IsDragging() const { return dragging_; }
  // The touch holding it; -1 when none.
  int touch_id() const { return touch_id_; }
  Vec2 momentum() const { return momentum_; }

  CallTargets& press_targets() { return press_targets_; }
  CallTargets& release_targets() { return release_targets_; }
  void SetOnPress(std::function<void(int)> handler) { on_press_ = std::move(handler); }
  void SetOnRelease(std::function<void(int)> handler) { on_release_ = std::move(handler); }

  // The world movement that brings it inside its panel's clip (zero when inside or
  // without a clipping panel).
  Vec2 RestrictOffset() const;
  // Moves it inside, at once or with the spring; false when it already was.
  bool RestrictWithinPanel(bool instant);

  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerUp(PointerEvent& e) override;
  bool OnDragBegin(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;
  bool OnDragEnd(PointerEvent& e) override;

 protected:
  void OnWake() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void MoveBy(Vec2 world_delta);
  // Moves by the delta and stops at the clip's edge; returns the movement taken.
  Vec2 MoveRestricted(Vec2 world_delta);

  bool momentum_enabled_ = true;
  float decay_ = 9;
  bool restrict_ = true;
  float spring_strength_ = 13;
  bool dragging_ = false;
  int touch_id_ = -1;
  Vec2 momentum_;
  CallTargets press_targets_;
  CallTargets release_targets_;
  std::function<void(int)> on_press_;
  std::function<void(int)> on_release_;
};

}  // namespace velmora
