#pragma once
// EffectTimeDown: each time its object is enabled, the image on it empties from a full
// fill in 400 steps of 0.0025, one every 0.025 s: 10 s from full to empty.

#include "platform/canvas/image.h"
#include "platform/runtime/component.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/handle.h"

namespace velmora {

class EffectTimeDown : public Component {
 public:
  static constexpr double kPeriod = 0.025;
  static constexpr float kStep = 0.0025f;

  Handle<canvas::Image> img;

  // The repeating step, called by name.
  void TimeDownInvoke();

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override { img = Handle<canvas::Image>(GetComponent<canvas::Image>()); }
  void OnEnabled() override;
};

}  // namespace velmora
