// Whole Xì Dách hands against the game-server peer on the virtual clock: once as a player
// betting against another player's dealer seat, once as the dealer who checks the players.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/home_menu_game.h"
#include "session/setting_game_card.h"
#include "session/table_scene_builder.h"
#include "tables/xidach/xidach_controller.h"
#include "tables/xidach/xidach_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using testing::XiDachTableTest;

using testing::O;
KeyValueObject Outcome(int order, bool success = true) {
  return O([&](auto& o) {
    o.PutBool("Success", success);
    o.PutInt("OrderPlayer", order);
  });
}
KeyValueObject ReadyOf(int order, int64_t bet) {
  return O([&](auto& o) {
    o.PutBool("Success", true);
    o.PutInt("OrderPlayer", order);
    o.PutLong("Money", bet);
  });
}
KeyValueObject StartOf(int orderCai, std::vector<int> orders) {
  return O([&](auto& o) {
    o.PutInt("OrderCai", orderCai);
    o.PutBool("Success", true);
    o.PutIntArray("ListOrders", orders);
  });
}
KeyValueObject CardsOf(std::vector<int> ids) {
  return O([&](auto& o) { o.PutIntArray("ListIdCards", ids); });
}
KeyValueObject Phase(bool players, int seconds) {
  return O([&](auto& o) {
    o.PutBool("Turn", players);
    o.PutInt("Time", seconds);
  });
}
KeyValueObject Check(int checked, std::vector<int> checkedCards, int64_t checkedMoney, int dealer,
                     std::vector<int> dealerCards, int64_t dealerMoney) {
  return O([&](auto& o) {
    o.PutInt("OrderBiXet", checked);
    o.PutInt("OrderXet", dealer);
    o.PutBool("Success", true);
    o.PutIntArray("ListCardsXet", dealerCards);
    o.PutIntArray("ListCardsBiXet", checkedCards);
    o.PutLong("MoneyXet", dealerMoney);
    o.PutLong("MoneyBiXet", checkedMoney);
  });
}
KeyValueObject IdleOut(int order, bool wasDealer) {
  return O([&](auto& o) {
    o.PutBool("isCai", wasDealer);
    o.PutInt("OrderPlayer", order);
  });
}

// Card ids: 4 x face index + suit - 1 (face index 0 the ace).
constexpr int kTwoOfSuit1 = 4, kSevenOfSuit3 = 26, kTenOfSuit1 = 36, kAceOfSuit1 = 0, kJackOfSuit1 = 40;
constexpr int kKing = 48, kQueen = 44, kThree = 8;

// Own order 1 with the dealer seat held by the room's first player at order 0 (screen seat
// 4); order 3 plays too (screen seat 2); order 4 is locked (screen seat 3).
TEST_F(XiDachTableTest, AWholeHandAsAPlayerAgainstAnotherPlayersDealerSeat) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}, {3, "u-3", false}}, false, {4}), 3);

  // The waiting table.
  ExpectDefaultRoomLabels(*table);
  EXPECT_FALSE(table->AM_I_CAI);
  EXPECT_EQ(table->OrderCai, 0);
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_FALSE(Shown(table->Up_Host)) << "the dealer seat is held";
  EXPECT_FALSE(Shown(table->Down_Host));
  EXPECT_FALSE(Shown(table->btnStartGame));
  XiZachPlayer* dealer = Seat(0);
  ASSERT_EQ(dealer, table->objPlayers[4].Get());
  EXPECT_TRUE(Shown(dealer->objHost));
  EXPECT_FALSE(Shown(dealer->objReady)) << "the dealer mark replaces the ready mark";
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[2]));
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[1])) << "order 3 sits at screen seat 2";
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(dealer->txtUserName) == "Minh" && Text(me->txtUserMoney) == "50.000"; }))
      << rt.log().Text();
  EXPECT_EQ(Text(me->betMoney), "1.000") << "the own bet is the room's stake";

  // Ready with the bet; another player bets too.
  Press(table->btnReady);
  KeyValueObjectPtr ready = Sent("XidachReady");
  EXPECT_EQ(ready->TypeOf("Money"), ValueType::Long);
  EXPECT_EQ(ready->GetLong("Money"), 1000);
  Server("XidachReady", ReadyOf(1, 1000));
  EXPECT_TRUE(table->isReady);
  EXPECT_TRUE(Shown(table->btnCancelReady));
  EXPECT_FALSE(Shown(table->btnReady));
  EXPECT_TRUE(Shown(me->objReady));
  Server("XidachReady", ReadyOf(3, 2000));
  EXPECT_EQ(Text(Seat(3)->betMoney), "2.000");
  EXPECT_TRUE(Shown(Seat(3)->ObjbetMoney));

  // The dealer starts; two cards each, the dealer's seat first.
  Server("XidachStartGame", StartOf(0, {3, 1, 0}));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_TRUE(Shown(table->btnGetCards));
  EXPECT_TRUE(Shown(table->btnDan));
  EXPECT_FALSE(Shown(table->btnCancelReady));
  EXPECT_FALSE(Shown(me->objReady));
  ASSERT_EQ(table->playerPlayings.size(), 3u);
  EXPECT_EQ(table->playerPlayings[0]->order, 0);
  Server("XidachCards", CardsOf({kSevenOfSuit3, kTwoOfSuit1}));
  EXPECT_TRUE(Shown(table->objDeck));
  ASSERT_EQ(me->cardInHands.size(), 2u);
  EXPECT_FALSE(me->cardInHands[0]->Object().ActiveSelf()) << "the hand waits for the deal";
  rt.RunFor(0.15, 0.01);
  EXPECT_EQ(dealer->rect->ChildCount(), 1u) << "the dealer's seat gets the first card";
  rt.RunFor(0.6, 0.01);
  EXPECT_THAT(HandIds(), ElementsAre(kTwoOfSuit1, kSevenOfSuit3)) << "sorted by suit";
  EXPECT_TRUE(me->cardInHands[0]->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(me->cardInHands[0]->localPos.x, -55);
  EXPECT_FLOAT_EQ(me->cardInHands[1]->localPos.x, 45);
  EXPECT_EQ(ShownBadge(me->spriteResult), 0) << "9 points: non";
  EXPECT_FALSE(Shown(me->objUI));
  EXPECT_TRUE(Panel(3)->Object().ActiveInHierarchy());
  EXPECT_EQ(Text(Panel(3)->Card_Numbers), "2");
  EXPECT_TRUE(Panel(0)->Object().ActiveInHierarchy());
  rt.RunFor(0.2, 0.01);
  ExpectLaidOut(me->objCardInHands.Get());
  EXPECT_EQ(dealer->rect->ChildCount(), 0u) << "flying cards go 0.25 s after they left";

  // The players' phase: the dealer's seat has no ring.
  Server("XidachTimeToGet", Phase(true, 10));
  EXPECT_TRUE(table->CAN_DEAL_CARD);
  EXPECT_FALSE(dealer->turnRing->IsRunning());
  EXPECT_TRUE(Seat(3)->turnRing->IsRunning());
  EXPECT_TRUE(me->turnRing->IsRunning());

  // A draw: the server's own notice is ignored, the result rebuilds the hand in its order.
  Press(table->btnGetCards);
  EXPECT_EQ(Sent("XidachGetCard")->GetInt("OrderPlayer"), 1);
  Server("XidachGetCard", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutBool("Success", true);
           o.PutInt("NumCards", 3);
         }));
  Server("XidachGetCardResult", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutIntArray("ListIdCards", {kSevenOfSuit3, kTwoOfSuit1, kTenOfSuit1});
           o.PutBool("Success", true);
         }));
  EXPECT_THAT(HandIds(), ElementsAre(kSevenOfSuit3, kTwoOfSuit1, kTenOfSuit1));
  EXPECT_FLOAT_EQ(me->cardInHands[2]->localPos.x, 90);
  EXPECT_EQ(ShownBadge(me->spriteResult), -1) << "19 points show no badge";
  Server("XidachGetCard", O([](auto& o) {
           o.PutInt("OrderPlayer", 3);
           o.PutBool("Success", true);
           o.PutInt("NumCards", 3);
         }));
  EXPECT_EQ(Text(Panel(3)->Card_Numbers), "3");

  // Stand.
  Press(table->btnDan);
  EXPECT_EQ(Sent("XidachStopGetCard")->GetInt("OrderPlayer"), 1);
  Server("XidachStopGetCard", Outcome(1));
  EXPECT_TRUE(Shown(me->imgDan));
  EXPECT_FALSE(Shown(table->btnGetCards));
  EXPECT_FALSE(Shown(table->btnDan));

  // The dealer's phase; the dealer checks the own hand and wins with xì dách.
  Server("XidachTimeToGet", Phase(false, 10));
  EXPECT_FALSE(table->CAN_DEAL_CARD);
  EXPECT_TRUE(dealer->turnRing->IsRunning());
  EXPECT_FALSE(me->turnRing->IsRunning());
  Server("XidachXetBai",
         Check(1, {kSevenOfSuit3, kTwoOfSuit1, kTenOfSuit1}, 49000, 0, {kAceOfSuit1, kJackOfSuit1}, 121000));
  EXPECT_THAT(FlyingMoney(dealer), ElementsAre("+1.000"));
  EXPECT_THAT(FlyingMoney(me), ElementsAre("-1.000"));
  EXPECT_EQ(Text(dealer->txtUserMoney), "121.000");
  EXPECT_EQ(Text(me->txtUserMoney), "49.000");
  EXPECT_FALSE(Shown(me->imgDan));
  EXPECT_TRUE(OpenIds(Panel(0)).empty()) << "the dealer's cards open 0.5 s later";
  rt.RunFor(0.55, 0.01);
  EXPECT_THAT(OpenIds(Panel(0)), ElementsAre(kAceOfSuit1, kJackOfSuit1));
  EXPECT_EQ(ShownBadge(Panel(0)->After_Flip), 3) << "xì dách";
  rt.RunFor(1.5, 0.01);
  EXPECT_TRUE(FlyingMoney(me).empty()) << "a flying amount goes after 2 s";

  // The dealer opens the cards to everyone: the panel is laid out again, not added to.
  Server("XidachOpenCardsCai", O([](auto& o) {
           o.PutIntArray("ListCardsCai", {kAceOfSuit1, kJackOfSuit1});
           o.PutInt("OrderCai", 0);
         }));
  rt.RunFor(0.55, 0.01);
  EXPECT_EQ(OpenIds(Panel(0)).size(), 2u);

  // The reset: badges go after 2 s, the cards after 5 s; the ready button comes back.
  Server("XidachResetGame", KeyValueObject());
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_FALSE(Shown(table->btnGetCards));
  rt.RunFor(2.05, 0.01);
  EXPECT_EQ(ShownBadge(Panel(0)->After_Flip), -1);
  EXPECT_TRUE(Shown(me->objUI));
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_FALSE(Shown(table->btnStartGame));
  EXPECT_TRUE(table->isReady) << "a reset keeps the confirmed ready";
  EXPECT_EQ(me->cardInHands.size(), 3u);
  rt.RunFor(3.05, 0.01);
  EXPECT_TRUE(me->cardInHands.empty());
  EXPECT_EQ(me->objCardInHands->ChildCount(), 0u);
  EXPECT_TRUE(OpenIds(Panel(0)).empty());

  // A join, room settings, two idle leaves, the free dealer seat taken.
  Server("PlayerJoinRoom", O([](auto& o) {
           o.PutInt("Order", 2);
           o.PutText("IdUser", "u-4");
           o.PutInt("OrderCai", 0);
         }));
  XiZachPlayer* joiner = table->objPlayers[1].Get();
  EXPECT_EQ(Seat(2), joiner);
  EXPECT_TRUE(Shown(joiner->objUI));
  EXPECT_EQ(joiner->imgAvatar->color(), Color::White());
  EXPECT_EQ(Panel(2)->REAL_ORDER_PLAYERS, 2);
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(joiner->txtUserName) == "Hoa"; }));
  Server("SettingRoom", O([](auto& o) {
           o.PutInt("Time", 20);
           o.PutLong("Money", 2000);
         }));
  EXPECT_EQ(Text(table->txtRoomTime), "20");
  EXPECT_EQ(Text(table->txtRoomMoney), "2.000");
  EXPECT_EQ(AlertText(), "Chủ bàn vừa thay đổi tiền cược 2.000");
  EXPECT_EQ(table->roomTime, 20);
  Server("XidachIDleOut", IdleOut(2, false));
  EXPECT_FALSE(Shown(joiner->objUI));
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[0]));
  EXPECT_EQ(Seat(2), nullptr);
  EXPECT_TRUE(Floats("Người chơi : Hoa vừa rời khỏi phòng !!!"));
  Server("XidachIDleOut", IdleOut(0, true));
  EXPECT_EQ(table->OrderCai, -1);
  EXPECT_FALSE(Shown(table->Up_Host)) << "a ready player does not get the seat offered";
  EXPECT_TRUE(Floats("Nhà cái : Minh vừa rời khỏi phòng !!!"));
  Press(table->btnReady);  // still shown after the reset
  Sent("XidachReady", 1);
  Server("XidachCancelReady", Outcome(1));
  EXPECT_TRUE(Shown(table->Up_Host));
  EXPECT_TRUE(Shown(table->btnReady));
  Press(table->Up_Host);
  Sent("XidachUpCai");
  Server("XidachUpCai", Outcome(1));
  EXPECT_TRUE(table->AM_I_CAI);
  EXPECT_EQ(table->OrderCai, 1);
  EXPECT_TRUE(Shown(table->Down_Host));
  EXPECT_TRUE(Shown(table->btnStartGame));
  EXPECT_TRUE(Shown(me->objHost));
  EXPECT_TRUE(Floats("Người chơi : Lan Vừa lên làm nhà cái !!"));

  // Leaving between hands needs no confirmation.
  XiZachButtonController::instance->OnClickButtonBack();
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetText("IdUser"), "u-1001");
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");
}

// The user created the room: own order 0 holds the dealer seat. Orders 1 and 2 join and bet.
TEST_F(XiDachTableTest, AWholeHandAsTheDealerWhoChecksThePlayers) {
  OpenTable(CreatedRoom({{0, "u-1001", false}}), 1);
  EXPECT_TRUE(table->AM_I_CAI);
  EXPECT_EQ(table->myOrder, 0);
  EXPECT_EQ(table->OrderCai, 0);
  EXPECT_TRUE(Shown(table->Down_Host));
  EXPECT_TRUE(Shown(table->btnStartGame));
  EXPECT_TRUE(Shown(table->btnSettingRoom));
  EXPECT_FALSE(Shown(table->btnReady));
  EXPECT_TRUE(Shown(me->objHost));
  for (int order : {1, 2}) {
    Server("PlayerJoinRoom", O([&](auto& o) {
             o.PutInt("Order", order);
             o.PutText("IdUser", order == 1 ? "u-3" : "u-4");
             o.PutInt("OrderCai", 0);
           }));
    Server("XidachReady", ReadyOf(order, 1000));
  }
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(Seat(1)->txtUserMoney) == "8.000" && Text(me->txtUserMoney) == "50.000"; }));

  Press(table->btnStartGame);
  Sent("XidachStartGame");
  Server("XidachStartGame", StartOf(0, {0, 1, 2}));
  EXPECT_TRUE(Shown(table->btnGetCards));
  EXPECT_TRUE(Shown(table->btnXettAll));
  EXPECT_FALSE(Shown(table->btnDan));
  HomeMenuGame* menu = rt->FindObject(std::string(kTableCanvas) + "/Menu")->GetComponent<HomeMenuGame>();
  menu->Xidach_OpenMenu();
  EXPECT_FALSE(Shown(menu->objSettingGame)) << "no room settings during a hand";
  menu->CloseMenu();
  Server("XidachCards", CardsOf({kTenOfSuit1, kAceOfSuit1}));
  rt.RunFor(0.75, 0.01);
  EXPECT_EQ(ShownBadge(me->spriteResult), 3) << "the dealer holds xì dách";
  EXPECT_FALSE(Shown(table->btnDan)) << "the dealer never stands";
  EXPECT_EQ(Text(Panel(1)->Card_Numbers), "2");

  // The players' phase: the dealer may not draw.
  Server("XidachTimeToGet", Phase(true, 10));
  EXPECT_FALSE(me->turnRing->IsRunning());
  Press(table->btnGetCards);
  EXPECT_TRUE(Floats("Không thể rút bài !!! "));
  Server("XidachGetCard", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutBool("Success", false);
           o.PutInt("NumCards", 3);
         }));
  EXPECT_EQ(Text(Panel(1)->Card_Numbers), "3") << "another seat's refused draw still counts";
  Server("XidachStopGetCard", Outcome(1));
  Server("XidachStopGetCard", Outcome(2));
  EXPECT_TRUE(Shown(Seat(1)->imgDan));

  // The dealer's phase: a tap on a panel checks that player.
  Server("XidachTimeToGet", Phase(false, 10));
  EXPECT_TRUE(me->turnRing->IsRunning());
  EXPECT_TRUE(table->CAN_DEAL_CARD);
  TapPanel(1);
  EXPECT_EQ(Sent("XidachXetBai")->GetInt("OrderPlayer"), 1);
  EXPECT_EQ(SentCount("XidachGetCard"), 0u) << "the refused draw sent nothing";
  Server("XidachXetBai", Check(1, {kKing, kQueen, kThree}, 7000, 0, {kTenOfSuit1, kAceOfSuit1}, 51000));
  EXPECT_FALSE(table->CAN_DEAL_CARD);
  EXPECT_THAT(FlyingMoney(me), ElementsAre("+1.000"));
  EXPECT_THAT(FlyingMoney(Seat(1)), ElementsAre("-1.000"));
  EXPECT_EQ(Text(me->txtUserMoney), "51.000");
  EXPECT_EQ(Text(Seat(1)->txtUserMoney), "7.000");
  EXPECT_FALSE(Shown(Seat(1)->imgDan));
  rt.RunFor(0.55, 0.01);
  EXPECT_THAT(OpenIds(Panel(1)), ElementsAre(kKing, kQueen, kThree));
  EXPECT_EQ(ShownBadge(Panel(1)->After_Flip), 1) << "23 points: quắc";
  EXPECT_FLOAT_EQ(Panel(1)->PlayercardShows[0]->localPos.x, -1);
  EXPECT_FLOAT_EQ(Panel(1)->PlayercardShows[1]->localPos.x, 109);
  EXPECT_FLOAT_EQ(Panel(1)->PlayercardShows[2]->localPos.x, 219);
  EXPECT_FALSE(Panel(1)->CardSkin->Object().ActiveSelf()) << "the check closed the skin";

  // A refused check shows the server's text to the dealer; the own reveal changes nothing.
  Server("XidachXetBai", O([](auto& o) {
           o.PutInt("OrderBiXet", 2);
           o.PutInt("OrderXet", 0);
           o.PutBool("Success", false);
           o.PutText("XidachDiscription", "Chưa thể xét bài");
         }));
  EXPECT_TRUE(Floats("Chưa thể xét bài"));
  Server("XidachOpenCardsCai", O([](auto& o) {
           o.PutIntArray("ListCardsCai", {kTenOfSuit1, kAceOfSuit1});
           o.PutInt("OrderCai", 0);
         }));
  Server("XidachXetBai", Check(2, {kSevenOfSuit3, kTwoOfSuit1}, 8000, 0, {kTenOfSuit1, kAceOfSuit1}, 52000));
  EXPECT_EQ(Text(me->txtUserMoney), "52.000");

  // The reset brings the dealer's buttons back; the dealer gives the seat up.
  Server("XidachResetGame", KeyValueObject());
  rt.RunFor(2.05, 0.01);
  EXPECT_TRUE(Shown(table->Down_Host));
  EXPECT_TRUE(Shown(table->btnStartGame));
  EXPECT_FALSE(Shown(table->btnReady));
  EXPECT_FALSE(Shown(table->btnXettAll));

  // Between hands the dealer may change the room: the menu offers it, the dialog sends it.
  menu->Xidach_OpenMenu();
  EXPECT_TRUE(Shown(menu->objSettingGame));
  menu->CloseMenu();
  Press(table->btnSettingRoom);
  ASSERT_TRUE(Shown(menu->objPanelsSettingGame));
  menu->objPanelsSettingGame->GetComponent<SettingGameCard>()->XIDACH_CHANGE_SETTING();
  KeyValueObjectPtr setting = Sent("XidachSettingRoom");
  EXPECT_EQ(setting->TypeOf("MinMoney"), ValueType::Long);
  EXPECT_EQ(setting->TypeOf("MaxMoney"), ValueType::Long);
  EXPECT_EQ(setting->TypeOf("playerThink"), ValueType::Int);
  EXPECT_EQ(setting->GetLong("MinMoney"), 1000);
  Press(table->Down_Host);
  Sent("XidachDownCai");
  Server("XidachDownCai", Outcome(0));
  EXPECT_FALSE(table->AM_I_CAI);
  EXPECT_EQ(table->OrderCai, -1);
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_TRUE(Shown(table->Up_Host)) << "not ready: the seat is offered again";
  EXPECT_FALSE(Shown(me->objHost));

  // A non-dealer's tap on a panel sends nothing.
  TapPanel(1);
  Press(table->btnReady);
  Sent("XidachReady");
  EXPECT_EQ(SentCount("XidachXetBai"), 1u);
}


// The deal goes round the playing seats in ascending order from the dealer's seat, wherever
// that sits; the own two cards are laid out by suit, then by number.
TEST_F(XiDachTableTest, TheDealStartsAtTheDealerAndTheOwnHandIsSortedBySuitFirst) {
  OpenTable(Room(1, 2, {{0, "u-host", false}, {1, "u-1001", false}, {2, "u-3", false}, {3, "u-4", false}}), 4);
  struct Case {
    int dealer;
    std::vector<int> orders;  // as the server lists them
    std::vector<int> cards;   // the own two, as dealt
    std::vector<int> dealt;   // the seats of the flying cards, by order
    std::vector<int> hand;    // the own hand after the deal
  };
  constexpr int kTwoOfSuit3 = 6, kTwoOfSuit4 = 7, kFourOfSuit2 = 13, kNineOfSuit2 = 33, kKingOfSuit1 = 48;
  const Case cases[] = {
      // Suit 1 before suit 3, though the ten counts more than the two.
      {2, {0, 1, 2, 3}, {kTwoOfSuit3, kTenOfSuit1}, {2, 3, 0, 1, 2, 3, 0, 1}, {kTenOfSuit1, kTwoOfSuit3}},
      // One suit: by number.
      {3, {3, 1, 2}, {kNineOfSuit2, kFourOfSuit2}, {3, 1, 2, 3, 1, 2}, {kFourOfSuit2, kNineOfSuit2}},
      // The own player deals.
      {1, {3, 1}, {kTwoOfSuit4, kKingOfSuit1}, {1, 3, 1, 3}, {kKingOfSuit1, kTwoOfSuit4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dealer " << c.dealer);
    Server("XidachStartGame", StartOf(c.dealer, c.orders));
    Server("XidachCards", CardsOf(c.cards));
    // Each new flying card under a seat's card anchor names its seat (and is marked seen).
    std::vector<int> dealt;
    for (int tick = 0; tick < 150 && dealt.size() < c.dealt.size(); ++tick) {
      for (const auto& seat : table->objPlayers) {
        for (SceneObject* card : seat->rect->Children()) {
          if (card->Name() == "seen") continue;
          card->SetName("seen");
          dealt.push_back(seat->order);
        }
      }
      rt.Step(1, 0.01);
    }
    EXPECT_EQ(dealt, c.dealt);
    rt.RunFor(0.3, 0.01);
    EXPECT_EQ(HandIds(), c.hand);
    EXPECT_LT(me->cardInHands[0]->localPos.x, me->cardInHands[1]->localPos.x) << "each slot keeps its place";
    Server("XidachResetGame", KeyValueObject());
    rt.RunFor(5.1, 0.1);
    ASSERT_TRUE(me->cardInHands.empty());
  }
}

}  // namespace
}  // namespace velmora
