#include "app/app_scenes.h"

#include "home/login_scene.h"
#include "home/main_menu_scene.h"
#include "platform/runtime/runtime.h"
#include "session/connect_room_scene.h"
#include "tables/phom/phom_scene.h"
#include "tables/xidach/xidach_scene.h"

namespace velmora {

void RegisterAppScenes(Runtime& runtime, const BootSettings& boot) {
  RegisterSessionResources(runtime);
  RegisterBootScene(runtime, boot);
  RegisterLoginScene(runtime);
  RegisterMainMenuScene(runtime);
  RegisterConnectRoomScene(runtime);
  // The tables, as they are built.
  RegisterPhomScene(runtime);
  RegisterXiDachScene(runtime);
}

}  // namespace velmora
