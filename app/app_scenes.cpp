/*
 * Registers the session's resources and then the client's scenes on one Runtime: boot, login, home
 * and room connection first, the game tables after them.
 */
#include "app/app_scenes.h"

#include "home/login_scene.h"
#include "home/main_menu_scene.h"
#include "legacy/xito/xito_scene.h"
#include "minigames/tai_xiu_scene.h"
#include "platform/runtime/runtime.h"
#include "session/connect_room_scene.h"
#include "tables/cao/cao_scene.h"
#include "tables/catte/catte_scene.h"
#include "tables/maubinh/maubinh_scene.h"
#include "tables/phom/phom_scene.h"
#include "tables/tienlen/tlmn_scene.h"
#include "tables/xidach/xidach_scene.h"
#include "tables/xipe/xipe_scene.h"

namespace velmora {

// Only the boot scene is handed `boot`; the other calls get the runtime alone. A new table needs
// its call here to reach both the executable and the tests that use this set.
void RegisterAppScenes(Runtime& runtime, const BootSettings& boot) {
  RegisterSessionResources(runtime);
  RegisterBootScene(runtime, boot);
  RegisterLoginScene(runtime);
  RegisterMainMenuScene(runtime);
  RegisterConnectRoomScene(runtime);
  // The tables, as they are built.
  RegisterPhomScene(runtime);
  RegisterCaoScene(runtime);
  RegisterXiPeScene(runtime);
  RegisterCatteScene(runtime);
  RegisterTLMNScene(runtime);
  RegisterMauBinhScene(runtime);
  RegisterTaiXiuScene(runtime);
  RegisterXiToScene(runtime);
  RegisterXiDachScene(runtime);
}

}  // namespace velmora
