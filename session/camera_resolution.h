#pragma once
// CameraResolution: sets the screen to 640 x 960, full screen, when it wakes.

#include "platform/runtime/component.h"

namespace velmora {

class CameraResolution : public Component {
 public:
  float targetAspect = 0.667f;  // not used

 protected:
  void OnWake() override;
};

}  // namespace velmora
