/*
 * Pure arithmetic on seat orders and card numbers; GetScore tests CheckBaCao first, and ScoreText
 * puts its result into words.
 */
#include "tables/cao/cao_rules.h"

#include <algorithm>

namespace velmora::CaoUtility {

// The added kSeats lifts a negative C++ remainder: orders 3 and 1 give -2, then 3.
int ParseOrderByMe(int myOrder, int yourOrder) { return ((yourOrder - myOrder) % kSeats + kSeats) % kSeats; }

bool CheckBaCao(std::span<const int> numbers) {
  return std::all_of(numbers.begin(), numbers.end(), [](int n) { return n > 10; });
}

int GetScore(std::span<const int> numbers) {
  if (CheckBaCao(numbers)) return kBaCao;
  int sum = 0;
  for (int n : numbers) sum += std::min(n, 10);
  return sum % 10;
}

std::string ScoreText(int score) {
  if (score == kBaCao) return "Ba Cào";
  if (score == 0) return "Bù";
  return std::to_string(score) + " Điểm";
}

}  // namespace velmora::CaoUtility
