// The home screen, the hub, the mini-games, the server's notifications and the tables'
// in-table menu and invitations on the phone's 640 x 960 screen, as a player meets them
// through the app's own scenes: every control a test presses is pressed at its drawn place,
// and is inside the screen, topmost at its centre (the hit test a click uses) and clear of
// every other control that can be pressed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_scenes.h"
#include "app/guest_player.h"
#include "app/placeholder_table.h"
#include "home/login_test_support.h"
#include "home/main_menu.h"
#include "platform/canvas/image.h"
#include "platform/canvas/pressable.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "session/game_manager.h"
#include "session/home_menu_game.h"
#include "session/game_server_connection.h"
#include "session/server_define.h"
#include "session/table_scene_builder.h"
#include "testing/game_server_peer.h"
#include "testing/local_lobby.h"
#include "testing/local_web_service.h"
#include "testing/source_root.h"
#include "testing/temp_dir.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"
#include "testing/web_service_peer.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {
namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;

// A control: what a player presses, with the rectangle the input path hits.
struct Control {
  SceneObject* object = nullptr;
  PointerTarget* target = nullptr;
  Rect rect;
  Vec2 Centre() const { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }
};

bool IsControl(const SceneObject& o) {
  if (o.GetComponent<canvas::Pressable>() != nullptr) return true;
  if (o.GetComponent<TouchArea>() == nullptr) return false;
  return o.GetComponent<Button>() != nullptr || o.GetComponent<Toggle>() != nullptr ||
         o.GetComponent<InputField>() != nullptr || o.GetComponent<Slider>() != nullptr ||
         o.GetComponent<PopupList>() != nullptr;
}

std::optional<Control> ControlAt(SceneObject& o) {
  if (!o.ActiveInHierarchy() || !IsControl(o)) return std::nullopt;
  if (auto* pressable = o.GetComponent<canvas::Pressable>()) {
    if (!pressable->IsActiveAndEnabled()) return std::nullopt;
    return Control{&o, pressable, o.GetComponent<canvas::RectArea>()->WorldRect()};
  }
  auto* area = o.GetComponent<TouchArea>();
  if (!area->IsActiveAndEnabled()) return std::nullopt;
  return Control{&o, area, area->WorldRect()};
}

bool Covers(const SceneObject& hit, const SceneObject& object) { return &hit == &object || hit.IsDescendantOf(&object); }

// Whether the control is what a press at its centre reaches.
bool TopmostAtCentre(const Control& c) {
  PointerTarget* top = UiInput::Current().TargetAt(c.Centre());
  if (top == nullptr) return false;
  auto* component = dynamic_cast<Component*>(top);
  return component != nullptr && Covers(component->Object(), *c.object);
}

float Overlap(Rect a, Rect b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.5f && h > 0.5f ? w * h : 0;
}

class Screens : public ::testing::Test {
 protected:
  Screens() {
    lobby.AddRoom(LocalRoom{.id = 7, .game_kind = 3, .money = 5000, .players = {SampleAccounts::BotIds().front()}});
    web.SetHandler([this](const WebServiceRequest& request) {
      if (!unreadable_op.empty() && request.raw_path.find("/" + unreadable_op + "/") != std::string::npos) {
        return WebServiceReply::Text("<html>502 Bad Gateway</html>");
      }
      return service.Answer(request);
    });
    Settings settings = DefaultSettings();
    settings.Set("gameserver.host", game.Host());
    settings.Set("gameserver.port", std::to_string(game.Port()));
    settings.Set("gameserver.zone_password", "zone-pw-dummy");
    settings.Set("gameserver.reconnect_window_seconds", "0");
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    settings.Set("web.client_key", "client-key-dummy");
    settings.Set("web.digest_constant", "digest-dummy");
    settings.Set("download.base_url", "");
    SetCurrentSettings(settings);
    ServerDefine::Reload();
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    login_test::ResetPlayState();
    RegisterAppScenes(t.rt(), BootSettings{testing::SourceRoot() / "assets", data.Path() / "bundles", "", "", ""});
    RegisterPlaceholderTables(t.rt());
  }
  ~Screens() override {
    GameServerConnection::ReleaseClients();
    GameServerConnection::SetPersistentData(nullptr);
    login_test::ResetPlayState();
    SetCurrentSettings(DefaultSettings());
  }

  // Boots, signs in as a guest and waits until the home screen takes presses.
  void ToHome() {
    t->LoadScene("Boot");
    ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "LoginScene"; }, 30)) << t.log().Text();
    t.RunFor(1);
    ASSERT_TRUE(Press("FBMANAGER/Main/MainFBLogin/BtnGuest"));
    t.Step();
    ASSERT_TRUE(ui.Type("FBMANAGER/Main/MainNormalLogin/InputName", "Lan"));
    ASSERT_TRUE(Press("FBMANAGER/Main/MainNormalLogin/BtnStart"));
    ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "MainMenu_new"; }, 5)) << t.log().Text();
    ASSERT_TRUE(t.PumpUntil([] { return MainMenu::USER_INFO.has_value(); })) << t.log().Text();
    t.Step();
    ASSERT_TRUE(t.PumpUntil([&] {
      HudMessage* hub = HudMessage::instance.Get();
      return hub != nullptr && hub->MiniGameButton && hub->MiniGameButton->ActiveInHierarchy();
    })) << t.log().Text();
    t.RunFor(1);
    // What the service's data opens at start (the important notice, the daily bonus) is
    // modal: it goes first, as a player closes it.
    for (const char* popup : kHomeStartPopups) {
      if (!Shown(popup)) continue;
      ASSERT_TRUE(Press(std::string(popup) + "/Main/BtnClose")) << popup;
      t.RunFor(1);
    }
  }

  // Every control that a press at its own centre reaches, in every scene root.
  std::vector<Control> PressableControls() {
    std::vector<Control> all;
    for (SceneObject* root : t->Roots()) {
      std::vector<SceneObject*> stack{root};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        if (auto c = ControlAt(*o); c && TopmostAtCentre(*c)) all.push_back(*c);
        for (SceneObject* child : o->Children()) stack.push_back(child);
      }
    }
    return all;
  }

  // Inside the screen, topmost at its centre and overlapping no other pressable control.
  ::testing::AssertionResult Reachable(std::string_view path) {
    SceneObject* o = ui.Find(path);
    if (o == nullptr) return ::testing::AssertionFailure() << path << ": no such object";
    std::optional<Control> c = ControlAt(*o);
    if (!c) return ::testing::AssertionFailure() << path << ": not a shown control";
    const Rect r = c->rect;
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > kScreenWidth + 0.5f || r.y + r.height > kScreenHeight + 0.5f) {
      return ::testing::AssertionFailure() << path << ": (" << r.x << ", " << r.y << ", " << r.width << " x "
                                           << r.height << ") is not inside the screen";
    }
    if (!TopmostAtCentre(*c)) {
      auto* top = dynamic_cast<Component*>(UiInput::Current().TargetAt(c->Centre()));
      std::string by = "nothing";
      if (top != nullptr) {
        by.clear();
        for (const SceneObject* o = &top->Object(); o != nullptr; o = o->Parent()) by = "/" + o->Name() + by;
      }
      return ::testing::AssertionFailure() << path << ": covered at its centre by " << by;
    }
    for (const Control& other : PressableControls()) {
      if (Covers(*other.object, *o) || Covers(*o, *other.object)) continue;
      if (Overlap(r, other.rect) > 0) {
        return ::testing::AssertionFailure() << path << ": overlaps " << other.object->Name();
      }
    }
    return ::testing::AssertionSuccess();
  }

  // A press and release at the control's drawn centre, as the window delivers it.
  bool Press(std::string_view path) {
    SceneObject* o = ui.Find(path);
    if (o == nullptr) return false;
    std::optional<Control> c = ControlAt(*o);
    if (!c || !TopmostAtCentre(*c)) return false;
    UiInput::Current().Click(c->Centre());
    return true;
  }

  bool Shown(std::string_view path) { return ui.IsActive(path); }

  void OpenMiniGameMenu() {
    ASSERT_TRUE(Reachable("HudMessage/MiniGameButton"));
    ASSERT_TRUE(Press("HudMessage/MiniGameButton"));
    t.RunFor(0.5);
  }

  // The web operation whose answers cannot be read; empty: none.
  std::string unreadable_op;

  // The home screen's create (or quick game) for `kind`, answered by the lobby: pumps until
  // the table of `scene` has started. A scene the kind's rooms do not open (Xì Tố's "XITO")
  // is then loaded over the same room.
  void ToTable(int kind, const std::string& scene, bool create = true) {
    MainMenu* home = MainMenu::instance.Get();
    ASSERT_NE(home, nullptr);
    MainMenu::GAMEKIND = kind;
    create ? home->CreateRoom() : home->QuickGame();
    auto started = [&](const std::string& name) {
      return t->CanonicalSceneName(t->CurrentSceneName()) == t->CanonicalSceneName(name) && GameManager::instance;
    };
    ASSERT_TRUE(t.PumpUntil([&] { return GameManager::instance.Get() != nullptr; })) << t.log().Text();
    if (!started(scene)) {
      t->LoadScene(scene);
      ASSERT_TRUE(t.PumpUntil([&] { return started(scene); })) << t.log().Text();
    }
    t.RunFor(1);
    table = GameManager::instance->Object().Name();
  }

  // The game server's session of the player.
  int Session() {
    std::optional<PeerLogin> login = game.AwaitLogin(std::chrono::seconds(10));
    return login ? login->session : GameServerPeer::kAllSessions;
  }

  // Sends `command` to the player and pumps until `shown` holds.
  ::testing::AssertionResult Notify(std::string_view command, const KeyValueObject& params, std::string_view shown) {
    game.SendExtensionResponse(Session(), command, params);
    if (t.PumpUntil([&] { return Shown(shown); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << command << ": " << shown << " never showed";
  }

  std::string CanvasText(std::string_view path) {
    SceneObject* o = ui.Find(path);
    auto* text = o != nullptr ? o->GetComponent<canvas::Text>() : nullptr;
    return text != nullptr ? text->Content() : std::string();
  }

  std::optional<PeerMessage> Sent(std::string_view command, size_t nth = 0) {
    std::optional<PeerMessage> got;
    if (!t.PumpUntil([&] { return (got = game.AwaitRequest(command, std::chrono::milliseconds(0), nth)).has_value(); })) {
      ADD_FAILURE() << command << " never reached the server";
    }
    return got;
  }

  // The table's root object, once seated.
  std::string table;

  // The menu's entries are pressed where they are drawn; where the arc lands among the home
  // screen's rows is the arc's own matter.
  void OpenSlot() {
    OpenMiniGameMenu();
    ASSERT_TRUE(Press("HudMessage/MiniGameButton/Menu/BtnSlot"));
    t.RunFor(0.5);
  }

  void OpenWheel() {
    OpenMiniGameMenu();
    ASSERT_TRUE(Press("HudMessage/MiniGameButton/Menu/BtnWheel"));
    t.RunFor(0.5);
    ASSERT_TRUE(Shown("HudMessage/LuckyWheel"));
  }

  SampleAccounts accounts;  // outlive the peers that use them
  SampleWebService service{
      {.base_path = "/servicevelmora", .client_key = "client-key-dummy", .digest_constant = "digest-dummy"}, accounts};
  GameServerPeer game;
  LocalLobby lobby{game};
  WebServicePeer web;
  testing::TempDir data;
  testing::TestRuntime t;
  login_test::ScriptedPhone phone{t.rt()};
  testing::UiDriver ui{t.rt()};
};

constexpr const char* kSlot = "HudMessage/SlotPanel/Main/Origin/SlotCanvas";

TEST_F(Screens, TheProfileButtonOpensTheProfile) {
  ToHome();
  ASSERT_TRUE(Reachable("MainMenu/Buttons/BtnProfile"));
  ASSERT_FALSE(Shown("MainMenu/PlayerInfo/PlayerinfoPanel"));
  ASSERT_TRUE(Press("MainMenu/Buttons/BtnProfile"));
  t.RunFor(0.5);
  EXPECT_TRUE(Shown("MainMenu/PlayerInfo/PlayerinfoPanel"));
}

TEST_F(Screens, TheSlotMachineFitsTheScreenOnTopAndTakesThePressesOnIt) {
  ToHome();
  OpenSlot();
  const std::string slot = kSlot;
  for (const char* name : {"BtnLines", "BtnMaxLine", "BtnBet", "BtnSpin", "BtnBuy", "BtnMenu", "BtnPayTable",
                           "BtnHistory", "BtnClose", "ToggleAutoSpin"}) {
    EXPECT_TRUE(Reachable(slot + "/Controls/" + name));
  }
  // The machine's reels and its 25 line markers, which keep their places on the stage.
  SceneObject* machine = ui.Find(slot + "/SlotGame");
  ASSERT_NE(machine, nullptr);
  const Rect box = machine->GetComponent<canvas::RectArea>()->WorldRect();
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.x + box.width, kScreenWidth);
  int markers = 0;
  for (SceneObject* child : machine->Children()) {
    if (!child->Name().starts_with("Marker ")) continue;
    ++markers;
    const float x = std::abs(child->LocalPosition().x);
    EXPECT_TRUE(x == 515 || x == 489) << child->Name() << " at " << child->LocalPosition().x;
    EXPECT_TRUE(Reachable(slot + "/SlotGame/" + child->Name()));
  }
  EXPECT_EQ(markers, 25);

  // Bet cycles the bet; the home screen beneath hears nothing of it, nor of a press on the
  // machine's panel where the home screen has its gift-code button.
  auto* bet = ui.Find(slot + "/Controls/TextBet")->GetComponent<canvas::Text>();
  const std::string before = bet->Content();
  ASSERT_TRUE(Press(slot + "/Controls/BtnBet"));
  t.Step();
  EXPECT_NE(bet->Content(), before);
  SceneObject* gift = ui.Find("MainMenu/Buttons/BtnGiftcode");
  UiInput::Current().Click(ControlAt(*gift).value().Centre());
  t.RunFor(0.5);
  EXPECT_FALSE(Shown("MainMenu/PanelGiftCode"));

  ASSERT_TRUE(Press(slot + "/Controls/BtnClose"));
  t.RunFor(0.5);
  EXPECT_FALSE(Shown("HudMessage/SlotPanel"));
  EXPECT_TRUE(Reachable("MainMenu/Buttons/BtnGiftcode"));
}

TEST_F(Screens, TheSlotMessageBoxIsDarkUnderItsLightTexts) {
  ToHome();
  const std::string views = "HudMessage/SlotPanel/Main/Origin/SlotViews/Message";
  const Color box = ui.Find(views + "/Dialog")->GetComponent<canvas::Image>()->BaseColor();
  auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  for (const char* text : {"Title", "Info"}) {
    const Color ink = ui.Find(views + "/" + text)->GetComponent<canvas::Text>()->BaseColor();
    EXPECT_GT(luminance(ink) - luminance(box), 0.6f) << text;
  }
}

TEST_F(Screens, EachMiniGameOpensFromTheHomeScreen) {
  ToHome();
  OpenSlot();
  EXPECT_TRUE(Shown("HudMessage/SlotPanel"));
  ASSERT_TRUE(Press(std::string(kSlot) + "/Controls/BtnClose"));
  t.RunFor(0.5);
  ASSERT_FALSE(Shown("HudMessage/SlotPanel"));

  OpenWheel();
  for (const char* control : {"BtnSpin", "BtnBuy", "BtnClose"}) EXPECT_TRUE(Reachable(std::string("HudMessage/LuckyWheel/Main/") + control));
  ASSERT_TRUE(Press("HudMessage/LuckyWheel/Main/BtnClose"));
  t.RunFor(0.5);
  ASSERT_FALSE(Shown("HudMessage/LuckyWheel"));

  // Tài Xỉu is announced as coming.
  OpenMiniGameMenu();
  ASSERT_TRUE(Press("HudMessage/MiniGameButton/Menu/BtnTaiXiu"));
  t.Step();
  EXPECT_TRUE(Shown("HudMessage/Alert"));
  EXPECT_EQ(ui.PlainLabelText("HudMessage/Alert/Message"), "Sắp ra mắt");
}

// The wheel covers the screen it opens on; its buy panel, asked for turns, always ends
// with a word, also when the service's answer cannot be read.
TEST_F(Screens, TheWheelCoversTheHomeScreenAndAnUnreadableBuyAnswerIsTold) {
  ToHome();
  OpenWheel();
  SceneObject* gift = ui.Find("MainMenu/Buttons/BtnGiftcode");
  UiInput::Current().Click(ControlAt(*gift).value().Centre());
  t.RunFor(0.5);
  EXPECT_FALSE(Shown("MainMenu/PanelGiftCode"));

  unreadable_op = "buynbspin";
  ASSERT_TRUE(Press("HudMessage/LuckyWheel/Main/BtnBuy"));
  t.RunFor(0.5);
  ASSERT_TRUE(Shown("HudMessage/LuckyWheel/PanelMua"));
  for (const char* control : {"onClick1", "onClick5", "onClick10", "BtnMua", "BtnClose"}) {
    EXPECT_TRUE(Reachable(std::string("HudMessage/LuckyWheel/PanelMua/Main/") + control));
  }
  ASSERT_TRUE(Press("HudMessage/LuckyWheel/PanelMua/Main/onClick5"));
  ASSERT_TRUE(Press("HudMessage/LuckyWheel/PanelMua/Main/BtnMua"));
  ASSERT_TRUE(t.PumpUntil([&] { return Shown("HudMessage/SmallPopup"); })) << t.log().Text();
  EXPECT_EQ(ui.PlainLabelText("HudMessage/SmallPopup/Main/Title"), "Mua số lượt quay !!");
  EXPECT_EQ(ui.PlainLabelText("HudMessage/SmallPopup/Main/Content"),
            "Không nhận được phản hồi từ máy chủ. Vui lòng kiểm tra lại sau !");
  EXPECT_FALSE(Shown("HudMessage/LuckyWheel/PanelMua"));
}

// An open popup takes every press outside its controls: nothing beneath reacts, and no
// second panel opens over it.
TEST_F(Screens, AnOpenPopupBlocksTheScreenBeneathIt) {
  ToHome();
  ASSERT_TRUE(Reachable("MainMenu/Buttons/BtnGiftcode"));
  ASSERT_TRUE(Press("MainMenu/Buttons/BtnGiftcode"));
  t.RunFor(0.5);
  ASSERT_TRUE(Shown("MainMenu/PanelGiftCode"));
  for (const char* beneath : {"MainMenu/Buttons/BtnMail", "MainMenu/BtnPlay", "MainMenu/Buttons/BtnNap"}) {
    UiInput::Current().Click(ControlAt(*ui.Find(beneath)).value().Centre());
    t.RunFor(0.5);
  }
  EXPECT_FALSE(Shown("MainMenu/PanelListMail"));
  EXPECT_FALSE(Shown("MainMenu/NapTienPanel"));
  EXPECT_EQ(t->CurrentSceneName(), "MainMenu_new");
  EXPECT_TRUE(Shown("MainMenu/PanelGiftCode"));
}

TEST_F(Screens, TheChatsSendButtonAndTheMiniGameButtonAreBothReachable) {
  ToHome();
  ASSERT_TRUE(Press("MainMenu/Buttons/BtnChat"));
  t.RunFor(1);
  EXPECT_TRUE(Reachable("MainMenu/MenuEffect/BtnSend"));
  EXPECT_TRUE(Reachable("MainMenu/MenuEffect/Chatinput"));
  EXPECT_TRUE(Reachable("HudMessage/MiniGameButton"));
  ASSERT_TRUE(Press("MainMenu/MenuEffect/BtnSend"));
  t.RunFor(0.5);
  EXPECT_FALSE(Shown("HudMessage/MiniGameButton/Menu/BtnSlot")) << "Send opened the mini-game menu";
}

constexpr const char* kMenu = "TableCanvas/Menu";
constexpr const char* kNotify = "Notifications/Notify/panelNotify";
constexpr const char* kDialog = "Notifications/AlertDialog/panelAlerDialog";

// At every table the host opens the table menu, picks the invite item, gets the list of free
// players the server sends, and invites one of them with a press on its row.
TEST_F(Screens, AtEveryTableTheHostInvitesAFreePlayerFromTheTableMenu) {
  struct Case {
    int kind;
    const char* scene;
  };
  const Case cases[] = {{3, "GameTLMN"}, {4, "GamePhom"}, {5, "GameMauBinh"}, {8, "GameCatte"},
                        {10, "GameXiZach"}, {9, "GameBaiCao"}, {12, "GameXiPe"}, {6, "XITO"}};
  ToHome();
  size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    if (c.kind != 3) {
      t->LoadScene("MainMenu_new");
      // The home screen listens to the lobby again once its player record is in.
      ASSERT_TRUE(t.PumpUntil([&] { return MainMenu::instance && MainMenu::instance->isFinishGetdata; }));
      t.RunFor(1);
    }
    ToTable(c.kind, c.scene);
    EXPECT_TRUE(MainMenu::IS_HOST) << "the room's creator hosts it";
    EXPECT_FALSE(Shown(std::string(kTableCanvas) + "/Audience")) << "the spectator banner stays hidden";
    // The creator sees the room settings first; that dialog is not what is tried here.
    SceneObject* settings = ui.Find(kMenu)->GetComponent<HomeMenuGame>()->objPanelsSettingGame.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->ActiveSelf());
    settings->SetActive(false);

    ASSERT_TRUE(Reachable(table + "/BtnMenu"));
    ASSERT_TRUE(Press(table + "/BtnMenu"));
    t.RunFor(0.5);
    ASSERT_TRUE(Reachable(std::string(kMenu) + "/MenuRect/InviteItem"));
    EXPECT_TRUE(Reachable(std::string(kMenu) + "/MenuRect/SettingItem")) << "the host may set an idle room";
    ASSERT_TRUE(Press(std::string(kMenu) + "/MenuRect/InviteItem"));
    t.RunFor(0.5);
    EXPECT_FALSE(Shown(std::string(kMenu) + "/Pop")) << "the menu closes behind the invite panel";
    ASSERT_TRUE(Sent("PlayerFree", n));
    EXPECT_TRUE(Shown("HudMessage/Loading")) << "until the list arrives";

    // Two players of the web service: each row shows its player's name and coins.
    const SampleAccount second = *accounts.Find("u1002");
    KeyValueObject free;
    free.PutTextArray("ListIdUsers", {second.id, "u1003"});
    game.SendExtensionResponse(Session(), "PlayerFree", free);
    SceneObject* rows = ui.Find(table + "/InvitePanel/Rows");
    ASSERT_TRUE(t.PumpUntil([&] { return rows->Children().size() == 2; })) << t.log().Text();
    EXPECT_FALSE(Shown("HudMessage/Loading"));
    ASSERT_TRUE(t.PumpUntil([&] { return ui.PlainLabelText(table + "/InvitePanel/Rows/Row/Name") == second.name; }))
        << t.log().Text();
    EXPECT_EQ(ui.PlainLabelText(table + "/InvitePanel/Rows/Row/Money"), Utility::ConvertMoneyFormat(second.coins));
    ASSERT_TRUE(Reachable(table + "/InvitePanel/Rows/Row"));
    EXPECT_TRUE(Shown(table + "/InvitePanel/Rows/Row/Marker"));
    ASSERT_TRUE(Press(table + "/InvitePanel/Rows/Row"));
    std::optional<PeerMessage> invite = Sent("InviteUserJoinRoom", n);
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->ParamKeysAndTypes(), (std::vector<std::pair<std::string, ValueType>>{{"IdUser", ValueType::Text}}));
    EXPECT_EQ(invite->Params()->GetText("IdUser"), second.id);
    EXPECT_FALSE(Shown(table + "/InvitePanel/Rows/Row/Marker")) << "the invited row loses its mark";
    ASSERT_TRUE(Reachable(table + "/InvitePanel/BtnClose"));
    ASSERT_TRUE(Press(table + "/InvitePanel/BtnClose"));
    t.Step();
    EXPECT_FALSE(Shown(table + "/InvitePanel"));
    ++n;
  }
}

TEST_F(Screens, AGuestAtSomeoneElsesTableIsToldOnlyTheHostInvites) {
  ToHome();
  ToTable(3, "GameTLMN", /*create=*/false);
  EXPECT_FALSE(MainMenu::IS_HOST);
  ASSERT_TRUE(Press(table + "/BtnMenu"));
  t.RunFor(0.5);
  EXPECT_FALSE(Shown(std::string(kMenu) + "/MenuRect/SettingItem")) << "only the host sets the room";
  ASSERT_TRUE(Reachable(std::string(kMenu) + "/MenuRect/CloseItem"));
  ASSERT_TRUE(Press(std::string(kMenu) + "/MenuRect/CloseItem"));
  t.RunFor(0.5);
  EXPECT_FALSE(Shown(std::string(kMenu) + "/Pop"));
  EXPECT_FALSE(Reachable(std::string(kMenu) + "/MenuRect/InviteItem")) << "the closed menu lies above the screen";
  ASSERT_TRUE(Press(table + "/BtnMenu"));
  t.RunFor(0.5);
  ASSERT_TRUE(Press(std::string(kMenu) + "/MenuRect/InviteItem"));
  t.Step();
  EXPECT_TRUE(Shown("HudMessage/Alert"));
  EXPECT_EQ(ui.PlainLabelText("HudMessage/Alert/Message"), "Bạn không phải chủ phòng !!");
  EXPECT_FALSE(Shown(table + "/InvitePanel"));
}

// The server's friend requests, notices and invitations reach the player on the home screen
// and at a table alike, in the popup that lives with the hub.
TEST_F(Screens, TheServersNotificationsShowOnTheHomeScreenAndAtATable) {
  ToHome();
  KeyValueObject friendRequest;
  friendRequest.PutText("IdUser", "u-9");
  friendRequest.PutText("NameUser", "Chi");
  ASSERT_TRUE(Notify("AddFriend", friendRequest, kNotify));
  EXPECT_EQ(CanvasText(std::string(kNotify) + "/txtContentNotify"), "<color=yellow>Chi</color>muốn kết bạn! ");
  ASSERT_TRUE(Reachable(std::string(kNotify) + "/btnOK"));
  ASSERT_TRUE(Reachable(std::string(kNotify) + "/btnCancel"));
  ASSERT_TRUE(Press(std::string(kNotify) + "/btnCancel"));
  t.Step();
  EXPECT_FALSE(Shown(kNotify)) << "declining closes the popup";

  // An invitation into the lobby's Tiến lên room: OK joins it.
  KeyValueObject invitation;
  invitation.PutText("NameUser", "Minh");
  invitation.PutInt("GameKind", 3);
  invitation.PutInt("IdRoom", 7);
  invitation.PutLong("Money", 5000);
  invitation.PutText("IdUser", "u-2");
  ASSERT_TRUE(Notify("InviteUserJoinRoom", invitation, kNotify));
  EXPECT_EQ(CanvasText(std::string(kNotify) + "/txtContentNotify"),
            "<color=yellow>Minh </Color> mời chơi game Tiến lên\n Bàn :8 Mức cược: <color=yellow>5.000</color>");
  ASSERT_TRUE(Reachable(std::string(kNotify) + "/btnOK"));
  ASSERT_TRUE(Press(std::string(kNotify) + "/btnOK"));
  std::optional<PeerMessage> join = Sent("PlayerJoinRoom");
  ASSERT_TRUE(join);
  EXPECT_EQ(join->Params()->GetInt("IdRoom"), 7);
  EXPECT_EQ(join->Params()->GetText("IdUser"), MainMenu::USER_INFO->userID);
  EXPECT_EQ(join->Params()->GetText("NameUser"), "Lan");
  ASSERT_TRUE(t.PumpUntil([&] { return GameManager::instance && t->CurrentSceneName() == "GameTLMN"; })) << t.log().Text();
  t.RunFor(1);

  // At the table: a friend request accepted, a notice and a tournament's call.
  ASSERT_TRUE(Notify("AddFriend", friendRequest, kNotify));
  ASSERT_TRUE(Reachable(std::string(kNotify) + "/btnOK"));
  ASSERT_TRUE(Press(std::string(kNotify) + "/btnOK"));
  t.Step();
  EXPECT_FALSE(Shown(kNotify));

  KeyValueObject notice;
  notice.PutText("Title", "Thông báo");
  notice.PutText("Message", "Bảo trì lúc 22 giờ");
  ASSERT_TRUE(Notify("SendNotifycation", notice, kDialog));
  EXPECT_EQ(CanvasText(std::string(kDialog) + "/txtTitle"), "Thông báo");
  EXPECT_EQ(CanvasText(std::string(kDialog) + "/txtContent"), "Bảo trì lúc 22 giờ");
  // A notice is only read: the dialog offers its Cancel to close it.
  EXPECT_FALSE(Shown(std::string(kDialog) + "/BtnOK"));
  ASSERT_TRUE(Press(std::string(kDialog) + "/BtnCancel"));
  t.RunFor(0.5);
  EXPECT_FALSE(Shown(kDialog));

  KeyValueObject tournament;
  tournament.PutInt("IdRoom", 2);
  tournament.PutText("Message", "Giải đấu bắt đầu");
  tournament.PutInt("IdTournament", 11);
  ASSERT_TRUE(Notify("MessageJoinTournament", tournament, kDialog));
  EXPECT_EQ(CanvasText(std::string(kDialog) + "/txtContent"), "Giải đấu bắt đầu");
  ASSERT_TRUE(Press(std::string(kDialog) + "/BtnOK"));
  std::optional<PeerMessage> call = Sent("JoinRoomTournament");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->Params()->GetInt("IdTournament"), 11);
  EXPECT_EQ(call->Params()->GetInt("IdRoom"), 2);
  EXPECT_EQ(call->Params()->GetText("NameUser"), "Lan");
}

}  // namespace
}  // namespace velmora
