// The local game server's Tiến lên table (velmora_local_peers) playing whole hands with
// the real table: its choice of the lowest hand that beats the table, and hands dealt,
// played out, settled and dealt again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "tables/tienlen/tlmn_test_support.h"
#include "testing/local_peers/local_tlmn_table.h"

namespace velmora {
namespace {

using testing::Id;
using testing::TLMNTableTest;
using namespace std::chrono_literals;

std::vector<TLMNCardData> Cards(std::initializer_list<std::pair<int, int>> cards) {
  std::vector<TLMNCardData> out;
  for (auto [number, suite] : cards) out.push_back(TLMNCardOfId(Id(number, suite)));
  return out;
}

TEST(LocalTLMNTable, PlaysTheLowestHandThatBeatsTheTable) {
  const auto hand = Cards({{3, 2}, {5, 1}, {5, 3}, {9, 1}, {10, 2}, {11, 4}, {15, 1}, {7, 1}, {7, 2}, {7, 3}, {7, 4}});
  auto ids = [](const std::optional<TLMNHand>& h) { return h ? h->Ids() : std::vector<int>{}; };
  EXPECT_EQ(ids(LocalTLMNTable::LowestBeating(hand, TLMNHand())), (std::vector<int>{Id(3, 2)})) << "leads low";
  EXPECT_EQ(ids(LocalTLMNTable::LowestBeating(hand, TLMNHand(), Id(9, 1))), (std::vector<int>{Id(9, 1)}))
      << "leads with the demanded card";
  EXPECT_EQ(ids(LocalTLMNTable::LowestBeating(hand, TLMNHand(TLMNCardOfId(Id(6, 4))))),
            (std::vector<int>{Id(7, 1)}));
  EXPECT_EQ(ids(LocalTLMNTable::LowestBeating(hand, TLMNHand(Cards({{4, 1}, {4, 2}})))),
            (std::vector<int>{Id(5, 1), Id(5, 3)}));
  EXPECT_EQ(LocalTLMNTable::LowestBeating(hand, TLMNHand(Cards({{4, 1}, {5, 2}, {6, 3}})))->Type(),
            TLMNHandType::Straight3) << "9 10 J";
  EXPECT_EQ(LocalTLMNTable::LowestBeating(hand, TLMNHand(TLMNCardOfId(Id(15, 4))))->Type(),
            TLMNHandType::FourOfAKind) << "a four on a single two";
  EXPECT_FALSE(LocalTLMNTable::LowestBeating(hand, TLMNHand(Cards({{12, 1}, {12, 2}, {12, 3}}))))
      << "nothing beats three queens: pass";
}

TEST_F(TLMNTableTest, TheLocalServerPlaysWholeHandsWithThePlayer) {
  LocalTLMNTiming fast{.startDelay = 10ms, .dealTime = 100ms, .botThink = 5ms, .thinkSeconds = 15,
                       .playerTimeout = 5ms, .nextHand = 50ms, .stake = 1000};
  LocalTLMNTable server(peer, fast, 7);
  std::mutex settled_mutex;
  std::vector<std::pair<int, int64_t>> settled;  // on the table's thread, before the client hears
  server.OnSettled([&](int order, int64_t coins) {
    std::lock_guard lock(settled_mutex);
    settled.emplace_back(order, coins);
  });
  peer.SetRequestHandler([&server](const PeerMessage& request) { server.Handle(request); });
  OpenTable(Room(1, 0, {{0, "bot-3", false}, {1, "u-1001", false}}));
  Press(table->btnReady);
  ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count("cmd = TLMNResultMoney") >= 1; }, 10s)) << rt.log().Text();
  EXPECT_EQ(rt.log().Count("message ignored"), 0u) << "the client took every command";
  EXPECT_EQ(rt.log().Count("cmd = TLMNWin"), 1u);
  const bool ownWin = MarkOf(me->imgResult) == "first";
  EXPECT_TRUE(ownWin || MarkOf(Seat(0)->imgResult) == "first");
  EXPECT_EQ(ownWin ? HandIds().size() : Seat(0)->CARDLOSESHOW->ChildCount(), 0u) << "the winner has no cards left";
  {
    std::lock_guard lock(settled_mutex);
    ASSERT_EQ(settled.size(), 2u);
    const auto [winner, gain] = settled[0];
    const auto [loser, loss] = settled[1];
    EXPECT_EQ(winner, ownWin ? 1 : 0);
    EXPECT_EQ(loser, 1 - winner);
    EXPECT_LT(loss, 0);
    EXPECT_EQ(gain, ShownMoney(-loss)) << "the winner gets what the table shows: 97 %";
  }
  ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count("cmd = TLMNDeal") >= 2; }, 10s)) << "the next hand";
  ASSERT_TRUE(rt.PumpUntil([&] { return table->gameState == GameState::Started && HandIds().size() == 13u; }, 10s));
  peer.SetRequestHandler(nullptr);
}

}  // namespace
}  // namespace velmora
