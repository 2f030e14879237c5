#include "ui/tween_value.h"

#include <algorithm>

#include "platform/runtime/clock.h"

namespace velmora {

Routine TweenValue::IEValueFloatTo(float _start, float _end, float time, Callback callback) {
  double lastReading = Time::RealTimeSinceStart();
  float runningTime = 0;
  bool complete = false;
  co_await NextFixedStep();
  while (true) {
    runningTime += static_cast<float>(Time::RealTimeSinceStart() - lastReading);
    const float t = time > 0 ? runningTime / time : 1;
    float value;
    if (t >= 1) {
      complete = true;
      value = _end;
    } else {
      value = _start + (_end - _start) * std::clamp(t, 0.0f, 1.0f);
    }
    if (callback) callback(value);
    // Read after the callback, so the time it took counts toward the next step.
    lastReading = Time::RealTimeSinceStart();
    if (complete) co_return;
    co_await NextFixedStep();
  }
}

}  // namespace velmora
