/*
 * Checks the rule functions and the hand helpers with fixed inputs, needing no scene, session or
 * server. Most tests walk a table of cases and name the current one through SCOPED_TRACE. The
 * boundaries get the most attention: amounts around 100, amounts beyond 32 bits, stakes near the
 * int64_t limit, empty hands and tied scores.
 */
#include "tables/xipe/xipe_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

using ::testing::ElementsAre;
using Counts = std::array<int64_t, XiPeRules::kChipKinds>;

// Counts are listed from kind 0 up, so they read in reverse of the amount: 2345678 becomes 6
// hundreds, 5 thousands, 4 ten-thousands, 3 hundred-thousands and 2 millions. The top kind is not
// cut to one digit, which is why ten million gives 10 there.
TEST(XiPeRules, ChipBreakdownOfABet) {
  struct Case {
    int64_t money;
    Counts counts;  // kinds 0..4
  };
  const Case cases[] = {
      {2345678, {6, 5, 4, 3, 2}},
      {1050, {0, 1, 0, 0, 0}},
      {999, {9, 0, 0, 0, 0}},
      {99, {0, 0, 0, 0, 0}},
      {-5000, {0, 0, 0, 0, 0}},
      {10000000, {0, 0, 0, 0, 10}},
      {2000000000, {0, 0, 0, 0, 2000}},
      {5000000000LL, {0, 0, 0, 0, 5000}},  // beyond 32 bits: the 64-bit amount
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    EXPECT_EQ(XiPeRules::TINHCHIP(c.money), c.counts);
  }
}

TEST(XiPeRules, ChipsAreMadeBiggestFirstAndBounded) {
  // 2101100 holds two millions, one hundred-thousand, no ten-thousand, one thousand and one
  // hundred, so kind 2 is absent from the list.
  EXPECT_THAT(XiPeRules::ChipsToMake(XiPeRules::TINHCHIP(2101100)), ElementsAre(4, 4, 3, 1, 0));
  EXPECT_EQ(XiPeRules::ChipsToMake(XiPeRules::TINHCHIP(2000000000)).size(), 50u) << "an all-in makes 50 chips";
  EXPECT_TRUE(XiPeRules::ChipsToMake(XiPeRules::TINHCHIP(0)).empty());
}

TEST(XiPeRules, ButtonsOfAnOwnTurn) {
  struct Case {
    bool firstTurn;
    const char* follow;
    bool pass, call;
  };
  // Covers both turn kinds with and without an amount to call. The label "0" only takes the call
  // button away; it does not bring pass back on a later turn.
  const Case cases[] = {
      {true, "500", true, false},
      {true, "0", true, false},
      {false, "500", false, true},
      {false, "0", false, false},  // nothing to call: fold and raise only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.firstTurn ? "first" : "later") + " turn, follow " + c.follow);
    XiPeRules::TurnButtons b = XiPeRules::ButtonsOfTurn(c.firstTurn, c.follow);
    EXPECT_TRUE(b.raise);
    EXPECT_TRUE(b.fold);
    EXPECT_EQ(b.pass, c.pass);
    EXPECT_EQ(b.call, c.call);
  }
}

TEST(XiPeRules, ReadyNeedsTenStakesAndCardsSetTheSeatState) {
  EXPECT_TRUE(XiPeRules::MayReady(10000, 1000));
  EXPECT_FALSE(XiPeRules::MayReady(9999, 1000));
  EXPECT_TRUE(XiPeRules::MayReady(0, 0)) << "a stake of 0 asks for nothing";
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // kMax ends in 807, so kMax / 10 ends in 580 and ten times that still fits. One more makes the
  // product 3 larger than kMax, where a plain multiplication would overflow.
  EXPECT_FALSE(XiPeRules::MayReady(kMax, kMax / 10 + 1)) << "ten stakes beyond the type";
  EXPECT_TRUE(XiPeRules::MayReady(kMax, kMax / 10));
  EXPECT_EQ(XiPeRules::StateOfCard(0), StatePlayerXiPe::FirstTwoCard);
  // Indexes 1, 3 and 4 sit on the edges of the ranges 0 to 1, 2 to 3, and 4 upwards.
  EXPECT_EQ(XiPeRules::StateOfCard(1), StatePlayerXiPe::FirstTwoCard);
  EXPECT_EQ(XiPeRules::StateOfCard(3), StatePlayerXiPe::EndFirstTwoCard);
  EXPECT_EQ(XiPeRules::StateOfCard(4), StatePlayerXiPe::EndCard);
  // Ids 52 to 55 wrap round to pictures 0 to 3, while 24 to 51 stay as they are.
  EXPECT_EQ(XiPeRules::PictureOf(52), 0);
  EXPECT_EQ(XiPeRules::PictureOf(55), 3);
  EXPECT_EQ(XiPeRules::PictureOf(24), 24);
}

XiPeCardData C(int id, int number, int suite) { return {id, number, suite}; }

TEST(XiPeHandHelpers, ScoresSetsRunsAndBookkeeping) {
  // 7 + 10 + 10 + 10: the jack (11) and the ace (14) each count as 10.
  EXPECT_EQ(XiPeHand({C(24, 7, 5), C(36, 10, 5), C(40, 11, 2), C(52, 14, 5)}).GetScoreHand(), 37);
  EXPECT_TRUE(XiPeHand({C(28, 8, 3), C(32, 9, 3), C(36, 10, 3)}).IsPhomSuite());
  EXPECT_FALSE(XiPeHand({C(36, 10, 3), C(32, 9, 3), C(28, 8, 3)}).IsPhomSuite()) << "list order counts";
  EXPECT_TRUE(XiPeHand({C(24, 7, 5), C(25, 7, 2), C(26, 7, 3)}).IsPhomNumber());
  EXPECT_FALSE(XiPeHand({C(24, 7, 5), C(25, 7, 2)}).IsPhomNumber());
  EXPECT_TRUE(XiPeHand({C(25, 7, 2), C(29, 8, 2)}).IsHandPhom());
  EXPECT_FALSE(XiPeHand().IsHandPhom());
  // Only id 33 is in both hands, so one card is alike, and id 50 keeps the first hand from
  // containing the second.
  XiPeHand hand({C(40, 11, 2), C(24, 7, 5), C(33, 9, 2)});
  XiPeHand other({C(33, 9, 2), C(50, 13, 4)});
  EXPECT_EQ(hand.LikeHandByCard(other).size(), 1u);
  EXPECT_FALSE(hand.ContainHand(other));
  EXPECT_TRUE(hand.ContainHand(XiPeHand()));
  // The scores are 9 + 10 = 19 for other and 10 + 7 + 9 = 26 for hand.
  EXPECT_TRUE(other.PhomStronger(hand) == (other.GetScoreHand() < hand.GetScoreHand()));
  hand.SortById();
  EXPECT_EQ(hand.cards.front().id, 24);
  // Sorting gave 24, 33, 40. Deleting 33 leaves two cards, and 99 matches nothing, so the size
  // stays at 2.
  hand.DeleteCardBy(33);
  hand.DeleteCardBy(99);
  EXPECT_EQ(hand.cards.size(), 2u);
}

// Each pair is compared in both directions. That tells a tie, where both answers are false, from a
// real win, and would catch a comparison that used <= instead of <.
TEST(XiPeHandHelpers, AHandIsStrongerOnlyWithTheLowerScore) {
  struct Case {
    const char* name;
    XiPeHand first, second;
    bool firstStronger, secondStronger;
  };
  const Case cases[] = {
      {"19 against 26", XiPeHand({C(33, 9, 2), C(36, 10, 5)}), XiPeHand({C(40, 11, 2), C(24, 7, 5), C(32, 9, 3)}), true,
       false},
      {"a jack and a ten tie at 17", XiPeHand({C(40, 11, 2), C(24, 7, 5)}), XiPeHand({C(36, 10, 3), C(25, 7, 2)}), false,
       false},
      {"the same numbers tie", XiPeHand({C(28, 8, 3), C(53, 14, 5)}), XiPeHand({C(29, 8, 4), C(52, 14, 2)}), false, false},
      {"two empty hands tie", XiPeHand(), XiPeHand(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.first.PhomStronger(c.second), c.firstStronger);
    EXPECT_EQ(c.second.PhomStronger(c.first), c.secondStronger);
  }
}

}  // namespace
}  // namespace velmora
