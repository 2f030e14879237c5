/*
 * Follows the frame rate from the component to the clock and the device, and checks that a later
 * reactivation does not apply it again.
 */
#include "ui/setting_fps.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/scripted_device.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(SettingFPS, SetsTheTargetFrameRateWhenItsObjectWakes) {
  TestRuntime t;
  auto device = std::make_shared<ScriptedDevice>();
  t->SetService<Device>(device);
  // An inactive object holds the wake back, leaving time to change FPS from 30 to 45.
  SceneObject* holder = t->CreateObject("Settings", nullptr, false);
  SettingFPS* setting = holder->AddComponent<SettingFPS>();
  EXPECT_EQ(setting->FPS, 30);
  setting->FPS = 45;
  EXPECT_EQ(Time::TargetFrameRate(), 60) << "not before it wakes";

  holder->SetActive(true);
  EXPECT_EQ(Time::TargetFrameRate(), 45);
  EXPECT_EQ(device->FramesPerSecond(), 45);

  // Setting 60 by hand makes a second wake visible, since it would bring back 45.
  Time::SetTargetFrameRate(60);
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(Time::TargetFrameRate(), 60) << "once per object life";
}

}  // namespace
}  // namespace velmora
