#pragma once
// SpringPanel: moves its object's local position towards a target like a damped spring
// (each frame it covers 1 - e^(-strength * dt) of the way left). Once it is within
// kArriveDistance it lands exactly on the target, stops, and calls its finished targets
// and handler, once per start. It runs on real (unscaled) time, so it also moves while
// the game's time scale is 0.

#include <functional>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace velmora {

class SceneObject;

class SpringPanel : public Component {
 public:
  static constexpr float kArriveDistance = 0.5f;

  // Starts (or re-aims) the spring of `object`, adding the component when missing;
  // `on_finished` replaces the previous start's handler.
  static SpringPanel* Begin(SceneObject* object, Vec3 target, float strength,
                            std::function<void()> on_finished = {});

  Vec3 target() const { return target_; }
  float strength() const { return strength_; }
  bool IsMoving() const { return moving_; }
  // Stays where it is; no finished call.
  void Stop() { moving_ = false; }

  CallTargets& finished_targets() { return finished_targets_; }

 protected:
  void OnFrame() override;

 private:
  Vec3 target_;
  float strength_ = 10;
  bool moving_ = false;
  CallTargets finished_targets_;
  std::function<void()> on_finished_;
};

}  // namespace velmora
