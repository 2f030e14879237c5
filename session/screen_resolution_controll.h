#pragma once
// ScreenResolutionControll: keeps the screen on and sets the target frame rate when it
// wakes.

#include "platform/runtime/component.h"

namespace velmora {

class ScreenResolutionControll : public Component {
 public:
  int fps = 30;

 protected:
  void OnWake() override;
};

}  // namespace velmora
