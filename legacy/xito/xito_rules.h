#pragma once
// Xì Tố five-card hand rules over plain card values: the hand category the table shows as
// a badge and uses to light the combination at the showdown, a pairwise comparison of two
// hands, and the numbers of the betting actions the server sends. Nothing here knows a
// scene: the table hands its cards in as values.
//
// Numbers run 7..14 (jack 11 .. ace 14, the ace high only) and suits 2..5. Every operation
// works on a sorted copy, by (number, suite), so equal numbers always come in one order.

#include <vector>

namespace velmora {

struct XiToCardValue {
  int number = 0;
  int suite = 0;
  friend bool operator==(const XiToCardValue&, const XiToCardValue&) = default;
};

// The hand categories, lowest first; the values are the badges' indexes.
namespace XiToCategory {
inline constexpr int HIGH_CARD = 0;
inline constexpr int ONE_PAIR = 1;
inline constexpr int TWO_PAIRS = 2;
inline constexpr int THREE_OF_KIND = 3;
inline constexpr int STRAIGHT = 4;
inline constexpr int FLUSH = 5;
inline constexpr int FULL_HOUSE = 6;
inline constexpr int QUADS = 7;
inline constexpr int STRAIGHT_FLUSH = 8;
}  // namespace XiToCategory

class XiToUtility {
 public:
  // The betting actions of "Action".
  static constexpr int TO = 0;
  static constexpr int TO_GAP_DOI = 1;
  static constexpr int TO_1_PHAN_4 = 2;
  static constexpr int TO_1_PHAN_2 = 3;
  static constexpr int TO_TAT_CA = 4;
  static constexpr int THEO = 5;
  static constexpr int CHOI_TOI_BEN = 6;

  // The copy the operations work on.
  static std::vector<XiToCardValue> Sorted(std::vector<XiToCardValue> cards);

  // The category 0..8. Pairs are decided first; straights and flushes need exactly five
  // cards, so a shorter list reaches only the pair-based categories or 0.
  static int ReturnValueOfCards(const std::vector<XiToCardValue>& cards);

  // Whether `first` beats `second`: the higher category, then the category's tie-break.
  static bool CompareCards(const std::vector<XiToCardValue>& first, const std::vector<XiToCardValue>& second);

  // The tie-breaks, on hands sorted by Sorted() and of the category they name. Two flushes
  // and two full houses are never ordered: both give false.
  static bool CompareCardsListWithHighCard(const std::vector<XiToCardValue>& a, const std::vector<XiToCardValue>& b);
  static bool Compare2CardsListWith1Pair(const std::vector<XiToCardValue>& a, const std::vector<XiToCardValue>& b);
  static bool Compare2CardsListWith2Pairs(const std::vector<XiToCardValue>& a, const std::vector<XiToCardValue>& b);
  static bool Compare2CardsListWithThreeOfKind(const std::vector<XiToCardValue>& a,
                                               const std::vector<XiToCardValue>& b);
  static bool Compare2CardsListWithStraight(const std::vector<XiToCardValue>& a, const std::vector<XiToCardValue>& b);
  static bool Compare2CardsListWithFlush(const std::vector<XiToCardValue>& a, const std::vector<XiToCardValue>& b);
  static bool Compare2CardsListWithFullHouse(const std::vector<XiToCardValue>& a, const std::vector<XiToCardValue>& b);
  static bool Compare2CardsListWithQuads(const std::vector<XiToCardValue>& a, const std::vector<XiToCardValue>& b);
  static bool Compare2CardsListWithStraightFlush(const std::vector<XiToCardValue>& a,
                                                 const std::vector<XiToCardValue>& b);

  // The positions (in the sorted copy) of the cards that make the category: the highest
  // card's number for high card, the pair, both pairs, the three or four of a kind, every
  // card for the five-card categories. The showdown keeps these bright.
  static std::vector<bool> CombinationMask(const std::vector<XiToCardValue>& sorted);
};

}  // namespace velmora
