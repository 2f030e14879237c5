// Whole Phỏm hands against the game-server peer on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tables/phom/phom_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

using testing::PhomTableTest;

KeyValueObject O(std::function<void(KeyValueObject&)> fill) {
  KeyValueObject o;
  fill(o);
  return o;
}

KeyValueObject OrderOnly(int order) {
  return O([&](auto& o) { o.PutInt("OrderPlayer", order); });
}
KeyValueObject Turn(int round, int next, int prev) {
  return O([&](auto& o) {
    o.PutInt("PhomRound", round);
    o.PutInt("OrderPlayer", next);
    o.PutInt("PhomOrderPlayerPrev", prev);
  });
}
KeyValueObject Hit(int order, int id) {
  return O([&](auto& o) {
    o.PutInt("OrderPlayer", order);
    o.PutBool("Success", true);
    o.PutInt("IdCard", id);
  });
}
KeyValueObject Take(int order, int id) {
  return O([&](auto& o) {
    o.PutInt("OrderPlayer", order);
    o.PutInt("IdCard", id);
  });
}
KeyValueObject Show(int order, std::vector<std::vector<int>> melds) {
  return O([&](auto& o) {
    o.PutInt("OrderPlayer", order);
    o.PutBool("Success", true);
    o.PutInt("PhomNPhom", static_cast<int>(melds.size()));
    for (size_t i = 0; i < melds.size(); ++i) o.PutIntArray("IdCard" + std::to_string(i), melds[i]);
  });
}

// Own order 1, the host at order 0 (local seat 3); seat order 3 locked.
//   own hand: A♠1 0, 2♥2 5, 3♦3 10, 5♠1 16, 5♥2 17, 7♥2 25, 8♦3 30, Q♣4 47, K♦3 50
//   the host discards 5♦3 (18), which the own 5♠ 5♥ catch; later the host lays down
//   Q 44 45 46, which the own Q 47 extends.
TEST_F(PhomTableTest, AWholeHandFromTheSnapshotToTheReset) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}, false, {3}));

  // The waiting table.
  EXPECT_EQ(Text(table->txtRoomIndex), "Bàn 5");
  EXPECT_EQ(Text(table->txtRoomType), "Đại Gia");
  EXPECT_EQ(Text(table->txtRoomMoney), "1.000");
  EXPECT_EQ(Text(table->txtRoomTime), "15s");
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_EQ(Content(table->btnReady), "Sẵn Sàng");
  EXPECT_FALSE(Shown(table->btnStartGame));
  PhomPlayer* host = Seat(0);
  ASSERT_EQ(host, table->objPlayers[3].Get()) << "order 0 sits at local position 3 for own order 1";
  EXPECT_TRUE(Shown(host->objHost));
  EXPECT_TRUE(Shown(host->objUI));
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[2])) << "the host's seat is not empty";
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[1])) << "order 3 sits at position 2 and is locked";
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[0]));
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(host->txtUserName) == "Minh" && Text(me->txtUserName) == "Lan"; }))
      << rt.log().Text();
  EXPECT_EQ(Text(host->txtUserMoney), "120.000");
  EXPECT_EQ(RecordRequests(), 2u);

  // Ready.
  Press(table->btnReady);
  EXPECT_EQ(Sent("PhomReady")->GetInt("OrderPlayer"), 1);
  EXPECT_TRUE(Loading());
  Server("PhomReady", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutBool("Success", true);
           o.PutBool("PlayerState", true);
         }));
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(Shown(me->objReady));
  EXPECT_EQ(Content(table->btnReady), "Bỏ Sẵn Sàng");

  // The host starts; the deal.
  Server("PhomStart", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("PhomOrderFirstGo", 0);
           o.PutIntArray("IdCard", {50, 0, 17, 47, 5, 30, 16, 10, 25});
           o.PutIntArray("Order", {1, 0});
         }));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_FALSE(Shown(table->btnReady));
  EXPECT_FALSE(Shown(me->objReady));
  ASSERT_EQ(me->cardInHands.size(), 9u);
  EXPECT_FALSE(me->cardInHands[0]->Object().ActiveSelf()) << "the hand waits for the deal";
  Server("PhomDealCard", KeyValueObject());
  EXPECT_TRUE(Shown(table->objDeck));
  rt.RunFor(0.19 + 1.05, 0.005);
  EXPECT_THAT(HandIds(), ElementsAre(0, 5, 10, 16, 17, 25, 30, 47, 50)) << "revealed sorted by id";
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(me->cardInHands[i]->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(me->cardInHands[i]->localPos.x, -400.f + 100 * i);
  }

  // Round 1: the host holds ten cards and discards first.
  Server("PhomPlayerFirst", O([](auto& o) {
           o.PutInt("PhomRound", 1);
           o.PutInt("OrderPlayer", 0);
           o.PutInt("PhomOrderPlayerPrev", 1);
         }));
  EXPECT_EQ(Text(table->txtRound), "Vòng 1");
  EXPECT_TRUE(Shown(table->btnCreatePhom));
  EXPECT_FALSE(Shown(table->btnHitCard));
  EXPECT_TRUE(host->turnRing->IsRunning());
  Server("PhomHitCard", Hit(0, 18));
  ASSERT_EQ(host->cardHits.size(), 1u);
  EXPECT_EQ(host->cardHits[0]->id, 18);
  EXPECT_FALSE(host->turnRing->IsRunning());

  // The own turn offers the catch of 5♦ with 5♠ 5♥, lifted.
  Server("PhomNextPlayer", Turn(1, 1, 0));
  EXPECT_TRUE(Shown(table->btnTakeCard));
  EXPECT_TRUE(Shown(table->btnCatchCard));
  EXPECT_FALSE(Shown(table->btnCreatePhom));
  EXPECT_THAT(GamePhom::cardReadyHits, UnorderedElementsAre(16, 17));
  EXPECT_TRUE(me->GetCardInHandBy(16)->ready);
  Press(table->btnCatchCard);
  auto catchSent = Sent("PhomCatchCard");
  EXPECT_EQ(catchSent->GetInt("OrderPlayer"), 1);
  EXPECT_THAT(catchSent->GetIntArray("IdCard"), UnorderedElementsAre(16, 17));
  Server("PhomCatchCard", O([](auto& o) {
           o.PutInt("PhomOrderPlayerCatch", 1);
           o.PutBool("Success", true);
           o.PutInt("PhomOrderPlayerBeCatch", 0);
           o.PutLong("PhomMoneyAdd", 500);
           o.PutLong("PhomMoneySub", 500);
           o.PutIntArray("IdCard", {16, 17});
         }));
  EXPECT_TRUE(host->cardHits.empty());
  ASSERT_NE(me->GetCardInHandBy(18), nullptr);
  EXPECT_EQ(me->GetCardInHandBy(18)->state, PhomCardState::Catch);
  ASSERT_EQ(me->phoms.size(), 1u);
  EXPECT_EQ(me->phoms[0].Count(), 3);
  EXPECT_EQ(HandIds().front(), 16) << "the meld comes first after the arrangement";
  EXPECT_FALSE(Shown(table->btnCatchCard));
  EXPECT_FALSE(Shown(table->btnTakeCard));
  EXPECT_TRUE(Shown(table->btnHitCard));
  EXPECT_THAT(MoneyAlerts(me), ElementsAre("+ 500"));
  EXPECT_THAT(MoneyAlerts(host), ElementsAre("- 500"));

  // A card of the meld cannot be discarded; K♦ can.
  Tap(16);
  Press(table->btnHitCard);
  EXPECT_EQ(AlertText(), "Bài không hợp lệ.");
  Tap(16);
  EXPECT_TRUE(GamePhom::cardReadyHits.empty());
  Tap(50);
  Press(table->btnHitCard);
  EXPECT_EQ(Sent("PhomHitCard")->GetInt("IdCard"), 50);
  Server("PhomHitCard", Hit(1, 50));
  EXPECT_EQ(me->cardHits.size(), 1u);
  EXPECT_FALSE(Shown(table->btnHitCard));
  EXPECT_TRUE(Shown(table->btnCreatePhom));

  // Round 4: the host draws, lays Q Q Q down and discards.
  Server("PhomNextPlayer", Turn(4, 0, 1));
  EXPECT_EQ(Text(table->txtRound), "Vòng 4 - Hạ phỏm");
  Server("PhomTakeCard", Take(0, 33));
  Server("PhomShowPhom", Show(0, {{44, 45, 46}}));
  ASSERT_EQ(host->phoms.size(), 1u);
  EXPECT_EQ(host->objPhomCards[0]->ChildCount(), 3u);
  Server("PhomHitCard", Hit(0, 2));

  // The own last turn: draw, lay down, send Q♣ to the host's meld, discard.
  Server("PhomNextPlayer", Turn(4, 1, 0));
  EXPECT_FALSE(Shown(table->btnCatchCard)) << "nothing catches A♦";
  Press(table->btnTakeCard);
  EXPECT_EQ(Sent("PhomTakeCard")->GetInt("OrderPlayer"), 1);
  Server("PhomTakeCard", Take(1, 41));
  EXPECT_EQ(me->cardInHands.size(), 10u);
  EXPECT_TRUE(Shown(table->btnShowPhom)) << "round 4 lays down instead of discarding";
  EXPECT_FALSE(Shown(table->btnHitCard));
  Press(table->btnShowPhom);
  Sent("PhomShowPhom");
  Server("PhomShowPhom", Show(1, {{16, 17, 18}}));
  EXPECT_EQ(me->objPhomCards[0]->ChildCount(), 3u);
  EXPECT_EQ(me->cardInHands.size(), 7u);
  EXPECT_TRUE(Shown(table->btnSendCard));
  EXPECT_TRUE(Shown(table->btnHitCard));
  Press(table->btnSendCard);
  Sent("PhomSendCard");
  Server("PhomSendCard", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutBool("Success", true);
           o.PutIntArray("IdCard", {47});
         }));
  EXPECT_EQ(host->phoms[0].Count(), 4);
  EXPECT_EQ(host->objPhomCards[0]->ChildCount(), 4u);
  EXPECT_EQ(me->GetCardInHandBy(47), nullptr);
  Tap(41);
  Press(table->btnHitCard);
  EXPECT_EQ(Sent("PhomHitCard", 1)->GetInt("IdCard"), 41);
  Server("PhomHitCard", Hit(1, 41));
  EXPECT_FALSE(Shown(table->btnSendCard)) << "a round-4 discard ends the own hand";

  // The result: the own player first, the host last.
  Server("PhomResult", O([](auto& o) {
           o.PutBool("PhomAllFire", false);
           o.PutIntArray("Order", {1, 0});
           o.PutLongArray("Money", {2000, 2000});
           o.PutIntArray("IdCard0", {0, 5, 10, 25, 30});
           o.PutIntArray("IdCard1", {3, 7});
           o.PutIntArray("PhomRank", {0, 1});
           o.PutIntArray("PhomScore", {0, 22});
         }));
  EXPECT_EQ(table->gameState, GameState::End);
  EXPECT_FALSE(Shown(table->objDeck));
  EXPECT_EQ(MarkOf(me->objResult), "win");
  EXPECT_EQ(MarkOf(host->objResult), "last") << "with two listed players rank 1 is the last";
  EXPECT_EQ(me->cardRemains.size(), 5u);
  EXPECT_EQ(host->cardRemains.size(), 2u);
  EXPECT_FALSE(Shown(me->objCardHits));
  rt.RunFor(3.05);
  EXPECT_THAT(MoneyAlerts(me), ElementsAre("+ 2.000"));
  EXPECT_THAT(MoneyAlerts(host), ElementsAre("- 2.000"));
  EXPECT_EQ(Text(hub->Rs_Title), "Thắng !!");
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thắng 2.000");

  // The reset, 5 s after the result.
  size_t fetched = RecordRequests();
  rt.RunFor(2.0);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_EQ(MarkOf(me->objResult), "");
  EXPECT_EQ(MarkOf(host->objResult), "");
  EXPECT_TRUE(Shown(host->objHost)) << "the host mark stays";
  EXPECT_FALSE(Shown(me->objReady));
  EXPECT_TRUE(Shown(table->btnReady));
  EXPECT_EQ(Content(table->btnReady), "Sẵn Sàng");
  EXPECT_TRUE(table->cardOnTables.empty());
  EXPECT_TRUE(me->cardInHands.empty());
  EXPECT_TRUE(me->phoms.empty());
  EXPECT_TRUE(Shown(me->objCardHits));
  EXPECT_TRUE(rt.PumpUntil([&] { return RecordRequests() >= fetched + 2; })) << "every seat is fetched again";
  rt.Step();
  EXPECT_EQ(rt->FindObject("GamePhom/Seats/Player0/Hand")->ChildCount(), 0u) << "every card view is gone";
}

}  // namespace
}  // namespace velmora
