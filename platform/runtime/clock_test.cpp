#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(Clock, SinceSceneLoadCountsGameTimeFromTheLastSceneBuild) {
  TestRuntime t;
  t->RegisterScene("A", [](Runtime&) {});
  t.Step(3, 0.5);
  EXPECT_DOUBLE_EQ(Time::SinceSceneLoad(), 1.5);  // no scene yet: since start

  t->LoadScene("A");
  t.Step(1, 0.5);  // the scene is built at the end of this frame
  EXPECT_DOUBLE_EQ(Time::SinceSceneLoad(), 0.0);
  Time::SetScale(0.5);
  t.Step(2, 0.5);
  EXPECT_DOUBLE_EQ(Time::SinceSceneLoad(), 0.5);  // game time: scaled

  t->LoadScene("A");  // loading the same scene again starts over
  t.Step(1, 0.5);
  EXPECT_DOUBLE_EQ(Time::SinceSceneLoad(), 0.0);
}

TEST(Clock, TheTargetFrameRateIsHeldToTheCap) {
  TestRuntime t;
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
