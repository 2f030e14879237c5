// The Xì Dách point rules: a table of hands, and random hands against a count of their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "tables/xidach/xidach_rules.h"
#include "testing/log_capture.h"

namespace velmora {
namespace {

using namespace XZUltility;

// Cards by face (1 ace .. 13 king), suit 1.
std::vector<XZCardData> Hand(std::initializer_list<int> faces) {
  std::vector<XZCardData> cards;
  // Ids go up by four per face and point values stop at 10: a king, face 13, gets id 48 and number
  // 10.
  for (int face : faces) cards.push_back({4 * (face - 1), std::min(face, 10), 1});
  return cards;
}

// One hand by its faces, with the points and the class expected for it.
struct Case {
  std::vector<int> faces;
  int score;
  int handClass;
};

TEST(XiDachRulesTest, PointsAndClassesOfHands) {
  // The rows sit on both sides of each limit: sums of 12 and 13 with an ace, 15 and 16 points, 21
  // points and more, and hands of two, five and six cards, where the size decides which test
  // applies.
  const std::vector<Case> cases = {
      {{1, 13}, 20, kClassXiDach},       // ace and king: xì dách
      {{1, 10}, 20, kClassXiDach},
      {{11, 1}, 20, kClassXiDach},       // the ace second
      {{1, 9}, 19, kClassPlain},         // an ace never counts 11
      {{1, 5}, 15, kClassNon},
      {{1, 1}, 11, kClassXiBang},        // two aces
      {{10, 6}, 16, kClassPlain},
      {{10, 5}, 15, kClassNon},
      {{13, 12}, 20, kClassPlain},
      {{1, 5, 6}, 21, kClassPlain},      // 12 becomes 21
      {{1, 5, 7}, 13, kClassNon},        // 13 stays 13
      {{2, 3, 4, 5, 6}, 20, kClassNguLinh},
      {{2, 3, 4, 5, 1}, 15, kClassNguLinh},  // five cards: the ace counts 1
      {{1, 2, 2, 3, 3}, 20, kClassNguLinh},  // 11 becomes 20
      {{10, 2, 3, 4, 2}, 21, kClassNguLinh},
      {{10, 10, 2, 3, 4}, 29, kClassQuac},
      {{10, 9, 5}, 24, kClassQuac},
      {{1, 1, 1, 1, 2, 3}, 18, kClassPlain},   // four aces: 9 becomes 18
      {{1}, 10, kClassNon},              // one ace alone
      {{}, 0, kClassNon},
      {{10, 10, 1, 1}, 22, kClassQuac},
      {{6, 6, 6, 6, 1, 2}, 27, kClassQuac},   // six cards
  };
  for (const Case& c : cases) {
    std::vector<XZCardData> hand;
    // Id and suit are the same for every card, because scoring and classing read only the number
    // and the count of cards.
    for (int face : c.faces) hand.push_back({0, std::min(face, 10), 1});
    EXPECT_EQ(GetScore(hand), c.score) << ::testing::PrintToString(c.faces);
    EXPECT_EQ(ChuanHoaBai(hand), c.handClass) << ::testing::PrintToString(c.faces);
  }
}

TEST(XiDachRulesTest, ThePointsAreWrittenToTheLog) {
  // The capture has to exist before GetScore runs, since the line is written during the call and
  // only while debug logging is shown.
  testing::LogCapture log;
  EXPECT_EQ(GetScore(std::vector<XZCardData>{{0, 1, 1}, {0, 10, 2}}), 20);
  EXPECT_EQ(log.Count(LogLevel::Debug, "GetScore: 20"), 1u);
}

TEST(XiDachRulesTest, MoreThanFourAcesCountNothing) {
  std::vector<XZCardData> aces(5, XZCardData{0, 1, 1});
  EXPECT_EQ(GetScore(aces), 0);
  // A score of 0 is still at most 21, so five aces come out as the five-card class.
  EXPECT_EQ(ChuanHoaBai(aces), kClassNguLinh);
}

TEST(XiDachRulesTest, BadgesByClass) {
  EXPECT_EQ(BadgeIndex(kClassNon), 0);
  EXPECT_EQ(BadgeIndex(kClassQuac), 1);
  EXPECT_EQ(BadgeIndex(kClassPlain), std::nullopt);
  EXPECT_EQ(BadgeIndex(kClassNguLinh), 2);
  EXPECT_EQ(BadgeIndex(kClassXiDach), 3);
  EXPECT_EQ(BadgeIndex(kClassXiBang), 4);
  // 7 is not a hand class and falls to the default, like the plain class.
  EXPECT_EQ(BadgeIndex(7), std::nullopt);
}

TEST(XiDachRulesTest, SeatRotation) {
  // 5 - 1 + 0 = 4: the seat just before the own one is the last on the screen.
  EXPECT_EQ(ParseOrderByMe(1, 0), 4);
  EXPECT_EQ(ParseOrderByMe(4, 1), 2);
  EXPECT_EQ(ParseOrderByMe(2, 2), 0);
  // Going round the table from own order 3, the orders 3, 4, 0, 1, 2 must fill the screen seats 0
  // to 4 without a gap.
  const std::vector<int> seats = {ParseOrderByMe(3, 3), ParseOrderByMe(3, 4), ParseOrderByMe(3, 0),
                                  ParseOrderByMe(3, 1), ParseOrderByMe(3, 2)};
  EXPECT_EQ(seats, (std::vector<int>{0, 1, 2, 3, 4}));
  // 5 + 1 + 4 = 10 leaves remainder 0, so an own order of -1 still gives a seat inside the table.
  EXPECT_EQ(ParseOrderByMe(-1, 4), 0);  // own order not known yet
  EXPECT_EQ(ParseOrderByMe(-1, 0), 1);
}

TEST(XiDachRulesTest, RecordHelpers) {
  std::vector<XZCardData> cards = {{0, 7, 3}, {1, 2, 1}, {2, 7, 1}};
  BubbleSort(cards);
  // The keys are suite + 5 * number: 1 + 10 = 11, 1 + 35 = 36 and 3 + 35 = 38. The two sevens are
  // therefore ordered by suit.
  EXPECT_EQ(cards[0].Value(), 11);
  EXPECT_EQ(cards[1].Value(), 36);
  EXPECT_EQ(cards[2].Value(), 38);
  EXPECT_FALSE(CheckMaxCards(cards));
  EXPECT_TRUE(CheckMaxCards(Hand({1, 2, 3, 4, 5})));
  EXPECT_EQ(AchScore({}), 10);
  // 10 + 10 + 1 is exactly 21 and still gives 10; the next hand adds up to 22 and gives 1.
  EXPECT_EQ(AchScore(Hand({10, 10, 1})), 10);
  EXPECT_EQ(AchScore(Hand({10, 10, 2})), 1);
  XZHand one(cards[0]);
  EXPECT_EQ(one.CardCount(), 1);
  EXPECT_EQ(XZHand().type, XZHandType::None);
}

// Counted again from first principles: the best total of the hand in which at most one ace
// is raised from 1 to 10 without passing 21; and the classes read off the cards.
int ReferenceScore(const std::vector<XZCardData>& hand) {
  int aces = 0;
  int total = 0;
  for (const XZCardData& c : hand) {
    total += c.number;
    if (c.number == 1) ++aces;
  }
  if (aces > 4) return 0;
  // The limit is put as a total after raising, not as a sum of at most 12 as in the rules, so a
  // wrong limit on either side shows up as a difference.
  if (aces > 0 && total + 9 <= 21) total += 9;
  return total;
}

int ReferenceClass(const std::vector<XZCardData>& hand) {
  const int points = ReferenceScore(hand);
  const auto isAce = [](const XZCardData& c) { return c.number == 1; };
  if (hand.size() == 5) return points > 21 ? kClassQuac : kClassNguLinh;
  if (hand.size() == 2 && isAce(hand[0]) && isAce(hand[1])) return kClassXiBang;
  // Looks at the two cards themselves, where ChuanHoaBai infers the same hand from a score of 20.
  if (hand.size() == 2 && (isAce(hand[0]) || isAce(hand[1])) &&
      (hand[0].number == 10 || hand[1].number == 10)) {
    return kClassXiDach;
  }
  if (points > 21) return kClassQuac;
  return points >= 16 ? kClassPlain : kClassNon;
}

TEST(XiDachRulesTest, RandomHandsAgreeWithAnIndependentCount) {
  std::vector<XZCardData> deck;
  // Four ids per face, one for each suit: id 51 gives face 13, so number 10, and suit 4.
  for (int id = 0; id < 52; ++id) deck.push_back({id, std::min(id / 4 + 1, 10), id % 4 + 1});
  // The fixed seed gives the same sequence on each run, so a failing hand can be met again.
  std::mt19937 random(20261227);
  for (int round = 0; round < 20000; ++round) {
    std::shuffle(deck.begin(), deck.end(), random);
    // Both ends are included, so empty hands and hands of six and seven cards occur too. One deck
    // has only four aces, which leaves the case of five to its own test above.
    const size_t n = std::uniform_int_distribution<size_t>(0, 7)(random);
    std::vector<XZCardData> hand(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(n));
    ASSERT_EQ(GetScore(hand), ReferenceScore(hand)) << "hand of " << n;
    ASSERT_EQ(ChuanHoaBai(hand), ReferenceClass(hand)) << "hand of " << n;
    ASSERT_EQ(CheckAch(hand), std::count_if(hand.begin(), hand.end(), [](auto& c) { return c.number == 1; }));
  }
}

}  // namespace
}  // namespace velmora
