/*
 * Puts a value on the time bar and copies the four reward amounts from another record.
 */
#include "ui/online_time_count.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "platform/widgets/slider.h"

namespace velmora {

void OnlineTimeCount::Showpercent(float value) {
  Log::Debug(fmt::format("1 Minutes to call {}", value));
  // Without a live bar only the log line is written.
  if (Slider* bar = TimeSlider.Get()) bar->SetValue(value);
}

void OnlineTimeCount::SetTimeValue(const OnlineTimeRewards& other) {
  _5p = other._5p;
  _30p = other._30p;
  _60p = other._60p;
  _120p = other._120p;
}

}  // namespace velmora
