/*
 * Scores a hand and sorts it into a class and a badge. ChuanHoaBai takes its points from GetScore,
 * which logs what Points makes of the sum and the aces, and BadgeIndex maps the class to a badge.
 * No state is kept between calls.
 */
#include "tables/xidach/xidach_rules.h"

#include <string>
#include <utility>

#include "platform/runtime/log.h"

namespace velmora::XZUltility {

namespace {

int Sum(Cards cards) {
  int sum = 0;
  for (const XZCardData& card : cards) sum += card.number;
  return sum;
}

}  // namespace

int CheckAch(Cards cards) {
  int aces = 0;
  for (const XZCardData& card : cards) aces += card.number == 1 ? 1 : 0;
  return aces;
}

namespace {

int Points(Cards cards) {
  const int aces = CheckAch(cards);
  const int sum = Sum(cards);
  if (aces == 0) return sum;
  // The ace is already in the sum as 1, so 9 more makes it 10. The limit is 12 because 12 + 9 =
  // 21; a sum of 13 would reach 22.
  if (aces <= 4) return sum <= 12 ? sum + 9 : sum;
  return 0;
}

}  // namespace

int GetScore(Cards cards) {
  const int score = Points(cards);
  if (Log::DebugShown()) Log::Debug("GetScore: " + std::to_string(score));
  return score;
}

int ChuanHoaBai(Cards cards) {
  const int score = GetScore(cards);
  // Size is tested before points: five cards worth 15 are kClassNguLinh, not kClassNon.
  if (cards.size() == 5) return score <= 21 ? kClassNguLinh : kClassQuac;
  if (cards.size() == 2) {
    const int aces = CheckAch(cards);
    if (aces == 2) return kClassXiBang;
    if (aces == 1) {
      // With one ace, 20 means 1 + 10 + 9, so the other card is worth ten.
      if (score == 20) return kClassXiDach;
      return score < 16 ? kClassNon : kClassPlain;
    }
    return score > 15 ? kClassPlain : kClassNon;
  }
  if (score < 16) return kClassNon;
  return score <= 21 ? kClassPlain : kClassQuac;
}

std::optional<int> BadgeIndex(int handClass) {
  switch (handClass) {
    case kClassNon: return 0;
    case kClassQuac: return 1;
    case kClassNguLinh: return 2;
    case kClassXiDach: return 3;
    case kClassXiBang: return 4;
    default: return std::nullopt;
  }
}

void Swap(int i, int j, std::vector<XZCardData>& cards) { std::swap(cards[i], cards[j]); }

void BubbleSort(std::vector<XZCardData>& cards) {
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (cards[j].Value() < cards[i].Value()) Swap(i, j, cards);
    }
  }
}

bool CheckMaxCards(Cards cards) { return cards.size() > 4; }

int AchScore(Cards cards) { return cards.empty() || Sum(cards) <= 21 ? 10 : 1; }

}  // namespace velmora::XZUltility
