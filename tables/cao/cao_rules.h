#pragma once
// The Cào rules the table shows: the seat rotation of its five seats and the score of an
// open hand. Plain functions over card numbers (ace 1 ... king 13); the server decides the
// results, the score is only shown.

#include <span>
#include <string>

namespace velmora::CaoUtility {

inline constexpr int kSeats = 5;
inline constexpr int kBaCao = 10;  // three face cards

// The screen seat of a server order: (yourOrder - myOrder + 5) mod 5, 0 the own seat.
int ParseOrderByMe(int myOrder, int yourOrder);
// Every card a jack, queen or king (true for no cards).
bool CheckBaCao(std::span<const int> numbers);
// 10 for Ba Cào; otherwise the points modulo 10, a face card counting 10.
int GetScore(std::span<const int> numbers);
// "Ba Cào" for 10, "Bù" for 0, "<n> Điểm" otherwise.
std::string ScoreText(int score);

}  // namespace velmora::CaoUtility
