// The screens on the phone's 640 x 960 screen, as a player meets them through the app's own
// scenes: the login screen, the home screen and what its buttons open, the hub's popups and
// mini-games, the server's notifications, the room list, the Tài Xỉu room and the tables'
// in-table menu and invitations. Every control a test presses is pressed at its drawn place;
// every control seen is inside the screen, topmost at its centre (the hit test a click uses:
// UiInput::TargetAt), clear of every other control that can be pressed, and says what it
// does inside its box.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/app_scenes.h"
#include "app/captions.h"
#include "app/guest_player.h"
#include "app/placeholder_table.h"
#include "home/login_test_support.h"
#include "home/main_menu.h"
#include "minigames/tai_xiu_mini.h"
#include "platform/canvas/image.h"
#include "platform/canvas/pressable.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/font_library.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text_measure.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "session/game_manager.h"
#include "session/game_server_connection.h"
#include "session/home_menu_game.h"
#include "session/play_state.h"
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
#include "tests/control_captions.h"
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

Rect Intersection(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

// What of the rectangle the clips of the panels above it leave.
Rect Unclipped(const SceneObject& o, Rect r) {
  for (const SceneObject* p = &o; p != nullptr && r.width > 0; p = p->Parent()) {
    if (const Panel* panel = p->GetComponent<Panel>(); panel != nullptr && panel->HasClip()) {
      r = Intersection(r, panel->clip());
    }
  }
  return r;
}

// A control is seen when some of it lies on the screen, unclipped and not faded out: one
// slid away off the screen, shut behind its panel's clip or on a panel faded to nothing is
// not (a part of it that shows still is).
bool Seen(const Control& c) {
  if (const Panel* panel = c.object->GetComponentInParent<Panel>(); panel != nullptr && panel->FinalOpacity() < 0.01f) {
    return false;
  }
  return Intersection(c.rect, Rect{0, 0, kScreenWidth, kScreenHeight}).width > 0.5f;
}

std::optional<Control> ControlAt(SceneObject& o) {
  if (!o.ActiveInHierarchy() || !IsControl(o)) return std::nullopt;
  if (auto* pressable = o.GetComponent<canvas::Pressable>()) {
    if (!pressable->IsActiveAndEnabled()) return std::nullopt;
    return Control{&o, pressable, Unclipped(o, o.GetComponent<canvas::RectArea>()->WorldRect())};
  }
  auto* area = o.GetComponent<TouchArea>();
  if (!area->IsActiveAndEnabled()) return std::nullopt;
  return Control{&o, area, Unclipped(o, area->WorldRect())};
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
    fonts = InstallSystemFonts(t.rt());
    captions = ScreenCaptions(
        std::make_shared<const CaptionTable>(CaptionTable::Load(testing::SourceRoot() / "assets" / kCaptionFile)));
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
      ExpectUsable({popup});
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

  // What keeps a player from using the control, one line a fault: it is not inside the
  // screen, a press at its centre reaches something else, it overlaps another of `others`,
  // or it does not say what it does inside its box (its texts run out of it, or its
  // picture's caption is missing or does not fit). A control's own children (its caption, a
  // badge) and the panel it sits on are parts of it, not other controls.
  std::vector<std::string> Faults(const Control& c, const std::vector<Control>& others) {
    std::vector<std::string> faults;
    const std::string path = PathOf(*c.object);
    const Rect r = c.rect;
    auto rect = [](Rect x) {
      return "(" + std::to_string(x.x) + ", " + std::to_string(x.y) + ", " + std::to_string(x.width) + " x " +
             std::to_string(x.height) + ")";
    };
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > kScreenWidth + 0.5f || r.y + r.height > kScreenHeight + 0.5f) {
      faults.push_back(path + ": " + rect(r) + " is not inside the screen");
    }
    if (!TopmostAtCentre(c)) {
      auto* top = dynamic_cast<Component*>(UiInput::Current().TargetAt(c.Centre()));
      faults.push_back(path + ": covered at its centre by " + (top ? PathOf(top->Object()) : "nothing"));
    }
    for (const Control& other : others) {
      if (Covers(*other.object, *c.object) || Covers(*c.object, *other.object)) continue;
      if (Overlap(r, other.rect) > 0) faults.push_back(path + " overlaps " + PathOf(*other.object));
    }
    if (!fonts) return faults;
    if (c.object->GetComponent<canvas::Pressable>() == nullptr) {
      const Sprite* face = c.object->GetComponent<Sprite>();
      const Rect box = face != nullptr ? face->WorldRect() : c.object->GetComponent<TouchArea>()->WorldRect();
      for (const std::string& fault : CaptionFaults(*c.object, box, *fonts, captions)) faults.push_back(path + ": " + fault);
      return faults;
    }
    const std::vector<Rect> texts = CanvasTextRects(*c.object);
    for (const Rect& text : texts) {
      if (text.x < r.x - 2 || text.y < r.y - 2 || text.x + text.width > r.x + r.width + 2 ||
          text.y + text.height > r.y + r.height + 2) {
        faults.push_back(path + ": its text " + rect(text) + " runs out of its box");
      }
    }
    if (!texts.empty()) return faults;
    // A canvas control without a text says what it does by its picture's caption.
    const canvas::Image* face = c.object->GetComponent<canvas::Image>();
    const std::string language = HudMessage::Language;
    for (const std::string& in : {HudMessage::VNL, HudMessage::ENL, HudMessage::KHL}) {
      HudMessage::Language = in;
      std::string caption = face != nullptr && !face->SpriteName().empty() ? captions(face->SpriteName()) : "";
      if (caption.empty()) caption = captions(c.object->Name());
      const CaptionFit fit = FitCaption(*fonts, caption, static_cast<int>(r.width), static_cast<int>(r.height), 24);
      if (caption.empty() || !fit.fits || fit.size < 12) {
        faults.push_back(path + " says nothing readable in " + in + ": '" + caption + "' at " + std::to_string(fit.size));
      }
    }
    HudMessage::Language = language;
    return faults;
  }

  // The control at the path is usable (Faults) among every control a press can reach.
  ::testing::AssertionResult Reachable(std::string_view path) {
    SceneObject* o = ui.Find(path);
    if (o == nullptr) return ::testing::AssertionFailure() << path << ": no such object";
    std::optional<Control> c = ControlAt(*o);
    if (!c) return ::testing::AssertionFailure() << path << ": not a shown control";
    const std::vector<std::string> faults = Faults(*c, PressableControls());
    if (faults.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const std::string& fault : faults) failure << fault << "\n";
    return failure;
  }

  // Every control seen under the given objects, as one screen a player sees, is usable
  // (Faults) among them and every other control a press can reach. A control that an open
  // popup covers belongs to the screen beneath and is read once the popup is closed.
  void ExpectUsable(std::initializer_list<std::string> roots, size_t at_least = 1) {
    std::vector<Control> mine;
    for (const std::string& path : roots) {
      SceneObject* root = ui.Find(path);
      ASSERT_NE(root, nullptr) << path;
      ASSERT_TRUE(root->ActiveInHierarchy()) << path << " is not shown";
      std::vector<SceneObject*> stack{root};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        if (auto c = ControlAt(*o); c && Seen(*c)) mine.push_back(*c);
        for (SceneObject* child : o->Children()) stack.push_back(child);
      }
    }
    EXPECT_GE(mine.size(), at_least) << *roots.begin();
    std::vector<Control> others = PressableControls();
    for (const Control& c : mine) others.push_back(c);
    for (const Control& c : mine) {
      for (const std::string& fault : Faults(c, others)) ADD_FAILURE() << fault;
    }
  }

  static std::string PathOf(const SceneObject& o) {
    std::string path;
    for (const SceneObject* p = &o; p != nullptr; p = p->Parent()) path = "/" + p->Name() + path;
    return path;
  }

  // Where the canvas texts of a canvas control are drawn, measured with the installed fonts
  // as the renderer lays them out in their rectangles.
  std::vector<Rect> CanvasTextRects(const SceneObject& o) {
    std::vector<Rect> rects;
    const TextMeasure* measure = t->FindService<TextMeasure>();
    for (const canvas::Text* text : o.GetComponentsInChildren<canvas::Text>()) {
      if (!text->IsActiveAndEnabled() || text->PlainText().empty() || text->Area() == nullptr) continue;
      const Rect area = text->Area()->WorldRect();
      if (measure == nullptr) {
        rects.push_back(area);
        continue;
      }
      const float scale = std::abs(text->Object().LossyScale().y);
      Vec2 extent{};
      const std::string plain = text->PlainText();
      std::string_view all = plain;
      while (true) {
        const size_t end = all.find('\n');
        const Vec2 line = measure->Measure(all.substr(0, end), "", static_cast<int>(text->FontSize() * scale), false);
        extent.x = std::max(extent.x, line.x);
        extent.y += line.y;
        if (end == std::string_view::npos) break;
        all.remove_prefix(end + 1);
      }
      const int align = static_cast<int>(text->Align());
      const float column = static_cast<float>(align % 3), row = static_cast<float>(align / 3);
      rects.push_back(Rect{area.x + (area.width - extent.x) * column / 2,
                           area.y + (area.height - extent.y) * (2 - row) / 2, extent.x, extent.y});
    }
    return rects;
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

  // A second for what a press opens to come in, and until what it asked the services for
  // has come back (the loading overlay is down).
  void Settle() {
    t.RunFor(1);
    ASSERT_TRUE(t.PumpUntil([] { return !HudMessage::instance->LOADING->ActiveSelf(); })) << t.log().Text();
  }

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

  std::shared_ptr<FontLibrary> fonts;
  CaptionLookup captions;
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

  // The option menu's wheel entry opens the same wheel.
  ASSERT_TRUE(Press("MainMenu/Buttons/BtnOption"));
  t.RunFor(1);
  ASSERT_TRUE(Press("MainMenu/OptionMenu/OptionGroup/BtnWheel"));
  t.RunFor(0.5);
  ASSERT_TRUE(Shown("HudMessage/LuckyWheel"));
  ASSERT_TRUE(Press("HudMessage/LuckyWheel/Main/BtnClose"));
  t.RunFor(0.5);
  ASSERT_FALSE(Shown("HudMessage/LuckyWheel"));
  if (MainMenu::instance->isOpen) {
    ASSERT_TRUE(Press("MainMenu/Buttons/BtnOption"));
    t.RunFor(1);
  }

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

TEST_F(Screens, TheLoginScreenAndItsGuestPanelAreUsable) {
  t->LoadScene("Boot");
  ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "LoginScene"; }, 30)) << t.log().Text();
  t.RunFor(1);
  ExpectUsable({"FBMANAGER"}, 4);

  // The open language list lies clear of the title; a toast clear of the language box.
  ASSERT_TRUE(Press("FBMANAGER/Main/Language"));
  t.Step();
  SceneObject* list = ui.Find("Language List");
  ASSERT_NE(list, nullptr);
  const Rect title = ui.Find("FBMANAGER/Main/Title")->GetComponent<Label>()->WorldTextRect();
  int items = 0;
  for (SceneObject* item : list->Children()) {
    if (!item->Name().starts_with("Item ")) continue;
    ++items;
    const Rect r = item->GetComponent<TouchArea>()->WorldRect();
    EXPECT_EQ(Overlap(r, title), 0) << item->Name() << " lies over the title";
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= kScreenWidth && r.y + r.height <= kScreenHeight) << item->Name();
  }
  EXPECT_EQ(items, 3);
  ASSERT_TRUE(ui.Click("Language List/Item 0"));
  t.Step();
  ASSERT_TRUE(Press("FBMANAGER/Main/MainFBLogin/BtnGuest"));
  t.Step();
  ExpectUsable({"FBMANAGER"}, 4);

  // Start without a name: the hub's alert says so, clear of the language box.
  ASSERT_TRUE(Press("FBMANAGER/Main/MainNormalLogin/BtnStart"));
  t.RunFor(0.5);
  ASSERT_TRUE(Shown("HudMessage/Alert"));
  EXPECT_EQ(ui.PlainLabelText("HudMessage/Alert/Message"), "Vui Lòng Nhập Tên ");
  const Rect alert = ui.Find("HudMessage/Alert/BG")->GetComponent<Sprite>()->WorldRect();
  for (const char* control : {"FBMANAGER/Main/Language", "FBMANAGER/Main/BtnClose"}) {
    EXPECT_EQ(Overlap(alert, ControlAt(*ui.Find(control))->rect), 0) << "the alert lies over " << control;
  }
}

TEST_F(Screens, TheHomeScreenAndThePanelsItsButtonsOpenAreUsable) {
  ToHome();
  ExpectUsable({"MainMenu", "HudMessage/MiniGameButton"}, 14);
  struct Case {
    const char* button;
    const char* panel;
    const char* close;
  };
  const Case cases[] = {
      {"MainMenu/Buttons/BtnProfile", "MainMenu/PlayerInfo/PlayerinfoPanel", "MainMenu/PlayerInfo/PlayerinfoPanel/Main/BtnClose"},
      {"MainMenu/Buttons/BtnMail", "MainMenu/PanelListMail", "MainMenu/PanelListMail/Main/BtnClose"},
      {"MainMenu/Buttons/BtnGiftcode", "MainMenu/PanelGiftCode", "MainMenu/PanelGiftCode/Main/BtnCancel"},
      {"MainMenu/Buttons/BtnEvent", "MainMenu/PanelLoadData", "MainMenu/PanelLoadData/Main/BtnClose"},
      {"MainMenu/Buttons/BtnNap", "MainMenu/NapTienPanel", "MainMenu/NapTienPanel/Main/BtnClose"},
      {"MainMenu/Buttons/BtnDoiThuong", "MainMenu/PanelDoiThuong", "MainMenu/PanelDoiThuong/Main/BtnClose"},
      {"MainMenu/Buttons/BtnTransMoney", "MainMenu/PanelTransMoney", "MainMenu/PanelTransMoney/Main/BtnClose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(Press(c.button));
    Settle();
    ExpectUsable({c.panel});
    ASSERT_TRUE(Press(c.close));
    t.RunFor(1);
    ASSERT_FALSE(Shown(c.panel));
  }
}

// The hub's mini-games over the home screen, and the home screen's side tabs, menu and
// leave popup, each as it opens.
TEST_F(Screens, TheMiniGamesTheSideTabsTheMenuAndTheLeavePopupAreUsable) {
  ToHome();
  OpenMiniGameMenu();
  ExpectUsable({"MainMenu", "HudMessage/MiniGameButton"}, 17);
  ASSERT_TRUE(Press("HudMessage/MiniGameButton/Menu/BtnSlot"));
  t.RunFor(0.5);
  ExpectUsable({"HudMessage/SlotPanel"}, 10);
  // The machine's views, each over the machine, each closed by its own button.
  const std::string views = "HudMessage/SlotPanel/Main/Origin/SlotViews/";
  struct View {
    const char* button;
    const char* view;
    const char* close;
  };
  for (const View& v : {View{"BtnBuy", "Shop", "ButtonClose"}, View{"BtnMenu", "Option", "ButtonContinue"},
                        View{"BtnPayTable", "PayTable", "ButtonBack"}, View{"BtnHistory", "History", "ButtonClose"}}) {
    SCOPED_TRACE(v.view);
    ASSERT_TRUE(Press(std::string(kSlot) + "/Controls/" + v.button));
    Settle();  // the history asks the service first
    ASSERT_TRUE(Shown(views + v.view));
    ExpectUsable({views + v.view}, 1);
    ASSERT_TRUE(Press(views + v.view + "/" + v.close));
    t.RunFor(1);
    ASSERT_FALSE(Shown(views + v.view));
  }
  ASSERT_TRUE(Press(std::string(kSlot) + "/Controls/BtnClose"));
  t.RunFor(0.5);

  OpenWheel();
  ExpectUsable({"HudMessage/LuckyWheel"}, 3);
  ASSERT_TRUE(Press("HudMessage/LuckyWheel/Main/BtnBuy"));
  t.RunFor(0.5);
  ExpectUsable({"HudMessage/LuckyWheel/PanelMua"}, 5);
  ASSERT_TRUE(Press("HudMessage/LuckyWheel/PanelMua/Main/BtnClose"));
  t.RunFor(0.5);
  ASSERT_TRUE(Press("HudMessage/LuckyWheel/Main/BtnClose"));
  t.RunFor(0.5);

  // No button opens the lobby Tài Xỉu panel yet (its menu entry announces it); it is read
  // as the hub shows it, with a side chosen so that its chips show.
  TaiXiuMini* taiXiu = HudMessage::instance->TaiXiuPanel.Get();
  ASSERT_NE(taiXiu, nullptr);
  taiXiu->Object().SetActive(true);
  taiXiu->OnEnablePanel();
  t.RunFor(0.5);
  ExpectUsable({"HudMessage/TaiXiuMini"}, 3);
  ASSERT_TRUE(Press("HudMessage/TaiXiuMini/Main/BtnTai"));
  t.Step();
  ExpectUsable({"HudMessage/TaiXiuMini"}, 12);
  ASSERT_TRUE(Press("HudMessage/TaiXiuMini/Main/BtnClose"));
  t.RunFor(0.5);
  ASSERT_FALSE(Shown("HudMessage/TaiXiuMini"));

  ASSERT_TRUE(Press("MainMenu/Buttons/BtnOption"));
  t.RunFor(1);
  ExpectUsable({"MainMenu/OptionMenu"}, 7);
  ASSERT_TRUE(Press("MainMenu/Buttons/BtnOption"));
  t.RunFor(1);

  // The open chat takes the presses on it; its own button shuts it again.
  ASSERT_TRUE(Press("MainMenu/Buttons/BtnChat"));
  t.RunFor(1);
  ExpectUsable({"MainMenu/MenuEffect", "MainMenu/Buttons/BtnChat", "HudMessage/MiniGameButton"}, 4);
  ASSERT_TRUE(Press("MainMenu/Buttons/BtnChat"));
  t.RunFor(1);

  // The rules tab slides the rules in over the carousel (what they cover takes no press
  // through them), with the game's rules to read, and slides them out again.
  ASSERT_TRUE(Press("MainMenu/LawPanel/BtnLaw"));
  t.RunFor(1);
  const Rect rules = ui.Find("MainMenu/LawPanel/Box/LawBackground")->GetComponent<Sprite>()->WorldRect();
  EXPECT_GE(rules.x, 0);
  EXPECT_FALSE(ui.PlainLabelText("MainMenu/LawPanel/Box/GAMELAW").empty());
  ExpectUsable({"MainMenu/LawPanel", "MainMenu/Buttons", "HudMessage/MiniGameButton"}, 14);
  ASSERT_TRUE(Press("MainMenu/LawPanel/BtnLaw"));
  t.RunFor(1);
  EXPECT_LT(ui.Find("MainMenu/LawPanel/Box/LawBackground")->GetComponent<Sprite>()->WorldRect().x, 0);

  ASSERT_TRUE(Press("MainMenu/Buttons/BtnBackToLogin"));
  t.RunFor(1);
  ASSERT_TRUE(Shown("HudMessage/BigPopup"));
  ExpectUsable({"HudMessage/BigPopup"}, 2);
}

// The room list, as a player lands on it after leaving a table: its header, tabs,
// filters, rows and bottom row, and the hub's mini-game button beside them; a room with a
// password asks for it in a panel over the list.
TEST_F(Screens, TheRoomListAndItsPasswordPanelAreUsable) {
  // The list the server gives: an open room and one with a password.
  lobby.SetTableScript([this](const PeerMessage& request) {
    if (request.Command() != "GetListRoom") return;
    std::vector<KeyValueObjectPtr> rooms;
    for (auto [id, password] : {std::pair{7, ""}, std::pair{8, "abc"}}) {
      auto room = KeyValueObject::Create();
      room->PutInt("IdRoom", id);
      room->PutLong("Money", 5000);
      room->PutInt("MaxMember", 4);
      room->PutInt("NumberMember", 1);
      room->PutInt("Time", 15);
      room->PutText("Password", password);
      room->PutBool("isStartGame", false);
      rooms.push_back(room);
    }
    KeyValueObject list;
    list.PutObjectArray("ArrayData", rooms);
    game.SendExtensionResponse(request.session, "GetListRoom", list);
  });
  ToHome();
  PlayState::GAMEKIND = 3;
  t->LoadScene("ConnectRoom");
  ASSERT_TRUE(t.RunUntil([&] { return t->CurrentSceneName() == "ConnectRoom"; }, 5)) << t.log().Text();
  ASSERT_TRUE(t.PumpUntil([&] {
    SceneObject* grid = ui.Find("ConnectRoom/ListRoom/Grid");
    return grid != nullptr && grid->ChildCount() >= 2;
  })) << t.log().Text();
  t.RunFor(1);
  ExpectUsable({"ConnectRoom", "HudMessage/MiniGameButton"}, 18);

  ASSERT_TRUE(Press("ConnectRoom/ListRoom/Grid/8"));
  t.RunFor(0.5);
  ASSERT_TRUE(Shown("ConnectRoom/PanelPassInput"));
  ExpectUsable({"ConnectRoom/PanelPassInput"}, 3);
  ASSERT_TRUE(Press("ConnectRoom/PanelPassInput/Main/Close"));
  t.Step();
  EXPECT_FALSE(Shown("ConnectRoom/PanelPassInput"));
}

// The popups the home screen's menu, profile and mail open, one of each, and the hub's
// own popups over the home screen.
TEST_F(Screens, ThePopupsOfTheMenuTheProfileTheMailAndTheHubAreUsable) {
  ToHome();
  struct Case {
    std::vector<const char*> presses;  // the road to the popup
    const char* popup;
    const char* close;
  };
  const std::vector<Case> cases = {
      {{"MainMenu/Buttons/BtnOption", "MainMenu/OptionMenu/OptionGroup/BtnSetting"}, "MainMenu/PanelSetting",
       "MainMenu/PanelSetting/Main/BtnClose"},
      {{"MainMenu/Buttons/BtnOption", "MainMenu/OptionMenu/OptionGroup/BtnLeaderboard"}, "MainMenu/PanelLeaderboard",
       "MainMenu/PanelLeaderboard/Main/BtnClose"},
      {{"MainMenu/Buttons/BtnOption", "MainMenu/OptionMenu/OptionGroup/BtnLeaderboard",
        "MainMenu/PanelLeaderboard/Main/SelectPanel/BtnShowSelect"},
       "MainMenu/PanelLeaderboard", "MainMenu/PanelLeaderboard/Main/BtnClose"},
      {{"MainMenu/Buttons/BtnOption", "MainMenu/OptionMenu/OptionGroup/BtnGopY"}, "MainMenu/GopYPanel",
       "MainMenu/GopYPanel/Main/BtnClose"},
      {{"MainMenu/Buttons/BtnOption", "MainMenu/OptionMenu/OptionGroup/BtnOnlineReward"}, "HudMessage/OnlineReward",
       "HudMessage/OnlineReward/Main/BtnClose"},
      {{"MainMenu/Buttons/BtnProfile", "MainMenu/PlayerInfo/PlayerinfoPanel/Main/BtnChangeName"},
       "MainMenu/PlayerInfo/ChangeNamePanel", "MainMenu/PlayerInfo/ChangeNamePanel/Main/BtnCancel"},
      {{"MainMenu/PlayerInfo/PlayerinfoPanel/Main/BtnEmail"}, "MainMenu/PlayerInfo/PanelInput",
       "MainMenu/PlayerInfo/PanelInput/Main/BtnCancel"},
      {{"MainMenu/PlayerInfo/PlayerinfoPanel/Main/BtnClose", "MainMenu/AvatarButton"},
       "MainMenu/AvatarChange/AvatarChangePanel", "MainMenu/AvatarChange/AvatarChangePanel/Main/BtnClose"},
      {{"MainMenu/Buttons/BtnMail", "MainMenu/PanelListMail/Main/Scroll/Grid/MailRow/Mail/Button - Open"},
       "MainMenu/PanelListMail/_popup_seemail", "MainMenu/PanelListMail/_popup_seemail/Main/_btnCancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    for (const char* press : c.presses) {
      // The option menu stays open after some of its entries: it is opened only when shut.
      if (std::string_view(press) == "MainMenu/Buttons/BtnOption" && MainMenu::instance->isOpen) continue;
      // A row of a list is there once the service's answer has filled the list.
      if (const size_t grid = std::string_view(press).find("/Grid/"); grid != std::string_view::npos) {
        const std::string list(press, grid + 5);
        ASSERT_TRUE(t.PumpUntil([&] { return ui.Find(list)->ChildCount() > 0; })) << list;
        t.Step();
      }
      ASSERT_TRUE(Press(press)) << press;
      Settle();
    }
    ASSERT_TRUE(Shown(c.popup));
    ExpectUsable({c.popup});
    ASSERT_TRUE(Press(c.close));
    t.RunFor(1);
    EXPECT_FALSE(Shown(c.popup));
  }

  ASSERT_TRUE(Press("MainMenu/PanelListMail/Main/BtnClose"));
  t.RunFor(1);

  // The hub's small message: a gift code asked for with none typed.
  ASSERT_TRUE(Press("MainMenu/Buttons/BtnGiftcode"));
  t.RunFor(1);
  ASSERT_TRUE(Press("MainMenu/PanelGiftCode/Main/BtnOK"));
  t.RunFor(1);
  ASSERT_TRUE(Shown("HudMessage/SmallPopup"));
  ExpectUsable({"HudMessage/SmallPopup"});
  ASSERT_TRUE(Press("HudMessage/SmallPopup/Main/BtnOK"));
  t.RunFor(1);
  ASSERT_TRUE(Press("MainMenu/PanelGiftCode/Main/BtnCancel"));
  t.RunFor(1);

  // The hub's result popup, as a table's hand end shows it.
  HudMessage& hub = *HudMessage::instance.Get();
  hub.StartRoutine(hub.CALL_RESULT(true, "Thắng", "+9.700"));
  t.RunFor(1);
  ASSERT_TRUE(Shown("HudMessage/PanelResult"));
  ExpectUsable({"HudMessage/PanelResult"});
}

// The Tài Xỉu room is reached from the home screen's carousel: its game centred, Create.
// The player's presses reach it through the input path, and its controls are usable.
TEST_F(Screens, TheTaiXiuRoomOpensFromTheHomeScreensCarouselAndIsUsable) {
  GuestPlayer player(t.rt(), "Lan", "TAIXIU");
  t->LoadScene("Boot");
  ASSERT_TRUE(t.PumpUntil([&] { return t->CurrentSceneName() == "GameTaiXiu"; }, std::chrono::seconds(30)))
      << t.log().Text();
  EXPECT_TRUE(t.log().Contains("player: presses Create on TAIXIU")) << t.log().Text();
  t.RunFor(2);
  ExpectUsable({"GameTaiXiu"}, 4);
}

// The headless guest of --table SLOT (the README's slot screenshot) opens the slot machine
// from the mini-game menu through the same presses.
TEST_F(Screens, TheHeadlessGuestOpensTheSlotMachineFromTheMiniGameMenu) {
  GuestPlayer player(t.rt(), "Lan", kSlotMachine);
  t->LoadScene("Boot");
  ASSERT_TRUE(t.PumpUntil([&] { return player.Done(); }, std::chrono::seconds(30))) << t.log().Text();
  t.RunFor(0.5);
  EXPECT_TRUE(Shown("HudMessage/SlotPanel")) << t.log().Text();
  EXPECT_EQ(t->CurrentSceneName(), "MainMenu_new");
  EXPECT_TRUE(t.log().Contains("player: opens the slot machine"));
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
