/*
 * Drives the settings dialog inside a table scene and reads the resulting requests at the
 * game-server peer. The fixture builds the dialog and hands it to the table's manager; Open()
 * shows it with a live stake of 5000 over a snapshot stake of 2000, so an amount tells which of
 * the two it came from. The tests then press buttons or type text and compare keys, types and
 * values, as well as what stays shown afterwards.
 */
#include "session/setting_game_card.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/widgets/toggle.h"
#include "session/in_table_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing::kWatchdog;

class SettingsTest : public testing::InTableTest {
 protected:
  SettingsTest() {
    extra = [this](Runtime& runtime, SceneObject& root) {
      SceneObject* object = runtime.CreateObject("Settings", &root, false);
      auto* card = object->AddComponent<SettingGameCard>();
      card->inputMoney = runtime.CreateObject("Money", object)->AddComponent<InputField>();
      card->inputPass = runtime.CreateObject("Pass", object)->AddComponent<InputField>();
      card->inputMoneyMax = runtime.CreateObject("MoneyMax", object)->AddComponent<InputField>();
      card->ChiAtEnable = runtime.CreateObject("ChiAt", object)->AddComponent<Toggle>();
      root.Find("OutGame")->GetComponent<OutGamePlayManager>()->PanelSetting = card;
      dialog = card;
    };
  }

  // The table of `kind` open from a snapshot with stake 2000 and a password; its own stake
  // is then 5000.
  void Open(int kind) {
    KeyValueObject room;
    room.PutLong("Money", 2000);
    room.PutText("Password", "abc");
    room.PutBool("ChiAt", true);
    // A further Open() in the same test finds the connection set up, so it replaces the snapshot
    // and loads the scene again instead of going through OpenTable(). The table and its manager
    // are then looked up anew.
    if (GameServerConnection::IsInitialized()) {
      room.PutBool("Success", true);
      room.PutInt("OrderPlayer", 0);
      room.PutInt("GameKind", kind);
      GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
      MainMenu::GAMEKIND = kind;
      rt->LoadScene("PHOM");
      rt.Step(2);
      table = GameManager::InstanceAs<testing::SeatTable>();
      manager = OutGamePlayManager::instance.Get();
    } else {
      OpenTable(0, kind, room);
    }
    // Set after the scene has loaded and before the dialog is shown: OnStart() still finds 2000 in
    // the snapshot while Refresh() takes 5000 from the table.
    table->roomMoney = 5000;
    manager->OnClickSetting();
    rt.Step(2);
  }

  // `nth` counts the "SettingRoom" requests of the whole test from 0, so a caller that confirms
  // repeatedly has to advance it.
  std::optional<PeerMessage> Confirm(size_t nth) {
    dialog->OnClickChangeSettingRoomDone();
    return peer.AwaitRequest("SettingRoom", kWatchdog, nth);
  }

  Handle<SettingGameCard> dialog;
};

TEST_F(SettingsTest, ConfirmSendsTheStakeTimeAndSeatsOfTheKind) {
  struct Case {
    int kind;
    int maxMember;
    bool chiAt;
  };
  // Kinds 8, 9 and 12 default to five seats; kind 5 alone adds "ChiAt", which is true because the
  // snapshot says so.
  const Case cases[] = {{4, 4, false}, {5, 4, true}, {8, 5, false}, {9, 5, false}, {12, 5, false}, {3, 4, false}};
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Open(c.kind);
    EXPECT_EQ(dialog->inputMoney->text(), "5.000") << "the live table's stake";
    EXPECT_EQ(dialog->inputPass->text(), "abc");
    dialog->inputPass->SetText("typed");
    std::optional<PeerMessage> setting = Confirm(sent++);
    ASSERT_TRUE(setting);
    // The order counts too: the optional "ChiAt" is expected between "MaxMember" and "Password".
    std::vector<std::pair<std::string, ValueType>> keys = {{"IsGetRoomSetting", ValueType::Bool},
                                                            {"Time", ValueType::Int},
                                                            {"Money", ValueType::Long},
                                                            {"MaxMember", ValueType::Int}};
    if (c.chiAt) keys.emplace_back("ChiAt", ValueType::Bool);
    keys.emplace_back("Password", ValueType::Text);
    EXPECT_EQ(setting->ParamKeysAndTypes(), keys);
    EXPECT_FALSE(setting->Params()->GetBool("IsGetRoomSetting"));
    EXPECT_EQ(setting->Params()->GetInt("Time"), 30) << "no time pressed: 30, whatever the room's";
    EXPECT_EQ(setting->Params()->GetLong("Money"), 5000);
    EXPECT_EQ(setting->Params()->GetInt("MaxMember"), c.maxMember);
    if (c.chiAt) {
      EXPECT_TRUE(setting->Params()->GetBool("ChiAt"));
    }
    EXPECT_EQ(setting->Params()->GetText("Password"), "") << "a typed password is never sent";
    EXPECT_FALSE(dialog->Object().ActiveSelf());
    EXPECT_TRUE(hub->LOADING->ActiveSelf());
  }
}

TEST_F(SettingsTest, TypedChoicesAreSentAndABadStakeSendsNothing) {
  Open(4);
  dialog->onTime4();
  dialog->onMax3();
  dialog->inputMoney->SetText("1.000.000");
  std::optional<PeerMessage> setting = Confirm(0);
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->Params()->GetLong("Money"), 1000000);
  EXPECT_EQ(setting->Params()->GetInt("Time"), 60);
  EXPECT_EQ(setting->Params()->GetInt("MaxMember"), 3);

  // The 1000000 just sent has not touched the table's roomMoney, so the new showing goes back to
  // 5000.
  manager->OnClickSetting();
  rt.Step();
  EXPECT_EQ(dialog->inputMoney->text(), "5.000") << "each showing reads the table again";
  for (const char* bad : {"", "1,000", "abc"}) {
    dialog->inputMoney->SetText(bad);
    dialog->OnClickChangeSettingRoomDone();
    EXPECT_TRUE(dialog->Object().ActiveSelf()) << bad;
  }
  dialog->OnClickClose();
  EXPECT_FALSE(dialog->Object().ActiveSelf());
  rt.Step(3);
  // SentCount() first sends a marker over the same connection, so a request set off by one of the
  // bad stakes would have arrived and been counted.
  EXPECT_EQ(SentCount("SettingRoom"), 1u);
}

TEST_F(SettingsTest, XiDachSendsItsBetsAndThinkTimeAndStaysOpen) {
  Open(10);
  EXPECT_EQ(dialog->inputMoneyMax->text(), "4.000") << "twice the snapshot's stake";
  // OnStart() doubled the snapshot's 2000 for the maximum, while Refresh() set the minimum to the
  // table's 5000.
  EXPECT_EQ(dialog->money, 5000);
  dialog->inputMoney->SetText("3.000");
  // Setting the text alone does not change `money`; the finish handler stores it, and
  // XIDACH_CHANGE_SETTING() sends the stored amounts.
  dialog->OnFinishInputFieldMoney();
  dialog->inputMoneyMax->SetText("9.000");
  dialog->OnFinishInputMaxMoney();
  dialog->inputMoneyMax->SetText("lots");
  dialog->OnFinishInputMaxMoney();  // keeps 9000
  dialog->onTime5();
  dialog->XIDACH_CHANGE_SETTING();
  std::optional<PeerMessage> setting = peer.AwaitRequest("XidachSettingRoom", kWatchdog);
  ASSERT_TRUE(setting);
  EXPECT_THAT(setting->ParamKeysAndTypes(), ElementsAre(Pair("MinMoney", ValueType::Long), Pair("MaxMoney", ValueType::Long),
                                                        Pair("playerThink", ValueType::Int)));
  EXPECT_EQ(setting->Params()->GetLong("MinMoney"), 3000);
  EXPECT_EQ(setting->Params()->GetLong("MaxMoney"), 9000);
  EXPECT_EQ(setting->Params()->GetInt("playerThink"), 90);
  EXPECT_TRUE(dialog->Object().ActiveSelf());
  EXPECT_TRUE(rt.log().Contains("MIN - MAX : 3000 && 9000"));
}

}  // namespace
}  // namespace velmora
