#pragma once
// Audience: the spectator banner "Bàn đang chơi vui lòng đợi!" with zero to three dots
// cycling every 0.5 s while isStart holds.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

namespace canvas {
class Text;
}

class Audience : public Component {
 public:
  static constexpr double kStepSeconds = 0.5;

  Handle<canvas::Text> txtNotify;
  bool isStart = false;
  int count = 0;

  void StartAudience();

  const MethodTable* Methods() const override;

 private:
  static Routine Cycle(Handle<Audience> self);
};

}  // namespace velmora
