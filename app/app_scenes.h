#pragma once
// The scenes the client is made of, registered in one place so the executable and the tests
// that walk the app's roads open the same ones: the boot scene, the login screen (which also
// builds the persistent hub, sound and effects services), the home screen and the tables
// built so far, each under the scene names that lead to it.

#include "session/boot_scene.h"

namespace velmora {

class Runtime;

void RegisterAppScenes(Runtime& runtime, const BootSettings& boot);

}  // namespace velmora
