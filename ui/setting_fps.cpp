/*
 * Passes FPS to the clock, and to the device service if one is registered.
 */
#include "ui/setting_fps.h"

#include "platform/device/device.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"

namespace velmora {

void SettingFPS::OnWake() {
  Time::SetTargetFrameRate(FPS);
  if (Device* device = GetRuntime().FindService<Device>()) device->SetFramesPerSecond(FPS);
}

}  // namespace velmora
