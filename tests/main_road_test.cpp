// The main road of the client, as a player walks it: the boot opens the login screen, a
// guest signs in by name, the home screen fetches the player's data and signs in to the
// game server, and Play asks for a seat. Everything runs for real against the two test
// peers on loopback.

#include <gtest/gtest.h>

#include <string>

#include "home/fb_manager.h"
#include "home/login_scene.h"
#include "home/main_menu.h"
#include "home/main_menu_scene.h"
#include "home/phone_services.h"
#include "legacy/portal/request_api.h"
#include "legacy/portal/user_model.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/settings.h"
#include "session/boot_scene.h"
#include "session/game_config.h"
#include "session/server_define.h"
#include "testing/game_server_peer.h"
#include "testing/portal_peer.h"
#include "testing/temp_dir.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"
#include "testing/web_service_peer.h"
#include "web/web_test_fixture.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

class Host : public Component {};

std::string BootstrapReply() {
  return std::string(R"({"error":false,"message":"","data":[{"User":[)") + web_test::PlayerJson("u-1001", "k-boot") +
         R"(]},{"Promotion":[]},{"Event":[]},{"Mission":[]},{"Dailybonus":[]},)"
         R"({"Luckywheel":[{"1":10,"2":20,"3":30,"4":40,"5":50,"6":60,"7":70,"8":80,"9":90,"10":100,"11":110,"12":120}]},)"
         R"({"Onlinecontinuous":[{"5 minutes":5,"30 minutes":30,"60 minutes":60,"120 minutes":120}]},)"
         R"({"Admininfo":[]},{"Exchange":[]},{"Cashratio":[]}]})";
}

TEST(MainRoad, BootThenGuestLoginReachesTheHomeScreenSignedInToBothServices) {
  GameServerPeer game;
  WebServicePeer web;
  PortalPeer portal("dummy-portal-key-0000000000000000");
  web.SetHandler([](const WebServiceRequest& request) {
    if (request.raw_path.find("/getdata/") != std::string::npos) return WebServiceReply::Json(BootstrapReply());
    return WebServiceReply::Json(R"({"error":false,"message":"","data":[]})");
  });
  testing::TempDir data;
  Settings settings = DefaultSettings();
  settings.Set("gameserver.host", game.Host());
  settings.Set("gameserver.port", std::to_string(game.Port()));
  settings.Set("gameserver.zone_password", "zone-secret");
  settings.Set("gameserver.reconnect_window_seconds", "0");
  settings.Set("web.base_url", web.Url("/servicevelmora"));
  settings.Set("download.base_url", "");  // the built-in scene bundles
  settings.Set("portal.base_url", portal.BaseUrl());
  SetCurrentSettings(settings);
  ServerDefine::Reload();
  SetPreferences(std::make_shared<MemoryPreferenceStore>());

  testing::TestRuntime t;
  RegisterSessionResources(t.rt());
  RegisterBootScene(t.rt(), BootSettings{std::filesystem::path(VELMORA_SOURCE_DIR) / "assets", data.Path() / "bundles",
                                         "", "", ""});
  InstallLocalPhoneServices(t.rt(), data.Path());
  RegisterLoginScene(t.rt());
  RegisterMainMenuScene(t.rt());
  t->LoadScene(kBootScene);

  ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "LoginScene"; }, 30)) << t.log().Text();
  t.Step(2);

  testing::UiDriver ui(t.rt());
  ASSERT_TRUE(ui.Click("FBMANAGER/Main/MainFBLogin/BtnGuest"));
  t.Step();
  ASSERT_TRUE(ui.Type("FBMANAGER/Main/MainNormalLogin/InputName", "Lan"));
  ASSERT_TRUE(ui.Click("FBMANAGER/Main/MainNormalLogin/BtnStart"));
  ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "MainMenu_new"; }, 5)) << t.log().Text();

  ASSERT_TRUE(t.PumpUntil([] { return MainMenu::USER_INFO.has_value(); })) << t.log().Text();
  EXPECT_EQ(MainMenu::USER_INFO->userID, "u-1001");
  EXPECT_EQ(Preferences().ReadText("VELMORA_USERNAME"), "Lan");
  // The client's events reach the session only through the frame's pump: frames must run.
  std::optional<PeerLogin> login;
  ASSERT_TRUE(t.PumpUntil([&] { return (login = game.AwaitLogin(0ms)).has_value(); })) << t.log().Text();
  EXPECT_EQ(login->user_name, "u-1001");
  EXPECT_EQ(login->password, "zone-secret");
  EXPECT_TRUE(t.PumpUntil([&] { return game.AwaitRequest("PlayerOnline", 0ms).has_value(); })) << t.log().Text();
  // The bootstrap asked for the guest: the device id, the typed name and the hub's words.
  ASSERT_GE(web.RequestCount(), 1u);
  EXPECT_NE(web.Requests()[0].raw_path.find("/getdata/" + MainMenu::userid + "/Lan/android/1"), std::string::npos)
      << web.Requests()[0].raw_path;

  // On to a table: Play on the carousel's centred game asks the game server for a quick game.
  t.Step(2);
  ASSERT_TRUE(ui.Click("MainMenu/BtnPlay"));
  std::optional<PeerMessage> quick;
  ASSERT_TRUE(t.PumpUntil([&] { return (quick = game.AwaitRequest("RequestQuickGame", 0ms)).has_value(); }))
      << t.log().Text();
  EXPECT_EQ(MainMenu::GAMEKIND, 3) << "Tiến lên is the carousel's first game";
  EXPECT_FALSE(t.log().Contains("zone-secret"));
  // Nobody logged in to the older portal, so nothing on the road reached it, and the
  // calls a seat's player card and the friend-request answer make end at once.
  ASSERT_EQ(GameConfig::User, nullptr);
  SceneObject* screen = t->FindObject("MainMenu");
  ASSERT_NE(screen, nullptr);
  int callbacks = 0;
  Host* host = screen->AddComponent<Host>();
  host->StartRoutine(RequestAPI::Instance()->IEGetInforUser("u-2002", [&](const UserModel&) { ++callbacks; }));
  host->StartRoutine(RequestAPI::Instance()->IEReplyFriend("u-2002", 1, [&](bool) { ++callbacks; }));
  t.Step(10);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(portal.RequestCount(), 0u);
}

}  // namespace
}  // namespace velmora
