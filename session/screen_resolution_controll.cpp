/*
 * Gives the same fps to the clock and the device on waking; without a Device service only the
 * clock gets it.
 */
#include "session/screen_resolution_controll.h"

#include "platform/device/device.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"

namespace velmora {

void ScreenResolutionControll::OnWake() {
  Time::SetTargetFrameRate(fps);
  if (Device* device = GetRuntime().FindService<Device>()) {
    device->SetScreenSleep(ScreenSleep::Never);
    device->SetFramesPerSecond(fps);
  }
}

}  // namespace velmora
