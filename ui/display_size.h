#pragma once
// DisplaySize: the size of the screen in pixels, as the hub's backdrops need it (they are
// sized to cover the screen). One per runtime, 640 x 960 until the boot sets the device's
// resolution.

#include "platform/device/device.h"
#include "platform/runtime/vec.h"

namespace velmora {

class DisplaySize {
 public:
  DisplaySize() = delete;

  // The current runtime's screen size (the default size without a runtime).
  static ScreenSize Current();
  static void Set(ScreenSize size);
  // The screen's centre in world units (screen pixels, origin bottom-left): where a
  // screen's root object sits, as its layout is made around it.
  static Vec3 Centre();
};

}  // namespace velmora
