/*
 * Checks the score of a hand together with its caption, and the seat rotation, including the empty
 * hand and a difference below zero.
 */
#include "tables/cao/cao_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

struct ScoreCase {
  std::vector<int> numbers;
  int score;
  const char* text;
};

TEST(CaoRules, ScoreOfAnOpenHand) {
  const ScoreCase cases[] = {
      {{11, 12, 13}, 10, "Ba Cào"},  // three face cards
      {{10, 11, 12}, 0, "Bù"},       // a 10 is no face card
      {{1, 9, 13}, 0, "Bù"},
      {{5, 6, 7}, 8, "8 Điểm"},
      {{1, 2, 3}, 6, "6 Điểm"},
      {{13, 13, 1}, 1, "1 Điểm"},
      {{9, 9, 9}, 7, "7 Điểm"},
      {{}, 10, "Ba Cào"},  // no cards reads as Ba Cào
  };
  for (const ScoreCase& c : cases) {
    // Prints the hand with a failure, since every case shares the two expectations below.
    SCOPED_TRACE(::testing::PrintToString(c.numbers));
    EXPECT_EQ(CaoUtility::GetScore(c.numbers), c.score);
    EXPECT_EQ(CaoUtility::ScoreText(CaoUtility::GetScore(c.numbers)), c.text);
  }
  EXPECT_FALSE(CaoUtility::CheckBaCao(std::vector<int>{11, 12, 10}));
}

TEST(CaoRules, SeatRotationPutsTheOwnOrderAtSeatZero) {
  EXPECT_EQ(CaoUtility::ParseOrderByMe(3, 1), 3);
  EXPECT_EQ(CaoUtility::ParseOrderByMe(3, 4), 1);
  // Adding the own order back modulo 5 must return the other order, so the rotation loses nothing
  // and no two orders land on one seat.
  for (int me = 0; me < 5; ++me) {
    for (int you = 0; you < 5; ++you) {
      EXPECT_EQ((CaoUtility::ParseOrderByMe(me, you) + me) % 5, you);
    }
    EXPECT_EQ(CaoUtility::ParseOrderByMe(me, me), 0);
  }
}

}  // namespace
}  // namespace velmora
