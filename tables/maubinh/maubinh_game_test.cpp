// Whole Mậu Binh hands against the game-server peer on the virtual clock.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/game_config.h"
#include "session/card_table_test_support.h"
#include "tables/maubinh/game_maubinh.h"
#include "tables/maubinh/maubinh_card.h"
#include "tables/maubinh/maubinh_player.h"
#include "tables/maubinh/maubinh_scene.h"
#include "tables/maubinh/maubinh_setting.h"

namespace velmora {
namespace {

using testing::kWatchdog;
using testing::O;
using testing::Seated;

// The own board as dealt (mis-set: chi 3 A-J-4 above chi 2 A-9-7-5-3), by slot:
//   chi 1  K1 K2 Q1 Q2 2-1       two pairs
//   chi 2  A1 3-2 5-3 7-4 9-1    high card
//   chi 3  A2 J3 4-4             high card
// Swapping slot 11 (J3) with slot 9 (9-1) sets it right. The opponent, order 1:
//   chi 1  6-1 6-2 6-3 8-1 T2    three of a kind: wins chi 1
//   chi 2  K3 8-2 6-4 4-1 3-3    high card, loses chi 2
//   chi 3  Q3 7-1 2-2            high card, loses chi 3
const std::vector<int32_t> kOwnDeal = {48, 49, 44, 45, 4, 0, 9, 18, 27, 32, 1, 42, 15};
const std::vector<int32_t> kOwnArranged = {48, 49, 44, 45, 4, 0, 9, 18, 27, 42, 1, 32, 15};
const std::vector<int32_t> kOpponent = {20, 21, 22, 28, 37, 50, 29, 23, 12, 10, 46, 24, 5};

class MauBinhTableTest : public testing::CardTableTest {
 protected:
  MauBinhTableTest() {
    records = {{"u-1001", {"Lan", 50000}}, {"u-2", {"Minh", 120000}}, {"u-3", {"Tuan", 8000}}};
    RegisterMauBinhScene(rt.rt());
  }

  static KeyValueObject Room(bool isCreate, int myOrder, int host, std::vector<Seated> players, bool started = false,
                             bool chiAt = false) {
    KeyValueObject room = RoomSnapshotOf(myOrder, host, players, started, {},
                                         RoomOptions{.idRoom = 2, .roomType = 0, .time = 60, .gameKind = 5,
                                                     .isCreate = isCreate});
    room.PutBool("ChiAt", chiAt);
    return room;
  }

  void OpenTable(const KeyValueObject& room) {
    OpenScene(room, GameMauBinh::kGameKind, "MAUBINH");
    table = GameMauBinh::Instance();
    ASSERT_NE(table, nullptr);
    me = table->MySeat();
    ASSERT_TRUE(rt.PumpUntil([&] { return table->moneyMyUser > 0; }, kWatchdog)) << rt.log().Text();
  }

  // The server sends `command`; pumps until the table's dispatcher has taken it.
  void Server(std::string_view command, const KeyValueObject& params) {
    std::string seen = "cmd GS = " + std::string(command);
    size_t before = rt.log().Count(seen);
    peer.SendExtensionResponse(session, command, params);
    ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count(seen) > before; }, kWatchdog)) << command;
  }

  // The table sends some requests a frame or two after the press.
  size_t SentCount(std::string_view command) {
    rt.Step(3);
    return CardTableTest::SentCount(command);
  }

  static std::vector<std::string> MoneyAlerts(MauBinhPlayer* seat) { return MoneyAlertsUnder(seat->flyingMoney); }
  std::vector<int> Board() const { return table->OwnBoardIds(); }

  // Drags the card of slot `from` onto the home of slot `to` and lets go.
  void Drag(int from, int to) {
    CardMauBinh* card = me->cardInHands[static_cast<size_t>(from)].Get();
    card->OnPress(true);
    Vec2 home = CardMauBinh::HomeOf(to, card->sizeCard);
    card->Object().SetLocalPosition(Vec3{home.x + 49, home.y, 0});
    card->OnPress(false);
  }

  KeyValueObject Deal(std::vector<int> orders) {
    return O([&](auto& o) {
      o.PutBool("Success", true);
      o.PutIntArray("Order", orders);
      o.PutIntArray("IdCard", kOwnDeal);
      o.PutInt("Time", 60);
    });
  }
  // Starts a hand for orders 0 and 1 and runs the deal to the unlocked board.
  void StartHand() {
    Server("StartGameMauBinh", Deal({1, 0}));
    ASSERT_TRUE(rt.RunUntil([&] { return Shown(table->BtnSettled); }, 26 * testing::kFrame + 1.2));
    rt.RunFor(0.8);
    ASSERT_TRUE(table->isMoveCard);
  }

  GameMauBinh* table = nullptr;
  MauBinhPlayer* me = nullptr;
};

TEST_F(MauBinhTableTest, AWholeHandFromTheSnapshotToTheReset) {
  OpenTable(Room(true, 0, 0, {{0, "u-1001", false}}));
  // The creator: order 0, host, idle, the start caption and the settings button.
  EXPECT_EQ(table->myOrder, 0);
  EXPECT_TRUE(table->isHost);
  EXPECT_EQ(Text(table->txtIndexRoom), "Bàn 3");
  EXPECT_EQ(Text(table->txtMoneyRoom), "1.000");
  EXPECT_EQ(Text(table->txtTimeRoom), "60s");
  EXPECT_EQ(Content(table->BtnReady), "Bắt đầu");
  EXPECT_TRUE(Shown(table->BtnSetting));
  EXPECT_FALSE(Shown(table->BtnSettled));

  Server("PlayerJoinRoom", O([](auto& o) {
           o.PutInt("Order", 1);
           o.PutText("IdUser", "u-2");
           o.PutBool("ChiAt", false);
         }));
  MauBinhPlayer* other = table->GetPlayerInRoomBy(1);
  ASSERT_EQ(other, table->objPlayers[1].Get());
  EXPECT_TRUE(Shown(other->objUI));
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[0]));
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(other->txtUserName) == "Minh"; }, kWatchdog));

  Press(table->BtnReady);
  KeyValueObjectPtr ready = Sent("ReadyMauBinh");
  EXPECT_EQ(ready->GetInt("Order"), 0);
  EXPECT_TRUE(ready->GetBool("IsReady"));
  Server("StateMauBinh", O([](auto& o) {
           o.PutBoolArray("PlayerState", {true, true});
           o.PutIntArray("Order", {0, 1});
         }));
  EXPECT_EQ(Content(table->BtnReady), "Bắt đầu") << "the host's caption stays";
  EXPECT_TRUE(Shown(other->objCheck));

  // The start and the deal: 26 flying cards, then the board and the marks.
  Server("StartGameMauBinh", Deal({1, 0}));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_FALSE(Shown(table->BtnReady));
  EXPECT_TRUE(Shown(table->objClock));
  EXPECT_EQ(table->playerPlayings.size(), 2u);
  EXPECT_EQ(table->playerPlayings[0]->order, 0) << "sorted by order";
  ASSERT_EQ(me->cardInHands.size(), 13u);
  EXPECT_FALSE(me->cardInHands[0]->Object().ActiveSelf()) << "hidden until the deal ends";
  EXPECT_FALSE(table->isMoveCard);
  // Each 0.01 s step lasts at least a frame.
  ASSERT_TRUE(rt.RunUntil([&] { return Shown(table->BtnSettled); }, 26 * testing::kFrame + 1.2));
  EXPECT_TRUE(me->cardInHands[0]->Object().ActiveSelf());
  KeyValueObjectPtr dealt = Sent("FinishMauBinh");
  EXPECT_EQ(dealt->GetIntArray("IdCard"), kOwnDeal);
  EXPECT_FALSE(dealt->GetBool("isFinish"));
  EXPECT_EQ(MarkOf(table->imgLimbs1), "BINH_LUNG") << "the dealt board is mis-set";
  EXPECT_EQ(MarkOf(table->imgLimbs3), "BINH_LUNG");
  rt.RunFor(0.8);
  ExpectLaidOut(me->objCardInHands.Get());
  EXPECT_TRUE(table->isMoveCard) << "unlocked after the zoom";

  // Arrange-done on a mis-set board is refused; nothing is sent and the toggle stays off.
  Press(table->BtnSettled);
  EXPECT_EQ(hub->Content ? hub->Content->text() : "", "Bạn đang binh lủng. Bạn có muốn kết thúc!");
  EXPECT_FALSE(table->isFinish);
  EXPECT_EQ(SentCount("FinishMauBinh"), 1u);

  // A drop 49 units off a slot's home swaps the data; the pictures and marks follow 0.4 s later.
  Drag(11, 9);
  EXPECT_FALSE(table->isMoveCard) << "locked during the swap";
  EXPECT_EQ(Board(), std::vector<int>(kOwnArranged.begin(), kOwnArranged.end()));
  rt.RunFor(kSwapSeconds + 0.05);
  EXPECT_TRUE(table->isMoveCard);
  EXPECT_EQ(MarkOf(table->imgLimbs1), "TWO_PAIRS");
  EXPECT_EQ(MarkOf(table->imgLimbs2), "HIGH_CARD");
  EXPECT_EQ(MarkOf(table->imgLimbs3), "HIGH_CARD");
  // A drop 50 units away swaps nothing and the card goes home.
  CardMauBinh* card = me->cardInHands[0].Get();
  card->OnPress(true);
  Vec2 home = CardMauBinh::HomeOf(1, card->sizeCard);
  card->Object().SetLocalPosition(Vec3{home.x + 50, home.y, 0});
  card->OnPress(false);
  rt.RunFor(0.5);
  EXPECT_EQ(Board(), std::vector<int>(kOwnArranged.begin(), kOwnArranged.end()));
  EXPECT_FLOAT_EQ(card->Object().LocalPosition().x, card->posCard.x);

  // Arrange done: locked, grey, sent; again: unlocked, white, sent.
  Press(table->BtnSettled);
  EXPECT_TRUE(table->isFinish);
  EXPECT_EQ(Content(table->BtnSettled), "Xếp lại");
  KeyValueObjectPtr done = Sent("FinishMauBinh", 1);
  EXPECT_TRUE(done->GetBool("isFinish"));
  EXPECT_EQ(done->GetIntArray("IdCard"), kOwnArranged);
  EXPECT_FALSE(table->isMoveCard);
  // A card pressed while locked does nothing; let go, it stays home.
  card->OnPress(true);
  card->Object().SetLocalPosition(Vec3{0, 300, 0});
  card->OnPress(false);
  rt.RunFor(0.5);
  EXPECT_EQ(Board(), std::vector<int>(kOwnArranged.begin(), kOwnArranged.end()));
  EXPECT_FLOAT_EQ(card->Object().LocalPosition().y, card->posCard.y) << "back in its slot";

  Server("FinishMauBinh", O([](auto& o) {
           o.PutBoolArray("isFinishs", {true, false});
           o.PutIntArray("Order", {0, 1});
         }));
  EXPECT_EQ(Text(other->txtState), "Đang xếp");
  EXPECT_EQ(Text(me->txtState), "Xếp xong");

  // The clock: 10 plays nothing, 1 sends the board as it stands.
  Server("MauBinh_TimeThink", O([](auto& o) { o.PutInt("Time", 10); }));
  EXPECT_EQ(Text(table->LbTimeDown), "10");
  Server("MauBinh_TimeThink", O([](auto& o) { o.PutInt("Time", 1); }));
  KeyValueObjectPtr automatic = Sent("FinishMauBinh", 2);
  EXPECT_TRUE(automatic->GetBool("isFinish"));
  EXPECT_EQ(automatic->GetIntArray("IdCard"), kOwnArranged);

  // The end: chi 3, chi 2, chi 1 four seconds apart, then the totals, the reset 9 s later.
  std::vector<int32_t> both = kOwnArranged;
  both.insert(both.end(), kOpponent.begin(), kOpponent.end());
  Server("CompleteMauBinh", O([&](auto& o) {
           o.PutIntArray("Order", {0, 1});
           o.PutIntArray("IdCard", both);
         }));
  EXPECT_FALSE(Shown(table->BtnSettled));
  EXPECT_FALSE(Shown(table->objClock));
  EXPECT_EQ(Text(me->txtState), "Thắng 1 chi");
  EXPECT_EQ(Text(other->txtState), "Thua -1 chi");
  EXPECT_EQ(other->OpponentCards.size(), 13u) << "the other board is laid out";
  rt.RunFor(GameMauBinh::kChiSeconds);
  EXPECT_EQ(Text(me->txtState), "Thắng 1 chi");
  EXPECT_EQ(Text(other->txtState), "Thua -1 chi");
  rt.RunFor(GameMauBinh::kChiSeconds);
  EXPECT_EQ(Text(me->txtState), "Thua -1 chi");
  EXPECT_EQ(Text(other->txtState), "Thắng 1 chi");
  EXPECT_EQ(MarkOf(other->objLimbs1), "THREE_KIND");
  rt.RunFor(GameMauBinh::kChiSeconds);
  EXPECT_EQ(Text(me->txtState), "Thắng 1 Chi");
  EXPECT_EQ(Text(other->txtState), "Thua -1 Chi");
  EXPECT_EQ(MoneyAlerts(me), std::vector<std::string>{"+ 970"});
  EXPECT_EQ(MoneyAlerts(other), std::vector<std::string>{"- 1.000"});
  EXPECT_EQ(hub->Rs_Title ? hub->Rs_Title->text() : "", "Thắng !!");
  EXPECT_EQ(hub->Rs_Content ? hub->Rs_Content->text() : "", "Thắng 1 Chi .\n Tiền thắng 970");
  EXPECT_EQ(table->gameState, GameState::Started);
  rt.RunFor(GameMauBinh::kAfterTotalsSeconds - 0.1);
  EXPECT_EQ(table->gameState, GameState::Started) << "21 s from the end to the reset";
  rt.RunFor(0.2);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(Shown(table->BtnReady));
  EXPECT_FALSE(Shown(table->BtnSettled));
  EXPECT_EQ(Text(me->txtState), "");
  rt.RunFor(0.2);
  EXPECT_TRUE(me->cardInHands.empty());
  EXPECT_TRUE(other->objCardInHands->Children().empty() ||
              other->objCardInHands->Children().front()->IsDestroying());
}

TEST_F(MauBinhTableTest, ASpecialHandEndsTheHandInTenSeconds) {
  OpenTable(Room(false, 1, 0, {{0, "u-2", true}, {1, "u-1001", false}}));
  EXPECT_EQ(Content(table->BtnReady), "Sẵn Sàng");
  EXPECT_FALSE(Shown(table->BtnSetting));
  MauBinhPlayer* host = table->GetPlayerInRoomBy(0);
  ASSERT_EQ(host, table->objPlayers[3].Get()) << "order 0 sits at screen seat 3 for own order 1";
  EXPECT_TRUE(Shown(host->imgHost));
  StartHand();
  // The host holds a dragon of mixed suits: 13 against the own board.
  const std::vector<int32_t> dragon = {2, 5, 8, 13, 16, 21, 24, 29, 34, 39, 40, 47, 51};
  std::vector<int32_t> ids = dragon;
  ids.insert(ids.end(), kOwnDeal.begin(), kOwnDeal.end());
  Server("CompleteMauBinh", O([&](auto& o) {
           o.PutIntArray("Order", {0, 1, 3});  // order 3 has nobody: skipped
           o.PutIntArray("IdCard", [&] {
             std::vector<int32_t> all = ids;
             all.insert(all.end(), 13, 0);
             return all;
           }());
         }));
  EXPECT_EQ(Text(host->txtState), "Thắng 13 Chi") << "totals at once, no chi-by-chi display";
  EXPECT_EQ(Text(me->txtState), "Thua -13 Chi");
  EXPECT_TRUE(Shown(host->objMauBinh));
  EXPECT_EQ(MarkOf(host->objLimbs2), "THIRTEEN_STRAIGHT");
  EXPECT_EQ(MoneyAlerts(me), std::vector<std::string>{"- 13.000"});
  EXPECT_EQ(hub->Rs_Content ? hub->Rs_Content->text() : "", "Thua -13 Chi .\n Tiền thua 13.000")
      << "the amount lost, not the stake";
  rt.RunFor(GameMauBinh::kSpecialSeconds - 0.1);
  EXPECT_EQ(table->gameState, GameState::Started);
  rt.RunFor(0.2);
  EXPECT_EQ(table->gameState, GameState::Idle);

  // A guest sees the host's changes: stake and chi Át together, then chi Át alone.
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {});
           o.PutLong("Money", 2000);
           o.PutBool("ChiAt", true);
           o.PutInt("Time", 60);
           o.PutText("Password", "pw");
           o.PutBool("Success", true);
         }));
  EXPECT_EQ(Text(hub->Title), "Setting !!!");
  EXPECT_EQ(Text(hub->Content), "Chủ phòng cài đặt lại phòng");
  EXPECT_EQ(table->password, "pw");
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {});
           o.PutLong("Money", 2000);
           o.PutBool("ChiAt", false);
           o.PutInt("Time", 60);
           o.PutText("Password", "pw");
           o.PutBool("Success", true);
         }));
  EXPECT_EQ(Text(hub->Content), "Chủ phòng tắt chi Át");
  Server("SettingRoom", O([](auto& o) { o.PutBool("Success", false); }));
  EXPECT_EQ(table->roomMoney, 2000) << "a refused setting changes nothing";

  // The room's states: the watcher greyed, records refreshed.
  Server("MauBinhStatePlayer", O([](auto& o) {
           o.PutIntArray("Order", {0});
           o.PutBoolArray("StatePlayers", {true});
           o.PutIntArray("Spectator", {1});
         }));
  EXPECT_EQ(Text(host->txtState), "Xếp xong");
  EXPECT_TRUE(me->isSpectator);
  Server("GetInforRoom", O([](auto& o) {
           o.PutIntArray("Order", {0, 1});
           o.PutBoolArray("PlayerState", {false, true});
           o.PutTextArray("IdUser", {"u-2", "u-1001"});
         }));
  EXPECT_TRUE(host->isHost);
  EXPECT_TRUE(me->isReady);
  EXPECT_TRUE(Shown(me->objCheck));
}

TEST_F(MauBinhTableTest, SettingsRefusalsKickAndLeave) {
  OpenTable(Room(true, 0, 0, {{0, "u-1001", false}}));
  // The settings dialog: 3 players, stake 5000, empty password.
  SettingControler* dialog = table->BtnSetting->GetComponent<Button>() != nullptr
                                 ? rt->FindObject("Setting")->GetComponent<SettingControler>()
                                 : nullptr;
  ASSERT_NE(dialog, nullptr);
  Press(table->BtnSetting);
  EXPECT_TRUE(dialog->objStetting->ActiveSelf());
  dialog->inputTextMoney->SetText("99999999999");
  dialog->ClickBtnOk();
  dialog->inputTextMoney->SetText("lots");
  dialog->ClickBtnOk();
  dialog->inputTextMoney->SetText("");
  dialog->ClickBtnOk();
  EXPECT_EQ(SentCount("MauBinh_Setting"), 0u) << "a stake that is not a 32-bit whole number sends nothing";
  dialog->ClickBtnNum3();
  dialog->inputTextMoney->SetText("5000");
  dialog->ClickBtnOk();
  KeyValueObjectPtr setting = Sent("MauBinh_Setting");
  EXPECT_EQ(setting->GetLong("Money"), 5000);
  EXPECT_EQ(setting->GetText("Password"), "");
  EXPECT_EQ(setting->GetInt("MaxMember"), 3);
  rt.RunFor(SettingControler::kTweenSeconds + 0.1);
  EXPECT_FLOAT_EQ(dialog->objStetting->LocalScale().x, 0) << "shrunk to nothing";

  // The server's answer with chi Át on: the host's confirmation.
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {3});
           o.PutLong("Money", 5000);
           o.PutBool("ChiAt", true);
           o.PutInt("Time", 90);
           o.PutText("Password", "");
           o.PutBool("Success", true);
         }));
  EXPECT_EQ(hub->messageAlert ? hub->messageAlert->text() : "", "Bạn đã cài đặt thành công");
  EXPECT_TRUE(table->IsChiAt());
  EXPECT_TRUE(table->txtChiAt->Object().ActiveInHierarchy());
  EXPECT_EQ(Text(table->txtTimeRoom), "90s");
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[2]));

  // Ready with chi Át on needs 10 x the stake: 50,000 coins against 5,000 pass exactly.
  Press(table->BtnReady);
  Sent("ReadyMauBinh");
  table->roomMoney = 5001;
  Press(table->BtnReady);
  EXPECT_EQ(hub->messageAlert->text(), "Bạn không đủ tiền chơi bàn chơi này");
  EXPECT_EQ(SentCount("ReadyMauBinh"), 1u);

  // The start refused with nobody else: "Chưa có đối thủ".
  Server("StartGameMauBinh", O([](auto& o) { o.PutBool("Success", false); }));
  EXPECT_EQ(hub->messageAlert->text(), "Chưa có đối thủ");
  Server("MauBinhErro", KeyValueObject());
  EXPECT_EQ(hub->messageAlert->text(), "Bạn không đủ tiền chơi bàn chơi này");

  // A join, a hand, the last other player leaves: the table resets at once.
  Server("PlayerJoinRoom", JoinOf(1, "u-2"));
  table->roomMoney = 1000;
  StartHand();
  Server("PlayerLeaveRoom", O([](auto& o) {
           o.PutInt("Host", 0);
           o.PutInt("Order", 1);
           o.PutInt("NumStartGame", 1);
         }));
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_FALSE(Shown(table->objPlayers[1]->objUI));
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[0]));

  // A malformed end is ignored; the table waits.
  Server("CompleteMauBinh", O([](auto& o) {
           o.PutIntArray("Order", {0});
           o.PutIntArray("IdCard", {1, 2});
         }));
  EXPECT_TRUE(rt.log().Contains("CompleteMauBinh: "));

  // A kick of another order changes nothing; of the own order, back to the home screen.
  Server("Kick", O([](auto& o) { o.PutInt("IndexKick", 2); }));
  EXPECT_NE(GameMauBinh::Instance(), nullptr);
  Server("Kick", O([](auto& o) { o.PutInt("IndexKick", 0); }));
  EXPECT_TRUE(GameConfig::isBeKick);
  Sent("PlayerLeaveRoom");
  rt.Step(3);
  EXPECT_EQ(GameMauBinh::Instance(), nullptr);
  GameConfig::isBeKick = false;
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(MauBinhTableTest, AJoinerOfARunningHandWaitsAndLeavesAfterTheWarning) {
  OpenTable(Room(false, 2, 0, {{0, "u-2", true}, {2, "u-1001", false}}, true));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_TRUE(Shown(table->objGamePlaying));
  EXPECT_FALSE(Shown(table->BtnReady));
  EXPECT_FALSE(Shown(table->BtnSetting));
  // No own board: the clock's last second sends nothing, and no chi marks show.
  Server("MauBinh_TimeThink", O([](auto& o) { o.PutInt("Time", 1); }));
  EXPECT_EQ(SentCount("FinishMauBinh"), 0u);
  table->ShowTypeLimbs();
  EXPECT_EQ(MarkOf(table->imgLimbs1), "");
  // The emotion bubbles go to the four seats, the own first.
  ASSERT_EQ(table->EmotionSeats().size(), 4u);
  EXPECT_EQ(table->EmotionSeats()[0], static_cast<EmotionSeat*>(me));

  // The hand it watched ends: the boards shown go at the reset though it played none.
  std::vector<int32_t> two = kOwnDeal;
  two.insert(two.end(), kOpponent.begin(), kOpponent.end());
  Server("CompleteMauBinh", O([&](auto& o) {
           o.PutIntArray("Order", {0, 1});
           o.PutIntArray("IdCard", two);
         }));
  MauBinhPlayer* host = table->GetPlayerInRoomBy(0);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->OpponentCards.size(), 13u);
  rt.RunFor(3 * GameMauBinh::kChiSeconds + GameMauBinh::kAfterTotalsSeconds + 0.5);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(host->OpponentCards.empty());
  EXPECT_FALSE(host->CREATEDCARDS);
  EXPECT_TRUE(Shown(table->BtnReady));

  // During a hand the exit asks first.
  Server("StartGameMauBinh", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutIntArray("Order", {0, 1});
           o.PutIntArray("IdCard", {});
           o.PutInt("Time", 60);
         }));
  table->onBtnExit();
  EXPECT_EQ(Text(hub->BContent), "Trận đấu đang diễn ra nếu bạn thoát sẽ bị thua!");
  PressBigPopupOk();
  KeyValueObjectPtr leave = Sent("PlayerLeaveRoom");
  EXPECT_TRUE(leave->Keys().empty()) << "the Mậu Binh leave carries no keys";
  rt.Step(3);
  EXPECT_EQ(GameMauBinh::Instance(), nullptr);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// "K1 Q3 ...": a face (A 2..9 T J Q K) and a suit digit 1..4 per card, as the deck's ids.
std::vector<int32_t> Ids(const std::string& text) {
  static const std::string kFaces = "A23456789TJQK";
  std::vector<int32_t> ids;
  for (size_t at = 0; at + 1 < text.size(); at += 3) {
    ids.push_back(static_cast<int32_t>(4 * kFaces.find(text[at]) + (text[at + 1] - '1')));
  }
  return ids;
}

// Four correct boards that share out the deck, chi 1 | chi 2 | chi 3. By chi:
//   chi 1  C full house > A flush > B straight > D two pairs
//   chi 2  B three of a kind > A two pairs J-5 > D two pairs 3-2 > C one pair
//   chi 3  A pair of aces > C pair of eights > B 8-7-4 > D 7-5-4
// Every winning chi earns 1. Aces: A 2, B 1, C 0, D 1.
const char* const kBoardA = "Q2 82 62 42 32 J1 J3 51 53 94 A1 A2 T2";
const char* const kBoardB = "T1 J2 Q1 K2 A3 91 92 93 21 31 84 74 44";
const char* const kBoardC = "K1 K3 K4 Q3 Q4 T3 T4 J4 64 54 81 83 22";
const char* const kBoardD = "71 72 61 63 A4 23 24 33 34 41 43 52 73";
// B's cards mis-set: a high card under a straight, three nines on top.
const char* const kMisSet = "84 74 44 21 31 T1 J2 Q1 K2 A3 91 92 93";
// A dragon of mixed suits beside D's cards.
const char* const kDragon = "A1 22 31 42 51 62 74 81 91 T1 J1 Q1 K1";
// With the rest: full houses in chi 1 and chi 2 (which earns 2), a pair on top; it sweeps D.
const char* const kBoardE = "K2 K3 K4 Q2 Q3 J2 J3 J4 T2 T3 92 94 A2";

enum class Tone { kGreen, kRed, kYellow };

struct RevealSeat {
  int order;
  const char* board;
  std::array<const char*, 3> chi;  // the state label at chi 3, 2, 1
  const char* total;               // the state label with the totals
  Tone tone;
  const char* money;  // the flying label
  bool allThreeLost;  // objSap3Chi
  bool misSet = false;
  const char* special = "";  // the special-hand mark, on objLimbs2 with objMauBinh
};

struct RevealCase {
  const char* name;
  bool chiAt;
  bool special;  // no chi-by-chi display: the totals at once
  std::vector<RevealSeat> seats;
  const char* popup;  // the own result, "" for none
};

Color ColorOf(Tone tone) {
  switch (tone) {
    case Tone::kGreen: return Color{0, 1, 0, 1};
    case Tone::kRed: return Color{1, 0, 0, 1};
    case Tone::kYellow: break;
  }
  return Color{1, 0.92f, 0.016f, 1};
}

TEST_F(MauBinhTableTest, RevealsAndTotalsOfTwoToFourSeats) {
  records["u-4"] = {"Hoa", 9000};
  OpenTable(Room(false, 0, 0, {{0, "u-1001", false}, {1, "u-2", false}, {2, "u-3", false}, {3, "u-4", false}}));
  const Tone G = Tone::kGreen, R = Tone::kRed, Y = Tone::kYellow;
  const RevealCase cases[] = {
      {"four seats: each chi and total summed over the three others; D lost every chi's sum",
       false, false,
       {{0, kBoardA, {"Thắng 3 chi", "Thắng 1 chi", "Thắng 1 chi"}, "Thắng 8 Chi", G, "+ 7.760", false},
        {1, kBoardB, {"Thua -1 chi", "Thắng 3 chi", "Thua -1 chi"}, "Thắng 4 Chi", G, "+ 3.880", false},
        {2, kBoardC, {"Thắng 1 chi", "Thua -3 chi", "Thắng 3 chi"}, "Thắng 1 Chi", G, "+ 970", false},
        {3, kBoardD, {"Thua -3 chi", "Thua -1 chi", "Thua -3 chi"}, "Thua -13 Chi", R, "- 13.000", true}},
       "Thắng 8 Chi .\n Tiền thắng 7.760"},
      {"four seats with chi Át: the aces against each other seat's, added before the money",
       true, false,
       {{0, kBoardA, {"Thắng 3 chi", "Thắng 1 chi", "Thắng 1 chi"}, "Thắng 8 Chi\n Thắng 4 chi At", G, "+ 11.640",
         false},
        {1, kBoardB, {"Thua -1 chi", "Thắng 3 chi", "Thua -1 chi"}, "Thắng 4 Chi\n Thắng 0 chi At", G, "+ 3.880",
         false},
        {2, kBoardC, {"Thắng 1 chi", "Thua -3 chi", "Thắng 3 chi"}, "Thắng 1 Chi\n Thua -4 chi At", R, "- 3.000",
         false},
        {3, kBoardD, {"Thua -3 chi", "Thua -1 chi", "Thua -3 chi"}, "Thua -13 Chi\n Thắng 0 chi At", R, "- 13.000",
         true}},
       "Thắng 8 Chi\n Thắng 4 chi At .\n Tiền thắng 11.640"},
      {"three seats: a total of 0 is a draw; two chi lost is no sweep",
       false, false,
       {{0, kBoardA, {"Thắng 2 chi", "Hòa", "Hòa"}, "Thắng 2 Chi", G, "+ 1.940", false},
        {1, kBoardB, {"Thua -2 chi", "Thắng 2 chi", "Thua -2 chi"}, "Thua -2 Chi", R, "- 2.000", false},
        {2, kBoardC, {"Hòa", "Thua -2 chi", "Thắng 2 chi"}, "Hòa ", Y, "+ 0", false}},
       "Thắng 2 Chi .\n Tiền thắng 1.940"},
      {"three seats with chi Át",
       true, false,
       {{0, kBoardA, {"Thắng 2 chi", "Hòa", "Hòa"}, "Thắng 2 Chi\n Thắng 3 chi At", G, "+ 4.850", false},
        {1, kBoardB, {"Thua -2 chi", "Thắng 2 chi", "Thua -2 chi"}, "Thua -2 Chi\n Thắng 0 chi At", R, "- 2.000",
         false},
        {2, kBoardC, {"Hòa", "Thua -2 chi", "Thắng 2 chi"}, "Hòa \n Thua -3 chi At", R, "- 3.000", false}},
       "Thắng 2 Chi\n Thắng 3 chi At .\n Tiền thắng 4.850"},
      {"two seats: chi Át brings a won chi back to 0, a draw with no popup",
       true, false,
       {{0, kBoardC, {"Thắng 1 chi", "Thua -1 chi", "Thắng 1 chi"}, "Thắng 1 Chi\n Thua -1 chi At", Y, "+ 0", false},
        {1, kBoardB, {"Thua -1 chi", "Thắng 1 chi", "Thua -1 chi"}, "Thua -1 Chi\n Thắng 1 chi At", Y, "+ 0", false}},
       ""},
      {"a mis-set board loses each chi by the other's bonus, the total twice them; its marks say so",
       false, false,
       {{0, kMisSet, {"Thua -1 chi", "Thua -1 chi", "Thua -1 chi"}, "Thua -6 Chi", R, "- 6.000", true, true},
        {1, kBoardA, {"Thắng 1 chi", "Thắng 1 chi", "Thắng 1 chi"}, "Thắng 6 Chi", G, "+ 5.820", false}},
       "Thua -6 Chi .\n Tiền thua 6.000"},
      {"a special board ends the hand at once; the own seat's sweep mark of the last hand does not come back",
       false, true,
       {{0, kBoardD, {}, "Thua -21 Chi", R, "- 21.000", false},
        {1, kDragon, {}, "Thắng 26 Chi", G, "+ 25.220", false, false, "THIRTEEN_STRAIGHT"},
        {2, kBoardE, {}, "Thua -5 Chi", R, "- 5.000", false}},
       "Thua -21 Chi .\n Tiền thua 21.000"},
  };
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.name);
    table->SetIsChiAt(c.chiAt);
    std::vector<int32_t> orders, ids;
    for (const RevealSeat& s : c.seats) {
      orders.push_back(s.order);
      std::vector<int32_t> board = Ids(s.board);
      ASSERT_EQ(board.size(), 13u) << s.board;
      ids.insert(ids.end(), board.begin(), board.end());
    }
    Server("CompleteMauBinh", O([&](auto& o) {
             o.PutIntArray("Order", orders);
             o.PutIntArray("IdCard", ids);
           }));
    for (int step = 0; step < (c.special ? 0 : 3); ++step) {
      const int chi = 3 - step;
      for (const RevealSeat& s : c.seats) {
        MauBinhPlayer* seat = table->GetPlayerInRoomBy(s.order);
        const Handle<Sprite>& mark = chi == 3 ? seat->objLimbs3 : chi == 2 ? seat->objLimbs2 : seat->objLimbs1;
        EXPECT_EQ(Text(seat->txtState), s.chi[static_cast<size_t>(step)]) << "order " << s.order << " chi " << chi;
        EXPECT_EQ(MarkOf(mark) == "BINH_LUNG", s.misSet) << "order " << s.order << " chi " << chi;
        EXPECT_NE(MarkOf(mark), "") << "order " << s.order << " chi " << chi;
      }
      rt.RunFor(GameMauBinh::kChiSeconds);
    }
    for (const RevealSeat& s : c.seats) {
      MauBinhPlayer* seat = table->GetPlayerInRoomBy(s.order);
      EXPECT_EQ(Text(seat->txtState), s.total) << "order " << s.order;
      EXPECT_EQ(seat->txtState->color(), ColorOf(s.tone)) << "order " << s.order;
      EXPECT_EQ(MoneyAlerts(seat), std::vector<std::string>{s.money}) << "order " << s.order;
      EXPECT_EQ(Shown(seat->objSap3Chi), s.allThreeLost) << "order " << s.order;
      EXPECT_EQ(Shown(seat->objMauBinh), *s.special != '\0') << "order " << s.order;
      if (*s.special != '\0') {
        EXPECT_EQ(MarkOf(seat->objLimbs2), s.special);
      }
    }
    EXPECT_EQ(Shown(hub->PanelResult), *c.popup != '\0');
    if (*c.popup != '\0') {
      EXPECT_EQ(Text(hub->Rs_Content), c.popup);
    }
    rt.RunFor((c.special ? GameMauBinh::kSpecialSeconds : GameMauBinh::kAfterTotalsSeconds) + 0.5);
    ASSERT_EQ(table->gameState, GameState::Idle);
    ASSERT_FALSE(Shown(hub->PanelResult));
  }
}

TEST_F(MauBinhTableTest, TheReadyCheckNeedsSixStakesOrTenWithChiAt) {
  OpenTable(Room(true, 0, 0, {{0, "u-1001", false}}));
  table->moneyMyUser = 60000;
  struct Case {
    bool chiAt;
    int64_t stake;
    bool sent;
  };
  const Case cases[] = {
      {false, 10000, true},   // exactly 6 x
      {false, 10001, false},  // short by 6
      {false, 9000, true},    // under 10 x: enough without chi Át
      {true, 9000, false},
      {true, 6000, true},  // exactly 10 x
      {true, 6001, false},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "chi At " << c.chiAt << ", stake " << c.stake);
    table->SetIsChiAt(c.chiAt);
    table->roomMoney = c.stake;
    HudMessage::EnableLoadingIfAny(false);
    hub->messageAlert->SetText("");
    Press(table->BtnReady);
    if (c.sent) {
      EXPECT_EQ(Sent("ReadyMauBinh", sent++)->GetInt("Order"), 0);
      EXPECT_EQ(Loading(), !c.chiAt) << "the overlay waits for the answer only without chi Át";
      EXPECT_EQ(AlertText(), "");
    } else {
      EXPECT_TRUE(NotSent("ReadyMauBinh", sent));
      EXPECT_EQ(AlertText(), "Bạn không đủ tiền chơi bàn chơi này");
    }
  }
}

TEST_F(MauBinhTableTest, TheDealStartsAtOrderZeroOrTheLowestPlayingOrder) {
  records["u-4"] = {"Hoa", 9000};
  OpenTable(Room(false, 1, 0, {{0, "u-2", true}, {1, "u-1001", false}, {2, "u-3", false}, {3, "u-4", false}}));
  struct Case {
    std::vector<int> orders;  // as the server lists them
    std::vector<int> dealt;   // the seats of the first flying cards, by order
  };
  const Case cases[] = {
      {{2, 0, 1}, {0, 1, 2, 0}},
      {{3, 1, 2}, {1, 2, 3, 1}},
  };
  const char* const boards[] = {kBoardA, kBoardB, kBoardC, kBoardD};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.orders));
    Server("StartGameMauBinh", Deal(c.orders));
    // One flying card a frame; each new one under a seat's emotion place names its seat
    // (and is marked seen).
    std::vector<int> dealt;
    for (int frame = 0; frame < 60 && dealt.size() < c.dealt.size(); ++frame) {
      for (const Handle<MauBinhPlayer>& seat : table->objPlayers) {
        for (SceneObject* card : seat->EmotionPlace->Children()) {
          if (card->Name() == "seen") continue;
          card->SetName("seen");
          dealt.push_back(seat->order);
        }
      }
      rt.Step();
    }
    EXPECT_EQ(dealt, c.dealt);
    // The hand ends and the table resets before the next case.
    std::vector<int32_t> ids;
    for (int order : c.orders) {
      std::vector<int32_t> board = Ids(boards[order]);
      ids.insert(ids.end(), board.begin(), board.end());
    }
    Server("CompleteMauBinh", O([&](auto& o) {
             o.PutIntArray("Order", c.orders);
             o.PutIntArray("IdCard", ids);
           }));
    rt.RunFor(3 * GameMauBinh::kChiSeconds + GameMauBinh::kAfterTotalsSeconds + 0.5);
    ASSERT_EQ(table->gameState, GameState::Idle);
  }
}

struct NewHostCase {
  const char* name;
  bool started;
  int newHost;
  bool readyShown;
  const char* caption;
  bool settingsShown;
};

class MauBinhNewHostTest : public MauBinhTableTest, public ::testing::WithParamInterface<NewHostCase> {};

// The host (order 0) leaves; the own player sits at order 1, another guest at 2.
TEST_P(MauBinhNewHostTest, TheHostLeaves) {
  const NewHostCase& c = GetParam();
  OpenTable(Room(false, 1, 0, {{0, "u-2", true}, {1, "u-1001", false}, {2, "u-3", false}}, c.started));
  Server("PlayerLeaveRoom", O([&](auto& o) {
           o.PutInt("Host", c.newHost);
           o.PutInt("Order", 0);
           o.PutInt("NumStartGame", 2);
         }));
  EXPECT_EQ(table->orderHost, c.newHost);
  EXPECT_EQ(table->isHost, c.newHost == 1);
  EXPECT_TRUE(Shown(table->GetPlayerInRoomBy(c.newHost)->imgHost));
  EXPECT_EQ(table->gameState, c.started ? GameState::Started : GameState::Idle);
  EXPECT_EQ(Shown(table->BtnReady), c.readyShown);
  if (c.readyShown) {
    EXPECT_EQ(Content(table->BtnReady), c.caption);
  }
  EXPECT_EQ(Shown(table->BtnSetting), c.settingsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MauBinhNewHostTest,
    ::testing::Values(NewHostCase{"TheOwnPlayerAtAnIdleTable", false, 1, true, "Bắt đầu", true},
                      NewHostCase{"AnotherGuest", false, 2, true, "Sẵn Sàng", false},
                      NewHostCase{"TheOwnPlayerDuringAHand", true, 1, false, "", false}),
    [](const ::testing::TestParamInfo<NewHostCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
