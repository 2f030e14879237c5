// The pieces the card tables share: seat helper, message checks, room snapshot, seat
// markers, deal, turn ring, delayed callbacks and the money alert.

#include <gtest/gtest.h>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/deal_routine.h"
#include "session/flying_money.h"
#include "session/message_check.h"
#include "session/phom_constants.h"
#include "session/phom_delay.h"
#include "session/phom_utility.h"
#include "session/room_snapshot.h"
#include "session/seat_markers.h"
#include "session/seat_roster.h"
#include "session/turn_ring.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// A component with nothing of its own, there to give the deal, delay and money tests an object
// that can run routines.
class Host : public Component {};

TEST(TablePieces, FourSeatPositionAndCardScales) {
  // The results fit (your - my + 4) % 4: seat 1 seen from seat 2 is 3, and seat 0 seen from seat 3
  // wraps round to 1.
  EXPECT_EQ(PhomUtility::GetPositionPlayerOnDeck(2, 1), 3);
  EXPECT_EQ(PhomUtility::GetPositionPlayerOnDeck(2, 2), 0);
  EXPECT_EQ(PhomUtility::GetPositionPlayerOnDeck(0, 3), 3);
  EXPECT_EQ(PhomUtility::GetPositionPlayerOnDeck(3, 0), 1);
  // Over the 16 pairs the position stays in 0..3 and is 0 for the own seat alone, so no other
  // player lands on the own place.
  for (int my = 0; my < 4; ++my) {
    for (int your = 0; your < 4; ++your) {
      int p = PhomUtility::GetPositionPlayerOnDeck(my, your);
      EXPECT_GE(p, 0);
      EXPECT_LT(p, 4);
      EXPECT_EQ(p == 0, my == your);
    }
  }
  EXPECT_EQ(PhomConstants::MY_SCALE_CARD, (Vec3{1, 1, 1}));
  EXPECT_EQ(PhomConstants::SCALE_CARD, (Vec3{0.65f, 0.65f, 1}));
}

TEST(TablePieces, MessageCheckReadsWhatFitsAndLogsTheFirstFault) {
  TestRuntime rt;
  KeyValueObject m;
  m.PutInt("OrderPlayer", 3);
  // The same message serves the good reads and the faulty ones: -1 passes where no seat is allowed
  // and fails elsewhere, and the absence of "IdCard3" makes three positions readable but not four.
  m.PutInt("Prev", -1);
  m.PutIntArray("Order", {0, 2, 1});
  m.PutLongArray("Money", {5, -5, 0});
  m.PutIntArray("IdCard0", {0, 51});
  m.PutIntArray("IdCard1", {});
  m.PutIntArray("IdCard2", {7});
  {
    MessageCheck check("Cmd", &m, 4);
    EXPECT_EQ(check.Order("OrderPlayer"), 3);
    EXPECT_EQ(check.Order("Prev", true), MessageCheck::kNoOrder) << "-1 where the protocol means no seat";
    std::vector<int> orders = check.Orders("Order");
    check.SameLength("orders and money", orders.size(), check.LongArray("Money").size());
    auto rows = check.CardIdsPerPosition("IdCard", 3);
    EXPECT_TRUE(check.ok()) << rt.log().Text();
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{0, 51}, {}, {7}}));
  }
  struct Case {
    std::string what;
    std::function<void(MessageCheck&)> read;
    std::string logged;
  };
  // Each read breaks one rule and has to log the text beside it. The names given to CheckOrder()
  // and SameLength() need not be keys of the message, as those two judge values handed to them.
  const Case cases[] = {
      {"an order outside the table", [](MessageCheck& c) { c.Order("Prev"); },
       "Cmd: seat order -1 of \"Prev\" outside 0..3; message ignored"},
      {"an order past the last seat", [](MessageCheck& c) { c.CheckOrder("x", 4); },
       "seat order 4 of \"x\" outside 0..3"},
      {"a missing key", [](MessageCheck& c) { c.Int("Nothing"); }, "no \"Nothing\""},
      {"a key of another type", [](MessageCheck& c) { c.Long("OrderPlayer"); }, "\"OrderPlayer\" is not a long"},
      {"a card id outside the deck",
       [](MessageCheck& c) {
         c.CheckCardIds("IdCard", {3, 52});
       },
       "card id 52 of \"IdCard\" outside 0..51"},
      {"a missing per-position key", [](MessageCheck& c) { c.CardIdsPerPosition("IdCard", 4); }, "no \"IdCard3\""},
      {"too many positions", [](MessageCheck& c) { c.CardIdsPerPosition("IdCard", 100000); }, "100000 positions"},
      {"parallel arrays of two lengths", [](MessageCheck& c) { c.SameLength("orders and ranks", 3, 2); },
       "orders and ranks: 3 and 2 entries"},
  };
  for (const Case& c : cases) {
    size_t before = rt.log().Count(LogLevel::Warning);
    // A fresh check for each case, because a fault sticks to the check that met it.
    MessageCheck check("Cmd", &m, 4);
    c.read(check);
    EXPECT_FALSE(check.ok()) << c.what;
    EXPECT_TRUE(rt.log().Contains(c.logged)) << c.what << "\n" << rt.log().Text();
    // Later reads stay quiet and empty.
    EXPECT_EQ(check.Order("OrderPlayer"), MessageCheck::kNoOrder);
    // "OrderPlayer" and "IdCard0" hold valid values in the message, so the empty answers come from
    // the earlier fault and not from the data.
    EXPECT_TRUE(check.CardIds("IdCard0").empty());
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), before + 1) << c.what;
  }
  // A null message is a fault from the start, and a read on it gives 0 instead of touching the
  // pointer.
  MessageCheck none("Cmd", nullptr, 4);
  EXPECT_FALSE(none.ok());
  EXPECT_EQ(none.Int("OrderPlayer"), 0);
}

KeyValueObjectPtr Player(int order, std::string id, bool state) {
  auto p = std::make_shared<KeyValueObject>();
  p->PutInt("Order", order);
  p->PutText("IdUser", std::move(id));
  p->PutBool("PlayerState", state);
  return p;
}

TEST(TablePieces, RoomSnapshotOfACreateAndOfAJoin) {
  TestRuntime rt;
  KeyValueObject created;
  created.PutBool("IsCreate", true);
  created.PutInt("IdRoom", 7);
  created.PutInt("RoomType", 1);
  created.PutLong("Money", 5000);
  created.PutInt("Time", 15);
  created.PutObjectArray("Players", {Player(0, "me", true)});
  // Neither "OrderPlayer" nor "Host" is in this message: the creator is read as sitting at order 0
  // and being the host.
  auto c = RoomSnapshot::Read(created, 4);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->isCreate);
  EXPECT_EQ(c->myOrder, 0);
  EXPECT_EQ(c->orderHost, 0);
  EXPECT_EQ(c->idRoom, 7);
  EXPECT_EQ(c->money, 5000);
  EXPECT_EQ(c->time, 15);
  ASSERT_EQ(c->players.size(), 1u);

  KeyValueObject joined;
  joined.PutBool("IsCreate", false);
  joined.PutInt("OrderPlayer", 2);
  joined.PutInt("Host", 1);
  joined.PutIntArray("IndexLock", {3, 9});
  joined.PutText("GameState", "Started");
  // With four seats, lock 9 and player 7 are out of range; the reader drops these and the null
  // entry but keeps the rest in their order, leaving players 1 and 2.
  joined.PutObjectArray("Players", {Player(1, "a", true), Player(7, "bad", true), nullptr, Player(2, "me", false)});
  auto j = RoomSnapshot::Read(joined, 4);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->myOrder, 2);
  EXPECT_EQ(j->orderHost, 1);
  EXPECT_TRUE(j->started);
  EXPECT_EQ(j->lockedOrders, std::vector<int>{3}) << "the lock outside the table is skipped";
  ASSERT_EQ(j->players.size(), 2u) << "the player outside the table and the non-object are skipped";
  EXPECT_EQ(j->players[0].idUser, "a");
  EXPECT_TRUE(j->players[0].playerState);
  EXPECT_EQ(j->players[1].order, 2);
  EXPECT_TRUE(rt.log().Contains("player order 7 outside the table; skipped"));

  joined.PutInt("OrderPlayer", 4);
  EXPECT_FALSE(RoomSnapshot::Read(joined, 4)) << "no own seat: the table cannot be shown";
  // Back to a valid own seat first, or the following reads would fail for that reason and prove
  // nothing about host and stake.
  joined.PutInt("OrderPlayer", 0);
  joined.PutInt("Host", -1);
  EXPECT_TRUE(RoomSnapshot::Read(joined, 4)) << "no host is something the server may say";
  joined.PutLong("Money", 0);
  EXPECT_TRUE(RoomSnapshot::Read(joined, 4)) << "a stake of 0";
  joined.PutLong("Money", -1);
  EXPECT_FALSE(RoomSnapshot::Read(joined, 4)) << "a negative stake";
  EXPECT_TRUE(rt.log().Contains("negative stake -1"));
}

TEST(TablePieces, LockAndEmptySeatMarkers) {
  TestRuntime rt;
  SeatMarkers markers;
  for (int i = 0; i < 3; ++i) {
    markers.objNonePlayers.emplace_back(rt->CreateObject("None" + std::to_string(i)));
    markers.objLockPlayers.emplace_back(rt->CreateObject("Lock" + std::to_string(i)));
  }
  // Marker i belongs to order i + 1, so order 2 switches the pair at index 1. Orders 0 and 7 have
  // no marker here, yet the expected countLock is 3, the length of the list.
  markers.SetLockRoom({2, 0, 7});
  EXPECT_EQ(markers.countLock, 3);
  EXPECT_TRUE(markers.objNonePlayers[0]->ActiveSelf());
  EXPECT_FALSE(markers.objLockPlayers[0]->ActiveSelf());
  EXPECT_FALSE(markers.objNonePlayers[1]->ActiveSelf());
  EXPECT_TRUE(markers.objLockPlayers[1]->ActiveSelf());
  // An empty list lifts the earlier lock: the call replaces the locked set and does not add to it.
  markers.SetLockRoom({});
  EXPECT_TRUE(markers.objNonePlayers[1]->ActiveSelf());
  EXPECT_FALSE(markers.objLockPlayers[1]->ActiveSelf());
  markers.ShowEmpty(3, false);
  EXPECT_FALSE(markers.objNonePlayers[2]->ActiveSelf());
}

TEST(TablePieces, SeatRosterFindsSeatsByOrderAndUser) {
  TestRuntime rt;
  class Seat : public Component {
   public:
    int order = 0;
    std::string idUser;
  };
  SeatRoster<Seat> roster;
  Seat* a = rt->CreateObject("A")->AddComponent<Seat>();
  Seat* b = rt->CreateObject("B")->AddComponent<Seat>();
  a->order = 2;
  a->idUser = "u-a";
  b->order = 0;
  b->idUser = "u-b";
  roster.Add(a);
  roster.Add(b);
  // A second Add() of the same seat is expected to change nothing, so the count stays 2 and one
  // Remove() later takes the seat out completely.
  roster.Add(a);
  EXPECT_EQ(roster.Count(), 2u);
  EXPECT_EQ(roster.GetPlayerInRoomBy(0), b);
  EXPECT_EQ(roster.GetPlayerInRoomBy(3), nullptr);
  UserData record;
  record.userID = "u-a";
  EXPECT_EQ(SeatsOfUser(roster.Seats(), record), std::vector<Seat*>{a});
  record.userID.clear();
  EXPECT_TRUE(SeatsOfUser(roster.Seats(), record).empty());
  roster.Remove(a);
  EXPECT_EQ(roster.Seats(), std::vector<Seat*>{b});
}

// What one deal did: seats[i] got card i at times[i], in game time; doneAt stays -1 until the
// final callback has run.
struct Dealt {
  std::vector<int> seats;
  std::vector<double> times;
  double doneAt = -1;
};

Dealt RunDeal(DealPlan plan) {
  TestRuntime rt;
  Host* host = rt->CreateObject("Table")->AddComponent<Host>();
  Dealt dealt;
  Runtime& r = rt.rt();
  host->StartRoutine(DealCards(
      plan,
      [&](int index) {
        dealt.seats.push_back(index);
        dealt.times.push_back(r.Clock().game_time);
      },
      [&] { dealt.doneAt = r.Clock().game_time; }));
  // Steps of 0.005 are half the 0.01 between the last two cards, fine enough to tell their times
  // apart. A deal that does not finish leaves doneAt at -1.
  rt.RunUntil([&] { return dealt.doneAt >= 0; }, 10, 0.005);
  return dealt;
}

TEST(TablePieces, DealGoesRoundFromTheFirstPlayerAndGivesTheExtraCard) {
  Dealt four = RunDeal({.seatCount = 4, .startIndex = 2, .cardsEach = 9, .extraToFirst = true});
  // 4 seats × 9 cards = 36, plus the extra one. Starting at seat 2 the round goes 2, 3, 0, 1, so
  // card 35 goes to seat 1 and card 36 to seat 2 again.
  ASSERT_EQ(four.seats.size(), 37u);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(four.seats[i], (2 + i) % 4) << i;
  EXPECT_EQ(four.seats.back(), 2) << "the tenth card goes to the first player";
  EXPECT_NEAR(four.times[36] - four.times[35], 0.01, 0.006);
  EXPECT_NEAR(four.doneAt - four.times.back(), 1.0, 0.006);

  Dealt two = RunDeal({.seatCount = 2, .startIndex = 1, .cardsEach = 9, .extraToFirst = true});
  EXPECT_EQ(two.seats.size(), 19u);
  EXPECT_EQ(two.seats.front(), 1);
  EXPECT_EQ(two.seats.back(), 1);

  // A start index of -1 means that the first player is not in the deal: the round begins at seat 0
  // and gives 3 × 9 = 27 cards.
  Dealt absent = RunDeal({.seatCount = 3, .startIndex = -1, .cardsEach = 9, .extraToFirst = true});
  ASSERT_EQ(absent.seats.size(), 27u) << "no extra card for a first player who does not play";
  EXPECT_EQ(absent.seats.front(), 0);
  EXPECT_GE(absent.doneAt, 0);
}

TEST(TablePieces, TurnRingDrainsInTheThinkTimeAndARestartRefills) {
  TestRuntime rt;
  SceneObject* seat = rt->CreateObject("Seat");
  Sprite* ring = rt->CreateObject("Ring", seat)->AddComponent<Sprite>();
  TurnRing* turn = seat->AddComponent<TurnRing>();
  turn->imgTime = ring;
  turn->StartCountDown(2);
  EXPECT_TRUE(ring->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(ring->fill_amount(), 1);
  rt.RunFor(1.0, 0.02);
  // Half of the two seconds is gone. A step of 0.02 drains 0.01, so the tolerance allows for three
  // steps.
  EXPECT_NEAR(ring->fill_amount(), 0.5, 0.03);
  turn->StartCountDown(2);  // a second start refills and drains at the same pace
  EXPECT_FLOAT_EQ(ring->fill_amount(), 1);
  rt.RunFor(1.0, 0.02);
  // Were the first drain still running beside the second, the ring would lose twice as much and be
  // near 0 by now.
  EXPECT_NEAR(ring->fill_amount(), 0.5, 0.03);
  // One second of drain is left, so 1.5 seconds run past the end and show that the fill stops at
  // 0.
  rt.RunFor(1.5, 0.02);
  EXPECT_FLOAT_EQ(ring->fill_amount(), 0) << "empty stays empty";
  turn->StopTimeToThink();
  EXPECT_FALSE(ring->Object().ActiveSelf());
  EXPECT_FALSE(turn->IsRunning());

  turn->StartCountDown(0);
  EXPECT_FLOAT_EQ(ring->fill_amount(), 0);
  EXPECT_FALSE(turn->IsRunning()) << "no think time: nothing to drain";
}

TEST(TablePieces, DelayedCallbacksGetTheirObjectAfterTheWait) {
  TestRuntime rt;
  Host* host = rt->CreateObject("Seat")->AddComponent<Host>();
  Handle<SceneObject> card = rt->CreateObject("Card");
  Handle<SceneObject> mark = rt->CreateObject("Mark");
  host->StartRoutine(DelayToDestroy(&DestroyObject, 1, card.Get()));
  host->StartRoutine(DelayToHide(&HideObject, 0.5, mark.Get()));
  // The checks fall around the two waits: at 0.4 both objects remain, at 0.6 the mark is hidden,
  // and at 1.1 the card is destroyed and its handle empty.
  rt.RunFor(0.4);
  EXPECT_TRUE(card);
  EXPECT_TRUE(mark->ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_FALSE(mark->ActiveSelf());
  rt.RunFor(0.5);
  EXPECT_FALSE(card);
  // An object gone before the wait ends is not handed over.
  SceneObject* early = rt->CreateObject("Early");
  int calls = 0;
  host->StartRoutine(DelayToHide([&](SceneObject*) { ++calls; }, 0.2, early));
  // Destroyed at once, before the 0.2 seconds are up; the wait would end within the next 0.5, so
  // calls would be 1 if the callback ran.
  rt->Destroy(early);
  rt.RunFor(0.5);
  EXPECT_EQ(calls, 0);
}

TEST(TablePieces, MoneyAlertShowsTheSignedAmountAndCountsTheCoins) {
  TestRuntime rt;
  rt->Assets().AddTemplate({"Table/FlyingMoney", "FlyingMoney", true, [](SceneObject& root) {
                              root.GetRuntime().CreateObject("MONEY", &root)->AddComponent<Label>();
                            }});
  Host* host = rt->CreateObject("Seat")->AddComponent<Host>();
  SceneObject* anchor = rt->CreateObject("flyingMoney", &host->Object());
  Label* coins = rt->CreateObject("Coins", &host->Object())->AddComponent<Label>();
  coins->SetText("10.000");
  auto tmpl = rt->Assets().Template("Table/FlyingMoney");
  ShowFlyingMoney(tmpl.get(), anchor, coins, 2500, true, *host);
  // Without a coins label there is nothing to count, so the loss of 700 leaves the first call's
  // 10.000 + 2.500 alone.
  ShowFlyingMoney(tmpl.get(), anchor, nullptr, 700, false, *host);
  ASSERT_EQ(anchor->ChildCount(), 2u);
  Label* gain = anchor->Child(0)->Find("MONEY")->GetComponent<Label>();
  Label* loss = anchor->Child(1)->Find("MONEY")->GetComponent<Label>();
  EXPECT_EQ(gain->text(), "+ 2.500");
  EXPECT_EQ(gain->color(), (Color{1, 1, 0, 1}));
  EXPECT_EQ(loss->text(), "- 700");
  EXPECT_EQ(loss->color(), (Color{1, 0, 0, 1}));
  // An alert lasts about three seconds: at 2.9 both are still there, at 3.1 they are gone. By the
  // first check the coins have grown from 10.000 by 2500 to 12.500.
  rt.RunFor(2.9);
  EXPECT_EQ(anchor->ChildCount(), 2u);
  EXPECT_EQ(coins->text(), "12.500") << "the count-up is over long before the alert goes";
  rt.RunFor(0.2);
  EXPECT_EQ(anchor->ChildCount(), 0u);
}

}  // namespace
}  // namespace velmora
