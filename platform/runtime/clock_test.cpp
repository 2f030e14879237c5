#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

#include "testing/test_runtime.h"

namespace velmora {
namespace {

TEST(Clock, TheTargetFrameRateIsHeldToTheCap) {
  testing::TestRuntime t;
  Time::SetTargetFrameRate(30);
  EXPECT_EQ(Time::TargetFrameRate(), 30);
  t->MutableClock().max_frame_rate = 20;
  Time::SetTargetFrameRate(60);
  EXPECT_EQ(Time::TargetFrameRate(), 20);
  Time::SetTargetFrameRate(10);
  EXPECT_EQ(Time::TargetFrameRate(), 10);
}

}  // namespace
}  // namespace velmora
