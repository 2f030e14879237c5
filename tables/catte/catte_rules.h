#pragma once
// The Catte table's rules over card values: which played card beats the round's strongest
// card, the order of the own hand, and the instant-win mark of a server code. Plain
// functions; nothing here knows the scene.

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// The rank numbers the table gives its deck, by face index (ace 0 .. king 12): the ace
// counts 14.
inline constexpr std::array<int, 13> kCatteNumbers = {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

struct CatteCardValue {
  int number = 0;  // 2..14, ace 14
  int suite = 0;   // 1..4
  bool operator==(const CatteCardValue&) const = default;
};

// The value of server card id 0..51 (4 x face index + suit - 1).
constexpr CatteCardValue CatteCardOfId(int id) { return {kCatteNumbers[id / 4], id % 4 + 1}; }

enum class CatteWhite { None, FourOfAKind, Flush, StraightFlush };

// The instant-win mark of a "CatteWinWhite" code: 0 or less none, 1..14 four of a kind,
// 15 flush, 16 and above straight flush.
constexpr CatteWhite WhiteOf(int code) {
  if (code <= 0) return CatteWhite::None;
  if (code <= 14) return CatteWhite::FourOfAKind;
  if (code == 15) return CatteWhite::Flush;
  return CatteWhite::StraightFlush;
}

namespace CatteUtility {

// A new card beats the current one only in the same suit and with a strictly higher
// number.
constexpr bool CheckStronger(CatteCardValue cardCurrent, CatteCardValue cardNew) {
  return cardCurrent.suite == cardNew.suite && cardNew.number > cardCurrent.number;
}

// Whether `a` goes left of `b` in the own hand: by suit, then by number, both ascending.
constexpr bool HandOrderBefore(CatteCardValue a, CatteCardValue b) {
  return a.suite < b.suite || (a.suite == b.suite && a.number < b.number);
}

// Sorts `cards` into hand order: for each position i from the first, every later card
// that goes before the one at i is swapped into i. `valueOf` gives a card's value;
// `swapped(i, j)` is told of every swap (the own hand swaps its slots with its cards).
template <class T, class ValueOf, class Swapped>
void SortHand(std::vector<T>& cards, ValueOf valueOf, Swapped swapped) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    for (std::size_t j = i + 1; j < cards.size(); ++j) {
      if (HandOrderBefore(valueOf(cards[j]), valueOf(cards[i]))) {
        std::swap(cards[i], cards[j]);
        swapped(i, j);
      }
    }
  }
}

// The card a seat plays from `hand` (server card ids) on the round's strongest card (none:
// it leads): the lowest card that takes the lead, else its lowest card by number.
inline int LowestPlay(const std::vector<int>& hand, std::optional<CatteCardValue> strongest) {
  int taking = -1, lowest = -1;
  for (int id : hand) {
    const int number = CatteCardOfId(id).number;
    if (lowest < 0 || number < CatteCardOfId(lowest).number) lowest = id;
    if (strongest && CheckStronger(*strongest, CatteCardOfId(id)) &&
        (taking < 0 || number < CatteCardOfId(taking).number)) {
      taking = id;
    }
  }
  return taking >= 0 ? taking : lowest;
}

}  // namespace CatteUtility

}  // namespace velmora
