// The Tài Xỉu room against the game-server peer on the virtual clock: a whole round, bets
// refused outside the betting time, chip scatter, joins, leaves and peer data that does
// not fit. The older portal (which the own-money label would ask) sees nothing: no
// portal login exists on this road.

#include <gtest/gtest.h>

#include <algorithm>

#include "legacy/portal/request_api.h"
#include "minigames/game_tai_xiu_manager.h"
#include "minigames/tai_xiu_constants.h"
#include "minigames/tai_xiu_scene.h"
#include "platform/canvas/text.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "session/boot_scene.h"
#include "session/session_test_support.h"
#include "ui/alert_dialog.h"
#include "ui/utility.h"
#include "testing/http_idle.h"
#include "testing/portal_peer.h"

namespace velmora {
namespace {

constexpr const char* kPortalKey = "dummy-portal-key";

using testing::O;

KeyValueObject TimeTable(int time, int maxTime, int state) {
  return O([&](auto& o) {
    o.PutInt("Time", time);
    o.PutInt("MaxTimeCurrent", maxTime);
    o.PutInt("GameState", state);
  });
}

KeyValueObject BetBroadcast(const std::string& id, int cell, int chip, int64_t big, int64_t small,
                            std::vector<int64_t> sums, int64_t playerSum) {
  return O([&](auto& o) {
    o.PutBool("BetSuccess", true);
    o.PutText("IdUser", id);
    o.PutInt("BetType", cell);
    o.PutInt("BetValue", chip);
    o.PutLong("BetBig", big);
    o.PutLong("BetSmall", small);
    o.PutLongArray("BetSumDice", std::move(sums));
    o.PutLong("PlayerSumAllBet", playerSum);
  });
}

class TaiXiuRoomTest : public testing::LobbyTest {
 protected:
  TaiXiuRoomTest() {
    Settings settings = CurrentSettings();
    settings.Set("portal.key", kPortalKey);
    settings.Set("portal.base_url", portal.BaseUrl());
    SetCurrentSettings(settings);
    RegisterSessionResources(rt.rt());  // the loading screen the leave goes through
    RegisterTaiXiuScene(rt.rt());
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  }
  ~TaiXiuRoomTest() override {
    EXPECT_TRUE(testing::AwaitHttpArrived(rt, portal.Web(), RequestAPI::Instance()->Http()));
    EXPECT_EQ(portal.RequestCount(), 0u) << "the older portal was asked";
  }

  void Open(bool isCreate, std::vector<std::string> ids = {}, bool started = false) {
    LogIn();
    GameServerConnection::gameServer->RemoveAllHandlers();
    auto room = std::make_shared<KeyValueObject>();
    room->PutBool("Success", true);
    room->PutBool("IsCreate", isCreate);
    room->PutTextArray("IdUser", std::move(ids));
    room->PutBool("isStartGame", started);
    room->PutInt("IdRoom", 2);
    room->PutInt("RoomType", 1);
    room->PutInt("GameKind", 7);
    GameServerConnection::SetPersistentData(room);
    rt->LoadScene("TAIXIU");
    rt.Step(2);
    table = GameTaiXiuManager::Instance();
    ASSERT_NE(table, nullptr);
  }

  // Presses a button by its path below the room and pumps until the peer has what it sent.
  void Press(std::string_view path) {
    SceneObject* button = table->Object().Find(path);
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<Button>()->Trigger();
  }
  static std::string Text(const Handle<Label>& label) { return label ? label->text() : "<none>"; }
  std::string CellTotal(int cell) const { return table->listBetValue[cell]->Child(0)->GetComponent<Label>()->text(); }
  size_t ChipsOnTable() const {
    size_t n = 0;
    for (SceneObject* chip : table->fieldCreateChip->Children()) n += !chip->IsDestroying();
    return n;
  }
  std::string Alert() const {
    AlertDialog* dialog = AlertDialog::Instance();
    return dialog && dialog->IsOpen() && dialog->txtContent ? dialog->txtContent->Content() : "";
  }

  PortalPeer portal{kPortalKey};
  GameTaiXiuManager* table = nullptr;
};

TEST_F(TaiXiuRoomTest, AWholeRoundFromTheTimetableToTheReset) {
  Open(true);
  EXPECT_TRUE(peer.AwaitRequest("StartGame", testing::kWatchdog));
  EXPECT_EQ(Text(table->textRoomId), "Bàn 3");
  EXPECT_TRUE(table->listPlayer.count(TaiXiuConstants::ID_BOT));
  EXPECT_TRUE(table->listPlayer.count("u-1001"));

  // Chip 2 chosen, then a bet on big.
  Press("Buttons/ChipTypes/2");
  EXPECT_EQ(table->betValue, 2);
  Press("Buttons/ChipTypes/2");  // the chosen chip again: nothing
  EXPECT_EQ(table->betValue, 2);
  Press("Cells/16");
  auto bet = peer.AwaitRequest("TaiXiuBetType", testing::kWatchdog);
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->Params()->GetInt("BetType"), 16);
  EXPECT_EQ(bet->Params()->GetInt("BetValue"), 2);

  std::vector<int64_t> sums(14, 0);
  sums[3] = 5000;
  Respond("TaiXiuBetType", BetBroadcast("u-1001", 16, 2, 20000, 0, sums, 20000));
  Respond("TaiXiuBetType", BetBroadcast("u-other", 3, 1, 20000, 0, sums, 20000));  // not yet in the map
  Respond("TaiXiuBetType", O([](auto& o) { o.PutBool("BetSuccess", false); }));
  EXPECT_EQ(ChipsOnTable(), 2u);
  EXPECT_TRUE(table->listPlayer.count("u-other"));
  EXPECT_EQ(CellTotal(16), Utility::ConvertMoneySortForm(20000));
  EXPECT_EQ(CellTotal(15), "");
  EXPECT_EQ(CellTotal(3), Utility::ConvertMoneySortForm(5000));
  EXPECT_EQ(Text(table->textUserSumBet), Utility::ConvertMoneyFormat(20000));

  // The other player withdraws: only their chip goes.
  Respond("TaiXiuDeleteAllBet", O([&](auto& o) {
            o.PutText("IdUser", "u-other");
            o.PutLong("BetBig", 20000);
            o.PutLong("BetSmall", 0);
            o.PutLongArray("BetSumDice", std::vector<int64_t>(14, 0));
            o.PutLong("PlayerSumAllBet", 20000);
          }));
  rt.Step(1);
  EXPECT_EQ(ChipsOnTable(), 1u);
  EXPECT_EQ(CellTotal(3), "");

  // Time 5: 5, 4, 3, 2, 1 a second apart (the first after 0.1 s), then the dice.
  Respond("TaiXiuDiceResult", O([](auto& o) { o.PutIntArray("DicesRandomResult", {2, 5, 6}); }));
  Respond("TaiXiuTimeTable", TimeTable(5, 20, 0));
  EXPECT_EQ(Text(table->textWarningBet), "Hãy đặt cược");
  std::vector<std::string> shown;
  for (int tick = 0; tick < 5; ++tick) {
    rt.RunFor(tick == 0 ? 0.11 : 1.0);
    shown.push_back(Text(table->textTimeTable));
    EXPECT_FALSE(table->boxDice->ActiveSelf());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  rt.RunFor(1.0);
  EXPECT_TRUE(table->boxDice->ActiveSelf());
  EXPECT_EQ(table->gameTXState, GameState::Started);
  EXPECT_EQ(Text(table->textWarningBet), "Đặt cược sau...");
  EXPECT_EQ(table->boxDice->Child(1)->GetComponent<Sprite>()->sprite_name(), "dice2");
  EXPECT_EQ(table->boxDice->Child(3)->GetComponent<Sprite>()->sprite_name(), "dice6");
  rt.RunFor(1.0);
  EXPECT_EQ(Text(table->textTimeTable), "8");

  Respond("TaiXiuPlayerWinLose", O([](auto& o) {
            o.PutLong("WinMoney", 10000);
            o.PutLong("LoseMoney", 30000);
          }));
  EXPECT_EQ(Text(table->textUserSumWin), Utility::ConvertMoneyFormat(-20000));

  Respond("TaiXiuResetGame", O([](auto& o) {
            o.PutInt("Time", 20);
            o.PutInt("MaxTimeCurrent", 20);
          }));
  rt.Step(1);
  EXPECT_EQ(table->gameTXState, GameState::Idle);
  EXPECT_EQ(ChipsOnTable(), 0u);
  EXPECT_EQ(CellTotal(16), "");
  EXPECT_EQ(Text(table->textUserSumWin), "");
  EXPECT_FALSE(table->boxDice->ActiveSelf());
  // The reset alone leaves the result countdown running: it counts the new time down. The
  // reset shows 20 at once and the running countdown's next tick shows it again, so 19 comes
  // one or two ticks later, as the countdown's phase falls.
  EXPECT_TRUE(rt.RunUntil([&] { return Text(table->textTimeTable) == "20"; }, 1.1));
  EXPECT_TRUE(rt.RunUntil([&] { return Text(table->textTimeTable) == "19"; }, 2.1));
  EXPECT_FALSE(table->boxDice->ActiveSelf());
}

TEST_F(TaiXiuRoomTest, AJoinerDuringTheRollCannotBetUntilTheNextBettingTime) {
  Open(false, {"u-a", "u-b", "u-a"}, true);
  EXPECT_EQ(table->listPlayer.size(), 3u);  // the bot, u-a, u-b
  Press("Cells/15");
  EXPECT_EQ(Alert(), "Hết thời gian đặt cược");
  Press("Buttons/BtnDeleteBet");
  rt.Step(5);
  EXPECT_EQ(SentCount("TaiXiuBetType"), 0u);
  EXPECT_EQ(SentCount("TaiXiuDeleteAllBet"), 0u);
  EXPECT_EQ(SentCount("StartGame"), 0u);

  Respond("PlayerJoinRoom", O([](auto& o) { o.PutTextArray("IdUser", {"u-b", "u-c"}); }));
  EXPECT_EQ(table->listPlayer.size(), 4u);

  Respond("TaiXiuTimeTable", TimeTable(10, 20, 0));
  Press("Cells/15");
  EXPECT_TRUE(peer.AwaitRequest("TaiXiuBetType", testing::kWatchdog));
  Press("Buttons/BtnDeleteBet");
  EXPECT_TRUE(peer.AwaitRequest("TaiXiuDeleteAllBet", testing::kWatchdog));

  // Someone else leaves: the entry goes; the own leave opens the room list.
  Respond("PlayerLeaveRoom", O([](auto& o) { o.PutText("IdUser", "u-c"); }));
  Respond("PlayerLeaveRoom", O([](auto& o) { o.PutText("IdUser", "u-unknown"); }));
  EXPECT_EQ(table->listPlayer.size(), 3u);
  Press("Buttons/BtnLeave");
  auto leave = peer.AwaitRequest("PlayerLeaveRoom", testing::kWatchdog);
  ASSERT_TRUE(leave);
  EXPECT_EQ(leave->Params()->GetText("IdUser"), "u-1001");
  ASSERT_TRUE(rt.RunUntil([&] { return rt->CurrentSceneName() == "ConnectRoom"; }, 5));
}

TEST_F(TaiXiuRoomTest, ChipsScatterInsideTheirCellsWindow) {
  Open(true);
  struct Case {
    int cell;
    float dxMin, dxMax, dyMin, dyMax;
  };
  for (const Case& c : {Case{3, -20, 20, -25, 25}, Case{14, -20, 20, -25, 25}, Case{15, -55, 55, -50, 30},
                        Case{16, -55, 55, -50, 30}}) {
    const Vec3 at = table->listBetValue[c.cell]->Position();
    float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
    for (int draw = 0; draw < 400; ++draw) {
      const Vec3 p = table->PositionChipCreate(c.cell);
      lowX = std::min(lowX, p.x - at.x);
      highX = std::max(highX, p.x - at.x);
      lowY = std::min(lowY, p.y - at.y);
      highY = std::max(highY, p.y - at.y);
      EXPECT_EQ(p.z, 0);
    }
    EXPECT_GE(lowX, c.dxMin - 0.01f) << c.cell;
    EXPECT_LE(highX, c.dxMax + 0.01f) << c.cell;
    EXPECT_GE(lowY, c.dyMin - 0.01f) << c.cell;
    EXPECT_LE(highY, c.dyMax + 0.01f) << c.cell;
    EXPECT_LT(lowX, c.dxMin * 0.8f) << c.cell << " spreads over the window";
    EXPECT_GT(highY, c.dyMax * 0.8f) << c.cell;
  }
}

TEST_F(TaiXiuRoomTest, PeerDataThatDoesNotFitIsLoggedAndThatPartIgnored) {
  Open(true);
  // A cell or a chip outside the room: no chip, the totals still shown.
  Respond("TaiXiuBetType", BetBroadcast("u-1001", 17, 0, 7000, 0, std::vector<int64_t>(14, 0), 7000));
  Respond("TaiXiuBetType", BetBroadcast("u-1001", 2, 99, 7000, 0, std::vector<int64_t>(14, 0), 7000));
  EXPECT_EQ(ChipsOnTable(), 0u);
  EXPECT_EQ(CellTotal(16), Utility::ConvertMoneySortForm(7000));
  // "BetSumDice" of another length: the sums are left as they were.
  std::vector<int64_t> short_sums(3, 9000);
  Respond("TaiXiuBetType", BetBroadcast("u-1001", 2, 0, 8000, 0, short_sums, 8000));
  EXPECT_EQ(ChipsOnTable(), 1u);
  EXPECT_EQ(CellTotal(0), "");
  EXPECT_EQ(CellTotal(16), Utility::ConvertMoneySortForm(8000));
  EXPECT_GE(rt.log().Count("that part ignored"), 3u);
  // A withdrawal of an id nobody has: nothing happens.
  Respond("TaiXiuDeleteAllBet", O([&](auto& o) {
            o.PutText("IdUser", "u-nobody");
            o.PutLong("BetBig", 8000);
            o.PutLong("BetSmall", 0);
            o.PutLongArray("BetSumDice", std::vector<int64_t>(14, 0));
            o.PutLong("PlayerSumAllBet", 8000);
          }));
  EXPECT_EQ(ChipsOnTable(), 1u);
  EXPECT_FALSE(table->listPlayer.count("u-nobody"));

  // Dice outside 1..6 are ignored; with no dice when the betting time ends the box stays
  // closed until they come.
  Respond("TaiXiuDiceResult", O([](auto& o) { o.PutIntArray("DicesRandomResult", {0, 7, 3}); }));
  Respond("TaiXiuTimeTable", TimeTable(1, 20, 0));
  rt.RunFor(2.2);
  EXPECT_EQ(table->gameTXState, GameState::Started);
  EXPECT_FALSE(table->boxDice->ActiveSelf());
  Respond("TaiXiuDiceResult", O([](auto& o) { o.PutIntArray("DicesRandomResult", {1, 1, 4}); }));
  EXPECT_TRUE(table->boxDice->ActiveSelf());
  EXPECT_EQ(table->boxDice->Child(3)->GetComponent<Sprite>()->sprite_name(), "dice4");
  // A missing key drops the whole command.
  Respond("TaiXiuTimeTable", O([](auto& o) { o.PutInt("Time", 3); }));
  EXPECT_EQ(table->gameTXState, GameState::Started);
}

}  // namespace
}  // namespace velmora
