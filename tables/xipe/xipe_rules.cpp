/*
 * Works out chips, buttons, seat states and hand comparisons without touching the scene or the
 * server. TINHCHIP splits an amount into counts, which ChipsToMake turns into a bounded list to
 * create. The XiPeHand tests build on two primitives, matching by id and the capped score. Only
 * SortById and DeleteCardBy change a hand, and sorting can change the answer of IsPhomSuite, which
 * reads the cards in list order.
 */
#include "tables/xipe/xipe_rules.h"

#include <algorithm>

#include "session/saturating.h"

namespace velmora {

namespace XiPeRules {

std::array<int64_t, kChipKinds> TINHCHIP(int64_t money) {
  std::array<int64_t, kChipKinds> counts{};
  // Keeps negative amounts out: -5000 / 1000 % 10 would give a count of -5.
  if (money < 100) return counts;
  counts[4] = money / 1000000;
  counts[3] = money / 100000 % 10;
  counts[2] = money / 10000 % 10;
  counts[1] = money / 1000 % 10;
  // The remainder under 100 is dropped: 2345678 gives 23456 % 10 = 6 here, and the last 78 makes
  // no chip.
  counts[0] = money / 100 % 10;
  return counts;
}

std::vector<int> ChipsToMake(const std::array<int64_t, kChipKinds>& counts, int limit) {
  std::vector<int> kinds;
  for (int kind = kChipKinds - 1; kind >= 0; --kind) {
    // The limit is checked before each push, so 2000 million-chips stop at 50 and the smaller
    // kinds add nothing.
    for (int64_t n = 0; n < counts[kind] && static_cast<int>(kinds.size()) < limit; ++n) kinds.push_back(kind);
  }
  return kinds;
}

StatePlayerXiPe StateOfCard(int indexCard) {
  if (indexCard <= 1) return StatePlayerXiPe::FirstTwoCard;
  if (indexCard <= 3) return StatePlayerXiPe::EndFirstTwoCard;
  return StatePlayerXiPe::EndCard;
}

TurnButtons ButtonsOfTurn(bool isFirstTurn, std::string_view followLabel) {
  TurnButtons buttons{.raise = true, .fold = true, .pass = isFirstTurn, .call = !isFirstTurn};
  if (followLabel == "0") buttons.call = false;
  return buttons;
}

// AtLeastTimes does the comparison because ten times a large stake can exceed int64_t.
bool MayReady(int64_t coins, int64_t stake) { return AtLeastTimes<int64_t>(coins, kReadyStakes, stake); }

// Adding 52 keeps negative ids in range, since % keeps the sign in C++: -1 gives -1, then 51. Id
// 55 gives 3.
int PictureOf(int idCard) { return ((idCard % 52) + 52) % 52; }

}  // namespace XiPeRules

bool XiPeHand::IsExistInHand(const XiPeCardData& card) const {
  return std::any_of(cards.begin(), cards.end(), [&](const XiPeCardData& c) { return c.id == card.id; });
}

std::vector<XiPeCardData> XiPeHand::LikeHandByCard(const XiPeHand& other) const {
  std::vector<XiPeCardData> like;
  for (const XiPeCardData& card : other.cards) {
    if (IsExistInHand(card)) like.push_back(card);
  }
  return like;
}

bool XiPeHand::ContainHand(const XiPeHand& other) const {
  return std::all_of(other.cards.begin(), other.cards.end(), [&](const XiPeCardData& c) { return IsExistInHand(c); });
}

int XiPeHand::GetScoreHand() const {
  int score = 0;
  for (const XiPeCardData& card : cards) score += std::min(card.number, 10);
  return score;
}

// The lower score wins and the comparison is strict, so on a tie neither hand is stronger.
bool XiPeHand::PhomStronger(const XiPeHand& other) const { return GetScoreHand() < other.GetScoreHand(); }

bool XiPeHand::IsPhomNumber() const {
  if (cards.size() < 3) return false;
  return std::all_of(cards.begin(), cards.end(), [&](const XiPeCardData& c) { return c.number == cards[0].number; });
}

bool XiPeHand::IsPhomSuite() const {
  if (cards.size() < 3) return false;
  for (size_t i = 1; i < cards.size(); ++i) {
    if (cards[i].number != cards[i - 1].number + 1 || cards[i].suite != cards[i - 1].suite) return false;
  }
  return true;
}

bool XiPeHand::IsHandPhom() const {
  // all_of is true for an empty range, so without this check an empty hand would pass.
  if (cards.empty()) return false;
  return std::all_of(cards.begin(), cards.end(), [&](const XiPeCardData& c) { return c.suite == cards[0].suite; });
}

void XiPeHand::SortById() {
  std::stable_sort(cards.begin(), cards.end(), [](const XiPeCardData& a, const XiPeCardData& b) { return a.id < b.id; });
}

void XiPeHand::DeleteCardBy(int id) {
  auto it = std::find_if(cards.begin(), cards.end(), [id](const XiPeCardData& c) { return c.id == id; });
  // Removes the first match only. An unknown id leaves the hand alone, and the check is needed
  // because erasing end() is undefined.
  if (it != cards.end()) cards.erase(it);
}

}  // namespace velmora
