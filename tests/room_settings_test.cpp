// The host changes the room at each table as the app builds it: the table's settings button
// opens the room-settings dialog, the host types a stake, picks a think time and a seat
// count and presses OK, every press and every keystroke going through the input path at the
// drawn places; the game-server peer on loopback receives exactly the request the dialog
// sends. Phỏm and Mậu Binh keep their own settings requests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_scenes.h"
#include "app/captions.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "session/card_table_test_support.h"
#include "session/game_manager.h"
#include "session/scenes.h"
#include "testing/source_root.h"
#include "testing/temp_dir.h"
#include "testing/ui_driver.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

using Keys = std::vector<std::pair<std::string, ValueType>>;

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
// Deletes what a field shows before the new text is typed, as a player clears it.
const std::string kClear(12, '\b');

class RoomSettings : public testing::CardTableTest {
 protected:
  RoomSettings() {
    RegisterAppScenes(rt.rt(), BootSettings{testing::SourceRoot() / "assets", data.Path() / "bundles", "", "", ""});
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  }

  // The player created the room and hosts it, alone at its waiting table.
  void OpenAsCreator(int kind, std::string_view scene) {
    KeyValueObject room = RoomSnapshotOf(0, 0, {{0, "u-1001", false}}, false, {},
                                         {.money = 5000, .time = 15, .gameKind = kind, .isCreate = true,
                                          .maxMember = 4, .password = "abc"});
    if (kind == 10) room.Remove("Host");  // the Xì Dách creator deals: its answer names no dealer
    if (!logged_in_) {
      OpenScene(room, kind, std::string(scene));
      logged_in_ = true;
    } else {
      GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
      MainMenu::GAMEKIND = kind;
      rt->LoadScene(scene);
      rt.Step(2);
    }
    rt.PumpUntil([] { return false; }, std::chrono::milliseconds(150));
    rt.RunFor(0.5);
  }

  // Inside the screen, what a press at its centre reaches, and saying what it does: its
  // picture's caption, or for an input field the caption beside it.
  ::testing::AssertionResult Reachable(const std::string& path) {
    SceneObject* o = ui.Find(path);
    if (o == nullptr) return ::testing::AssertionFailure() << path << ": no such object";
    auto* area = o->GetComponent<TouchArea>();
    if (area == nullptr || !area->IsActiveAndEnabled() || !o->ActiveInHierarchy()) {
      return ::testing::AssertionFailure() << path << ": not a shown control";
    }
    const Rect r = area->WorldRect();
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > kScreenWidth + 0.5f || r.y + r.height > kScreenHeight + 0.5f) {
      return ::testing::AssertionFailure() << path << ": (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height
                                           << ") is not inside the screen";
    }
    auto* top = dynamic_cast<Component*>(UiInput::Current().TargetAt({r.x + r.width / 2, r.y + r.height / 2}));
    if (top == nullptr || (&top->Object() != o && !top->Object().IsDescendantOf(o))) {
      return ::testing::AssertionFailure() << path << ": covered at its centre by "
                                           << (top != nullptr ? top->Object().Name() : std::string("nothing"));
    }
    if (o->GetComponent<InputField>() == nullptr && captions.For(o->Name(), HudMessage::VNL).empty()) {
      return ::testing::AssertionFailure() << path << ": says nothing";
    }
    return ::testing::AssertionSuccess();
  }

  // Every control of the open dialog is reachable and clear of the others, and every
  // caption beside a field says what the field is for.
  void ExpectDialogLaidOut(const std::string& dialog, size_t atLeast = 8) {
    SceneObject* panel = ui.Find(dialog);
    ASSERT_NE(panel, nullptr);
    std::vector<std::pair<std::string, Rect>> controls;
    for (TouchArea* area : panel->GetComponentsInChildren<TouchArea>()) {
      SceneObject& o = area->Object();
      if (o.Name() == "BG" || !o.ActiveInHierarchy()) continue;  // the backdrop
      std::string path = dialog;
      for (const SceneObject* p = &o; p != panel; p = p->Parent()) path.insert(dialog.size(), "/" + p->Name());
      EXPECT_TRUE(Reachable(path));
      const Rect r = area->WorldRect();
      for (const auto& [other, q] : controls) {
        const bool apart = r.x + r.width <= q.x || q.x + q.width <= r.x || r.y + r.height <= q.y || q.y + q.height <= r.y;
        EXPECT_TRUE(apart) << o.Name() << " overlaps " << other;
      }
      controls.emplace_back(o.Name(), r);
    }
    EXPECT_GE(controls.size(), atLeast) << dialog;
    for (SceneObject* child : panel->Children()) {
      if (child->Name().starts_with("Caption") || child->Name() == "SettingTitle") {
        EXPECT_NE(captions.For(child->Name(), HudMessage::VNL), "") << child->Name();
      }
    }
  }

  // Presses the control at the path where it is drawn.
  void Press(const std::string& path) {
    ASSERT_TRUE(Reachable(path));
    ASSERT_TRUE(ui.Click(path)) << path;
    rt.Step();
  }
  using CardTableTest::Press;

  bool logged_in_ = false;
  testing::TempDir data;
  testing::UiDriver ui{rt.rt()};
  CaptionTable captions = CaptionTable::Load(testing::SourceRoot() / "assets" / kCaptionFile);
};

struct TableCase {
  const char* table;
  int kind;
  std::string_view scene;
  std::string root;           // the table's root object
  std::string settingButton;  // below the root
  std::string stakeTyped;
  int64_t stakeSent;
  int seconds;  // the think time picked
  int seats;    // the seat count picked
};

TEST_F(RoomSettings, TheHostSetsTheStakeTimeAndSeatsAtEachTableThatUsesTheDialog) {
  const TableCase cases[] = {
      {"Tiến lên", 3, Scenes::GAME_TLMN, "GameTLMN", "BtnSetting", "25000", 25000, 60, 3},
      {"Catte", 8, Scenes::GAME_CATTE, "GameCatte", "BtnSetting", "1.500.000", 1500000, 40, 4},
      {"Cào", 9, Scenes::GAME_CAO, "GameBaiCao", "BtnSetting", "8000", 8000, 90, 2},
      {"XiPe", 12, Scenes::GAME_XI_PE, "GameXiPe", "BtnSetting", "12.000", 12000, 50, 5},
      {"Xì Tố", 6, Scenes::GAME_XI_TO, "GameXiTo", "SettingBtn", "3000", 3000, 30, 3},
  };
  size_t sent = 0;
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.table);
    OpenAsCreator(c.kind, c.scene);
    const std::string dialog = c.root + "/SettingRoom";
    // The creator meets the dialog as the table opens; closed, the table's button opens it.
    ASSERT_TRUE(ui.IsActive(dialog));
    Press(dialog + "/BtnClose");
    ASSERT_FALSE(ui.IsActive(dialog));
    Press(c.root + "/" + c.settingButton);
    ASSERT_TRUE(ui.IsActive(dialog));
    ExpectDialogLaidOut(dialog);
    EXPECT_EQ(ui.PlainLabelText(dialog + "/InputMoney/Label"), "5.000") << "the table's stake";
    EXPECT_EQ(ui.PlainLabelText(dialog + "/InputPass/Label"), GameManager::instance->password);
    // The choices made so far show: 30 s, and the seats of the game's kind.
    EXPECT_TRUE(ui.IsActive(dialog + "/BtnTime30/Selected"));
    const int seatsAtStart = c.kind == 8 || c.kind == 9 || c.kind == 12 ? 5 : 4;
    EXPECT_TRUE(ui.IsActive(dialog + "/BtnSeats" + std::to_string(seatsAtStart) + "/Selected"));

    ASSERT_TRUE(ui.Type(dialog + "/InputMoney", kClear + c.stakeTyped));
    ASSERT_TRUE(ui.Type(dialog + "/InputPass", kClear + "secret"));
    Press(dialog + "/BtnTime" + std::to_string(c.seconds));
    Press(dialog + "/BtnSeats" + std::to_string(c.seats));
    EXPECT_TRUE(ui.IsActive(dialog + "/BtnTime" + std::to_string(c.seconds) + "/Selected"));
    EXPECT_EQ(ui.IsActive(dialog + "/BtnTime30/Selected"), c.seconds == 30);
    EXPECT_TRUE(ui.IsActive(dialog + "/BtnSeats" + std::to_string(c.seats) + "/Selected"));
    Press(dialog + "/BtnOK");

    EXPECT_EQ(SentKeys("SettingRoom", sent), (Keys{{"IsGetRoomSetting", ValueType::Bool},
                                                   {"Time", ValueType::Int},
                                                   {"Money", ValueType::Long},
                                                   {"MaxMember", ValueType::Int},
                                                   {"Password", ValueType::Text}}));
    KeyValueObjectPtr setting = Sent("SettingRoom", sent++);
    EXPECT_FALSE(setting->GetBool("IsGetRoomSetting"));
    EXPECT_EQ(setting->GetInt("Time"), c.seconds);
    EXPECT_EQ(setting->GetLong("Money"), c.stakeSent);
    EXPECT_EQ(setting->GetInt("MaxMember"), c.seats);
    EXPECT_EQ(setting->GetText("Password"), "") << "the password field is shown, never sent";
    EXPECT_FALSE(ui.IsActive(dialog));
    EXPECT_TRUE(Loading());
    EXPECT_TRUE(NotSent("SettingRoom", sent));
    // The server's answer to the room takes the overlay down.
    Server("SettingRoom", testing::O([&](auto& o) {
             o.PutBool("Success", true);
             o.PutBool("IsGetRoomSetting", false);
             o.PutIntArray("IndexLock", {});
             o.PutInt("UserPosition", 0);
             o.PutLong("Money", c.stakeSent);
             o.PutInt("Time", c.seconds);
             o.PutText("Password", "");
           }));
    rt.Step();
    EXPECT_FALSE(Loading());
    // What the table tells of the change, read and closed as a player does.
    if (ui.IsActive("HudMessage/SmallPopup")) {
      Press("HudMessage/SmallPopup/Main/BtnOK");
      rt.RunFor(0.5);
    }
  }
}

TEST_F(RoomSettings, TheBackdropTakesThePressesBesideTheDialogAndCloseSendsNothing) {
  OpenAsCreator(9, Scenes::GAME_CAO);
  Press("GameBaiCao/SettingRoom/BtnClose");  // shown to the creator as the table opens
  Press("GameBaiCao/BtnSetting");
  ASSERT_TRUE(ui.IsActive("GameBaiCao/SettingRoom"));
  // The start button lies beneath the dialog's backdrop.
  SceneObject* start = ui.Find("GameBaiCao/Buttons/BtnStart");
  ASSERT_TRUE(start != nullptr && start->ActiveInHierarchy());
  const Rect r = start->GetComponent<TouchArea>()->WorldRect();
  UiInput::Current().Click({r.x + r.width / 2, r.y + r.height / 2});
  rt.Step();
  Press("GameBaiCao/SettingRoom/BtnClose");
  EXPECT_FALSE(ui.IsActive("GameBaiCao/SettingRoom"));
  EXPECT_TRUE(NotSent("SettingRoom"));
  EXPECT_TRUE(NotSent("StartGame"));
}

// The dealer's dialog opens by itself for the room's creator; what the dealer types into
// the two bets is what the confirm sends, and the dialog stays open.
TEST_F(RoomSettings, TheXiDachDealerSendsTheTypedBetsAndThinkTime) {
  OpenAsCreator(10, Scenes::GAME_XIZACH);
  const std::string dialog = "GameXiZach/SettingRoom";
  ASSERT_TRUE(ui.IsActive(dialog)) << "the creator sees the settings first";
  ExpectDialogLaidOut(dialog);
  EXPECT_EQ(ui.PlainLabelText(dialog + "/InputMinMoney/Label"), "5.000");
  EXPECT_EQ(ui.PlainLabelText(dialog + "/InputMaxMoney/Label"), "10.000");
  ASSERT_TRUE(ui.Type(dialog + "/InputMinMoney", kClear + "2.000"));
  ASSERT_TRUE(ui.Type(dialog + "/InputMaxMoney", kClear + "8500"));
  Press(dialog + "/BtnTime90");
  Press(dialog + "/BtnOK");
  EXPECT_EQ(SentKeys("XidachSettingRoom"),
            (Keys{{"MinMoney", ValueType::Long}, {"MaxMoney", ValueType::Long}, {"playerThink", ValueType::Int}}));
  KeyValueObjectPtr setting = Sent("XidachSettingRoom");
  EXPECT_EQ(setting->GetLong("MinMoney"), 2000);
  EXPECT_EQ(setting->GetLong("MaxMoney"), 8500);
  EXPECT_EQ(setting->GetInt("playerThink"), 90);
  EXPECT_TRUE(ui.IsActive(dialog));
  EXPECT_TRUE(NotSent("SettingRoom"));

  // Closed, the table's settings button opens it again.
  Press(dialog + "/BtnClose");
  EXPECT_FALSE(ui.IsActive(dialog));
  Press("GameXiZach/BtnSettingRoom");
  EXPECT_TRUE(ui.IsActive(dialog));
}

TEST_F(RoomSettings, PhomSendsTheTablesCurrentValues) {
  OpenAsCreator(4, Scenes::GAME_PHOM);
  Press("GamePhom/BtnSetting");
  EXPECT_EQ(SentKeys("SettingRoom"), (Keys{{"Money", ValueType::Long},
                                           {"Time", ValueType::Int},
                                           {"Password", ValueType::Text},
                                           {"MaxMember", ValueType::Int}}));
  // The table reads neither the password nor the seat limit from the room: it sends what
  // it holds.
  const GameManager* table = GameManager::instance.Get();
  KeyValueObjectPtr setting = Sent("SettingRoom");
  EXPECT_EQ(setting->GetLong("Money"), 5000);
  EXPECT_EQ(setting->GetInt("Time"), 15);
  EXPECT_EQ(setting->GetText("Password"), table->password);
  EXPECT_EQ(setting->GetInt("MaxMember"), table->maxMember);
}

TEST_F(RoomSettings, MauBinhSendsItsOwnSettingsWithoutTimeOrAce) {
  OpenAsCreator(5, Scenes::GAME_MAU_BINH);
  Press("GameMauBinh/BtnSetting");
  rt.RunFor(0.5);  // the dialog zooms in
  const std::string panel = "GameMauBinh/Setting/Panel";
  ASSERT_TRUE(ui.IsActive(panel));
  ExpectDialogLaidOut(panel, 7);
  ASSERT_TRUE(ui.Type(panel + "/Money", "7000"));
  ASSERT_TRUE(ui.Type(panel + "/Password", "pw"));
  Press(panel + "/BtnNum3");
  Press(panel + "/BtnOk");
  EXPECT_EQ(SentKeys("MauBinh_Setting"),
            (Keys{{"Money", ValueType::Long}, {"Password", ValueType::Text}, {"MaxMember", ValueType::Int}}));
  KeyValueObjectPtr setting = Sent("MauBinh_Setting");
  EXPECT_EQ(setting->GetLong("Money"), 7000);
  EXPECT_EQ(setting->GetText("Password"), "pw");
  EXPECT_EQ(setting->GetInt("MaxMember"), 3);
  EXPECT_TRUE(NotSent("SettingRoom"));
}

}  // namespace
}  // namespace velmora

