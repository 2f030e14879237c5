#pragma once
// Rotator: every frame turns its object about the vertical axis by curve(time) x speed
// degrees, time being the seconds it has run; the x and z angles are set to 0.

#include "platform/runtime/component.h"
#include "platform/tween/key_curve.h"

namespace velmora {

class Rotator : public Component {
 public:
  FloatCurve curve;
  float speed = 0;
  float time = 0;

 protected:
  void OnFrame() override;
};

}  // namespace velmora
