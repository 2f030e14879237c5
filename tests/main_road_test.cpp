// The main road of the client, as a player walks it through the app's own scenes: the boot
// opens the login screen, a guest signs in by name (or a player with the social account),
// the home screen fetches the player's data, signs in to the game server and hands over the
// frame after, and Play seats the player at a table. Everything runs for real against the
// sample web service and the game server's lobby on loopback; until a table is built, the
// app's placeholder stands at the table's scene names.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/app_scenes.h"
#include "app/captions.h"
#include "app/guest_player.h"
#include "app/headless_front_end.h"
#include "app/placeholder_table.h"
#include "app/preference_saver.h"
#include "home/fb_manager.h"
#include "home/login_test_support.h"
#include "home/main_menu.h"
#include "ui/phone_services.h"
#include "legacy/portal/request_api.h"
#include "legacy/portal/user_model.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/font_library.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/touch_area.h"
#include "session/boot_scene.h"
#include "session/game_config.h"
#include "session/game_server_connection.h"
#include "session/server_define.h"
#include "tables/tienlen/game_tlmn.h"
#include "testing/game_server_peer.h"
#include "testing/local_lobby.h"
#include "testing/local_web_service.h"
#include "testing/http_idle.h"
#include "testing/portal_peer.h"
#include "testing/source_root.h"
#include "testing/temp_dir.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"
#include "testing/web_service_peer.h"
#include "tests/control_captions.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

class PortalCaller : public Component {};

// Distinctive fake secrets, some of them also inside the web service's address.
constexpr const char* kZonePassword = "zone-pw-81723";
constexpr const char* kPortalKey = "portal-key-55120";
constexpr const char* kUrlPassword = "url-pass-30917";
constexpr const char* kClientKey = "client-key-66021";
constexpr const char* kDigestConstant = "digest-const-77413";

class MainRoad : public ::testing::Test {
 protected:
  MainRoad() {
    web.SetHandler([this](const WebServiceRequest& request) {
      if (refuse_bootstrap && request.raw_path.find("/getdata/") != std::string::npos) {
        return WebServiceReply::Json(R"({"error":true,"message":"Tài khoản đang bị khoá","data":[]})");
      }
      if (services_down && request.raw_path.find("/getdata/") != std::string::npos) {
        return WebServiceReply::Text("<html>502</html>", 502);
      }
      return service.Answer(request);
    });
    lobby.AddRoom(LocalRoom{.id = 7, .game_kind = 3, .money = 5000, .players = {SampleAccounts::BotIds().front()}});
    Settings settings = DefaultSettings();
    settings.Set("gameserver.host", game.Host());
    settings.Set("gameserver.port", std::to_string(game.Port()));
    settings.Set("gameserver.zone_password", kZonePassword);
    settings.Set("gameserver.reconnect_window_seconds", "0");
    // The password of the address and the portal key inside it, as a careless file may have.
    std::string base = web.Url("/servicevelmora/" + std::string(kPortalKey));
    base.insert(base.find("://") + 3, std::string("lan:") + kUrlPassword + "@");
    settings.Set("web.base_url", base);
    settings.Set("web.client_key", kClientKey);
    settings.Set("web.digest_constant", kDigestConstant);
    settings.Set("portal.key", kPortalKey);
    settings.Set("portal.base_url", portal.BaseUrl());
    settings.Set("social.app_id", "social-app-40011");
    settings.Set("social.profile_id", "social-profile-40012");
    settings.Set("ads.app_id", "ads-app-40013");
    settings.Set("ads.interstitial_unit", "ads-unit-40014");
    settings.Set("download.base_url", "");  // the built-in scene bundles
    SetCurrentSettings(settings);
    ServerDefine::Reload();
    SetPreferences(prefs);
    login_test::ResetPlayState();

    RegisterAppScenes(t.rt(), BootSettings{testing::SourceRoot() / "assets", data.Path() / "bundles",
                                           "", "", ""});
    RegisterPlaceholderTables(t.rt());
  }
  ~MainRoad() override {
    GameServerConnection::ReleaseClients();
    GameServerConnection::SetPersistentData(nullptr);
    login_test::ResetPlayState();
    SetCurrentSettings(DefaultSettings());
  }

  void BootToLogin() {
    t->LoadScene("Boot");
    ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "LoginScene"; }, 30)) << t.log().Text();
    t.RunFor(1);  // the hub's opening effect
  }

  void StartAsGuest(const std::string& name) {
    ASSERT_TRUE(ui.Click("FBMANAGER/Main/MainFBLogin/BtnGuest"));
    t.Step();
    ASSERT_TRUE(ui.Type("FBMANAGER/Main/MainNormalLogin/InputName", name));
    ASSERT_TRUE(ui.Click("FBMANAGER/Main/MainNormalLogin/BtnStart"));
    ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "MainMenu_new"; }, 5)) << t.log().Text();
  }

  void AwaitPlayerOnline() {
    ASSERT_TRUE(t.PumpUntil([&] { return game.AwaitRequest("PlayerOnline", 0ms).has_value(); })) << t.log().Text();
  }

  size_t RequestsTo(std::string_view op) const {
    std::string needle(1, '/');
    needle.append(op).push_back('/');
    size_t n = 0;
    for (const WebServiceRequest& r : web.Requests()) n += r.raw_path.find(needle) != std::string::npos;
    return n;
  }

  bool Shown(const Handle<SceneObject>& object) const { return object && object->ActiveInHierarchy(); }
  HudMessage& Hub() { return *HudMessage::instance.Get(); }

  SampleAccounts accounts;  // outlive the peers that use them
  SampleWebService service{{.base_path = std::string("/servicevelmora/") + kPortalKey,
                            .client_key = kClientKey,
                            .digest_constant = kDigestConstant},
                           accounts};
  GameServerPeer game;
  LocalLobby lobby{game};
  WebServicePeer web;
  PortalPeer portal{kPortalKey};
  bool refuse_bootstrap = false;
  bool services_down = false;
  testing::TempDir data;
  std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
  testing::TestRuntime t;
  login_test::ScriptedPhone phone{t.rt()};
  PreferenceSaver saver{t.rt()};
  HeadlessFrontEnd front_end{t.rt()};
  testing::UiDriver ui{t.rt()};
};

// The run of scripts/run without a person at the screen: the player presses the buttons
// through the input path, and the log tells the road in order.
TEST_F(MainRoad, TheHeadlessPlayerWalksFromTheLoginScreenToASeat) {
  GuestPlayer player(t.rt(), "Khách");
  t->LoadScene("Boot");
  ASSERT_TRUE(t.PumpUntil([&] { return player.Done(); }, 20s)) << t.log().Text();
  EXPECT_EQ(t->CurrentSceneName(), "GameTLMN");
  EXPECT_EQ(MainMenu::USER_INFO->userName, "Khách");
  std::string log = t.log().Text();
  size_t at = 0;
  for (const char* step : {"scene loaded: LoginScene", "player: opens the guest panel", "player: types the name Khách",
                           "player: starts as a guest", "scene loaded: MainMenu_new", "PlayerOnline",
                           "RequestQuickGame", "player: presses Play", "PlayerJoinRoom", "scene loaded: GameTLMN",
                           "front-end: showing scene GameTLMN", "player: seated at GameTLMN"}) {
    size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << " after " << at << " in:\n" << log;
    at = found;
  }
}

TEST_F(MainRoad, AGuestIsSeatedAtATableWithEveryStepOfTheRoadAndNoSecretInTheLog) {
  phone.device->set_device_id("device-5150");
  BootToLogin();
  StartAsGuest("Lan");

  // The frame the record arrives: the header is filled and the game server is asked; the
  // buttons and the language wait for the next frame.
  ASSERT_TRUE(t.PumpUntil([] { return MainMenu::USER_INFO.has_value(); })) << t.log().Text();
  EXPECT_EQ(MainMenu::USER_INFO->userID, kSampleAccountId);
  EXPECT_EQ(ui.PlainLabelText("MainMenu/PlayerInfo/Header/Name_Label"), "Lan");
  EXPECT_EQ(ui.PlainLabelText("MainMenu/PlayerInfo/Header/Coin_Label"), std::to_string(kSampleAccountCoins));
  EXPECT_EQ(RequestsTo("changelanguage"), 0u);
  EXPECT_FALSE(ui.Click("MainMenu/BtnPlay")) << "Play waits for the frame after the record";
  t.Step();
  ASSERT_TRUE(t.PumpUntil([&] { return RequestsTo("changelanguage") == 1; })) << t.log().Text();
  EXPECT_NE(web.Requests()[0].raw_path.find("/getdata/device-5150/Lan/android/1"), std::string::npos)
      << web.Requests()[0].raw_path;

  // The client's events reach the session only through the frame's pump: frames must run.
  std::optional<PeerLogin> login;
  ASSERT_TRUE(t.PumpUntil([&] { return (login = game.AwaitLogin(0ms)).has_value(); })) << t.log().Text();
  EXPECT_EQ(login->user_name, kSampleAccountId);
  EXPECT_EQ(login->password, kZonePassword);
  AwaitPlayerOnline();
  ASSERT_TRUE(t.PumpUntil([&] { return Shown(Hub().MiniGameButton); })) << t.log().Text();

  // A kill now loses nothing: the name was saved at the end of the frame that wrote it.
  EXPECT_EQ(Preferences().ReadText("VELMORA_USERNAME"), "Lan");
  EXPECT_GE(prefs->SaveCount(), 1);
  EXPECT_FALSE(prefs->HasUnsavedChanges());

  // What the service's data opened at start (the important notice, the daily bonus) is
  // modal: closed first, as a player does.
  t.RunFor(1.2);
  for (const char* popup : kHomeStartPopups) {
    if (!ui.IsActive(popup)) continue;
    ASSERT_TRUE(ui.Click(std::string(popup) + "/Main/BtnClose")) << popup;
    t.RunFor(1.2);
  }
  // Play on the carousel's first game: the quick game, the join of the offered room, the
  // snapshot and the table's scene.
  ASSERT_TRUE(ui.Click("MainMenu/BtnPlay"));
  EXPECT_TRUE(Shown(Hub().LOADING));
  std::optional<PeerMessage> quick;
  ASSERT_TRUE(t.PumpUntil([&] { return (quick = game.AwaitRequest("RequestQuickGame", 0ms)).has_value(); }))
      << t.log().Text();
  EXPECT_EQ(quick->Params()->GetInt("GameKind"), 3);
  std::optional<PeerMessage> join;
  ASSERT_TRUE(t.PumpUntil([&] { return (join = game.AwaitRequest("PlayerJoinRoom", 0ms)).has_value(); }))
      << t.log().Text();
  EXPECT_EQ(join->Params()->GetInt("IdRoom"), 7);
  EXPECT_EQ(join->Params()->GetText("IdUser"), kSampleAccountId);
  ASSERT_TRUE(t.PumpUntil([&] { return t->CurrentSceneName() == "GameTLMN"; })) << t.log().Text();
  t.Step();
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  ASSERT_TRUE(room);
  EXPECT_EQ(room->GetInt("IdRoom"), 7);
  EXPECT_EQ(room->GetInt("OrderPlayer"), 1);
  EXPECT_EQ(room->GetObjectArray("Players").size(), 2u);
  EXPECT_EQ(MainMenu::GAMEKIND, 3);
  EXPECT_FALSE(Shown(Hub().LOADING));
  GameTLMN* table = GameTLMN::Instance();
  ASSERT_NE(table, nullptr) << "the Tiến lên table itself";
  EXPECT_EQ(table->myOrder, 1);
  EXPECT_EQ(table->txtRoomId->text(), "Bàn 8");
  EXPECT_TRUE(Shown(table->btnReady)) << "a guest at a waiting table gets the ready button";

  // The road in the log, in order.
  std::string log = t.log().Text();
  size_t at = 0;
  for (const char* step : {"scene loaded: LoginScene", "scene loaded: MainMenu_new", "PlayerOnline",
                           "RequestQuickGame", "PlayerJoinRoom", "scene loaded: GameTLMN"}) {
    size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << " after " << at << " in:\n" << log;
    at = found;
  }
  for (const char* secret : {kZonePassword, kPortalKey, kUrlPassword, kClientKey, kDigestConstant, "k-sample",
                             "social-app-40011", "social-profile-40012", "ads-app-40013", "ads-unit-40014"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
  }

  // Every request on the road got a real answer: the seats' records came (the bot's name
  // and coins), and no line warns of a missing answer.
  ASSERT_TRUE(t.PumpUntil([&] { return RequestsTo("getuserinfo") >= 2; })) << t.log().Text();
  t.RunFor(1);
  EXPECT_TRUE(t.log().Contains("\"username\":\"Minh\"")) << t.log().Text();
  for (const char* missing : {"no data element", "no player object", "no reply to", "HTTP status", "reading stopped",
                              "shows no amount"}) {
    EXPECT_EQ(t.log().Count(LogLevel::Warning, missing), 0u) << missing << " in:\n" << t.log().Text();
  }

  // Nobody logged in to the older portal, so nothing on the road reached it, and the calls
  // a seat's player card and the friend-request answer make end at once.
  ASSERT_EQ(GameConfig::User, nullptr);
  int callbacks = 0;
  PortalCaller* caller = t->CreateObject("PortalCaller")->AddComponent<PortalCaller>();
  caller->StartRoutine(RequestAPI::Instance()->IEGetInforUser("u-2002", [&](const UserModel&) { ++callbacks; }));
  caller->StartRoutine(RequestAPI::Instance()->IEReplyFriend("u-2002", 1, [&](bool) { ++callbacks; }));
  t.Step(10);
  EXPECT_EQ(callbacks, 0);
  ASSERT_TRUE(testing::AwaitHttpArrived(t, portal.Web(), RequestAPI::Instance()->Http()));
  EXPECT_EQ(portal.RequestCount(), 0u);
}

TEST_F(MainRoad, ASocialStartReachesTheHomeScreenUnderTheSocialAccount) {
  phone.social->set_initialised(true);
  phone.social->set_signed_in(true);
  BootToLogin();
  ASSERT_TRUE(phone.social->AnswerGraph("/me", SocialGraphResult::Fields({{"id", "fb-4242"}, {"name", "Lan Anh"}})));
  ASSERT_TRUE(ui.Click("FBMANAGER/Main/MainFBLogin/BtnStartGame"));
  ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "MainMenu_new"; }, 5)) << t.log().Text();
  ASSERT_TRUE(t.PumpUntil([] { return MainMenu::USER_INFO.has_value(); })) << t.log().Text();
  EXPECT_NE(web.Requests()[0].raw_path.find("/getdata/fb-4242/Lan%20Anh/"), std::string::npos)
      << web.Requests()[0].raw_path;
  EXPECT_TRUE(PlayerInfo::LoginasFacebook);
  AwaitPlayerOnline();
  EXPECT_EQ(Preferences().ReadText("VELMORA_USERNAMEFB"), "Lan Anh");
  EXPECT_FALSE(Preferences().Contains("VELMORA_USERNAME"));
}

TEST_F(MainRoad, ARefusedBootstrapShowsTheServicesMessageAndOpensNoSession) {
  refuse_bootstrap = true;
  BootToLogin();
  StartAsGuest("Lan");
  ASSERT_TRUE(t.PumpUntil([&] { return Shown(Hub().BigPopup); })) << t.log().Text();
  EXPECT_EQ(Hub().BContent->text(), "Tài khoản đang bị khoá");
  t.Step();
  EXPECT_TRUE(t.log().Contains("front-end: dialog: ")) << t.log().Text();
  EXPECT_TRUE(t.log().Contains("| Tài khoản đang bị khoá"));
  t.RunFor(1);
  EXPECT_FALSE(MainMenu::USER_INFO.has_value());
  EXPECT_FALSE(ui.Click("MainMenu/BtnPlay"));
  EXPECT_FALSE(game.AwaitLogin(0ms));
}

TEST_F(MainRoad, AConnectionLostOnTheHomeScreenAsksThenGoesBackToLogin) {
  BootToLogin();
  StartAsGuest("Lan");
  AwaitPlayerOnline();
  game.Drop(GameServerPeer::kAllSessions, "server going down");
  ASSERT_TRUE(t.PumpUntil([&] { return Shown(Hub().BigPopup); })) << t.log().Text();
  EXPECT_EQ(Hub().BContent->text(), " Mất kết nối với máy chủ đến sever");
  t.Step();
  EXPECT_TRUE(t.log().Contains("front-end: dialog: Lỗi Kết nối!  |  Mất kết nối với máy chủ đến sever"))
      << t.log().Text();
  EXPECT_EQ(t->CurrentSceneName(), "MainMenu_new") << "the message comes first";
  ASSERT_TRUE(ui.Click("HudMessage/BigPopup/Main/BtnOK"));
  ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "LoginScene"; }, 2)) << t.log().Text();
}

// The boot's loading text and the home screen's no-connection popup have words, and the
// log says them.
TEST_F(MainRoad, TheLoadingTextAndTheNoConnectionPopupSayWhatIsHappening) {
  t->LoadScene("Boot");
  ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "LoginScene"; }, 30)) << t.log().Text();
  EXPECT_TRUE(t.log().Contains(std::string("front-end: loading: ") + kBootLoadingText)) << t.log().Text();
  t.RunFor(1);

  services_down = true;
  StartAsGuest("Lan");
  MainMenu* home = MainMenu::instance.Get();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(t.PumpUntil([&] { return Shown(home->internet_popup); })) << t.log().Text();
  t.Step();
  EXPECT_TRUE(t.log().Contains("front-end: popup: " + MainMenu::kNoConnectionTitle[0] + " | " +
                               MainMenu::kNoConnectionText[0].substr(0, MainMenu::kNoConnectionText[0].find('\n'))))
      << t.log().Text();
  services_down = false;
  ASSERT_TRUE(ui.Click("MainMenu/internet_popup/Main/BtnOK"));
  ASSERT_TRUE(t.PumpUntil([] { return MainMenu::USER_INFO.has_value(); })) << t.log().Text();
}

// What a person sees on the road: each screen drawn off-screen is no blank picture, and
// every label's text lands inside the rectangle the widget tree gives it (the one its
// touch area fits): a frame drawn without the label's text differs from the full frame
// only there.
class DrawnRoad : public MainRoad {
 protected:
  DrawnRoad() : fonts(InstallSystemFonts(t.rt())), renderer(t.rt(), fonts) {
    const std::filesystem::path file = testing::SourceRoot() / "assets" / kCaptionFile;
    captions = ScreenCaptions(std::make_shared<const CaptionTable>(CaptionTable::Load(file)));
    renderer.SetCaptions(captions);
  }

  SurfacePtr Frame() { return RenderOffscreen(renderer, FrameRenderer::kScreenWidth, FrameRenderer::kScreenHeight); }
  static uint32_t Pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
  }

  void ExpectNotBlank(const SDL_Surface* s) {
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; y += 3) {
      for (int x = 0; x < s->w; x += 3) colours.insert(Pixel(s, x, y));
    }
    EXPECT_GT(colours.size(), 20u) << t->CurrentSceneName();
  }

  // The labels whose text shows; each one's changed pixels must lie in its text rectangle.
  std::set<std::string> LabelsDrawnInPlace() {
    SurfacePtr full = Frame();
    std::set<std::string> shown;
    for (SceneObject* root : t->Roots()) {
      for (Label* label : root->GetComponentsInChildren<Label>()) {
        if (label->PlainText().empty() || !label->IsActiveAndEnabled()) continue;
        const std::string text = label->text();
        label->SetText("");
        SurfacePtr without = Frame();
        label->SetText(text);
        const Rect r = label->WorldTextRect();
        int inside = 0, outside = 0;
        for (int y = 0; y < full->h; ++y) {
          for (int x = 0; x < full->w; ++x) {
            if (Pixel(full.get(), x, y) == Pixel(without.get(), x, y)) continue;
            const float wx = static_cast<float>(x) + 0.5f, wy = static_cast<float>(full->h - y) - 0.5f;
            const bool in = wx >= r.x - 2 && wx <= r.x + r.width + 2 && wy >= r.y - 2 && wy <= r.y + r.height + 2;
            ++(in ? inside : outside);
          }
        }
        EXPECT_EQ(outside, 0) << label->Object().Name() << " '" << label->PlainText() << "' drawn outside its rectangle";
        if (inside > 0) shown.insert(label->PlainText());
      }
    }
    return shown;
  }

  // Whether a press at `at` reaches something other than `o` or what lies inside it.
  static bool Covered(const SceneObject& o, Vec2 at) {
    auto* top = dynamic_cast<Component*>(UiInput::Current().TargetAt(at));
    if (top == nullptr) return false;
    for (const SceneObject* p = &top->Object(); p != nullptr; p = p->Parent()) {
      if (p == &o) return false;
    }
    return true;
  }
  static bool IsControl(const SceneObject& o) {
    return o.GetComponent<Button>() != nullptr || o.GetComponent<InputField>() != nullptr ||
           o.GetComponent<PopupList>() != nullptr || o.GetComponent<Toggle>() != nullptr;
  }
  // Each control a player sees on the screen (a button, field, list or toggle, shown and on
  // the screen) says what it does inside its box (CaptionFaults).
  void ExpectEveryControlCaptioned(int at_least = 4) {
    const Rect screen{0, 0, FrameRenderer::kScreenWidth, FrameRenderer::kScreenHeight};
    int controls = 0;
    for (SceneObject* root : t->Roots()) {
      for (TouchArea* area : root->GetComponentsInChildren<TouchArea>()) {
        const SceneObject& o = area->Object();
        if (!o.ActiveInHierarchy() || !IsControl(o)) continue;
        const Sprite* face = o.GetComponent<Sprite>();
        if (face != nullptr && face->FinalAlpha() <= 0.002f) continue;
        Rect box = face != nullptr ? face->WorldRect() : area->WorldRect();
        const Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
        if (!screen.Contains(centre)) continue;
        // A control an open popup covers is not seen; it is read once the popup is closed.
        if (Covered(o, centre)) continue;
        ++controls;
        for (const std::string& fault : CaptionFaults(o, box, *fonts, captions)) ADD_FAILURE() << fault;
      }
    }
    EXPECT_GE(controls, at_least) << t->CurrentSceneName();
  }

  std::shared_ptr<FontLibrary> fonts;
  FrameRenderer renderer;
  CaptionLookup captions;
};

TEST_F(DrawnRoad, EveryControlOfTheLoginAndHomeScreensSaysWhatItDoesInsideItsBox) {
  if (!fonts) GTEST_SKIP() << "no fonts installed";
  BootToLogin();
  ExpectEveryControlCaptioned();
  ASSERT_TRUE(ui.Click("FBMANAGER/Main/MainFBLogin/BtnGuest"));
  t.Step();
  ExpectEveryControlCaptioned();
  ASSERT_TRUE(ui.Type("FBMANAGER/Main/MainNormalLogin/InputName", "Lan"));
  ASSERT_TRUE(ui.Click("FBMANAGER/Main/MainNormalLogin/BtnStart"));
  ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "MainMenu_new"; }, 5)) << t.log().Text();
  ASSERT_TRUE(t.PumpUntil([&] { return Shown(Hub().MiniGameButton); })) << t.log().Text();
  t.RunFor(1);
  // The popups the service's data opened at start (their own controls are read while they
  // are up), closed one by one, uncover the home screen.
  for (const char* popup : kHomeStartPopups) {
    if (!ui.IsActive(popup)) continue;
    ExpectEveryControlCaptioned(1);
    ASSERT_TRUE(ui.Click(std::string(popup) + "/Main/BtnClose")) << popup;
    t.RunFor(1.2);
  }
  ExpectEveryControlCaptioned();
}

TEST_F(DrawnRoad, TheLoginAndHomeScreensAreDrawnWithTheirLabelsInPlace) {
  if (!fonts) GTEST_SKIP() << "no fonts installed";
  BootToLogin();
  ExpectNotBlank(Frame().get());
  std::set<std::string> login = LabelsDrawnInPlace();
  for (const char* text : {"ĐĂNG NHẬP", "Đăng nhập chế độ khách", "Tiếng Việt"}) {
    EXPECT_TRUE(login.contains(text)) << text;
  }

  StartAsGuest("Lan");
  ASSERT_TRUE(t.PumpUntil([] { return MainMenu::USER_INFO.has_value(); })) << t.log().Text();
  t.Step();
  ExpectNotBlank(Frame().get());
  // The home screen's panels lie over one another at its centre, so few labels show.
  EXPECT_FALSE(LabelsDrawnInPlace().empty());
}

}  // namespace
}  // namespace velmora
