// Whole Phỏm hands against the game-server peer on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/chat_controller.h"
#include "session/out_game_play_manager.h"
#include "tables/phom/phom_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

using testing::PhomTableTest;

using testing::O;

// The smallest message, for commands that carry nothing but a seat, such as PhomPlayerFire.
KeyValueObject OrderOnly(int order) {
  return O([&](auto& o) { o.PutInt("OrderPlayer", order); });
}
// A change of turn: next is the seat that may act, prev the one before it, whose last discard the
// catch is judged against. Turn(1, 1, 0) gives order 1 the turn in round 1 with order 0's discard
// on offer.
KeyValueObject Turn(int round, int next, int prev) {
  return O([&](auto& o) {
    o.PutInt("PhomRound", round);
    o.PutInt("OrderPlayer", next);
    o.PutInt("PhomOrderPlayerPrev", prev);
  });
}
// A discard the server has accepted. Refusals are written out in the tests, since they carry
// Success false and no card.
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
// PhomNPhom holds the count of melds and each meld gets its own numbered key, so {{44, 45, 46}}
// becomes PhomNPhom 1 and IdCard0. An empty list gives PhomNPhom 0 and no arrays.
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
  // The local position is the order minus the own order, counted round the four seats: with own
  // order 1, order 0 sits at 3, order 2 at 1 and order 3 at 2. The marker lists leave out the own
  // seat, so position p has index p - 1.
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}, false, {3}));

  // The waiting table.
  ExpectDefaultRoomLabels(*table);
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
  ASSERT_TRUE(AwaitWebArrived());
  // One record request for each of the two occupied seats; the reset at the end is measured
  // against such a count.
  EXPECT_EQ(RecordRequests(), 2u);

  // Ready.
  PressReadyConfirmed(table->btnReady, "PhomReady", 1);
  EXPECT_TRUE(Shown(me->objReady));
  EXPECT_EQ(Content(table->btnReady), "Bỏ Sẵn Sàng");

  // The host starts; the deal.
  Server("PhomStart", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("PhomOrderFirstGo", 0);
           // Being first, the host gets a tenth card, which the own hand does not. The ids arrive
           // unsorted, so that the order after the deal proves the sort.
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
  // Nineteen cards, nine for the own seat and ten for the host, leave 0.01 s apart, which makes
  // 0.19 s, and each flies for 1 s. The extra 0.05 s is slack, and the 0.005 s step is finer than
  // the gap between two cards.
  rt.RunFor(0.19 + 1.05, 0.005);
  ExpectLaidOut(me->objCardInHands.Get());
  EXPECT_THAT(HandIds(), ElementsAre(0, 5, 10, 16, 17, 25, 30, 47, 50)) << "revealed sorted by id";
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(me->cardInHands[i]->Object().ActiveSelf());
    // Nine cards 100 apart are centred on 0: the first stands at -(9 - 1) / 2 * 100 = -400 and the
    // last at 400.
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
  // Both fives were lifted by the table without a tap; the check leaves their order in the
  // selection open.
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
  // The catch is paid at once, apart from the settlement at the end of the hand; both amounts
  // count into the labels checked later.
  EXPECT_THAT(MoneyAlerts(me), ElementsAre("+ 500"));
  EXPECT_THAT(MoneyAlerts(host), ElementsAre("- 500"));

  // A card of the meld cannot be discarded; K♦ can.
  Tap(16);
  Press(table->btnHitCard);
  EXPECT_EQ(AlertText(), "Bài không hợp lệ.");
  // The refused card stays lifted, so a second tap is needed to drop it; otherwise 50 would be the
  // second entry of the selection.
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
  // The own hand had ten cards after the catch and nine after the discard of 50, so this draw
  // makes ten again.
  EXPECT_EQ(me->cardInHands.size(), 10u);
  EXPECT_TRUE(Shown(table->btnShowPhom)) << "round 4 lays down instead of discarding";
  EXPECT_FALSE(Shown(table->btnHitCard));
  Press(table->btnShowPhom);
  Sent("PhomShowPhom");
  Server("PhomShowPhom", Show(1, {{16, 17, 18}}));
  EXPECT_EQ(me->objPhomCards[0]->ChildCount(), 3u);
  // The meld's cards leave the hand, 10 - 3 = 7, and move to the seat's meld place.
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
  // Q♣ joins Q♠ Q♥ Q♦ (44, 45, 46) on the host's side, so the row grows there from three to four
  // and the card leaves the own hand.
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
           // The amounts come unsigned; the sign in the alerts follows from winning or losing.
           o.PutLongArray("Money", {2000, 2000});
           // The five cards left of the own hand: ten less three laid down, one sent and one
           // discarded.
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
  // The money waits 3 s after the result and the reset 5 s; the run of 3.05 s lands between them.
  rt.RunFor(3.05);
  EXPECT_THAT(MoneyAlerts(me), ElementsAre("+ 2.000"));
  EXPECT_THAT(MoneyAlerts(host), ElementsAre("- 2.000"));
  EXPECT_EQ(Text(hub->Rs_Title), "Thắng !!");
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thắng 2.000");
  // The coin labels have counted by the catch's amounts and the result's.
  ASSERT_TRUE(AwaitWebArrived());
  // Taken before the reset, so the two new requests it makes can be told from the earlier ones.
  size_t fetched = RecordRequests();
  rt.RunFor(1.0);
  // The host started with 120.000 and pays 500 for the catch and 2.000 for the result, which
  // leaves 117.500. The own player gains the same 2.500 and ends at 52.500.
  EXPECT_EQ(Text(me->txtUserMoney), "52.500");
  EXPECT_EQ(Text(host->txtUserMoney), "117.500");

  // The reset, 5 s after the result.
  rt.RunFor(1.0);
  // The runs add up to 3.05 + 1.0 + 1.0 = 5.05 s, just past the reset.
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

namespace velmora {
namespace {

// Three players: own order 2, the host at 0, a third at 3.
class PhomVariants : public PhomTableTest {
 protected:
  // From own order 2 the local positions are 1 for order 3, 2 for the host and 3 for order 1,
  // which stays empty here.
  void OpenWaiting() { OpenTable(Room(2, 0, {{0, "u-host", true}, {2, "u-1001", false}, {3, "u-3", false}})); }
  // Starts a hand and deals it: own cards `mine`, the host first.
  void StartHand(std::vector<int> mine, std::vector<int> orders = {0, 2, 3}) {
    // The list of orders names the seats dealt in. Without order 2 in it, and with no own cards,
    // the own player sits the hand out.
    Server("PhomStart", O([&](auto& o) {
             o.PutBool("Success", true);
             o.PutInt("PhomOrderFirstGo", 0);
             o.PutIntArray("IdCard", mine);
             o.PutIntArray("Order", orders);
           }));
    Server("PhomDealCard", KeyValueObject());
    // Long enough for every card: nine to each of three seats and one extra are 28, so the last
    // lands about 1.28 s after the deal. For four seats, 37 cards take about 1.37 s.
    rt.RunFor(1.5, 0.005);
  }
};

TEST_F(PhomVariants, AJoinerOfARunningHandSeesItStartedWithNonPlayersDimmed) {
  // The last argument marks a hand in progress. In such a room a seat's flag tells whether it
  // plays the hand: order 3 does, the own seat with false does not.
  OpenTable(Room(2, 0, {{0, "u-host", true}, {2, "u-1001", false}, {3, "u-3", true}}, true));
  EXPECT_EQ(table->gameState, GameState::Started);
  EXPECT_FALSE(table->isPlaying);
  EXPECT_TRUE(Shown(table->objGamePlaying));
  for (auto* b : {&table->btnReady, &table->btnStartGame, &table->btnHitCard, &table->btnTakeCard, &table->btnXep}) {
    EXPECT_FALSE(Shown(*b));
  }
  EXPECT_EQ(me->imgAvatar->color(), (Color{0.5f, 0.5f, 0.5f, 1})) << "the joiner does not play this hand";
  EXPECT_EQ(Seat(3)->imgAvatar->color(), Color::White());
  // A join while the hand runs is dimmed too; a later turn shows the joiner no button.
  Server("PlayerJoinRoom", JoinOf(1, "u-4"));
  EXPECT_EQ(Seat(1)->imgAvatar->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  Server("PhomTakeCard", Take(3, 12));
  EXPECT_FALSE(Shown(table->btnHitCard));
}

TEST_F(PhomVariants, RefusalsSettingsAndRoundsAsTheServerSaysThem) {
  OpenWaiting();
  Press(table->btnReady);
  Server("PhomReady", O([](auto& o) {
           o.PutInt("OrderPlayer", 2);
           o.PutBool("Success", false);
         }));
  EXPECT_EQ(Text(hub->Title), "Sẵn Sàng");
  EXPECT_EQ(Text(hub->Content), "Bạn không đủ tiền chơi bàn này");
  EXPECT_FALSE(Shown(me->objReady));
  // Another player's refusal is a ready change of that seat.
  Server("PhomReady", O([](auto& o) {
           o.PutInt("OrderPlayer", 3);
           o.PutBool("Success", false);
           o.PutBool("PlayerState", true);
         }));
  EXPECT_TRUE(Shown(Seat(3)->objReady));
  Server("PhomStart", O([](auto& o) {
           o.PutBool("Success", false);
           o.PutInt("AlertContent", 0);
         }));
  EXPECT_EQ(Text(hub->Content), "Đối thủ chưa sẵn sàng.");
  EXPECT_EQ(table->gameState, GameState::Idle);

  // The host changes time and stake: the stake's alert is the one left on the strip.
  Server("SettingRoom", O([](auto& o) {
           o.PutIntArray("IndexLock", {});
           o.PutInt("Time", 20);
           o.PutLong("Money", 2500);
         }));
  EXPECT_EQ(AlertText(), "Chủ phòng thay đổi tiền cược 2.500!");
  EXPECT_EQ(Text(table->txtRoomTime), "20s");
  EXPECT_EQ(Text(table->txtRoomMoney), "2.500");
  EXPECT_FALSE(Shown(Seat(3)->objReady)) << "a settings change unreadies everyone";
  Server("SettingRoom", O([](auto& o) {
           // Time and stake repeat the values just set, so the lock is the one change and its
           // alert the one shown.
           o.PutIntArray("IndexLock", {1});
           o.PutInt("Time", 20);
           o.PutLong("Money", 2500);
         }));
  EXPECT_EQ(AlertText(), "Chủ phòng thay đổi số lượng người chơi!");
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[2])) << "order 1 is local position 3 for own order 2";

  // Every response turns the overlay off, a malformed or unknown one too.
  hub->ENABLE_LOADING(true);
  Server("PhomHitCard", O([](auto& o) {
           // Order 9 is outside the four seats, so the dispatcher drops the message before the
           // table sees it; the overlay still has to go off, since no other answer would do it.
           o.PutInt("OrderPlayer", 9);
           o.PutBool("Success", true);
           o.PutInt("IdCard", 1);
         }));
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(rt.log().Contains("PhomHitCard: seat order 9 of \"OrderPlayer\" outside 0..3; message ignored"));
  hub->ENABLE_LOADING(true);
  Server("PhomNothing", KeyValueObject());
  EXPECT_FALSE(Loading());

  // An id is four times (rank - 1) plus the suit, in the order ♠ ♥ ♦ ♣, so 0, 4, 8 up to 32 are A♠
  // to 9♠.
  StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32});
  Server("PhomPlayerFirst", O([](auto& o) {
           o.PutInt("PhomRound", 1);
           o.PutInt("OrderPlayer", 0);
         }));
  EXPECT_EQ(Text(table->txtRound), "Vòng 1");
  Server("PhomNextPlayer", Turn(4, 3, 0));
  EXPECT_EQ(Text(table->txtRound), "Vòng 4 - Hạ phỏm");
  // A text the table would not write itself marks the label, so a second write for round 4 would
  // show.
  table->txtRound->SetText("seen");
  Server("PhomNextPlayer", Turn(4, 2, 3));
  EXPECT_EQ(Text(table->txtRound), "seen") << "a repeated round changes nothing";
  // Refusals of the own moves.
  Server("PhomHitCard", O([](auto& o) {
           o.PutInt("OrderPlayer", 2);
           o.PutBool("Success", false);
         }));
  EXPECT_EQ(AlertText(), "Bài không hợp lệ.");
  Server("PhomCatchCard", O([](auto& o) {
           o.PutInt("PhomOrderPlayerCatch", 2);
           o.PutBool("Success", false);
         }));
  EXPECT_EQ(AlertText(), "Không thể lấy lá bài này");
  Server("PhomCreatePhom", O([](auto& o) {
           o.PutInt("OrderPlayer", 2);
           o.PutBool("Success", false);
         }));
  EXPECT_EQ(AlertText(), "Không thể tạo phỏm");
  Server("PhomShowPhom", O([](auto& o) {
           // The refusals of a lay-down and of a send name order 3 here, and their alerts show on
           // the own screen all the same.
           o.PutInt("OrderPlayer", 3);
           o.PutBool("Success", false);
         }));
  EXPECT_EQ(AlertText(), "Vui lòng tạo phỏm!!!");
  Server("PhomSendCard", O([](auto& o) {
           o.PutInt("OrderPlayer", 3);
           o.PutBool("Success", false);
         }));
  EXPECT_EQ(AlertText(), "Không thể gửi ");
  // Another player's meld shows only when laid down.
  Server("PhomCreatePhom", O([](auto& o) {
           o.PutInt("OrderPlayer", 3);
           o.PutBool("Success", true);
           o.PutIntArray("IdCard", {1, 5, 9});
         }));
  // The message is a success, but {1, 5, 9} is neither entered for order 3 nor taken for an own
  // meld.
  EXPECT_TRUE(Seat(3)->phoms.empty());
  EXPECT_TRUE(me->phoms.empty());
  // A lay-down of no melds still switches the own buttons.
  Server("PhomShowPhom", Show(2, {}));
  EXPECT_TRUE(Shown(table->btnSendCard));
  EXPECT_TRUE(Shown(table->btnHitCard));
}

TEST_F(PhomVariants, ButtonsCheckTheCardsBeforeTheySend) {
  OpenWaiting();
  // 5♠ 6♠ 7♠ (16 20 24), 9♥ 9♦ (33 34), others.
  StartHand({16, 20, 24, 33, 34, 0, 9, 46, 51});
  Server("PhomPlayerFirst", O([](auto& o) {
           o.PutInt("PhomRound", 1);
           o.PutInt("OrderPlayer", 2);
         }));
  EXPECT_TRUE(Shown(table->btnHitCard));
  Press(table->btnHitCard);
  EXPECT_EQ(AlertText(), "Bài không hợp lệ.") << "no card selected";
  Tap(16);
  Tap(20);
  Press(table->btnCreatePhom);
  // Two cards stop the handler before its meld check, so neither a request nor an alert comes.
  EXPECT_TRUE(NotSent("PhomCreatePhom")) << "two cards: nothing happens";
  Tap(33);
  // The earlier refusal had the same text, so the strip is cleared to make the next check prove a
  // new alert.
  hub->messageAlert->SetText("");
  Press(table->btnCreatePhom);
  EXPECT_EQ(AlertText(), "Bài không hợp lệ.") << "5 6 9 is no meld";
  Tap(33);
  Tap(24);
  Press(table->btnCreatePhom);
  EXPECT_EQ(Sent("PhomCreatePhom")->GetIntArray("IdCard"), (std::vector<int32_t>{16, 20, 24}));
  Server("PhomCreatePhom", O([](auto& o) {
           o.PutInt("OrderPlayer", 2);
           o.PutBool("Success", true);
           o.PutIntArray("IdCard", {16, 20, 24});
         }));
  EXPECT_TRUE(GamePhom::cardReadyHits.empty());
  EXPECT_EQ(me->GetCardInHandBy(16)->ofPhom, 0);
  EXPECT_EQ(me->GetCardInHandBy(16)->View()->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(me->GetCardInHandBy(0)->View()->color(), Color::White());
  // Taps while the turn is another's lift cards; the turn buttons do nothing.
  Server("PhomHitCard", Hit(2, 51));
  Server("PhomNextPlayer", Turn(1, 3, 2));
  Tap(0);
  // The button is not offered off turn, so the test shows it by hand to reach the handler, where
  // orderPlayerGo 3 does not match the own order 2.
  table->btnTakeCard->SetActive(true);
  Press(table->btnTakeCard);
  EXPECT_TRUE(NotSent("PhomTakeCard")) << "not the own turn";
  // A discard of the own hand cannot be tapped.
  PointerEvent e;
  // The hand still runs, so this refusal comes from the Hit state of the card, not from the
  // table's state.
  PhomCard* discarded = me->cardHits.front().Get();
  EXPECT_FALSE(discarded->OnPointerDown(e));
}

TEST_F(PhomVariants, UDenAllFireAndWinByDefault) {
  OpenWaiting();
  StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32});
  // Ù by order 3; the own player pays for all.
  Server("PhomPlayerU", O([](auto& o) {
           o.PutInt("OrderPlayer", 3);
           o.PutBool("PhomStateU", true);
           o.PutInt("PhomNPhom", 2);
           o.PutIntArray("IdCard0", {1, 5, 9});
           o.PutIntArray("IdCard1", {41, 42, 43});
           o.PutBool("PhomIsDen", true);
           o.PutInt("PhomOrderPlayerDen", 2);
           // Money and Order are parallel: the winner, order 3, gets 3000 and the own seat, order
           // 2, pays it. Order 0 is left out of the list but still gets the lose mark below.
           o.PutLongArray("Money", {3000, 3000});
           o.PutIntArray("Order", {3, 2});
         }));
  EXPECT_EQ(table->gameState, GameState::End);
  EXPECT_EQ(MarkOf(Seat(3)->objResult), "u");
  EXPECT_EQ(MarkOf(me->objResult), "lose");
  EXPECT_EQ(MarkOf(Seat(0)->objResult), "lose");
  // The second mark sits on its own object beside the lose mark, so one seat can show both.
  EXPECT_EQ(MarkOf(me->objResult2), "den");
  EXPECT_EQ(Seat(3)->phoms.size(), 2u);
  rt.RunFor(3.05);
  EXPECT_EQ(Text(hub->Rs_Title), "Thua !!");
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thua 3.000");
  EXPECT_THAT(MoneyAlerts(Seat(3)), ElementsAre("+ 3.000"));
  // The runs make 3.05 + 2.0 = 5.05 s, past the reset at 5 s, which also clears the second mark.
  rt.RunFor(2.0);
  EXPECT_EQ(table->gameState, GameState::Idle);
  EXPECT_EQ(MarkOf(me->objResult2), "");

  // Every player without a meld; the own player is not listed.
  StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32});
  Server("PhomPlayerFire", OrderOnly(3));
  EXPECT_TRUE(Seat(3)->isFire);
  Server("PhomResult", O([](auto& o) {
           o.PutBool("PhomAllFire", true);
           // The own order 2 was dealt in but is missing from this list, so the table finds no
           // amount for it and reports a loss of 0.
           o.PutIntArray("Order", {0, 3});
           o.PutLongArray("Money", {800, 800});
           o.PutIntArray("IdCard0", {1});
           o.PutIntArray("IdCard1", {2});
           o.PutInt("PhomOrderPlayerWin", 0);
         }));
  EXPECT_EQ(MarkOf(Seat(0)->objResult), "win");
  EXPECT_EQ(MarkOf(Seat(3)->objResult), "");
  rt.RunFor(3.05);
  EXPECT_EQ(Text(hub->Rs_Title), "Thua !!");
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thua 0") << "not listed: the amount is 0";
  rt.RunFor(2.0);

  // Win by default: every card view goes at once.
  StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32});
  Server("PhomPlayerWin", O([](auto& o) {
           o.PutInt("PhomOrderPlayerWin", 2);
           o.PutLong("PhomMoneyAdd", 4000);
         }));
  // No time has passed since the message, so the views go with it and not with the reset.
  EXPECT_TRUE(table->cardOnTables.empty());
  EXPECT_TRUE(me->cardInHands.empty());
  EXPECT_EQ(MarkOf(me->objResult), "win");
  rt.RunFor(3.05);
  EXPECT_EQ(Text(hub->Rs_Title), "Thắng !!");
  EXPECT_EQ(Text(hub->Rs_Content), " .\n Tiền thắng 4.000");
  EXPECT_THAT(MoneyAlerts(me), ElementsAre("+ 4.000"));
  // A "ResetGame" command runs one more reset.
  Server("ResetGame", KeyValueObject());
  // The reset due from the win and the one asked for by the command both fall within this run.
  rt.RunFor(5.1);
  EXPECT_EQ(table->gameState, GameState::Idle);
}

TEST_F(PhomVariants, TheArrangeButtonComesBackAtEveryHandThePlayerIsDealtInto) {
  OpenWaiting();
  // A hand won by order 0 is a short way back to a waiting table. A failed ASSERT in here leaves
  // the lambda alone, not the test.
  auto winByDefault = [&] {
    Server("PhomPlayerWin", O([](auto& o) {
             o.PutInt("PhomOrderPlayerWin", 0);
             o.PutLong("PhomMoneyAdd", 1000);
           }));
    EXPECT_FALSE(Shown(table->btnXep)) << "the end of a hand hides it";
    rt.RunFor(5.1);
    ASSERT_EQ(table->gameState, GameState::Idle);
  };
  // The second pass is the point: the button was pressed and then hidden by the end of the first
  // hand, and must be shown anew.
  for (int hand = 1; hand <= 2; ++hand) {
    SCOPED_TRACE(::testing::Message() << "hand " << hand);
    StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32});
    EXPECT_TRUE(Shown(table->btnXep));
    Press(table->btnXep);
    winByDefault();
  }
  StartHand({}, {0, 3});
  EXPECT_FALSE(Shown(table->btnXep)) << "not for a hand the player sits out";
}

TEST_F(PhomVariants, RanksOfThreeAndFourAndAPlayerWithoutAMeld) {
  OpenTable(Room(2, 0, {{0, "u-host", true}, {1, "u-4", true}, {2, "u-1001", false}, {3, "u-3", false}}));
  // ranks[i] is the place of orders[i], counted from 0, and marks[i] the expected mark of the same
  // seat.
  struct Case {
    std::vector<int> orders, ranks;
    std::vector<std::string> marks;  // by listed order
  };
  // The last place is the count of listed players less one and goes before the other marks. Rank 2
  // is third among four but last among three, and a single player with rank 0 is last, not winner.
  const Case cases[] = {
      {{0, 1, 2, 3}, {1, 3, 0, 2}, {"second", "last", "win", "third"}},
      {{0, 2, 3}, {2, 0, 1}, {"last", "win", "second"}},
      {{2}, {0}, {"last"}},
  };
  for (const Case& c : cases) {
    StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32}, {0, 1, 2, 3});
    Server("PhomResult", O([&](auto& o) {
             o.PutBool("PhomAllFire", false);
             o.PutIntArray("Order", c.orders);
             o.PutLongArray("Money", std::vector<int64_t>(c.orders.size(), 100));
             for (size_t i = 0; i < c.orders.size(); ++i) o.PutIntArray("IdCard" + std::to_string(i), {});
             o.PutIntArray("PhomRank", c.ranks);
             o.PutIntArray("PhomScore", std::vector<int>(c.orders.size(), 0));
           }));
    for (size_t i = 0; i < c.orders.size(); ++i) EXPECT_EQ(MarkOf(Seat(c.orders[i])->objResult), c.marks[i]) << i;
    // The reset at 5 s clears the marks, so each case starts from seats without one.
    rt.RunFor(5.1);
  }
  StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32}, {0, 1, 2, 3});
  Server("PhomPlayerFire", OrderOnly(1));
  Server("PhomResult", O([](auto& o) {
           o.PutBool("PhomAllFire", false);
           o.PutIntArray("Order", {0, 1});
           o.PutLongArray("Money", {1, 1});
           o.PutIntArray("IdCard0", {});
           o.PutIntArray("IdCard1", {});
           // Rank 1 of two would be last; the fire state of order 1 keeps the mark away.
           o.PutIntArray("PhomRank", {0, 1});
           o.PutIntArray("PhomScore", {0, 0});
         }));
  EXPECT_EQ(MarkOf(Seat(1)->objResult), "") << "no meld: no rank mark";
}

TEST_F(PhomVariants, LeavesKicksAndTheExitButton) {
  OpenWaiting();
  // The host leaves: order 3 is host now.
  Server("PlayerLeaveRoom", O([](auto& o) {
           o.PutInt("Host", 3);
           o.PutInt("OrderPlayer", 0);
         }));
  // The seat can't be found by its order any more, while its view at local position 2 stays in
  // objPlayers with its parts hidden.
  EXPECT_EQ(Seat(0), nullptr);
  EXPECT_FALSE(Shown(table->objPlayers[2]->objUI));
  EXPECT_TRUE(Shown(table->seatMarkers.objNonePlayers[1]));
  EXPECT_TRUE(Shown(Seat(3)->objHost));
  EXPECT_EQ(table->orderHost, 3);
  EXPECT_FALSE(MainMenu::IS_HOST);
  // Then order 3 leaves and the own player is host.
  Server("PlayerLeaveRoom", O([](auto& o) {
           o.PutInt("Host", 2);
           o.PutInt("OrderPlayer", 3);
         }));
  EXPECT_TRUE(table->isHost);
  EXPECT_TRUE(Shown(table->btnStartGame));
  EXPECT_EQ(Content(table->btnStartGame), "Bắt đầu");
  EXPECT_TRUE(MainMenu::IS_HOST);
  // A join comes in.
  Server("PlayerJoinRoom", JoinOf(0, "u-3"));
  ASSERT_NE(Seat(0), nullptr);
  EXPECT_TRUE(rt.PumpUntil([&] { return Text(Seat(0)->txtUserName) == "Tuan"; }));
  // Leaving a waiting table: no question.
  SceneObject* exit = rt->FindObject("GamePhom/BtnExit");
  ASSERT_NE(exit, nullptr);
  // The table waits, so ConfirmLeaveTable gets false and the request goes out with no popup.
  exit->GetComponent<Button>()->Trigger();
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetText("IdUser"), "u-1001");
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");
}

TEST_F(PhomVariants, DuringAHandTheExitAsksAndAKickGoesToTheRoomList) {
  OpenWaiting();
  StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32});
  rt->FindObject("GamePhom/BtnExit")->GetComponent<Button>()->Trigger();
  EXPECT_TRUE(Shown(hub->BigPopup));
  EXPECT_EQ(Text(hub->BTitle), "Rời bàn");
  EXPECT_EQ(Text(hub->BContent), "Bạn có muốn rời bàn không?");
  // The request waits for the answer to the popup; cancelling it keeps the player at the table.
  EXPECT_TRUE(NotSent("PlayerLeaveRoom"));
  hub->onClickCancelBigMessage();
  // The previous player leaves mid-hand: the replacement comes with the leave.
  Server("PhomNextPlayer", Turn(1, 3, 0));
  Server("PlayerLeaveRoom", O([](auto& o) {
           o.PutInt("Host", 3);
           o.PutInt("OrderPlayer", 0);
           o.PutInt("PhomOrderPlayerPrev", 2);
         }));
  // Order 0 had the previous turn; with it gone the message names order 2 instead, whose last
  // discard is then the one on offer.
  EXPECT_EQ(table->orderPlayerPrev, 2);
  EXPECT_FALSE(Shown(table->btnStartGame)) << "the buttons of a running hand stay";
  // The host removes the own player.
  Server("PlayerLeaveRoom", O([](auto& o) {
           o.PutInt("Host", 3);
           o.PutInt("OrderPlayer", 2);
         }));
  // The leaving order is the own one and the player did not ask for it, so it counts as a kick.
  EXPECT_TRUE(GameConfig::isBeKick);
  ASSERT_TRUE(rt.RunUntil([&] { return rt->CurrentSceneName() == "ConnectRoom"; }, 2));
}

TEST_F(PhomVariants, SeatLayoutsAndDepths) {
  OpenWaiting();
  StartHand({0, 4, 8, 12, 16, 20, 24, 28, 32});
  Server("PhomPlayerFirst", O([](auto& o) {
           o.PutInt("PhomRound", 1);
           o.PutInt("OrderPlayer", 2);
         }));
  Server("PhomTakeCard", Take(2, 36));
  ASSERT_EQ(me->cardInHands.size(), 10u);
  me->ChangePositionCard(me->cardInHands, 100);
  // Ten cards 100 apart start at -(10 - 1) / 2 * 100 = -450, so with an even count no card stands
  // on 0.
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(me->cardInHands[i]->localPos.x, -450.f + 100 * i);
  // Three discards of another seat at -30, 0, 30.
  PhomPlayer* left = Seat(3);
  for (int id : {1, 2, 3}) Server("PhomHitCard", Hit(3, id));
  ASSERT_EQ(left->cardHits.size(), 3u);
  // Discards lie 30 apart in a row centred on 0, so the second of three ends in the middle.
  EXPECT_FLOAT_EQ(left->cardHits[0]->localPos.x, -30);
  EXPECT_FLOAT_EQ(left->cardHits[1]->localPos.x, 0);
  EXPECT_FLOAT_EQ(left->cardHits[2]->localPos.x, 30);
  EXPECT_EQ(left->DEFAULT_DEPTH_CARDS, 16);
  EXPECT_EQ(left->cardHits[2]->View()->depth(), 16) << "later discards over earlier ones";
  // Ten own discards (round 4 lets any card go) end at depth 30.
  Server("PhomNextPlayer", Turn(4, 2, 3));
  // The ids are taken first, because each discard removes a card from the hand the loop would
  // otherwise walk.
  std::vector<int> hand = HandIds();
  for (int id : hand) Server("PhomHitCard", Hit(2, id));
  EXPECT_EQ(me->DEFAULT_DEPTH_CARDS, 30);
  EXPECT_EQ(me->cardHits.back()->View()->depth(), 30);
  // A card that extends melds on two seats goes once, onto the first in playing order.
  Server("PhomShowPhom", Show(0, {{5, 9, 13}}));
  Server("PhomShowPhom", Show(3, {{6, 10, 14}}));
  Server("PhomSendCard", O([](auto& o) {
           o.PutInt("OrderPlayer", 3);
           o.PutBool("Success", true);
           o.PutIntArray("IdCard", {17});
         }));
  EXPECT_EQ(Seat(0)->phoms[0].Count(), 4);
  EXPECT_EQ(Seat(3)->phoms[0].Count(), 3);
  EXPECT_EQ(Seat(0)->objPhomCards[0]->ChildCount(), 4u);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

class PhomServices : public PhomTableTest {};

TEST_F(PhomServices, TurnMarkerRoundBannerAndChatBubblesOfTheInTableServices) {
  OpenTable(Room(2, 0, {{0, "u-host", true}, {2, "u-1001", false}}));
  OutGamePlayManager* services = OutGamePlayManager::instance.Get();
  ASSERT_NE(services, nullptr);
  Server("PhomStart", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("PhomOrderFirstGo", 0);
           o.PutIntArray("IdCard", {0, 4, 8, 12, 16, 20, 24, 28, 32});
           o.PutIntArray("Order", {0, 2});
         }));
  // Counts the round banners under the table, leaving out those already being destroyed, which can
  // stay in the child list until a later frame.
  auto banners = [&] {
    size_t n = 0;
    for (SceneObject* child : table->Object().Children()) n += child->Name() == "NextRound" && !child->IsDestroying();
    return n;
  };
  Server("PhomPlayerFirst", O([](auto& o) {
           o.PutInt("PhomRound", 1);
           o.PutInt("OrderPlayer", 0);
         }));
  EXPECT_EQ(banners(), 1u);
  EXPECT_TRUE(Shown(services->EFFHASTURN));
  EXPECT_EQ(services->EFFHASTURN->Position(), Seat(0)->objReady->Position()) << "the marker stands on the turn's seat";
  Server("PhomHitCard", Hit(0, 1));
  // The discard ends the turn on the table at once; the marker comes back with the next
  // PhomNextPlayer.
  EXPECT_FALSE(Shown(services->EFFHASTURN));
  Server("PhomNextPlayer", Turn(1, 2, 0));
  EXPECT_EQ(banners(), 1u) << "the same round: no second banner";
  EXPECT_EQ(services->EFFHASTURN->Position(), me->objReady->Position());
  // The server restarts the own ring.
  Server("PhomTimeDown", O([](auto& o) {
           o.PutInt("OrderPlayer", 2);
           o.PutInt("TimeThink", 15);
         }));
  EXPECT_TRUE(me->turnRing->IsRunning());
  EXPECT_FLOAT_EQ(me->imgTime->fill_amount(), 1);

  // A chat emotion from the host's seat (local 2) shows on that seat only; a second one
  // while it is up is dropped.
  ASSERT_EQ(table->EmotionSeats().size(), 4u);
  ChatController* chat = ChatController::instance.Get();
  ASSERT_NE(chat, nullptr);
  chat->MultiGameChat(2, "33");
  // The own seat's emotion comes while the host's is up, so its place stays empty;
  // CanCreateEmotion is true again once the first has gone.
  chat->MultiGameChat(0, "34");
  EXPECT_EQ(table->objPlayers[2]->EmotionPlace->ChildCount(), 1u);
  EXPECT_EQ(me->EmotionPlace->ChildCount(), 0u);
  rt.RunFor(4.1);
  EXPECT_EQ(table->objPlayers[2]->EmotionPlace->ChildCount(), 0u);
  EXPECT_TRUE(chat->CanCreateEmotion);
}

TEST_F(PhomServices, AFirstPlayerOutsideThePlayingSeatsGetsNoExtraCard) {
  OpenTable(Room(2, 0, {{0, "u-host", true}, {2, "u-1001", false}}));
  Server("PhomStart", O([](auto& o) {
           o.PutBool("Success", true);
           // Order 3 is first but not among the players 0 and 2, so no seat matches and the log
           // shows index -1.
           o.PutInt("PhomOrderFirstGo", 3);
           o.PutIntArray("IdCard", {0, 4, 8, 12, 16, 20, 24, 28, 32});
           o.PutIntArray("Order", {0, 2});
         }));
  Server("PhomDealCard", KeyValueObject());
  EXPECT_TRUE(rt.log().Contains("iDeal: -1"));
  size_t flying = 0;
  ASSERT_TRUE(rt.RunUntil(
      [&] {
        // The highest count over the frames is kept. The last of 18 cards leaves after about 0.18
        // s while the first is still on its flight of 1 s, so one frame sees them all; a tenth
        // card for one seat would make 19.
        flying = std::max(flying, me->EmotionPlace->ChildCount() + table->objPlayers[2]->EmotionPlace->ChildCount());
        return me->cardInHands.front()->Object().ActiveSelf();
      },
      3, 0.005));
  EXPECT_EQ(flying, 18u) << "nine each, none for a seat that does not play";
}

TEST_F(PhomServices, WithoutASnapshotTheTableGoesHome) {
  LogIn();
  // The scene takes its room snapshot from this static, so clearing it makes the table start
  // without a room.
  GameServerConnection::persistentData.reset();
  rt->LoadScene("GamePhom");
  rt.Step(3);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");
  // A snapshot whose own order is no seat is no better.
  GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(Room(7, 0, {})));
  rt->LoadScene("PHOM");
  rt.Step(3);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");
  EXPECT_TRUE(rt.log().Contains("seat order 7"));
}

TEST_F(PhomServices, TapsLiftAndDropOnlyWhileAHandRuns) {
  OpenTable(Room(2, 0, {{0, "u-host", true}, {2, "u-1001", false}}));
  Server("PhomStart", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("PhomOrderFirstGo", 0);
           o.PutIntArray("IdCard", {0, 4, 8, 12, 16, 20, 24, 28, 32});
           o.PutIntArray("Order", {0, 2});
         }));
  Server("PhomDealCard", KeyValueObject());
  rt.RunFor(1.5, 0.005);
  Tap(8);
  EXPECT_THAT(GamePhom::cardReadyHits, ElementsAre(8));
  // The lift takes TIME_CARD_MOVE, 0.5 s, so 0.6 s lets the card reach its full 20.
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(me->GetCardInHandBy(8)->Object().LocalPosition().y, 20);
  Tap(8);
  EXPECT_TRUE(GamePhom::cardReadyHits.empty());
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(me->GetCardInHandBy(8)->Object().LocalPosition().y, 0);
  // Only the game state changes; the card is still in the hand and free, so the state alone stops
  // the tap.
  table->SetGAMESTATE(GameState::Idle);
  Tap(8);
  EXPECT_TRUE(GamePhom::cardReadyHits.empty()) << "a waiting table ignores taps";
}

}  // namespace
}  // namespace velmora
