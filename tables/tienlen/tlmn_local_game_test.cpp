// The local game server's Tiến lên table (velmora_local_peers) playing whole hands with
// the real table: its choice of the lowest hand that beats the table, and hands dealt,
// played out, settled and dealt again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "tables/tienlen/tlmn_test_support.h"
#include "testing/local_peers/local_tlmn_table.h"

namespace velmora {
namespace {

using testing::Id;
using testing::TLMNTableTest;
using namespace std::chrono_literals;

// Takes number and suit pairs and keeps their order. Numbers run from 3 to 15, where 11 is the
// jack, 14 the ace and 15 the two.
std::vector<TLMNCardData> Cards(std::initializer_list<std::pair<int, int>> cards) {
  std::vector<TLMNCardData> out;
  for (auto [number, suite] : cards) out.push_back(TLMNCardOfId(Id(number, suite)));
  return out;
}

// One fixed hand is tried against different tables; an empty TLMNHand stands for leading, and an
// empty result for a pass.
TEST(LocalTLMNTable, PlaysTheLowestHandThatBeatsTheTable) {
  const auto hand = Cards({{3, 2}, {5, 1}, {5, 3}, {9, 1}, {10, 2}, {11, 4}, {15, 1}, {7, 1}, {7, 2}, {7, 3}, {7, 4}});
  auto ids = [](const std::optional<TLMNHand>& h) { return h ? h->Ids() : std::vector<int>{}; };
  EXPECT_EQ(ids(LowestBeating(hand, TLMNHand())), (std::vector<int>{Id(3, 2)})) << "leads low";
  EXPECT_EQ(ids(LowestBeating(hand, TLMNHand(), Id(9, 1))), (std::vector<int>{Id(9, 1)}))
      << "leads with the demanded card";
  // The lowest single above a six is a seven, taken even though it breaks up the four sevens.
  EXPECT_EQ(ids(LowestBeating(hand, TLMNHand(TLMNCardOfId(Id(6, 4))))),
            (std::vector<int>{Id(7, 1)}));
  EXPECT_EQ(ids(LowestBeating(hand, TLMNHand(Cards({{4, 1}, {4, 2}})))),
            (std::vector<int>{Id(5, 1), Id(5, 3)}));
  // The hand has no 6 and no 8, so 9 10 J is the lowest run of three above 4 5 6.
  EXPECT_EQ(LowestBeating(hand, TLMNHand(Cards({{4, 1}, {5, 2}, {6, 3}})))->Type(),
            TLMNHandType::Straight3) << "9 10 J";
  // The own two has a lower suit than the one on the table, so no single beats it and the four
  // sevens are used.
  EXPECT_EQ(LowestBeating(hand, TLMNHand(TLMNCardOfId(Id(15, 4))))->Type(),
            TLMNHandType::FourOfAKind) << "a four on a single two";
  // The only triple here is made of sevens, and the four of a kind does not count against a
  // triple.
  EXPECT_FALSE(LowestBeating(hand, TLMNHand(Cards({{12, 1}, {12, 2}, {12, 3}}))))
      << "nothing beats three queens: pass";
}

TEST_F(TLMNTableTest, TheLocalServerPlaysWholeHandsWithThePlayer) {
  // The test presses nothing but Ready, so the own turns have to end by the short playerTimeout;
  // thinkSeconds is still 15.
  LocalTLMNTiming fast{.startDelay = 10ms, .dealTime = 100ms, .botThink = 5ms, .thinkSeconds = 15,
                       .playerTimeout = 5ms, .nextHand = 50ms};
  SampleAccounts accounts;
  const std::string bot = SampleAccounts::BotIds().front();
  // Read before the first hand, as the base for the bot's gain or loss.
  const int64_t bot_coins = accounts.Find(bot)->coins;
  // The fixed seed makes the hands repeatable.
  LocalTLMNTable server(peer, nullptr, accounts,
                        LocalTableSetup{.room_id = 1, .seats = 4, .stake = 1000, .bots = {bot}, .seed = 7}, fast);
  bool seated = false;
  peer.SetRequestHandler([&](const PeerMessage& request) {
    // Seating needs the session, which is known only from a request, so the first one seats the
    // player, once, before it is handled.
    if (!std::exchange(seated, true)) server.Seated(request.session, 1, kSampleAccountId);
    server.Handle(request);
  });
  OpenTable(Room(1, 0, {{0, bot, false}, {1, kSampleAccountId, false}}));
  Press(table->btnReady);
  ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count("cmd = TLMNResultMoney") >= 1; }, 10s)) << rt.log().Text();
  EXPECT_EQ(rt.log().Count("message ignored"), 0u) << "the client took every command";
  EXPECT_EQ(rt.log().Count("cmd = TLMNWin"), 1u);
  const bool ownWin = MarkOf(me->imgResult) == "first";
  EXPECT_TRUE(ownWin || MarkOf(Seat(0)->imgResult) == "first");
  // An own win is checked on the own hand, a bot's win on the cards revealed at its seat.
  EXPECT_EQ(ownWin ? HandIds().size() : Seat(0)->CARDLOSESHOW->ChildCount(), 0u) << "the winner has no cards left";
  // Settled before the client heard of the hand's end: the winner gets what the table
  // shows (97 %), the loser loses the whole amount.
  const int64_t own = accounts.Find(kSampleAccountId)->coins - kSampleAccountCoins;
  const int64_t bots = accounts.Find(bot)->coins - bot_coins;
  EXPECT_EQ(own > 0, ownWin) << own;
  // Turns the loser's loss into a gain and applies the table's cut: a loss of 1000 must give the
  // winner 970.
  EXPECT_EQ(ownWin ? own : bots, ShownMoney(-(ownWin ? bots : own))) << own << " " << bots;
  ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count("cmd = TLMNDeal") >= 2; }, 10s)) << "the next hand";
  ASSERT_TRUE(rt.PumpUntil([&] { return table->gameState == GameState::Started && HandIds().size() == 13u; }, 10s));
  // The handler refers to locals of this test, while the peer belongs to the fixture and outlives
  // them, so it has to be detached here.
  peer.SetRequestHandler(nullptr);
}

}  // namespace
}  // namespace velmora
