#pragma once
// The scene the client opens first.

#include "platform/runtime/runtime.h"

namespace velmora {

inline constexpr const char* kStartScene = "Start";

// Registers the start scene: empty until the boot loader takes its place.
void RegisterStartScene(Runtime& runtime);

}  // namespace velmora
