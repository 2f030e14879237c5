/*
 * Asks the Device service for a fixed screen size on wake; without that service nothing changes.
 */
#include "session/camera_resolution.h"

#include "platform/device/device.h"
#include "platform/runtime/runtime.h"

namespace velmora {

void CameraResolution::OnWake() {
  if (Device* device = GetRuntime().FindService<Device>()) {
    device->SetScreenSize(ScreenSize{.width = 640, .height = 960, .full_screen = true});
  }
}

}  // namespace velmora
