#pragma once
// OnlineTimeCount: the component of the hub's online-reward panel (HudMessage::TimeCounting),
// whose bar shows the minutes counted towards the last reward. Its record part
// (OnlineTimeRewards, the four reward amounts) is what the start-up data carries.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "web/bootstrap_records.h"

namespace velmora {

class Slider;

class OnlineTimeCount : public Component, public OnlineTimeRewards {
 public:
  Handle<Slider> TimeSlider;

  // Logs the value and puts the bar there (the bar keeps it within 0..1).
  void Showpercent(float value);
  void SetTimeValue(const OnlineTimeRewards& other);
};

}  // namespace velmora
