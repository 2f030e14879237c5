// Seat layout helpers of the Tiến lên table and its stand-alone card pool.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/player_info_ingame.h"
#include "tables/tienlen/tlmn_test_support.h"

namespace velmora {
namespace {

using testing::TLMNTableTest;

TEST_F(TLMNTableTest, CardPositionsAndTheSeatOrder) {
  OpenTable(Room(2, 0, {{0, "u-host", true}, {1, "u-3", false}, {2, "u-1001", false}}));
  TLMNPlayer* own = table->SeatAt(0);
  const Vec3 at = own->Object().Position();
  std::vector<Vec3> spread = table->GetCardPosition(*own, true, 4);
  ASSERT_EQ(spread.size(), 4u);
  EXPECT_FLOAT_EQ(spread[0].x, at.x - 140);
  EXPECT_FLOAT_EQ(spread[3].x, at.x + 70);
  std::vector<Vec3> stacked = table->GetCardPosition(*table->SeatAt(1), false, 3);
  ASSERT_EQ(stacked.size(), 3u);
  EXPECT_EQ(stacked[0], stacked[2]);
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
  ASSERT_TRUE(rt.PumpUntil([&] { return Text(popup->lb_Name) == "Minh"; })) << rt.log().Text();
  EXPECT_FALSE(Loading());

  table->SortPlayerByOrder();
  std::vector<int> orders;
  for (const auto& seat : table->players) {
    if (seat->state != PlayerState::None) orders.push_back(seat->order);
  }
  EXPECT_THAT(orders, ::testing::ElementsAre(2, 1, 0)) << "taken seats by descending order";
}

TEST_F(TLMNTableTest, ThePoolHoldsTheFiftyTwoCardsHidden) {
  OpenTable(Room(0, 0, {{0, "u-1001", true}}));
  SceneObject* pile = rt->CreateObject("Pile");
  pile->SetLocalPosition({5, 6, 0});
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
  pool->Cards()[3]->Object().SetParent(table->onTableCardPosition.Get());
  pool->Cards()[3]->state = TLMNCardState::OnTable;
  pool->Restart();
  EXPECT_EQ(pool->Cards()[3]->Object().Parent(), pile);
  EXPECT_EQ(pool->Cards()[3]->state, TLMNCardState::Idle);
  EXPECT_EQ(pool->Cards()[3]->Object().Position(), pile->Position());
}

}  // namespace
}  // namespace velmora
