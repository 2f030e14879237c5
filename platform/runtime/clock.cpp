/*
 * Answers time queries from two sources: game time and frame settings come from the current
 * runtime's FrameClock, wall-clock time from one source shared by the whole process. The game-time
 * calls therefore need a current runtime, while NowUtc and NowLocal do not. A replaced wall source
 * stays in force across runtimes until it is set again.
 */
#include "platform/runtime/clock.h"

#include <algorithm>

#include <ctime>
#include <mutex>

#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

std::shared_ptr<const WallClock>& WallSource() {
  static std::shared_ptr<const WallClock> source = std::make_shared<SystemWallClock>();
  return source;
}

const FrameClock& CurrentClock() { return Runtime::Current().Clock(); }

}  // namespace

std::chrono::system_clock::time_point SystemWallClock::NowUtc() const {
  return std::chrono::system_clock::now();
}

int SystemWallClock::LocalOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC: 25,200 becomes 420 minutes.
  return static_cast<int>(local.tm_gmtoff / 60);
}

double Time::Delta() { return CurrentClock().delta; }
double Time::UnscaledDelta() { return CurrentClock().unscaled_delta; }
double Time::GameTime() { return CurrentClock().game_time; }
double Time::RealTimeSinceStart() { return CurrentClock().real_time; }
double Time::SinceSceneLoad() { return CurrentClock().game_time - CurrentClock().scene_load_time; }
double Time::FixedStep() { return CurrentClock().fixed_step; }
int64_t Time::FrameCount() { return CurrentClock().frame_count; }
double Time::Scale() { return CurrentClock().time_scale; }
void Time::SetScale(double scale) { Runtime::Current().MutableClock().time_scale = scale < 0 ? 0 : scale; }
int Time::TargetFrameRate() { return CurrentClock().target_frame_rate; }
void Time::SetTargetFrameRate(int fps) {
  FrameClock& clock = Runtime::Current().MutableClock();
  // The cap applies at the time of the call: with a cap of 20, 60 becomes 20 and 10 stays 10.
  // Changing the cap later leaves the target as it is.
  clock.target_frame_rate = clock.max_frame_rate > 0 ? std::min(fps, clock.max_frame_rate) : fps;
}

std::chrono::system_clock::time_point Time::NowUtc() { return WallSource()->NowUtc(); }
std::chrono::system_clock::time_point Time::NowLocal() {
  // The shift is baked into the time point, so converting it to local time again would add the
  // offset twice.
  return WallSource()->NowUtc() + std::chrono::minutes(WallSource()->LocalOffsetMinutes());
}
void Time::SetWallClock(std::shared_ptr<const WallClock> source) {
  WallSource() = source ? std::move(source) : std::make_shared<SystemWallClock>();
}

}  // namespace velmora
