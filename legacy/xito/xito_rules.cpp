/*
 * Turns a hand into a category by counting equal numbers and, for five cards, neighbouring runs
 * and suites, then orders two hands by category and tie-break. CompareCards sorts both hands and,
 * when their categories match, passes the sorted copies to the tie-break of that category.
 * CombinationMask uses the same category to mark cards by position. No state is kept between
 * calls. The pair searches and tie-breaks read a hand as ascending, so it must have gone through
 * Sorted first.
 */
#include "legacy/xito/xito_rules.h"

#include <algorithm>

namespace velmora {

namespace {

using Hand = std::vector<XiToCardValue>;

// The first number that two neighbours share, searched up to position `last`; 0 for none.
int FirstSharedNumber(const Hand& h, size_t last) {
  // Equal numbers are sure to be neighbours only in a sorted hand. The first test keeps p + 1
  // inside hands shorter than `last`, and an empty hand gives 0.
  for (size_t p = 0; p + 1 < h.size() && p + 1 <= last; ++p) {
    if (h[p].number == h[p + 1].number) return h[p].number;
  }
  return 0;
}

int CountOf(const Hand& h, int number) {
  return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const XiToCardValue& c) { return c.number == number; }));
}

// The low pair (the first number from the low end with a partner) and the high pair (the
// first other such number); 0 where there is none.
std::pair<int, int> PairNumbers(const Hand& h) {
  // In a sorted 7 7 9 9 A, low becomes 7 at the first card, the second 7 changes nothing, and high
  // becomes 9. Zero can mean none because card numbers start at 7.
  int low = 0;
  int high = 0;
  for (const XiToCardValue& c : h) {
    if (CountOf(h, c.number) < 2) continue;
    if (low == 0) {
      low = c.number;
    } else if (c.number != low && high == 0) {
      high = c.number;
    }
  }
  return {low, high};
}

bool LastSuiteHigher(const Hand& a, const Hand& b) { return a.back().suite > b.back().suite; }

}  // namespace

Hand XiToUtility::Sorted(Hand cards) {
  std::sort(cards.begin(), cards.end(), [](const XiToCardValue& x, const XiToCardValue& y) {
    return x.number != y.number ? x.number < y.number : x.suite < y.suite;
  });
  return cards;
}

int XiToUtility::ReturnValueOfCards(const Hand& cards) {
  const Hand h = Sorted(cards);
  if (h.empty()) return XiToCategory::HIGH_CARD;
  // Counts ordered pairs of positions, so n equal cards add n * (n - 1): 2 for a pair, 6 for
  // three, 12 for four. Two pairs give 4 and a full house 6 + 2 = 8, so the sums stay distinct.
  int k = 0;
  for (size_t i = 0; i < h.size(); ++i) {
    for (size_t j = 0; j < h.size(); ++j) {
      if (i != j && h[i].number == h[j].number) ++k;
    }
  }
  int runs = 0;
  int sameSuites = 0;
  // Five cards have four neighbour steps, and all four must match. 7 8 9 10 A reaches only 3 runs,
  // since 10 + 1 is not 14.
  if (h.size() == 5) {
    for (size_t p = 0; p < 4; ++p) {
      if (h[p].number + 1 == h[p + 1].number) ++runs;
      if (h[p].suite == h[p + 1].suite) ++sameSuites;
    }
  }
  switch (k) {
    case 2: return XiToCategory::ONE_PAIR;
    case 4: return XiToCategory::TWO_PAIRS;
    case 6: return XiToCategory::THREE_OF_KIND;
    case 8: return XiToCategory::FULL_HOUSE;
    case 12: return XiToCategory::QUADS;
    default: break;
  }
  // The combined case comes first, or a straight flush would return as a plain flush.
  if (sameSuites == 4 && runs == 4) return XiToCategory::STRAIGHT_FLUSH;
  if (sameSuites == 4) return XiToCategory::FLUSH;
  if (runs == 4) return XiToCategory::STRAIGHT;
  return XiToCategory::HIGH_CARD;
}

bool XiToUtility::CompareCards(const Hand& first, const Hand& second) {
  const Hand a = Sorted(first);
  const Hand b = Sorted(second);
  const int ca = ReturnValueOfCards(a);
  const int cb = ReturnValueOfCards(b);
  if (ca != cb) return ca > cb;
  // An empty hand shares category 0 with a high card, and that tie-break reads the last card.
  if (a.empty() || b.empty()) return false;
  switch (ca) {
    case XiToCategory::HIGH_CARD: return CompareCardsListWithHighCard(a, b);
    case XiToCategory::ONE_PAIR: return Compare2CardsListWith1Pair(a, b);
    case XiToCategory::TWO_PAIRS: return Compare2CardsListWith2Pairs(a, b);
    case XiToCategory::THREE_OF_KIND: return Compare2CardsListWithThreeOfKind(a, b);
    case XiToCategory::STRAIGHT: return Compare2CardsListWithStraight(a, b);
    case XiToCategory::FLUSH: return Compare2CardsListWithFlush(a, b);
    case XiToCategory::FULL_HOUSE: return Compare2CardsListWithFullHouse(a, b);
    case XiToCategory::QUADS: return Compare2CardsListWithQuads(a, b);
    case XiToCategory::STRAIGHT_FLUSH: return Compare2CardsListWithStraightFlush(a, b);
    default: return false;
  }
}

bool XiToUtility::CompareCardsListWithHighCard(const Hand& a, const Hand& b) {
  if (a.empty() || b.empty()) return false;
  // Only the top card counts: A Q 10 9 7 against A J 10 9 8 goes straight to the suites of the
  // aces.
  if (a.back().number != b.back().number) return a.back().number > b.back().number;
  return LastSuiteHigher(a, b);
}

bool XiToUtility::Compare2CardsListWith1Pair(const Hand& a, const Hand& b) {
  if (a.empty() || b.empty()) return false;
  const int pa = FirstSharedNumber(a, a.size() - 1);
  const int pb = FirstSharedNumber(b, b.size() - 1);
  if (pa != pb) return pa > pb;
  // Walks down from the top, pair cards included. Both pairs are equal by now, so the kickers
  // decide: 8 9 K K A against 10 J K K A is settled at 9 against J.
  for (size_t i = a.size(), j = b.size(); i > 0 && j > 0; --i, --j) {
    if (a[i - 1].number != b[j - 1].number) return a[i - 1].number > b[j - 1].number;
  }
  return LastSuiteHigher(a, b);
}

bool XiToUtility::Compare2CardsListWith2Pairs(const Hand& a, const Hand& b) {
  const auto [lowA, highA] = PairNumbers(a);
  const auto [lowB, highB] = PairNumbers(b);
  if (highA != highB) return highA > highB;
  if (lowA != lowB) return lowA > lowB;
  auto kicker = [](const Hand& h, int low, int high) {
    for (const XiToCardValue& c : h) {
      if (c.number != low && c.number != high) return c;
    }
    // Four cards such as 7 7 9 9 have no kicker. When both hands lack one, the zero cards tie and
    // the result is false.
    return XiToCardValue{};
  };
  const XiToCardValue ka = kicker(a, lowA, highA);
  const XiToCardValue kb = kicker(b, lowB, highB);
  if (ka.number != kb.number) return ka.number > kb.number;
  return ka.suite > kb.suite;
}

bool XiToUtility::Compare2CardsListWithThreeOfKind(const Hand& a, const Hand& b) {
  if (a.size() < 2 || b.size() < 2) return false;
  return FirstSharedNumber(a, a.size() - 1) > FirstSharedNumber(b, b.size() - 1);
}

bool XiToUtility::Compare2CardsListWithStraight(const Hand& a, const Hand& b) {
  if (a.size() < 5 || b.size() < 5) return false;
  if (a[4].number != b[4].number) return a[4].number > b[4].number;
  return a[4].suite > b[4].suite;
}

bool XiToUtility::Compare2CardsListWithFlush(const Hand&, const Hand&) { return false; }

bool XiToUtility::Compare2CardsListWithFullHouse(const Hand&, const Hand&) { return false; }

bool XiToUtility::Compare2CardsListWithQuads(const Hand& a, const Hand& b) {
  // The limit of 4 covers five positions; the helper's own size test ends the search earlier for
  // four cards.
  return FirstSharedNumber(a, 4) > FirstSharedNumber(b, 4);
}

bool XiToUtility::Compare2CardsListWithStraightFlush(const Hand& a, const Hand& b) {
  return Compare2CardsListWithStraight(a, b);
}

std::vector<bool> XiToUtility::CombinationMask(const Hand& sorted) {
  std::vector<bool> mask(sorted.size(), false);
  if (sorted.empty()) return mask;
  auto light = [&](int number) {
    for (size_t i = 0; i < sorted.size(); ++i) {
      if (sorted[i].number == number) mask[i] = true;
    }
  };
  // The category does not depend on the order given, but the choice of cards does: back() is the
  // highest card only in a sorted list.
  switch (ReturnValueOfCards(sorted)) {
    case XiToCategory::HIGH_CARD: light(sorted.back().number); break;
    case XiToCategory::ONE_PAIR:
    case XiToCategory::THREE_OF_KIND:
    case XiToCategory::QUADS: light(FirstSharedNumber(sorted, sorted.size() - 1)); break;
    case XiToCategory::TWO_PAIRS: {
      const auto [low, high] = PairNumbers(sorted);
      light(low);
      light(high);
      break;
    }
    default: mask.assign(sorted.size(), true); break;
  }
  return mask;
}

}  // namespace velmora
