#pragma once
// OnlineTimeCount: the component of the hub's online-reward panel (HudMessage::TimeCounting),
// whose bar shows the minutes counted towards the last reward. The same class is the plain
// record of the four reward amounts that the start-up data carries.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class Slider;

class OnlineTimeCount : public Component {
 public:
  // The rewards after 5, 30, 60 and 120 minutes online.
  std::int32_t _5p = 0;
  std::int32_t _30p = 0;
  std::int32_t _60p = 0;
  std::int32_t _120p = 0;
  Handle<Slider> TimeSlider;

  // Logs the value and puts the bar there (the bar keeps it within 0..1).
  void Showpercent(float value);
  void SetTimeValue(const OnlineTimeCount& other);
};

}  // namespace velmora
