#pragma once
// TurnRing: a seat's think-time ring. Started, it shows full and drains in a repeating
// step "CountDown" (every 0.02 s, after 0.01 s) so that it is empty after the think time;
// reaching empty changes nothing else, since only the server moves the turn. A new start
// cancels the step already running, so the ring always drains in the think time. A think
// time of 0 or less shows the ring empty.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class Sprite;

class TurnRing : public Component {
 public:
  static constexpr double kFirstStep = 0.01;
  static constexpr double kPeriod = 0.02;

  Handle<Sprite> imgTime;  // the filled ring sprite

  void StartCountDown(int thinkSeconds);
  void StopTimeToThink();
  void CountDown();
  bool IsRunning() const;

  const MethodTable* Methods() const override;

 private:
  float drain_ = 0;  // fill lost per step
};

}  // namespace velmora
