/*
 * Drives a Runtime frame by frame for tests. Step counts frames, RunFor and RunUntil watch the
 * runtime's own clock, and PumpUntil watches the steady clock so that other threads get time to
 * work.
 */
#include "testing/test_runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/runtime/random.h"

namespace velmora::testing {

// The fixed seed gives each test the same random sequence from its start.
TestRuntime::TestRuntime() : runtime_(std::make_unique<Runtime>()) { Random::Seed(12345); }

TestRuntime::~TestRuntime() { runtime_.reset(); }

void TestRuntime::Step(int frames, double delta) {
  for (int i = 0; i < frames; ++i) runtime_->RunFrame(delta);
}

void TestRuntime::RunFor(double seconds, double delta) {
  const FrameClock& clock = runtime_->Clock();
  // Sixty steps of 1/60 can add up to slightly less than 1; the small tolerance keeps rounding
  // from costing an extra frame.
  double game_until = clock.game_time + seconds - 1e-9;
  double real_until = clock.real_time + seconds - 1e-9;
  while (clock.game_time < game_until) {
    // Paused game time would never get there: then real time counts.
    if (clock.time_scale <= 0 && clock.real_time >= real_until) break;
    runtime_->RunFrame(delta);
  }
}

bool TestRuntime::RunUntil(const std::function<bool()>& done, double max_seconds, double delta) {
  double until = runtime_->Clock().real_time + max_seconds;
  // The condition is tested before the time limit, so one that already holds succeeds even with
  // max_seconds of 0.
  while (!done()) {
    if (runtime_->Clock().real_time >= until) return false;
    runtime_->RunFrame(delta);
  }
  return true;
}

bool TestRuntime::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  auto until = std::chrono::steady_clock::now() + deadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    runtime_->RunFrame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

SceneObject* TestRuntime::Require(std::string_view name_or_path) {
  SceneObject* o = runtime_->FindObject(name_or_path);
  // ADD_FAILURE does not stop the test, so the caller still receives the null and must not
  // dereference it.
  if (o == nullptr) ADD_FAILURE() << "no active object '" << std::string(name_or_path) << "'";
  return o;
}

}  // namespace velmora::testing
