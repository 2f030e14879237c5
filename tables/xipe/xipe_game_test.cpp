// Whole XiPe hands against the game-server peer on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "session/card_table_test_support.h"
#include "session/chat_controller.h"
#include "session/turn_ring.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_button.h"
#include "tables/xipe/xipe_player.h"
#include "tables/xipe/xipe_scene.h"
#include "tables/xipe/xipe_two_first_cards.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using testing::CardTableTest;
using testing::Seated;

using testing::O;

// isTo is fixed to true, so the tests vary only what switches between pass and call.
KeyValueObject Turn(int order, bool first, bool isTheo) {
  return O([&](auto& o) {
    o.PutInt("OrderPlayer", order);
    o.PutBool("isFirstTurn", first);
    o.PutBool("isTo", true);
    o.PutBool("isTheo", isTheo);
  });
}

// theo feeds the follow label and all the pot label. A fold is built with zeros in all three
// amounts.
KeyValueObject Bet(int order, int typeTo, int64_t moneyTo, int64_t theo, int64_t all) {
  return O([&](auto& o) {
    o.PutInt("OrderPlayer", order);
    o.PutInt("typeTo", typeTo);
    o.PutLong("moneyTo", moneyTo);
    o.PutLong("moneyTheo", theo);
    o.PutLong("moneyAllPlayerTo", all);
  });
}

// Registers the scene before any table opens and keeps raw pointers to the table, the own seat and
// the buttons. They belong to the scene opened last, so a test must not use them after it has gone
// back to the main menu.
class XiPeTableTest : public CardTableTest {
 protected:
  XiPeTableTest() { RegisterXiPeScene(rt.rt()); }

  // Returns void because ASSERT_NE needs it; the players are moved into the room snapshot, which
  // the table reads when its scene starts.
  void OpenTable(int myOrder, int host, std::vector<Seated> players, bool started = false, bool created = false) {
    KeyValueObject room = Room(6, myOrder, host, std::move(players), started);
    room.PutBool("IsCreate", created);
    OpenScene(room, 6, "GameXiPe");
    table = GameXiPe::Instance();
    ASSERT_NE(table, nullptr);
    me = table->myPlayer.Get();
    buttons = table->XP_Button.Get();
  }

  XiPePlayer* Seat(int order) { return table->Seated(order); }
  std::string ReadyLabel() {
    return buttons->BtnReady->Find("Label")->GetComponent<Label>()->text();
  }
  // The bet area has other children than chips, hence the tag check. Objects marked for
  // destruction are still listed as children, so they are left out of the count.
  static size_t Chips(XiPePlayer* seat) {
    size_t n = 0;
    for (SceneObject* c : seat->ToPlace->Children()) n += c->Tag() == "Chip" && !c->IsDestroying();
    return n;
  }

  GameXiPe* table = nullptr;
  XiPeMyPlayer* me = nullptr;
  XiPeButton* buttons = nullptr;
};

// Own order 1 (seat 0); the host at order 0 (seat 4), Tuan at order 2 (seat 1).
TEST_F(XiPeTableTest, AWholeHandFromTheAnteToTheRestart) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {2, "u-3", false}});
  EXPECT_EQ(Text(table->txtIndexRoom), "Bàn 5");
  EXPECT_EQ(Text(table->txtMoneyRoom), "1.000");
  EXPECT_EQ(Text(table->txtTimeRoom), "15s");
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(Shown(buttons->BtnReady));
  EXPECT_EQ(ReadyLabel(), "Sẵn Sàng");
  EXPECT_FALSE(Shown(buttons->BtnSetting));
  XiPePlayer* host = Seat(0);
  XiPePlayer* tuan = Seat(2);
  // Seats follow (order - myOrder + 5) mod 5: order 0 gives (0 - 1 + 5) mod 5 = 4, order 2 gives
  // 1.
  ASSERT_EQ(host, table->objPlayers[4].Get());
  ASSERT_EQ(tuan, table->objPlayers[1].Get());
  EXPECT_TRUE(Shown(host->objHost));
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[0]));
  // Names and coins arrive after the scene has opened, so the test pumps until they are there. The
  // ready press below depends on the coins, which are checked against the stake.
  ASSERT_TRUE(rt.PumpUntil([&] { return me->plCoins == 50000 && Text(tuan->txtUserName) == "Tuan"; }));

  Press(buttons->BtnReady);
  auto ready = Sent("CMD_XiPeReady");
  EXPECT_EQ(ready->GetInt("Order"), 1);
  // The type is checked apart from the value, because the server expects a real Bool here and not
  // a number.
  EXPECT_EQ(ready->TypeOf("isReady"), ValueType::Bool);
  EXPECT_TRUE(ready->GetBool("isReady"));
  Server("XiPeState", O([](auto& o) {
           // PlayerState and Order are parallel: entry i is the state of the player at Order[i],
           // here order 1 and then the host at order 0.
           o.PutBoolArray("PlayerState", {true, true});
           o.PutIntArray("Order", {1, 0});
         }));
  EXPECT_TRUE(Shown(me->objReady));
  EXPECT_FALSE(Shown(host->objReady)) << "the host shows no ready mark";
  EXPECT_EQ(ReadyLabel(), "Bỏ Sẵn Sàng");

  // The ante and the deal of two cards each.
  Server("StartGameXiPe", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutIntArray("Order", {2, 1, 0});
           // Only the own two cards are named; the other seats get theirs face down.
           o.PutIntArray("IdCard", {52, 30});
           o.PutInt("Time", 15);
         }));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_FALSE(Shown(buttons->BtnReady));
  EXPECT_FALSE(Shown(me->objReady));
  EXPECT_TRUE(Shown(table->TongTien));
  // Three antes of 1.000 make the pot, worked out by the table since the start command carries no
  // amount.
  EXPECT_EQ(Text(table->txtMoneyTotal), "3.000");
  for (XiPePlayer* seat : std::vector<XiPePlayer*>{me, host, tuan}) {
    EXPECT_THAT(MoneyAlerts(seat->flyingMoney.Get()), ElementsAre("- 1.000"));
  }
  ASSERT_EQ(me->cardInHands.size(), 2u);
  // The card objects exist from the start command on but stay inactive until the deal is done.
  EXPECT_FALSE(me->cardInHands[0]->Object().ActiveSelf());
  // Three players with two cards each make six flights, and an empty step follows: seven steps of
  // 0.01 s, then a wait of 1 s. This stops 0.05 s short of the end; the next 0.1 s passes it.
  rt.RunFor(0.07 + 0.95, 0.005);
  EXPECT_FALSE(Shown(buttons->BtnShow));
  rt.RunFor(0.1, 0.005);
  EXPECT_TRUE(Shown(buttons->BtnShow));
  EXPECT_TRUE(me->cardInHands[0]->isOpen());
  // Two own cards lie centred with 100 between them, at -50 and 50. The third card later moves the
  // first one to -100.
  EXPECT_FLOAT_EQ(me->cardInHands[1]->localPos.x, 50);

  // The own choice of the card to show: lift card 1, show.
  PointerEvent press;
  me->cardInHands[1]->OnPointerDown(press);
  auto open = Sent("cmdOpenCard");
  EXPECT_EQ(open->GetInt("indexCard"), 4);
  EXPECT_EQ(open->GetInt("OrderPlayer"), 1);
  Press(buttons->BtnShow);
  auto chosen = Sent("cmdFirstTwoCard");
  EXPECT_EQ(chosen->GetInt("firstTwoCard"), 1);
  EXPECT_EQ(chosen->GetInt("OrderPlayer"), 1);
  // The table hides the show button on this reply, not on the press, and only for the own order.
  Server("cmdFirstTwoCard", O([](auto& o) {
           o.PutInt("indexCard", 1);
           o.PutInt("OrderPlayer", 1);
           o.PutIntArray("IdCard", {52, 30});
         }));
  EXPECT_FALSE(Shown(buttons->BtnShow));
  Server("cmdFirstTwoCard", O([](auto& o) {
           o.PutInt("indexCard", 0);
           o.PutInt("OrderPlayer", 2);
           o.PutIntArray("IdCard", {40, 41});
         }));
  // Every seat but local seat 0 holds an opponent view, so the cast holds for Tuan at seat 1.
  auto* other = static_cast<XiPeOpponent*>(tuan);
  ASSERT_EQ(other->OppoCards.size(), 2u);
  EXPECT_TRUE(other->OppoCards[0]->isOpen());
  // The reply carries both of Tuan's ids, but only the one at indexCard 0 may be turned; the other
  // stays face down until the result.
  EXPECT_FALSE(other->OppoCards[1]->isOpen());
  EXPECT_TRUE(Shown(tuan->ToPlace));

  // A first turn: fold, pass and raise; the pass sends code 1 and makes no chips.
  Server("cmdTurnPlayer", Turn(1, true, false));
  EXPECT_TRUE(Shown(buttons->BtnTo));
  EXPECT_TRUE(Shown(buttons->BtnUpBo));
  EXPECT_TRUE(Shown(buttons->BtnNhuongTo));
  EXPECT_FALSE(Shown(buttons->BtnTheo));
  EXPECT_TRUE(me->turnRing->IsRunning());
  Press(buttons->BtnNhuongTo);
  // Checked before the server answers: the press itself hides the buttons.
  EXPECT_FALSE(Shown(buttons->BtnUpBo));
  auto pass = Sent("CMD_To");
  EXPECT_EQ(pass->GetInt("typeTo"), 1);
  EXPECT_EQ(pass->GetInt("OrderPlayer"), 1);
  Server("CMD_To", Bet(1, 1, 0, 0, 3000));
  EXPECT_EQ(Text(table->txtMoneyFollow), "0");
  EXPECT_EQ(Chips(me), 0u);

  // Tuan raises 2.101.100: chips 4 4 3 1 0, the bet label and the alert.
  Server("cmdTurnPlayer", Turn(2, true, false));
  EXPECT_FALSE(me->turnRing->IsRunning());
  EXPECT_FALSE(Shown(buttons->BtnTo));
  // 2.101.100 splits into 1.000.000 twice, 100.000, 1.000 and 100, which is five chips. The pot is
  // the 3.000 of antes plus this raise.
  Server("CMD_To", Bet(2, 3, 2101100, 2101100, 2104100));
  EXPECT_EQ(Chips(tuan), 5u);
  EXPECT_EQ(Text(table->txtMoneyTotal), "2.104.100");
  EXPECT_EQ(Text(table->txtMoneyFollow), "2.101.100");
  // The floating amounts stay listed under the seat, so each later check repeats the earlier ones.
  EXPECT_THAT(MoneyAlerts(tuan->flyingMoney.Get()), ElementsAre("- 1.000", "- 2.101.100"));

  // A later own turn: call instead of pass; a raise choice sends once and closes the menu.
  Server("cmdTurnPlayer", Turn(1, false, true));
  EXPECT_TRUE(Shown(buttons->BtnTheo));
  EXPECT_FALSE(Shown(buttons->BtnNhuongTo));
  Press(buttons->BtnTo);
  EXPECT_TRUE(buttons->isOpenMenuTo);
  buttons->ClickBtnToX2();
  // Index 1 is the second CMD_To of this test, as the pass was the first.
  EXPECT_EQ(Sent("CMD_To", 1)->GetInt("typeTo"), 4);
  EXPECT_FALSE(buttons->isOpenMenuTo);
  EXPECT_TRUE(Shown(buttons->BtnTheo)) << "the table hides the buttons with the next command";
  // The doubled raise is 2 x 2.101.100 = 4.202.200, and the pot grows from 2.104.100 to 6.306.300.
  Server("CMD_To", Bet(1, 4, 4202200, 0, 6306300));

  // The host folds: the labels stay.
  Server("CMD_To", Bet(0, 0, 0, 0, 0));
  EXPECT_TRUE(Shown(host->objUpBo));
  // The fold came with a total of 0; had the table written it, the pot label would have been
  // wiped.
  EXPECT_EQ(Text(table->txtMoneyTotal), "6.306.300");
  Server("cmdRepay", O([](auto& o) {
           o.PutInt("OrderPlayer", 2);
           o.PutLong("money", 500);
         }));
  EXPECT_THAT(MoneyAlerts(tuan->flyingMoney.Get()), ElementsAre("- 1.000", "- 2.101.100", "+ 500"));

  // A later card to each remaining player, one second apart.
  Server("cmdDealCard", O([](auto& o) {
           o.PutIntArray("Order", {1, 2});
           // Cards pair with orders by position: 24 goes to the own seat, 44 to Tuan.
           o.PutIntArray("IdCard", {24, 44});
           o.PutInt("indexCard", 2);
         }));
  // Long enough for the first card only, which is why Tuan still holds two below. The next second
  // brings his.
  rt.RunFor(1.05, 0.01);
  ExpectLaidOut(me->objCardInHands.Get());
  EXPECT_EQ(me->cardInHands.size(), 3u);
  EXPECT_EQ(me->playerState, StatePlayerXiPe::EndFirstTwoCard);
  EXPECT_FLOAT_EQ(me->cardInHands[0]->localPos.x, -100);
  EXPECT_EQ(other->OppoCards.size(), 2u);
  rt.RunFor(1.0, 0.01);
  ASSERT_EQ(other->OppoCards.size(), 3u);
  // An opponent's row is tighter than the own one: three cards start at -30 instead of -100.
  EXPECT_FLOAT_EQ(other->OppoCards[0]->localPos.x, -30);

  // The result: Tuan's cards turn, the win, every chip to the winner.
  Server("cmdResurt", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutLong("money", 4200000);
           // Names the orders whose cards are turned. Both the card shown earlier and the hidden
           // one must be open afterwards.
           o.PutIntArray("OrdersOpenCard", {2});
           o.PutIntArray("Order", {1, 2});
           o.PutIntArray("IdCard", {});
         }));
  for (const auto& card : other->OppoCards) EXPECT_TRUE(card->isOpen());
  EXPECT_EQ(Text(hub->Rs_Title), "Thắng !!");
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thắng 4.200.000");
  rt.RunFor(1.5, 0.01);
  EXPECT_EQ(Chips(tuan), 0u);
  EXPECT_GE(me->flyingMoney->ChildCount(), 5u);

  // The restart 5 s after the result.
  rt.RunFor(3.4, 0.01);
  EXPECT_EQ(table->gameState, GameState::Started);
  rt.RunFor(0.2, 0.01);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(me->cardInHands.empty());
  EXPECT_EQ(Text(table->txtMoneyTotal), "");
  EXPECT_EQ(Text(table->txtMoneyFollow), "");
  EXPECT_TRUE(Shown(buttons->BtnReady));
  EXPECT_EQ(ReadyLabel(), "Sẵn Sàng");
  // Back to Spectator although the player stays seated: the state tells whether a hand is being
  // played, and leaving the room goes by it.
  EXPECT_EQ(me->playerState, StatePlayerXiPe::Spectator);
}

TEST_F(XiPeTableTest, SeatsSettingsAndRefusals) {
  OpenTable(3, 0, {{0, "u-host", true}, {3, "u-1001", false}});
  // With own order 3, orders 3, 4, 0, 1, 2 sit at seats 0..4.
  for (int order : {3, 4, 0, 1, 2}) {
    EXPECT_EQ(table->SeatOf(order), table->objPlayers[(order - 3 + 5) % 5].Get());
  }
  ASSERT_TRUE(rt.PumpUntil([&] { return me->plCoins == 50000; }));

  // Settings texts: the same stake, a new stake at time 15, anything else.
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {0});
           o.PutLong("Money", 1000);
           o.PutInt("Time", 20);
           o.PutBool("IsGetRoomSetting", false);
         }));
  EXPECT_EQ(AlertText(), "Chủ phòng cài đặt lại thời gian");
  // Order 0 sits at seat 2, (0 - 3 + 5) mod 5. The marker lists leave out the own seat, so seat 2
  // has index 1.
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[1]));
  Server("SettingRoom", O([](auto& o) {
           // The list replaces the former one, so an empty list unlocks the seat locked above.
           o.PutIntArray("IndexLock", {});
           o.PutLong("Money", 6000);
           o.PutInt("Time", 15);
           o.PutBool("IsGetRoomSetting", false);
         }));
  // The alert prints the bare number, whereas the room label groups the digits as 6.000.
  EXPECT_EQ(AlertText(), "Chủ phòng thay đổi tiền cược 6000");
  EXPECT_FALSE(Shown(table->seatMarkers.objLockPlayers[1]));
  EXPECT_EQ(Text(table->txtMoneyRoom), "6.000");
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {});
           o.PutLong("Money", 7000);
           o.PutInt("Time", 30);
           o.PutBool("IsGetRoomSetting", true);
         }));
  EXPECT_EQ(Text(table->txtMoneyRoom), "6.000") << "a settings request changes nothing";

  // 50.000 coins are less than ten stakes of 6.000: the alert, nothing sent.
  Press(buttons->BtnReady);
  EXPECT_EQ(AlertText(), "Bạn không đủ tiền chơi bàn chơi này");
  EXPECT_TRUE(NotSent("CMD_XiPeReady"));

  // Refused starts, ignored commands, malformed or unseated ones change nothing.
  Server("StartGameXiPe", O([](auto& o) { o.PutBool("Success", false); }));
  for (const char* ignored : {"cmdWin", "cmdOpenCard", "MauBinhStatePlayer"}) Server(ignored, KeyValueObject());
  // Nobody sits at order 4, so this well-formed bet is skipped and the pot stays hidden, as
  // checked below.
  Server("CMD_To", Bet(4, 3, 5000, 5000, 5000));
  Server("cmdDealCard", O([](auto& o) {
           o.PutIntArray("Order", {3});
           o.PutIntArray("IdCard", {20});
           o.PutInt("indexCard", 2);
         }));
  // The deck runs from id 24 to 55, 32 cards. One id outside it drops the whole message and leaves
  // a log line.
  EXPECT_TRUE(rt.log().Contains("cmdDealCard: card id 20 of \"IdCard\" outside 24..55; message ignored"));
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(Shown(buttons->BtnReady));
  EXPECT_FALSE(Shown(table->TongTien));

  // A join seats the player, the host's leave names the own player the host.
  Server("PlayerJoinRoom", JoinOf(1, "u-3"));
  ASSERT_NE(Seat(1), nullptr);
  EXPECT_TRUE(Shown(Seat(1)->objUI));
  Server("cmdLeaveRoom", O([](auto& o) {
           // Names the host after the leave. It is the own order 3, so the own client gains the
           // host's label, the settings button and the right to kick.
           o.PutInt("Host", 3);
           o.PutInt("OrderPlayer", 0);
           o.PutInt("NumStartGame", 1);
         }));
  EXPECT_EQ(Seat(0), nullptr);
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[1]));
  EXPECT_TRUE(table->isHost);
  EXPECT_EQ(table->orderHost, 3);
  EXPECT_TRUE(MainMenu::IS_HOST);
  EXPECT_TRUE(me->IsHost());
  EXPECT_TRUE(Shown(me->objHost));
  EXPECT_EQ(ReadyLabel(), "Bắt đầu");
  EXPECT_TRUE(Shown(buttons->BtnSetting));

  // The kick names the seat the host pressed; without one nothing goes out.
  buttons->ClickBtn_Kick();
  // No seat has been pressed yet, so the selection names no seat and the press ends without a
  // message.
  EXPECT_TRUE(NotSent("cmdKick"));
  // Reaches the seat's handler by name, as a press in the scene would, and stores order 1 as the
  // selection.
  rt->SendMessage(&Seat(1)->Object(), "onPressSeat");
  buttons->ClickBtn_Kick();
  EXPECT_EQ(Sent("cmdKick")->GetInt("OrderPlayer"), 1);
  Server("cmdKick", O([](auto& o) { o.PutInt("OrderPlayer", 1); }));
  EXPECT_EQ(Seat(1), nullptr);
  buttons->ClickBtn_Kick();
  // The selection still says 1, but the seat has no player any more. Index 1 asks for a second
  // kick message, and there must be none.
  EXPECT_TRUE(NotSent("cmdKick", 1)) << "the kicked seat is empty";

  // A chat bubble at a seat of this table.
  ChatController* chat = ChatController::instance.Get();
  ASSERT_NE(chat, nullptr);
  // The first argument is a local seat, not an order: 0 reaches the own player although the own
  // order is 3.
  chat->MultiGameChat(0, "abc");
  EXPECT_TRUE(chat->CanCreateEmotion);
  chat->MultiGameChat(0, "31");
  EXPECT_EQ(me->EmotionPlace->ChildCount(), 1u);

  // Kicked by the host: home, nothing sent.
  Server("cmdKick", O([](auto& o) { o.PutInt("OrderPlayer", 3); }));
  ASSERT_TRUE(rt.RunUntil([&] { return rt->CurrentSceneName() == "MainMenu_new"; }, 2));
  EXPECT_TRUE(NotSent("cmdLeaveRoom"));
}

TEST_F(XiPeTableTest, AJoinDuringAHandAndLeaving) {
  // Opened with the hand already running, so the own seat only watches: the playing notice is up
  // and there is no ready button.
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}, true);
  EXPECT_TRUE(Shown(table->objGamePlaying));
  EXPECT_FALSE(Shown(buttons->BtnReady));
  Server("cmdResurt", O([](auto& o) {
           o.PutInt("OrderPlayer", 0);
           o.PutLong("money", 2000);
           o.PutIntArray("OrdersOpenCard", {0});
           // The own order 1 is missing from the orders of the hand, which is what keeps the popup
           // away.
           o.PutIntArray("Order", {0});
           o.PutIntArray("IdCard", {});
         }));
  EXPECT_TRUE(hub->Rs_Title->text().empty()) << "a result without the own order shows no popup";
  // The restart comes for a watcher too, 5 s after the result, and gives back the ready button.
  rt.RunFor(5.1, 0.01);
  EXPECT_FALSE(Shown(table->objGamePlaying));
  EXPECT_TRUE(Shown(buttons->BtnReady));
  // No card dealt to the own seat: leaving does not ask.
  buttons->ClickBtnLeaveRoom();
  // Called for its check alone: the message must have gone out without a dialog in between.
  Sent("cmdLeaveRoom");
  ASSERT_TRUE(rt.RunUntil([&] { return rt->CurrentSceneName() == "MainMenu_new"; }, 2));
}

TEST_F(XiPeTableTest, TheChooserTurnsBothCardsAndSendsTheChoice) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", false}});
  // Fills one picture for each index from 0 to the back. The list is static and would outlive this
  // table, so it is emptied again at the end of the test.
  for (int i = 0; i <= XiPeRules::kCardBack; ++i) {
    GameXiPe::listImgCard.push_back(SpriteAsset{"", "Deck", "card" + std::to_string(i), 0, 0});
  }
  XiPeTwoFristCards* chooser = table->objTwoFirstCards.Get();
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(chooser->Object().ActiveSelf()) << "the flow never opens it";
  chooser->StartXiPeTwoFirstCard(53, 30, 15);
  EXPECT_TRUE(chooser->Object().ActiveSelf());
  // Gives both cards time to turn from the back to their pictures.
  rt.RunFor(0.6, 0.01);
  // Pictures go by id modulo 52: 53 gives 1, while 30 stays 30.
  EXPECT_EQ(chooser->mCard0->imgCard->sprite_name(), "card1") << "id 53 shows picture 1";
  EXPECT_EQ(chooser->mCard1->imgCard->sprite_name(), "card30");
  chooser->mCard0->ClickSelleckCard();
  chooser->mCard1->ClickSelleckCard();
  // Each click sends its own choice, so the second message carries the second card. The mark moves
  // along and stays on one card only.
  auto second = Sent("cmdFirstTwoCard", 1);
  EXPECT_EQ(second->GetInt("firstTwoCard"), 1);
  EXPECT_EQ(second->GetInt("OrderPlayer"), 1);
  EXPECT_FALSE(Shown(chooser->mCard0->objCardSellect));
  EXPECT_TRUE(Shown(chooser->mCard1->objCardSellect));
  rt.RunFor(5, 0.01);
  EXPECT_FLOAT_EQ(chooser->imgTime->fill_amount(), 0.02f);
  GameXiPe::listImgCard.clear();
}

// Own order 1 (seat 0); the host at order 0, Tuan at order 2. Each money command moves
// the acting seat's coin label by its amount, down for the ante and a bet, up for a refund
// and the win; a fold moves nothing.
TEST_F(XiPeTableTest, TheCoinLabelsFollowTheAnteTheBetsTheRefundAndTheWin) {
  OpenTable(1, 0, {{0, "u-host", true}, {1, "u-1001", true}, {2, "u-3", true}});
  XiPePlayer* host = Seat(0);
  XiPePlayer* tuan = Seat(2);
  auto coins = [&] { return std::vector<std::string>{Text(host->txtUserMoney), Text(me->txtUserMoney), Text(tuan->txtUserMoney)}; };
  ASSERT_TRUE(rt.PumpUntil([&] { return coins() == std::vector<std::string>{"120.000", "50.000", "8.000"}; }));
  struct Step {
    const char* name;
    const char* command;
    KeyValueObject params;
    std::vector<std::string> coins;  // host, own, Tuan
  };
  // The rows run on one table and build on each other, so their order matters: Tuan goes 8.000,
  // 7.000, 4.000 and then 4.500 after the refund.
  const Step steps[] = {
      {"the ante of 1.000 each", "StartGameXiPe", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutIntArray("Order", {2, 1, 0});
         o.PutIntArray("IdCard", {52, 30});
         o.PutInt("Time", 15);
       }),
       {"119.000", "49.000", "7.000"}},
      {"Tuan raises 3.000", "CMD_To", Bet(2, 3, 3000, 3000, 6000), {"119.000", "49.000", "4.000"}},
      {"the own call of 3.000", "CMD_To", Bet(1, 2, 3000, 0, 9000), {"119.000", "46.000", "4.000"}},
      {"a refund of 500 to Tuan", "cmdRepay", O([](auto& o) {
         o.PutInt("OrderPlayer", 2);
         o.PutLong("money", 500);
       }),
       {"119.000", "46.000", "4.500"}},
      {"the host folds", "CMD_To", Bet(0, 0, 0, 0, 0), {"119.000", "46.000", "4.500"}},
      {"the own win of 9.000", "cmdResurt", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         o.PutLong("money", 9000);
         o.PutIntArray("OrdersOpenCard", {2});
         o.PutIntArray("Order", {2, 1});
         o.PutIntArray("IdCard", {});
       }),
       {"119.000", "55.000", "4.500"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Server(step.command, step.params);
    // Lets the labels settle before they are read, and after the result it stays well below the 5
    // s to the restart.
    rt.RunFor(0.8, 0.01);
    EXPECT_EQ(coins(), step.coins);
  }
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thắng 9.000");
  std::vector<std::string> alerts = MoneyAlerts(me->flyingMoney.Get());
  // Searched for rather than compared as a whole list, because the ante and the call float at the
  // same seat.
  EXPECT_NE(std::find(alerts.begin(), alerts.end(), "+ 9.000"), alerts.end()) << "the winner's amount floats";
}

// Orders 4, 0, 2 with the own order 2 and the host at 4: two flights each, one every
// 0.01 s, from the lowest order up, then an empty step and 1 s before the own cards open.
TEST_F(XiPeTableTest, TheDealFliesRoundByAscendingOrderFromTheLowest) {
  OpenTable(2, 4, {{4, "u-host", true}, {2, "u-1001", true}, {0, "u-3", true}});
  Server("StartGameXiPe", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutIntArray("Order", {4, 0, 2});
           o.PutIntArray("IdCard", {52, 30});
           o.PutInt("Time", 15);
         }));
  // A card flying to a seat is a child of its emotion place, so the live children there count the
  // flights that were started.
  auto flights = [&](int order) {
    size_t n = 0;
    for (SceneObject* c : Seat(order)->EmotionPlace->Children()) n += !c->IsDestroying();
    return n;
  };
  // The orders 4, 0, 2 from the command are walked sorted, 0, 2, 4, once for each of the two
  // cards.
  const int flown[] = {0, 2, 4, 0, 2, 4, -1};  // -1: the seventh step deals nothing
  std::map<int, size_t> expected = {{0, 0}, {2, 0}, {4, 0}};
  // A half step first, so that the checks fall midway between two deal steps and do not hang on
  // rounding.
  rt.Step(1, 0.005);
  for (int step = 0; step < 7; ++step) {
    SCOPED_TRACE(step);
    rt.Step(1, 0.01);
    if (flown[step] >= 0) ++expected[flown[step]];
    // The seats not served in this step are checked as well, so a flight to a wrong seat shows at
    // once.
    for (const auto& [order, count] : expected) EXPECT_EQ(flights(order), count) << "order " << order;
  }
  // The loop ends at 0.075 s, so this reaches 1.065 s. The wait ends at 0.07 + 1 = 1.07 s, which
  // the last 0.01 s crosses.
  rt.RunFor(0.99, 0.005);
  EXPECT_FALSE(Shown(buttons->BtnShow));
  rt.RunFor(0.01, 0.005);
  EXPECT_TRUE(Shown(buttons->BtnShow)) << "1 s after the empty step";
}

}  // namespace
}  // namespace velmora
