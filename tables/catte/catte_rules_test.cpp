/*
 * Pins down the plain card rules without opening a scene: which card beats which, how server ids
 * map to values, how a hand is sorted, and where the instant-win codes change meaning. The sort is
 * tested twice, once on a fixed hand that also follows the reported swaps, and once against
 * std::sort on shuffled hands.
 */
#include "tables/catte/catte_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace velmora {
namespace {

TEST(CatteRules, StrongerOnlyInTheSameSuitAndStrictlyHigher) {
  struct Case {
    CatteCardValue current, next;
    bool stronger;
  };
  const Case cases[] = {
      {{9, 2}, {13, 2}, true},   {{9, 2}, {13, 3}, false},  // another suit never beats
      {{13, 1}, {14, 1}, true},                             // the ace counts 14
      {{14, 1}, {13, 1}, false}, {{7, 4}, {7, 4}, false},   // equal numbers
      {{2, 3}, {3, 3}, true},    {{10, 1}, {2, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CatteUtility::CheckStronger(c.current, c.next), c.stronger)
        << c.current.number << "/" << c.current.suite << " then " << c.next.number << "/" << c.next.suite;
  }
}

TEST(CatteRules, CardValuesOfIds) {
  EXPECT_EQ(CatteCardOfId(0), (CatteCardValue{14, 1}));   // ace of suit 1
  EXPECT_EQ(CatteCardOfId(3), (CatteCardValue{14, 4}));
  EXPECT_EQ(CatteCardOfId(4), (CatteCardValue{2, 1}));
  EXPECT_EQ(CatteCardOfId(51), (CatteCardValue{13, 4}));  // king of suit 4
}

TEST(CatteRules, HandSortsBySuitThenNumber) {
  // Traced through SortHand, the reported swaps are (0,1), (0,2), (1,2) and (3,4). Applied to 0..5
  // they give 2, 1, 0, 4, 3, 5, so slots[k] names the starting place of the card now at k.
  std::vector<CatteCardValue> hand = {{7, 2}, {14, 1}, {3, 1}, {13, 3}, {10, 2}, {2, 4}};
  std::vector<int> slots = {0, 1, 2, 3, 4, 5};
  CatteUtility::SortHand(
      hand, [](CatteCardValue v) { return v; }, [&](size_t i, size_t j) { std::swap(slots[i], slots[j]); });
  EXPECT_EQ(hand, (std::vector<CatteCardValue>{{3, 1}, {14, 1}, {7, 2}, {10, 2}, {13, 3}, {2, 4}}));
  // Every swap was reported: the slots went the same way as the cards.
  EXPECT_EQ(slots, (std::vector<int>{2, 1, 0, 4, 3, 5}));
}

TEST(CatteRules, HandSortAgreesWithAPlainSortOnRandomHands) {
  // The fixed seed makes a failing round come up again on the next run with the same standard
  // library.
  std::mt19937 rng(8);
  std::vector<int> ids(52);
  for (int i = 0; i < 52; ++i) ids[i] = i;
  for (int round = 0; round < 200; ++round) {
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<CatteCardValue> hand;
    // Six different ids mean no two cards are equal, so there is just one correct order and an
    // unstable sort can serve as the reference.
    for (int i = 0; i < 6; ++i) hand.push_back(CatteCardOfId(ids[i]));
    std::vector<CatteCardValue> expected = hand;
    std::sort(expected.begin(), expected.end(), CatteUtility::HandOrderBefore);
    CatteUtility::SortHand(hand, [](CatteCardValue v) { return v; }, [](size_t, size_t) {});
    EXPECT_EQ(hand, expected);
  }
}

TEST(CatteRules, InstantWinMarks) {
  struct Case {
    int code;
    CatteWhite mark;
  };
  // The codes sit on both sides of the borders 0/1, 14/15 and 15/16.
  const Case cases[] = {{-3, CatteWhite::None},        {0, CatteWhite::None},          {1, CatteWhite::FourOfAKind},
                        {7, CatteWhite::FourOfAKind},  {14, CatteWhite::FourOfAKind},  {15, CatteWhite::Flush},
                        {16, CatteWhite::StraightFlush}, {20, CatteWhite::StraightFlush}};
  for (const Case& c : cases) EXPECT_EQ(WhiteOf(c.code), c.mark) << c.code;
}

}  // namespace
}  // namespace velmora
