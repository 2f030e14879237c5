/*
 * Runs TweenValue::IEValueFloatTo on a host component and records the value of each callback with
 * the real time at which it came. Rig::Run starts a tween, RunFor advances the clock that feeds
 * it, and the test then compares the record with the expected line, end value or number of calls.
 */
#include "ui/tween_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

struct Call {
  double realTime;
  float value;
};

struct Rig {
  TestRuntime t;
  // Initialised through t, so it has to stay declared after it.
  TweenValue* host = t->CreateObject("Menu")->AddComponent<TweenValue>();

  // Starts a tween on the host that records every call.
  std::vector<Call>& Run(float from, float to, float time) {
    auto& calls = recorded.emplace_back();
    host->StartRoutine(TweenValue::IEValueFloatTo(from, to, time, [this, &calls](float v) {
      calls.push_back({t->Clock().real_time, v});
    }));
    return calls;
  }
  std::deque<std::vector<Call>> recorded;  // stable: each tween keeps a reference
};

TEST(TweenValue, FallsLinearlyInRealTimeAtTheFixedStepsAndEndsExactly) {
  Rig r;
  r.t.Step();
  const double start = r.t->Clock().real_time;
  auto& calls = r.Run(1, 0, 0.25f);
  EXPECT_TRUE(calls.empty()) << "no call before the first fixed step";
  r.t.RunFor(0.5);

  // At full speed a fixed step comes every 0.02 s, so 0.25 s gives about a dozen calls. The
  // minimum also keeps the size() - 2 index below in range.
  ASSERT_GE(calls.size(), 10u);
  for (size_t i = 0; i < calls.size(); ++i) {
    // A call 0.1 s after the start should get 1 - 0.1 / 0.25 = 0.6. The max holds the line at 0
    // for the last call, which may come a little after 0.25 s.
    const float expected = std::max(0.0f, 1.0f - static_cast<float>((calls[i].realTime - start) / 0.25));
    EXPECT_NEAR(calls[i].value, expected, 1e-4) << i;
    EXPECT_GE(calls[i].value, 0.0f) << i;
    EXPECT_LE(calls[i].value, 1.0f) << i;
    if (i > 0) {
      EXPECT_LE(calls[i].value, calls[i - 1].value) << i;
    }
  }
  EXPECT_EQ(calls.back().value, 0.0f) << "the last call passes the end exactly";
  EXPECT_GE(calls.back().realTime - start, 0.25 - 1e-6);
  // The call before the last must lie inside the duration, or the tween ran on past its end.
  EXPECT_LT(calls[calls.size() - 2].realTime - start, 0.25);
}

TEST(TweenValue, RunsOnRealTimeWhateverTheTimeScale) {
  Rig r;
  r.t->MutableClock().time_scale = 0.5;
  const double start = r.t->Clock().real_time;
  auto& calls = r.Run(0, 1, 0.25f);
  r.t.RunFor(0.5);  // game time: a second of real time
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().value, 1.0f);
  // The tween ends at the first fixed step at or after 0.25 s, so it can be late by a step but not
  // early.
  EXPECT_GE(calls.back().realTime - start, 0.25 - 1e-6);
  EXPECT_LT(calls.back().realTime - start, 0.25 + 0.04 + 2 * testing::kFrame)
      << "a fixed step every 0.04 s of real time at half speed";
}

TEST(TweenValue, TweensOnOneHostRunIndependently) {
  Rig r;
  auto& menu = r.Run(0, 1, 0.25f);
  auto& coins = r.Run(100, 600, 0.5f);
  r.t.RunFor(1);
  ASSERT_FALSE(menu.empty());
  ASSERT_FALSE(coins.empty());
  EXPECT_EQ(menu.back().value, 1.0f);
  EXPECT_EQ(coins.back().value, 600.0f);
  EXPECT_GT(coins.size(), menu.size());
}

TEST(TweenValue, StopsWithoutALastCallWhenItsHostGoes) {
  Rig r;
  auto& calls = r.Run(1, 0, 0.25f);
  r.t.RunFor(0.1);
  ASSERT_FALSE(calls.empty());
  r.t->Destroy(&r.host->Object());
  // The count is taken after this step, so a call made during it is tolerated and a later one is
  // not.
  r.t.Step();
  const size_t made = calls.size();
  r.t.RunFor(0.5);
  EXPECT_EQ(calls.size(), made);
  // A closing call would have passed the end value 0.
  EXPECT_GT(calls.back().value, 0.0f);
}

TEST(TweenValue, AZeroTimeLandsOnTheEndAtTheFirstStep) {
  Rig r;
  auto& calls = r.Run(3, 7, 0);
  r.t.RunFor(0.2);
  // A zero time takes t as 1 without dividing, so the loop ends after one call although 0.2 s
  // spans several fixed steps.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].value, 7.0f);
}

}  // namespace
}  // namespace velmora
