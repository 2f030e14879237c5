// Xì Dách table variants: a joiner of a running hand, a dealer leaving mid-hand, the kick,
// the dealer-seat condition, refusals, seatless orders, the deal without the dealer among
// the playing seats, an empty ring, the flying amounts and the back button.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/widgets/label.h"
#include "tables/xidach/xidach_controller.h"
#include "tables/xidach/xidach_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using testing::XiDachTableTest;

using testing::O;

// The screen seat is the order counted on from the own one, wrapping at five. With own order 3,
// order 4 is at seat 1, order 0 at seat 2, order 1 at seat 3 and order 2 at seat 4. The room is
// already started, order 4 plays, and orders 0 and 3 only watch.
TEST_F(XiDachTableTest, AJoinerOfARunningHandSeesTheNoticeAndWhoPlays) {
  OpenTable(Room(3, 4, {{4, "u-host", true}, {0, "u-3", false}, {3, "u-1001", false}}, true, {1}), 3);
  EXPECT_TRUE(Shown(table->GameStarted));
  EXPECT_FALSE(Shown(table->btnReady));
  EXPECT_FALSE(Shown(table->Up_Host));
  EXPECT_EQ(table->objPlayers[1].Get(), Seat(4)) << "own order 3: order 4 at screen seat 1";
  EXPECT_EQ(table->objPlayers[2].Get(), Seat(0));
  EXPECT_EQ(Seat(4)->imgAvatar->color(), Color::White());
  EXPECT_NE(Seat(0)->imgAvatar->color(), Color::White()) << "not playing: grey";
  // The marker lists leave out the own seat, so screen seat 3 is at index 2. A locked seat shows
  // its lock in place of the empty marker.
  EXPECT_TRUE(Shown(table->seatMarkers.objLockPlayers[2])) << "order 1 at screen seat 3";
  EXPECT_FALSE(Shown(table->seatMarkers.objNonePlayers[2]));
  Server("PlayerJoinRoom", JoinOf(2, "u-4"));
  EXPECT_NE(Seat(2)->imgAvatar->color(), Color::White()) << "a joiner during a hand is grey";
}

// With own order 1, the dealer at order 0 sits at screen seat 4 and order 2 at screen seat 1. The
// checks made after a player has left use these fixed screen positions, because the lookup by
// order may no longer find the seat.
TEST_F(XiDachTableTest, ADealerWhoLeavesMidHandSettlesEverySeatFromTheNewMoney) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", true}, {2, "u-3", true}}), 3);
  // Waits for the player records, since 50.000 and 8.000 are the starting amounts that the later
  // checks build on.
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(me->txtUserMoney) == "50.000" && Text(Seat(2)->txtUserMoney) == "8.000"; }));
  Server("XidachStartGame", O([](auto& o) {
           o.PutInt("OrderCai", 0);
           o.PutBool("Success", true);
           o.PutIntArray("ListOrders", {0, 1, 2});
         }));
  Server("XidachStartedOut", O([](auto& o) {
           o.PutBool("isCai", true);
           o.PutInt("OrderCai", 0);
           o.PutInt("OrderPlayer", 0);
           o.PutLongArray("ListMoneyPlus", {0, 1000, 1000});
           o.PutLongArray("ListMoneyAfterPlus", {0, 51000});  // order 2 has no entry
         }));
  // Entry 1 belongs to the own seat: the gain of 1000 flies up and the label takes the new total,
  // 50.000 + 1.000 = 51.000.
  EXPECT_THAT(FlyingMoney(me), ElementsAre("+1.000"));
  EXPECT_EQ(Text(me->txtUserMoney), "51.000");
  EXPECT_TRUE(FlyingMoney(Seat(2)).empty()) << "no entry for order 2: nothing read outside the array";
  EXPECT_EQ(Text(Seat(2)->txtUserMoney), "8.000");
  EXPECT_FALSE(Shown(table->objPlayers[4]->objUI));
  // The dealer is also out of the playing list, so the index lookup answers -1.
  EXPECT_EQ(table->GetIndexPlayerInPlayerPlayings(0), -1);
  EXPECT_TRUE(Floats("Người chơi : Minh vừa rời khỏi phòng !!!"));

  // A player leaving mid-hand: the dealer's seat shows its new money.
  Server("XidachStartedOut", O([](auto& o) {
           o.PutBool("isCai", false);
           o.PutInt("OrderCai", 0);
           o.PutInt("OrderPlayer", 2);
           o.PutLongArray("ListMoneyPlus", {});
           o.PutLongArray("ListMoneyAfterPlus", {125000});
         }));
  // The only entry in the list, 125000, is the dealer's new money. It is written to the label at
  // screen seat 4 even though that seat's UI was hidden by the first message.
  EXPECT_EQ(Text(table->objPlayers[4]->txtUserMoney), "125.000");
  EXPECT_FALSE(Shown(table->objPlayers[1]->objUI));
  EXPECT_NE(Seat(2), nullptr) << "a mid-hand leaver keeps the seat until the hand ends";
}

// The snapshot has dealer order -1, meaning that nobody deals, and a stake of 20.000. Taking the
// dealer seat needs four stakes, here 80.000 against the 50.000 the player owns.
TEST_F(XiDachTableTest, RefusalsKicksAndTheDealerSeatCondition) {
  OpenTable(Room(1, -1, {{0, "u-host", false}, {1, "u-1001", false}}, false, {}, 20000), 2);
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(me->txtUserMoney) == "50.000"; }));
  EXPECT_TRUE(Shown(table->Up_Host)) << "the dealer seat is free";

  // 50.000 does not cover four stakes of 20.000.
  Press(table->Up_Host);
  EXPECT_TRUE(Floats("Không đủ tiền làm nhà cái !!."));
  table->SetRoom(12500, 15);
  table->Host_condition();
  // 4 × 12.500 is exactly 50.000, so equality has to pass; one more per stake makes 50.004 and has
  // to fail. The pair pins the boundary from both sides.
  EXPECT_TRUE(table->CanbeCai) << "exactly four stakes";
  table->SetRoom(12501, 15);
  table->Host_condition();
  EXPECT_FALSE(table->CanbeCai);
  // A negative stake is refused where it enters: one whose four times wrap to 20.000
  // would let 50.000 take the seat.
  Server("SettingRoom", O([](auto& o) {
           o.PutInt("Time", 15);
           // Half the minimum is minus 2 to the 62nd. Four times that is a multiple of 2 to the
           // 64th and vanishes in 64 bits, which leaves 4 × 5000 = 20.000.
           o.PutLong("Money", std::numeric_limits<int64_t>::min() / 2 + 5000);
         }));
  // The stake from before the message is still in place, so the refused value was never stored.
  EXPECT_EQ(table->roomMoney, 12501);
  table->Host_condition();
  EXPECT_FALSE(table->CanbeCai);
  Press(table->btnReady);
  Sent("XidachReady");
  // The ready button was pressed after the dealer button, so once XidachReady has gone out, a
  // count of 0 shows that the dealer request was held back and is not merely late.
  EXPECT_EQ(SentCount("XidachUpCai"), 0u);

  // Another player's refusal shows nothing; the own one shows the server's text.
  Server("XidachReady", O([](auto& o) {
           o.PutBool("Success", false);
           o.PutInt("OrderPlayer", 0);
           o.PutText("XidachDiscription", "not for you");
         }));
  EXPECT_FALSE(Floats("not for you"));
  Server("XidachReady", O([](auto& o) {
           o.PutBool("Success", false);
           o.PutInt("OrderPlayer", 1);
           o.PutText("XidachDiscription", "Bạn không đủ tiền chơi bàn này.");
         }));
  EXPECT_TRUE(Floats("Bạn không đủ tiền chơi bàn này."));
  // The refusal must leave the local ready flag down as well as show its text.
  EXPECT_FALSE(table->isReady);

  // Orders without a seat are skipped; the table goes on.
  Server("XidachReady", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("OrderPlayer", 3);
           o.PutLong("Money", 1000);
         }));
  Server("XidachUpCai", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("OrderPlayer", 4);
         }));
  // Nobody sits at order 4, so even a successful reply must not make it the dealer: the -1 from
  // the snapshot stays.
  EXPECT_EQ(table->OrderCai, -1);
  Server("XidachReady", O([](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("OrderPlayer", 7);
           o.PutLong("Money", 1000);
         }));
  // Order 7 differs from 3 and 4 above: those are real places that happen to be empty, while the
  // five seats only have orders 0 to 4.
  EXPECT_TRUE(rt.log().Contains("XidachReady: ")) << "an order outside the table is logged";

  // "Kick" is not a command of this table; the overlay still goes off.
  hub->ENABLE_LOADING(true);
  Server("Kick", O([](auto& o) { o.PutInt("Order", 1); }));
  // The overlay was switched on by hand just before the message, so this check can only pass if
  // handling the message cleared it.
  EXPECT_FALSE(Loading());

  // The server removes the user from the idle room.
  Server("XidachIDleOut", O([](auto& o) {
           o.PutBool("isCai", false);
           o.PutInt("OrderPlayer", 1);
         }));
  // Order 1 is the own order, so the removal ends the table. ConnectRoom is an empty scene
  // registered by the fixture, there just to be switched to.
  ASSERT_TRUE(rt.PumpUntil([&] { return rt->CurrentSceneName() == "ConnectRoom"; }));
}

// The dealer, order 4, is not in the start list, so there is no dealer index to begin from. The
// list arrives as 2, 0, 1 and the playing seats are expected in ascending order, which puts order
// 0 at index 0.
TEST_F(XiDachTableTest, TheDealStartsAtTheFirstSeatWhenTheDealerDoesNotPlay) {
  OpenTable(Room(1, 4, {{0, "u-host", true}, {1, "u-1001", true}, {2, "u-3", true}}), 3);
  Server("XidachStartGame", O([](auto& o) {
           o.PutInt("OrderCai", 4);
           o.PutBool("Success", true);
           o.PutIntArray("ListOrders", {2, 0, 1});
         }));
  Server("XidachCards", O([](auto& o) { o.PutIntArray("ListIdCards", {1, 2}); }));
  rt.RunFor(0.15, 0.01);
  // The slice of 0.15 s is chosen to end after the first card has been dealt but before the
  // second, so only one seat may hold a card.
  EXPECT_EQ(Seat(0)->rect->ChildCount(), 1u) << "index 0 of the playing seats, order 0";
  EXPECT_EQ(me->rect->ChildCount(), 0u);
  rt.RunFor(0.6, 0.01);
  // Together the two runs cover 0.75 s, enough for two cards to each of the three seats and for
  // the hand to open.
  EXPECT_EQ(me->cardInHands.size(), 2u);
  EXPECT_TRUE(me->cardInHands[0]->Object().ActiveSelf());
  EXPECT_TRUE(Shown(table->btnDan)) << "a player who is not the dealer gets draw and stand";

  // A phase of no time leaves the rings empty.
  Server("XidachTimeToGet", O([](auto& o) {
           o.PutBool("Turn", true);
           o.PutInt("Time", 0);
         }));
  EXPECT_FALSE(me->turnRing->IsRunning());
  EXPECT_FLOAT_EQ(me->imgTime->fill_amount(), 0);

  // The back button during a hand asks first.
  XiZachButtonController::instance->OnClickButtonBack();
  // Nothing may be sent and the scene has to stay until the popup is confirmed; only then does the
  // leave message go out with the user's id.
  EXPECT_EQ(SentCount("PlayerLeaveRoom"), 0u);
  EXPECT_EQ(rt->CurrentSceneName(), "GameXiZach");
  PressBigPopupOk();
  EXPECT_EQ(Sent("PlayerLeaveRoom")->GetText("IdUser"), "u-1001");
}

TEST_F(XiDachTableTest, FlyingAmountsReadAsTheyShouldAndGoAfterTwoSeconds) {
  OpenTable(Room(0, 0, {{0, "u-1001", false}}), 1);
  EffectControl* effect = me->Effect.Get();
  effect->Create_Flying_Money(0, me->Object().Position(), 0);
  effect->Create_Flying_Money(25000, me->Object().Position(), 0);
  effect->Create_Flying_Money(-5000, me->Object().Position(), 0);
  // Zero carries no sign, a gain gets a plus, a loss keeps its minus, and thousands are grouped
  // with a dot.
  EXPECT_THAT(FlyingMoney(me), ElementsAre("0", "+25.000", "-5.000"));
  std::vector<Color> colours;
  for (SceneObject* child : me->Object().Children()) {
    if (child->Name() == "FlyingMoney") colours.push_back(child->Find("Text")->GetComponent<Label>()->color());
  }
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[0], Color::White());
  EXPECT_NE(colours[1], Color::White()) << "a gain keeps the template's colour";
  EXPECT_EQ(colours[2], Color::White());
  rt.RunFor(1.9, 0.01);
  // The runs of 1.9 s and then 0.2 s straddle the two-second removal: all three amounts are still
  // there at 1.9 s and gone by 2.1 s.
  EXPECT_EQ(FlyingMoney(me).size(), 3u);
  rt.RunFor(0.2, 0.01);
  EXPECT_TRUE(FlyingMoney(me).empty()) << "gone before the 4 s rise has run its course";
}

}  // namespace
}  // namespace velmora
