#pragma once
// A runtime on a virtual clock for tests: each test builds its own, steps frames with a
// chosen delta, and reads the state it wants to check. Network tests that wait for real
// sockets use PumpUntil, which also lets real time pass, up to a watchdog deadline.

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/runtime/runtime.h"
#include "testing/log_capture.h"

namespace velmora::testing {

inline constexpr double kFrame = 1.0 / 60.0;

class TestRuntime {
 public:
  TestRuntime();
  ~TestRuntime();

  Runtime& rt() { return *runtime_; }
  Runtime* operator->() { return runtime_.get(); }
  LogCapture& log() { return log_; }

  void Step(int frames = 1, double delta = kFrame);
  // Runs frames of `delta` until at least `seconds` of virtual game time have passed; while
  // the time scale is 0 (game time stands), until that much real time has.
  void RunFor(double seconds, double delta = kFrame);
  // Steps virtual frames until `done` holds or `max_seconds` of virtual time pass.
  bool RunUntil(const std::function<bool()>& done, double max_seconds, double delta = kFrame);
  // Steps frames, sleeping a millisecond of real time between them, until `done` holds or
  // the real-time deadline passes (a watchdog for tests that wait on sockets or threads).
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds deadline = std::chrono::seconds(10));

  // The active object at a name or path, failing the test when it is absent.
  SceneObject* Require(std::string_view name_or_path);

 private:
  LogCapture log_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace velmora::testing
