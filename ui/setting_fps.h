#pragma once
// SettingFPS: sets the application's target frame rate to `FPS` when its object wakes.

#include "platform/runtime/component.h"

namespace velmora {

class SettingFPS : public Component {
 public:
  int FPS = 30;

 protected:
  void OnWake() override;
};

}  // namespace velmora
