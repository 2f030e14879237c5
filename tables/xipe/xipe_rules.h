#pragma once
// The XiPe table's rules over plain values: the chip breakdown of a bet, the buttons of an
// own turn, the money check of the ready button, the seat state a dealt card sets, and the
// own hand's helpers (XiPeHand). Card ids are those of the 32-card stud deck, 24..55.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

// Spectator until a card is dealt; then by the index of the last dealt card.
enum class StatePlayerXiPe { Spectator = 0, Ready = 1, FirstTwoCard = 2, EndFirstTwoCard = 3, EndCard = 4, UpBo = 5 };

// Bet actions, the same in both directions.
enum class TypeTo { UpBo = 0, NhuongTo = 1, Theo = 2, To = 3, ToX2 = 4, To1_4 = 5, To1_2 = 6, ToTatCa = 7 };

namespace XiPeRules {

inline constexpr int kChipKinds = 5;
// More chips than this for one bet are not made; the bet label shows the amount.
inline constexpr int kMaxChipsPerBet = 50;
inline constexpr int kReadyStakes = 10;  // coins needed to play: ten stakes

// Chips by kind 0..4: kind 4 counts the millions (any number), kinds 3..0 the hundred-
// thousands, ten-thousands, thousands and hundreds digits. Below 100 (or negative): none.
std::array<int64_t, kChipKinds> TINHCHIP(int64_t money);
// The chip kinds to make, in making order (kinds 4, 3, 2, 1, 0), at most `limit` of them.
std::vector<int> ChipsToMake(const std::array<int64_t, kChipKinds>& counts, int limit = kMaxChipsPerBet);

StatePlayerXiPe StateOfCard(int indexCard);

struct TurnButtons {
  bool raise = false;
  bool fold = false;
  bool pass = false;
  bool call = false;
};
// The own turn: raise and fold always; pass on a first turn, else call; never call while
// the amount to call reads "0".
TurnButtons ButtonsOfTurn(bool isFirstTurn, std::string_view followLabel);

// The ready button sends only with coins of at least ten stakes.
bool MayReady(int64_t coins, int64_t stake);

// The card picture of a card id (0..51 by id modulo 52); 52 is the back.
inline constexpr int kCardBack = 52;
int PictureOf(int idCard);

}  // namespace XiPeRules

struct XiPeCardData {
  int id = 0;
  int number = 0;  // 7..14 (ace 14)
  int suite = 0;
};

// The own seat's cards, matched by id.
class XiPeHand {
 public:
  std::vector<XiPeCardData> cards;

  XiPeHand() = default;
  explicit XiPeHand(std::vector<XiPeCardData> list) : cards(std::move(list)) {}
  const std::vector<XiPeCardData>& Cards() const { return cards; }

  bool IsExistInHand(const XiPeCardData& card) const;
  // The cards of `other` that this hand holds, in `other`'s order.
  std::vector<XiPeCardData> LikeHandByCard(const XiPeHand& other) const;
  bool ContainHand(const XiPeHand& other) const;
  // The numbers summed, each above 10 counting 10.
  int GetScoreHand() const;
  bool PhomStronger(const XiPeHand& other) const;
  // At least three cards of the first card's number.
  bool IsPhomNumber() const;
  // At least three cards, each one above the one before it and of its suit, in list order.
  bool IsPhomSuite() const;
  // At least one card, all of the first card's suit.
  bool IsHandPhom() const;
  XiPeHand CloneHand() const { return *this; }
  void SortById();
  void DeleteCardBy(int id);
};

}  // namespace velmora
