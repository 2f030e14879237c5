// Seat layout helpers of the Tiến lên table and its stand-alone card pool.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "session/player_info_ingame.h"
#include "tables/tienlen/tlmn_test_support.h"

namespace velmora {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using testing::Id;
using testing::O;
using testing::TLMNTableTest;

// Own order 0, sorted: 3 5 5 6 6 7 7 8 8 10 Q A 2; the opponent (order 1) holds two twos.
const std::vector<int> kOwnPairs = {Id(15, 1), Id(5, 1), Id(5, 2), Id(6, 1), Id(6, 2), Id(7, 1), Id(7, 2),
                                    Id(8, 1),  Id(8, 2), Id(3, 1), Id(10, 3), Id(12, 3), Id(14, 4)};
// Thirteen cards, none of them in the own hand. Of the numbers 5 to 8, which form the own four
// pairs, it holds none.
const std::vector<int> kOpponent = {Id(3, 2),  Id(4, 1),  Id(4, 2),  Id(9, 1),  Id(9, 2),  Id(11, 1), Id(13, 1),
                                    Id(13, 2), Id(14, 1), Id(15, 3), Id(15, 4), Id(10, 1), Id(12, 1)};

// Builds the server's message for a play by the seat with the given order.
KeyValueObject Put(int order, std::vector<int> ids) {
  return O([&](auto& o) {
    o.PutIntArray("TLMNHand", ids);
    o.PutInt("OrderPlayer", order);
    o.PutBool("TLMNAutoPutThreeSpade", false);
  });
}

// The own hand dealt and laid out, handled through the input path as the window delivers it.
class TLMNOwnHandTest : public TLMNTableTest {
 protected:
  // Seats the own player at order 0 and one opponent at order 1, deals both hands and waits until
  // the cards lie still.
  void OpenAndDeal() {
    OpenTable(Room(0, 0, {{0, "u-1001", true}, {1, "u-3", true}}));
    Server("TLMNDeal", O([](auto& o) {
             o.PutIntArray("TLMNPlayerDeck0", kOwnPairs);
             o.PutIntArray("TLMNPlayerDeck1", kOpponent);
           }));
    // The two runs add up to 2 seconds. They must cover the deal and the half-second move to the
    // slots, because the drags read where a card is drawn.
    rt.RunFor(1.4, 0.01);
    rt.RunFor(0.6, 0.02);
  }
  // Gives the point to press, or nothing when the card, its touch area or its hit centre is
  // missing.
  std::optional<Vec2> Drawn(int id) {
    TLMNCard* card = Card(id);
    TouchArea* area = card != nullptr ? card->Object().GetComponent<TouchArea>() : nullptr;
    return area != nullptr ? area->HitCenter() : std::nullopt;
  }
  // Holds the card for a second, slides it sideways a little at a time until it has taken
  // index `to` of the hand, and lets go.
  void DragTo(int id, int to) {
    std::optional<Vec2> at = Drawn(id);
    // A fatal assertion leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(at) << "card " << id << " is not drawn";
    UiInput& input = UiInput::Current();
    input.Press(*at);
    rt.RunFor(1.1, 0.02);
    // The sign follows the index, since slots rise from left to right. If the card is already at
    // `to`, the loop below does not run.
    const float step = to > Card(id)->rowOrder ? 2.f : -2.f;
    Vec2 finger = *at;
    // Limits the finger to 400 steps of 2, or 800 in all, so a drag that never takes the index
    // ends in the assertion below and not in an endless loop.
    for (int i = 0; i < 400 && Card(id)->rowOrder != to; ++i) {
      finger.x += step;
      input.Move(finger);
      rt.Step();
    }
    input.Release(finger);
    // Gives the hand time to settle before positions are compared.
    rt.RunFor(0.5, 0.02);
    ASSERT_EQ(Card(id)->rowOrder, to) << "the drag never reached index " << to;
  }
  // The hand's cards by index are laid out on the slots of a hand of their count.
  void ExpectOnTheSlots() {
    const std::vector<TLMNCard*> views = me->CardViews();
    const int n = static_cast<int>(views.size());
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(views[k]->Object().LocalPosition().x, HandSlot(k, n).x, 0.01) << "index " << k << " of " << n;
    }
  }
};

TEST_F(TLMNOwnHandTest, AfterAPlayADragKeepsTheHandCentredOnItsSlots) {
  OpenAndDeal();
  // The card goes from index 1 to 3, so the hand starts 3 5 6 5 6. A play does not sort it again.
  DragTo(Id(5, 1), 3);
  ExpectOnTheSlots();

  for (int played = 1; played <= 2; ++played) {
    const int id = played == 1 ? Id(3, 1) : Id(10, 3);
    Server("TLMNPutHand", Put(0, {id}));
    rt.RunFor(0.5, 0.02);
    ASSERT_EQ(HandIds().size(), 13u - played);
    ASSERT_EQ(table->savePosition.size(), 13u - played) << "the slots follow the hand";
    // The first drag goes left, from index 7 to 2 in a hand of 12. The second moves the same card
    // right, from 2 to 5 in a hand of 11, so both directions are tried on a shortened hand.
    DragTo(Id(8, 2), played == 1 ? 2 : 5);
    ExpectOnTheSlots();
  }
}

TEST_F(TLMNOwnHandTest, FourPairsAreFoundInAHandDraggedOutOfOrder) {
  OpenAndDeal();
  // A five dragged between the sixes: 3 5 6 5 6 7 7 8 8 ...
  DragTo(Id(5, 1), 3);
  ASSERT_TRUE(UiInput::Current().ClickObject(&Card(Id(5, 1))->Object())) << "the dragged card is lowered again";
  rt.RunFor(0.5, 0.02);
  // Starting from an empty selection proves that the cards selected below were not left over from
  // the drag.
  ASSERT_THAT(Selected(), IsEmpty());
  // The opponent plays two twos. The own hand is not touched, yet its pairs of 5, 6, 7 and 8 must
  // come up selected.
  Server("TLMNPutHand", Put(1, {Id(15, 3), Id(15, 4)}));
  // Compared without order, because the drag has mixed the fives and sixes.
  EXPECT_THAT(Selected(), UnorderedElementsAre(Id(5, 1), Id(5, 2), Id(6, 1), Id(6, 2), Id(7, 1), Id(7, 2), Id(8, 1),
                                               Id(8, 2)));
  EXPECT_TRUE(Shown(table->btnPut));
}

TEST_F(TLMNOwnHandTest, AnOwnInstantWinDuringTheDealKeepsTheCardsRevealed) {
  OpenTable(Room(0, 0, {{0, "u-1001", true}, {1, "u-3", true}}));
  Server("TLMNDeal", O([](auto& o) {
           o.PutIntArray("TLMNPlayerDeck0", kOwnPairs);
           o.PutIntArray("TLMNPlayerDeck1", kOpponent);
         }));
  // Stops early in the deal, while the own cards are still waiting to be laid out.
  rt.RunFor(0.1, 0.01);
  Server("TLMNSuperWin", O([](auto& o) {
           o.PutInt("OrderPlayer", 0);
           o.PutLong("TLMNMoney", 1000);
         }));
  EXPECT_EQ(me->CARDLOSESHOW->ChildCount(), 13u) << "the winner's cards revealed";
  // Runs past the end of the deal, which is where the revealed cards could be pulled back into the
  // hand.
  rt.RunFor(2, 0.02);
  EXPECT_FALSE(Shown(table->objDeck)) << "the deal is over";
  EXPECT_EQ(me->CARDLOSESHOW->ChildCount(), 13u) << "the deal's end leaves the revealed cards revealed";
  EXPECT_EQ(me->objCardInHands->ChildCount(), 0u);
  for (SceneObject* card : me->CARDLOSESHOW->Children()) {
    EXPECT_TRUE(card->ActiveSelf());
    // The reveal scale. The end of the deal would have set the hand's scale instead.
    EXPECT_FLOAT_EQ(card->LocalScale().x, 0.7f);
    EXPECT_FLOAT_EQ(card->LocalPosition().y, me->CARDLOSESHOW->LocalPosition().y);
  }
}

TEST_F(TLMNTableTest, CardPositionsAndTheSeatOrder) {
  OpenTable(Room(2, 0, {{0, "u-host", true}, {1, "u-3", false}, {2, "u-1001", false}}));
  // SeatAt counts places as seen from the own player, who is 0 here despite having order 2;
  // SeatOfOrder below takes the server's order.
  TLMNPlayer* own = table->SeatAt(0);
  const Vec3 at = own->Object().Position();
  std::vector<Vec3> spread = table->GetCardPosition(*own, true, 4);
  ASSERT_EQ(spread.size(), 4u);
  // Four spread cards lie 70 apart at -140, -70, 0 and 70 from the seat.
  EXPECT_FLOAT_EQ(spread[0].x, at.x - 140);
  EXPECT_FLOAT_EQ(spread[3].x, at.x + 70);
  std::vector<Vec3> stacked = table->GetCardPosition(*table->SeatAt(1), false, 3);
  ASSERT_EQ(stacked.size(), 3u);
  // Without spreading, all cards share one position.
  EXPECT_EQ(stacked[0], stacked[2]);
  // The first of 13 slots is 12 x -0.5 x 70 = -420, and the last mirrors it. A single card sits at
  // 0.
  EXPECT_EQ(HandSlot(0, 13).x, -420);
  EXPECT_EQ(HandSlot(12, 13).x, 420);
  EXPECT_EQ(HandSlot(0, 1).x, 0);

  // Pressing a seat opens the player-info popup for that player.
  TLMNPlayer* host = table->SeatOfOrder(0);
  host->imgAvatar->Object().GetComponent<Button>()->Trigger();
  PlayerInfoIngame* popup = table->PlInfo.Get();
  ASSERT_TRUE(popup->Object().ActiveInHierarchy());
  EXPECT_EQ(popup->ShownId(), "u-host");
  EXPECT_TRUE(Loading());
  // The name arrives some time after the popup opens, and the loading sign stays up until then.
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(popup->lb_Name) == "Minh"; })) << rt.log().Text();
  EXPECT_FALSE(Loading());

  table->SortPlayerByOrder();
  std::vector<int> orders;
  for (const auto& seat : table->players) {
    // Empty seats take part in the sort but have no meaningful order, so they are left out.
    if (seat->state != PlayerState::None) orders.push_back(seat->order);
  }
  EXPECT_THAT(orders, ::testing::ElementsAre(2, 1, 0)) << "taken seats by descending order";
}

TEST_F(TLMNTableTest, ThePoolHoldsTheFiftyTwoCardsHidden) {
  OpenTable(Room(0, 0, {{0, "u-1001", true}}));
  SceneObject* pile = rt->CreateObject("Pile");
  pile->SetLocalPosition({5, 6, 0});
  // Created inactive so that the template and the pile are set before the pool is switched on.
  SceneObject* holder = rt->CreateObject("Pool", nullptr, false);
  TLMNDeck* pool = holder->AddComponent<TLMNDeck>();
  pool->cardPrefab = rt->Assets().Template(kTLMNCardTemplate);
  pool->cardObject = pile;
  holder->SetActive(true);
  ASSERT_EQ(pool->Cards().size(), 52u);
  EXPECT_EQ(pool->Cards()[7]->id, 7);
  EXPECT_EQ(pool->Cards()[7]->number, 15) << "ids 4..7 are the twos";
  EXPECT_EQ(pool->Cards()[8]->number, 3);
  EXPECT_FALSE(pool->Cards()[0]->Object().ActiveSelf());
  // Puts one card out of place in both parent and state, so that Restart has both to undo.
  pool->Cards()[3]->Object().SetParent(table->onTableCardPosition.Get());
  pool->Cards()[3]->state = TLMNCardState::OnTable;
  pool->Restart();
  EXPECT_EQ(pool->Cards()[3]->Object().Parent(), pile);
  EXPECT_EQ(pool->Cards()[3]->state, TLMNCardState::Idle);
  EXPECT_EQ(pool->Cards()[3]->Object().Position(), pile->Position());
}

}  // namespace
}  // namespace velmora
