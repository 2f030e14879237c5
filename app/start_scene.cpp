/*
 * Registers the start scene with a builder that creates nothing.
 */
#include "app/start_scene.h"

namespace velmora {

void RegisterStartScene(Runtime& runtime) {
  runtime.RegisterScene(kStartScene, [](Runtime&) {});
}

}  // namespace velmora
