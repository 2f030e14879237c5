/*
 * Checks the hand rules with tables of chosen hands and with sweeps over the five-card hands of
 * the 32-card deck. The tables fix single results for categories, sorting, tie-breaks and masks.
 * The sweeps test what must hold for the whole deck: the number of hands in each category,
 * independence from the naming of suites, and a raised kicker not making a hand lose. They collect
 * mismatches in counters and check the totals afterwards, so a broken rule shows as one number
 * instead of a message per hand.
 */
#include "legacy/xito/xito_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace velmora {
namespace {

using Hand = std::vector<XiToCardValue>;
using U = XiToUtility;

// Suits 2..5; the letters only make the tables readable.
constexpr int S = 2, H = 3, D = 4, C = 5;
constexpr int J = 11, Q = 12, K = 13, A = 14;

XiToCardValue V(int number, int suite) { return {number, suite}; }

// The expected categories are plain numbers, not XiToCategory names, so the table also pins the
// values that serve as badge indexes. Some hands are listed out of order because the function has
// to sort for itself.
TEST(XiToRules, CategoryOfEveryKind) {
  struct Case {
    std::string what;
    Hand cards;
    int category;
  };
  const Case cases[] = {
      {"7-J mixed is a straight", {V(7, S), V(8, H), V(9, S), V(10, D), V(J, C)}, 4},
      {"7-J of one suit is a straight flush", {V(9, H), V(7, H), V(J, H), V(8, H), V(10, H)}, 8},
      {"one suit without a run is a flush", {V(7, D), V(9, D), V(10, D), V(Q, D), V(A, D)}, 5},
      {"10-A mixed is a straight", {V(A, S), V(K, H), V(Q, S), V(J, D), V(10, C)}, 4},
      {"A-7-8-9-10 is no straight: the ace is high only", {V(A, S), V(7, H), V(8, S), V(9, D), V(10, C)}, 0},
      {"9 9 9 K K is a full house", {V(9, S), V(9, H), V(9, D), V(K, S), V(K, C)}, 6},
      {"Q Q Q Q 7 is four of a kind", {V(Q, S), V(Q, H), V(Q, D), V(Q, C), V(7, C)}, 7},
      {"8 8 K K A is two pairs", {V(8, S), V(8, H), V(K, D), V(K, C), V(A, C)}, 2},
      {"8 8 9 10 J is one pair", {V(8, S), V(8, H), V(9, D), V(10, C), V(J, C)}, 1},
      {"three of a kind", {V(10, S), V(10, H), V(10, D), V(7, C), V(A, C)}, 3},
      {"a pair of one suit's neighbours is still a pair", {V(8, S), V(8, S), V(9, S), V(10, S), V(J, S)}, 1},
      {"four cards 7 7 9 9", {V(7, S), V(7, H), V(9, D), V(9, C)}, 2},
      {"four cards in a run are no straight", {V(7, S), V(8, H), V(9, D), V(10, C)}, 0},
      {"two cards 10 10", {V(10, S), V(10, H)}, 1},
      {"two cards 10 J", {V(10, S), V(J, H)}, 0},
      {"three cards of a number", {V(K, S), V(K, H), V(K, D)}, 3},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U::ReturnValueOfCards(c.cards), c.category) << c.what;
  }
}

TEST(XiToRules, InputListIsNotChanged) {
  // The ace stands first and the sevens apart, so sorting the caller's list in place would show up
  // as a difference.
  const Hand hand = {V(A, S), V(7, H), V(Q, S), V(7, S), V(10, C)};
  Hand copy = hand;
  U::ReturnValueOfCards(copy);
  U::CompareCards(copy, copy);
  EXPECT_EQ(copy, hand);
}

TEST(XiToRules, SortIsByNumberThenSuite) {
  EXPECT_EQ(U::Sorted({V(9, D), V(7, C), V(9, S), V(7, H)}), (Hand{V(7, H), V(7, C), V(9, S), V(9, D)}));
}

TEST(XiToRules, CompareCardsTieBreaks) {
  struct Case {
    std::string what;
    Hand first, second;
    bool firstWins, secondWins;
  };
  // Two results per row tell a tie from a loss: false, false means that neither hand beats the
  // other. Some rows also pin the order of the checks. In the low-pair row both high pairs are
  // aces and the losing hand holds the better kicker, K against 7, so looking at kickers too early
  // would fail it.
  const Case cases[] = {
      {"higher category wins", {V(8, S), V(8, H), V(9, D), V(10, C), V(Q, C)},
       {V(7, S), V(9, H), V(10, D), V(Q, C), V(A, C)}, true, false},
      {"high card: the highest number", {V(7, S), V(9, H), V(10, D), V(Q, C), V(A, C)},
       {V(7, H), V(9, S), V(10, C), V(Q, D), V(K, C)}, true, false},
      {"high card: equal top, its suite decides", {V(7, S), V(9, H), V(10, D), V(Q, C), V(A, C)},
       {V(8, H), V(9, S), V(10, C), V(J, D), V(A, D)}, true, false},
      {"pair of kings beats pair of queens", {V(K, S), V(K, H), V(7, D), V(8, C), V(9, C)},
       {V(Q, S), V(Q, H), V(A, D), V(J, C), V(9, D)}, true, false},
      {"equal pairs: the ace kicker decides", {V(K, S), V(K, H), V(A, D), V(9, C), V(8, C)},
       {V(K, D), V(K, C), V(Q, D), V(J, C), V(10, D)}, true, false},
      {"equal pairs and kickers: the last suite decides", {V(K, S), V(K, H), V(A, D), V(9, C), V(8, C)},
       {V(K, D), V(K, C), V(A, S), V(9, D), V(8, D)}, true, false},
      {"two pairs: the high pair first", {V(7, S), V(7, H), V(A, D), V(A, C), V(8, C)},
       {V(K, S), V(K, H), V(Q, D), V(Q, C), V(J, C)}, true, false},
      {"two pairs: then the low pair", {V(8, S), V(8, H), V(A, D), V(A, C), V(7, C)},
       {V(7, S), V(7, H), V(A, S), V(A, H), V(K, C)}, true, false},
      {"two pairs: then the kicker", {V(8, S), V(8, H), V(A, D), V(A, C), V(K, C)},
       {V(8, D), V(8, C), V(A, S), V(A, H), V(Q, C)}, true, false},
      {"two pairs: equal kickers, the kicker's suite", {V(8, S), V(8, H), V(A, D), V(A, C), V(K, C)},
       {V(8, D), V(8, C), V(A, S), V(A, H), V(K, D)}, true, false},
      {"three of a kind: the higher three", {V(9, S), V(9, H), V(9, D), V(7, C), V(8, C)},
       {V(8, S), V(8, H), V(8, D), V(K, C), V(A, C)}, true, false},
      {"straight: the top card", {V(8, S), V(9, H), V(10, D), V(J, C), V(Q, C)},
       {V(7, S), V(8, H), V(9, D), V(10, C), V(J, S)}, true, false},
      {"straight: equal tops, the top's suite", {V(8, S), V(9, H), V(10, D), V(J, C), V(Q, C)},
       {V(8, H), V(9, S), V(10, C), V(J, D), V(Q, D)}, true, false},
      {"straight flush: the top card", {V(10, S), V(J, S), V(Q, S), V(K, S), V(A, S)},
       {V(9, H), V(10, H), V(J, H), V(Q, H), V(K, H)}, true, false},
      {"four of a kind: the higher four", {V(8, S), V(8, H), V(8, D), V(8, C), V(7, C)},
       {V(7, S), V(7, H), V(7, D), V(7, C), V(A, C)}, true, false},
      {"flush against flush: neither", {V(7, D), V(9, D), V(10, D), V(Q, D), V(A, D)},
       {V(7, C), V(8, C), V(10, C), V(J, C), V(K, C)}, false, false},
      {"full house against full house: neither", {V(9, S), V(9, H), V(9, D), V(K, S), V(K, C)},
       {V(10, S), V(10, H), V(10, D), V(7, S), V(7, C)}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U::CompareCards(c.first, c.second), c.firstWins) << c.what;
    EXPECT_EQ(U::CompareCards(c.second, c.first), c.secondWins) << c.what << " (reversed)";
  }
}

TEST(XiToRules, CombinationMaskLightsTheCategory) {
  // Sorts first because the flags refer to sorted positions: 9 K 9 9 7 becomes 7 9 9 9 K, which
  // gives 0 1 1 1 0.
  auto mask = [](Hand cards) { return U::CombinationMask(U::Sorted(std::move(cards))); };
  EXPECT_EQ(mask({V(8, S), V(8, H), V(J, D), V(J, C), V(A, C)}), (std::vector<bool>{1, 1, 1, 1, 0}));
  EXPECT_EQ(mask({V(7, S), V(9, H), V(10, D), V(Q, C), V(A, C)}), (std::vector<bool>{0, 0, 0, 0, 1}));
  EXPECT_EQ(mask({V(7, S), V(8, H), V(9, D), V(10, C), V(J, C)}), (std::vector<bool>{1, 1, 1, 1, 1}));
  EXPECT_EQ(mask({V(9, S), V(K, H), V(9, D), V(9, C), V(7, C)}), (std::vector<bool>{0, 1, 1, 1, 0}));
  EXPECT_EQ(mask({V(9, S), V(9, H), V(9, D), V(K, S), V(K, C)}), (std::vector<bool>{1, 1, 1, 1, 1}));
}

// Every five-card hand of the 32-card deck.
template <typename F>
void ForEveryHand(F&& visit) {
  // Entry i has number 7 + i / 4 and suite 2 + i % 4, so entry 0 is {7, 2} and entry 31 is {14,
  // 5}. The deck therefore stands in the order of Sorted().
  std::array<XiToCardValue, 32> deck{};
  for (int i = 0; i < 32; ++i) deck[i] = {7 + i / 4, 2 + i % 4};
  // Strictly rising indexes produce each set of five cards once and already sorted: 32 choose 5 is
  // 201376 hands.
  for (int a = 0; a < 32; ++a)
    for (int b = a + 1; b < 32; ++b)
      for (int c = b + 1; c < 32; ++c)
        for (int d = c + 1; d < 32; ++d)
          for (int e = d + 1; e < 32; ++e) visit(Hand{deck[a], deck[b], deck[c], deck[d], deck[e]});
}

Hand PermuteSuites(Hand hand, const std::array<int, 4>& to) {
  // The new suite is read at index suite - 2, so suites must lie in 2..5. Numbers stay as they
  // are.
  for (XiToCardValue& c : hand) c.suite = to[c.suite - 2];
  return hand;
}

TEST(XiToRulesProperty, EveryHandHasOneCategoryCountedAsTheDeckAllows) {
  std::array<int, 9> counts{};
  // A transposition and a four-cycle of the suites generate every permutation.
  const std::array<int, 4> swap = {3, 2, 4, 5};
  // Maps 2 to 3, 3 to 4, 4 to 5 and 5 to 2. Two mappings are enough because the sweep visits the
  // whole deck: if neither changes the category of any hand, no chain of them can.
  const std::array<int, 4> cycle = {3, 4, 5, 2};
  int variant = 0;
  ForEveryHand([&](const Hand& hand) {
    const int category = U::ReturnValueOfCards(hand);
    // These two checks guard the index into counts. A failed ASSERT returns only from the lambda,
    // so the sweep goes on with the next hand.
    ASSERT_GE(category, 0);
    ASSERT_LE(category, 8);
    ++counts[category];
    if (U::ReturnValueOfCards(PermuteSuites(hand, swap)) != category ||
        U::ReturnValueOfCards(PermuteSuites(hand, cycle)) != category) {
      ++variant;
    }
  });
  EXPECT_EQ(variant, 0);
  // Eight numbers in four suits; the four runs 7-J .. 10-A.
  const std::array<int, 9> expected = {53040, 107520, 24192, 10752, 4080, 208, 1344, 224, 16};
  // The entries are in category order and add up to 201376. One pair is 8 numbers * 6 suite pairs
  // * 35 sets of three other numbers * 64 suite choices = 107520. Straights are 4 * 1024 less the
  // 16 straight flushes, 4080; flushes are 4 * 56 less the same 16, 208.
  EXPECT_EQ(counts, expected);
}

// Raises the lowest kicker of a hand and asks that the old hand does not beat the new one. A tie
// passes, which high card needs, since its tie-break ignores changes below the top card.
TEST(XiToRulesProperty, AHigherKickerNeverRanksLower) {
  int checked = 0;
  int lower = 0;
  ForEveryHand([&](const Hand& hand) {
    const Hand sorted = U::Sorted(hand);
    const int category = U::ReturnValueOfCards(sorted);
    if (category == XiToCategory::STRAIGHT || category == XiToCategory::FLUSH ||
        category == XiToCategory::FULL_HOUSE || category == XiToCategory::STRAIGHT_FLUSH) {
      return;  // no kickers
    }
    const std::vector<bool> combination = U::CombinationMask(sorted);
    // The lowest kicker, raised to each higher number in a suite the hand leaves free.
    size_t kicker = 0;
    while (kicker < sorted.size() && combination[kicker]) ++kicker;
    // Keeps raised[kicker] in range should the mask light every card.
    if (kicker == sorted.size()) return;
    // The smallest and the largest rise that a free card allows.
    std::vector<XiToCardValue> rises;
    // Each number offers its first free suite. For a kicker of 7 with room at every number, 8 and
    // 9 are pushed and 10 to 14 overwrite the second entry, leaving 8 and 14. Beside four eights,
    // 8 is passed over. A kicker that is an ace gives no rise.
    for (int number = sorted[kicker].number + 1; number <= A; ++number) {
      for (int suite = S; suite <= C; ++suite) {
        const XiToCardValue card{number, suite};
        if (std::find(sorted.begin(), sorted.end(), card) != sorted.end()) continue;
        if (rises.size() < 2) rises.push_back(card); else rises.back() = card;
        break;
      }
    }
    for (const XiToCardValue& card : rises) {
      // The new card may break the order or form a higher category, as 8 for 7 does in 7 9 10 J Q.
      // CompareCards sorts and ranks both hands itself, so neither needs handling here.
      Hand raised = sorted;
      raised[kicker] = card;
      ++checked;
      if (U::CompareCards(sorted, raised)) ++lower;
    }
  });
  // Without this, a sweep that skipped every hand would pass with lower still at 0.
  EXPECT_GT(checked, 0);
  EXPECT_EQ(lower, 0);
}

}  // namespace
}  // namespace velmora
