#pragma once
// The Xì Dách point rules, used only for the badges the table shows: the points of a hand,
// its hand class, and the table's five-seat rotation. Plain functions over card values; the
// server alone decides turns, checks and money.
//
// A card's `number` is its point value (ace 1, two to ten their face, court cards 10). The
// points: the sum, one ace counting 10 instead of 1 when the sum is at most 12 (never 11);
// more than four aces count 0.

#include <optional>
#include <span>
#include <vector>

namespace velmora {

// One card as the rules see it.
struct XZCardData {
  int id = 0;
  int number = 0;  // point value
  int suite = 0;   // 1..4
  int Value() const { return suite + 5 * number; }  // sort key
};

enum class XZHandType { None = 0, Invalid = 1, Quac = 2, Xizach = 3, Xibang = 4, Non = 5 };
enum class XZCardState { Idle = 0, OnHand = 1, Done = 2 };

// A hand record; the rules below do not use it.
struct XZHand {
  std::vector<XZCardData> cards;
  XZHandType type = XZHandType::None;
  int id = 0;

  XZHand() = default;
  explicit XZHand(const XZCardData& card) : cards{card} {}
  int CardCount() const { return static_cast<int>(cards.size()); }
};

// Hand classes, the result of ChuanHoaBai.
inline constexpr int kClassNon = 0;       // under 16 points
inline constexpr int kClassQuac = 1;      // over 21 points
inline constexpr int kClassPlain = 2;     // 16 to 21 points: no badge
inline constexpr int kClassNguLinh = 3;   // five cards, at most 21 points
inline constexpr int kClassXiDach = 4;    // an ace and a ten-value card
inline constexpr int kClassXiBang = 5;    // two aces

namespace XZUltility {

using Cards = std::span<const XZCardData>;

// The number of aces.
int CheckAch(Cards cards);
int GetScore(Cards cards);
int ChuanHoaBai(Cards cards);
// The badge shown for a hand class (0..4); none for the plain class or an unknown one.
std::optional<int> BadgeIndex(int handClass);

// The screen seat of server order `yourOrder` seen from own order `myOrder` on the
// five-seat table: (yourOrder - myOrder + 5) with the truncating remainder of 5.
constexpr int ParseOrderByMe(int myOrder, int yourOrder) {
  const long long d = 5LL - myOrder + yourOrder;
  return static_cast<int>(d % 5);
}

// Helpers of the hand record that nothing at the table calls.
void Swap(int i, int j, std::vector<XZCardData>& cards);
// Ascending by Value(), by exchange.
void BubbleSort(std::vector<XZCardData>& cards);
bool CheckMaxCards(Cards cards);  // more than four cards
int AchScore(Cards cards);        // 10 when empty or the numbers add up to at most 21, else 1

}  // namespace XZUltility

}  // namespace velmora
