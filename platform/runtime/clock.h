#pragma once
// Game time. One clock drives everything: the frame delta (scaled by the time scale),
// game time, real time since start (unscaled), the fixed step and the frame count. The
// app feeds it real frame deltas; tests feed virtual ones. `Time` reads the clock of the
// current runtime from anywhere on the main thread.

#include <chrono>
#include <cstdint>
#include <memory>

namespace velmora {

struct FrameClock {
  double delta = 0;           // scaled seconds of this frame
  double unscaled_delta = 0;  // real seconds of this frame
  double game_time = 0;       // scaled seconds since start
  double real_time = 0;       // real seconds since start
  double time_scale = 1;
  double fixed_step = 0.02;
  int64_t frame_count = 0;    // frames begun since start
  int64_t fixed_count = 0;    // fixed steps run since start
  double scene_load_time = 0;  // game time when the current scene was built
  int target_frame_rate = 60;
  int max_frame_rate = 0;  // the cap SetTargetFrameRate holds the target to; 0: none
};

// Local and UTC wall-clock time through one injectable source.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::system_clock::time_point NowUtc() const = 0;
  // Offset of local time from UTC, in minutes.
  virtual int LocalOffsetMinutes() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  std::chrono::system_clock::time_point NowUtc() const override;
  int LocalOffsetMinutes() const override;
};

class FixedWallClock final : public WallClock {
 public:
  FixedWallClock(std::chrono::system_clock::time_point now, int offset_minutes)
      : now_(now), offset_(offset_minutes) {}
  std::chrono::system_clock::time_point NowUtc() const override { return now_; }
  int LocalOffsetMinutes() const override { return offset_; }
  void Set(std::chrono::system_clock::time_point now) { now_ = now; }
  void Advance(std::chrono::system_clock::duration d) { now_ += d; }

 private:
  std::chrono::system_clock::time_point now_;
  int offset_;
};

class Time {
 public:
  static double Delta();
  static double UnscaledDelta();
  static double GameTime();
  static double RealTimeSinceStart();
  // Game time since the current scene was built (since start before the first load).
  static double SinceSceneLoad();
  static double FixedStep();
  static int64_t FrameCount();
  static double Scale();
  static void SetScale(double scale);
  static int TargetFrameRate();
  // Sets the target, held to the clock's max_frame_rate when it has one.
  static void SetTargetFrameRate(int fps);

  static std::chrono::system_clock::time_point NowUtc();
  static std::chrono::system_clock::time_point NowLocal();  // UTC shifted by the offset
  // Replaces the wall-clock source of the process (tests); null restores the system one.
  static void SetWallClock(std::shared_ptr<const WallClock> source);
};

}  // namespace velmora
