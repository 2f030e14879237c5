/*
 * Checks the spinner's timing by advancing a test runtime and reading the icon's z angle. Each
 * test builds its own Spinner, enables the holder when ready, and runs time forward to just before
 * or after an expected turn.
 */
#include "ui/loading_icon.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

struct Spinner {
  Spinner() {
    // The holder starts inactive so that a test can change speed, icon or rotation before
    // OnEnabled schedules the repeating call.
    SceneObject* holder = t->CreateObject("Loading", nullptr, false);
    icon = t->CreateObject("Icon", holder);
    spinner = holder->AddComponent<LoadingIcon>();
    spinner->icon = icon;
  }
  float Z() const { return icon->LocalRotation().z; }

  TestRuntime t;
  SceneObject* icon = nullptr;
  LoadingIcon* spinner = nullptr;
};

TEST(LoadingIcon, TurnsByAnEighthEverySpeedSecondsWhileEnabled) {
  Spinner s;
  s.icon->SetLocalRotation({10, 20, 0});
  s.spinner->Object().SetActive(true);
  s.t.RunFor(0.09);
  EXPECT_EQ(s.Z(), 0.0f) << "the first turn waits a whole step";
  s.t.RunFor(0.02);
  EXPECT_EQ(s.Z(), -45.0f);
  // At 0.31 seconds in total the turns at 0.1, 0.2 and 0.3 have happened: 3 x -45 = -135.
  s.t.RunFor(0.2);
  EXPECT_EQ(s.Z(), -135.0f);
  EXPECT_EQ(s.icon->LocalRotation().x, 10.0f) << "only about its own z axis";
  EXPECT_EQ(s.icon->LocalRotation().y, 20.0f);

  s.spinner->Object().SetActive(false);
  s.t.RunFor(1);
  EXPECT_EQ(s.Z(), -135.0f) << "hidden: stopped";
}

TEST(LoadingIcon, ShownForLessThanOneStepDoesNotTurn) {
  Spinner s;
  s.spinner->speed = 0.5f;
  // The four showings add up to 1.2 seconds, enough for two turns if time carried over, but each
  // lasts only 0.3 of the 0.5 second step.
  for (int i = 0; i < 4; ++i) {
    s.spinner->Object().SetActive(true);
    s.t.RunFor(0.3);
    s.spinner->Object().SetActive(false);
  }
  EXPECT_EQ(s.Z(), 0.0f) << "each enable starts the step afresh";
}

TEST(LoadingIcon, WithoutAnIconNothingTurnsAndNothingFails) {
  Spinner s;
  s.spinner->icon = nullptr;
  s.spinner->Object().SetActive(true);
  s.t.RunFor(0.5);
  s.t->SendMessage(&s.spinner->Object(), "RotateLoading");
  EXPECT_EQ(s.Z(), 0.0f);
  EXPECT_EQ(s.t.log().Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace velmora
