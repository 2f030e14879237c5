/*
 * Checks the card rules with tables of hands written as short text, and with hands enumerated or
 * drawn by card id. Two parsers at the top turn text into vectors or 13-card boards, which the
 * rules read as spans, so the cards must outlive the call. The tables climb from the type of a chi
 * to comparison, bonus, special hand, mis-set board, totals and money. The enumerated and drawn
 * hands are judged by known category counts, by a second ranking computed here, and by invariants
 * such as totals that cancel out. The tests share no state, so their order does not matter.
 */
#include "tables/maubinh/maubinh_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using T = TypeLimbs;
using M = TypeMauBinh;

// "A1 T3 K4": a face (A 2..9 T J Q K) and a suit digit 1..4 per card.
std::vector<MauBinhCard> Cards(const std::string& text) {
  // The position in this string is the card number, so its order matters: A gives 0, T gives 9 and
  // K gives 12.
  static const std::string kFaces = "A23456789TJQK";
  std::vector<MauBinhCard> cards;
  std::istringstream in(text);
  std::string token;
  // Splits on whitespace, so the double spaces between tokens do no harm and an empty text gives
  // an empty vector. Each token must hold a face and a suit digit; neither is checked here.
  while (in >> token) {
    cards.push_back(MauBinhCard{static_cast<std::int8_t>(kFaces.find(token[0])),
                                static_cast<std::int8_t>(token[1] - '0')});
  }
  return cards;
}

// Fills the slots in text order: the first five cards become chi 1, the next five chi 2 and the
// last three chi 3.
MauBinhBoard Board(const std::string& text) {
  std::vector<MauBinhCard> cards = Cards(text);
  // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. A wrong count marks the test failed and the code goes on, so the copy below is bounded
  // to 13, and slots left over keep the default card, an ace of suit 1.
  EXPECT_EQ(cards.size(), 13u) << text;
  MauBinhBoard board{};
  std::copy_n(cards.begin(), std::min<std::size_t>(cards.size(), 13), board.begin());
  return board;
}

TEST(MauBinhRules, CardOfId) {
  EXPECT_EQ(MauBinhCardOfId(0), (MauBinhCard{0, 1}));
  EXPECT_EQ(MauBinhCardOfId(51), (MauBinhCard{12, 4}));
  // 37 / 4 = 9, the ten, and 37 % 4 + 1 = 2, the suit.
  EXPECT_EQ(MauBinhCardOfId(37), (MauBinhCard{9, 2}));
}

TEST(MauBinhRules, ChiTypes) {
  struct Case {
    const char* chi;
    TypeLimbs type;
  };
  // The first rows fix the two places of the ace in a straight: A-5 and 10-A count, while
  // J-Q-K-A-2 does not wrap round and is a high card. Most five-card rows list their cards
  // unsorted or with mixed suits, so the type may not depend on a tidy order.
  const Case cases[] = {
      {"T2 J2 Q2 K2 A2", T::STRAIGHT_FLUSH},
      {"A3 22 33 43 53", T::STRAIGHT},
      {"A3 23 33 43 53", T::STRAIGHT_FLUSH},
      {"T1 J2 Q3 K4 A1", T::STRAIGHT},
      {"J1 Q2 K3 A4 21", T::HIGH_CARD},
      {"51 52 53 54 K1", T::FOUR_KIND},
      {"81 82 83 A1 A2", T::FULL_HOUSE},
      {"21 51 71 91 K1", T::FLUSH},
      {"61 72 83 94 T1", T::STRAIGHT},
      {"71 72 73 A1 31", T::THREE_KIND},
      {"71 72 A3 A1 31", T::TWO_PAIRS},
      {"71 72 33 A1 31", T::TWO_PAIRS},
      {"71 22 33 A1 31", T::ONE_PAIR},
      {"71 22 93 A1 31", T::HIGH_CARD},
      // Three cards are never a straight or a flush.
      {"A1 21 31", T::HIGH_CARD},
      {"Q1 K1 A1", T::HIGH_CARD},
      {"A1 A2 A3", T::THREE_KIND},
      {"A1 22 A3", T::ONE_PAIR},
      {"91 22 A3", T::HIGH_CARD},
  };
  for (const Case& c : cases) {
    std::vector<MauBinhCard> chi = Cards(c.chi);
    EXPECT_EQ(RulesMauBinh::CheckLimbsCard(chi), c.type) << c.chi;
  }
  // Read as five cards this would be a full house; the kings must be ignored.
  EXPECT_EQ(RulesMauBinh::CheckLimbs3(Cards("51 52 53 K1 K2")), T::THREE_KIND) << "the first three only";
}

TEST(MauBinhRules, StraightAndFlushTests) {
  struct Case {
    const char* cards;
    bool straight;
  };
  // CheckStraight judges spans of three cards too, which is how A-2-3 and Q-K-A pass here although
  // a three-card chi is typed as a high card in ChiTypes. An ace written last still serves as the
  // low end: 2-3-4-5-A passes, but 3-4-5-6-A fails because the two is absent. A repeated number,
  // as in 5-6-7-8-8, breaks the run.
  const Case cases[] = {
      {"A1 22 33 44 51", true},  {"T1 J2 Q3 K4 A1", true},  {"J1 Q2 K3 A4 21", false},
      {"A1 21 31", true},        {"Q1 K2 A3", true},        {"K1 A2 23", false},
      {"51 62 73 84 84", false}, {"91 T2 J3 Q4 K1", true},  {"21 32 43 54 A1", true},
      {"31 42 53 64 A1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RulesMauBinh::CheckStraight(Cards(c.cards)), c.straight) << c.cards;
  // The flush test also takes three cards, which a three-flush board needs for chi 3.
  EXPECT_TRUE(RulesMauBinh::CheckFlush(Cards("21 51 71")));
  EXPECT_FALSE(RulesMauBinh::CheckFlush(Cards("21 51 72 91 K1")));
}

TEST(MauBinhRules, Comparisons) {
  struct Case {
    const char* what;
    const char* chi1;
    const char* chi2;
    int result;
  };
  // The rows walk through the tie-breaks of each type. Fours show the least expected one: four
  // fives with a king read 12-4-4-4-4 from the top and four sixes with a two read 5-5-5-5-1, so
  // the king decides and the fives win. For the same reason A-5, read as 13-4-3-2-1, beats 9-K,
  // read as 12-11-10-9-8.
  const Case cases[] = {
      {"10-A straight over A-5", "T1 J2 Q3 K4 A1", "A3 22 33 44 51", 1},
      {"A-5 straight over 9-K", "A3 22 33 44 51", "91 T2 J3 Q4 K1", 1},
      {"A-5 straight over 2-6", "A3 22 33 44 51", "21 32 43 54 61", 1},
      {"A-5 straight flush over 9-K straight flush", "A3 23 33 43 53", "91 T1 J1 Q1 K1", 1},
      {"four fives with a king over four sixes with a two", "51 52 53 54 K1", "61 62 63 64 21", 1},
      {"four sixes with an ace over four kings with a two", "61 62 63 64 A1", "K1 K2 K3 K4 21", 1},
      {"full house by its triple: eights and aces over sevens and kings", "81 82 83 A1 A2", "71 72 73 K1 K2",
       1},
      {"full houses of one triple tie", "81 82 83 A1 A2", "81 82 84 21 22", 0},
      {"threes of a kind by the triple only", "71 72 73 A1 K2", "71 72 74 21 32", 0},
      {"two pairs: high pair first", "K1 K2 21 22 31", "Q1 Q2 J1 J2 A1", 1},
      {"two pairs: then the low pair", "K1 K2 41 42 31", "K3 K4 31 32 A1", 1},
      {"two pairs: then the kicker", "K1 K2 41 42 A1", "K3 K4 43 44 Q1", 1},
      {"one pair: the pair first", "91 92 21 32 43", "81 82 A1 K2 Q3", 1},
      {"one pair: then the cards from the top", "91 92 A1 32 43", "93 94 K1 Q2 J3", 1},
      {"one pair equal", "91 92 A1 32 43", "93 94 A2 33 44", 0},
      {"flush from the top", "A1 31 51 71 91", "K2 Q2 J2 92 72", 1},
      {"high card from the top, last card", "A1 K2 93 74 31", "A2 K3 94 71 21", 1},
      {"high card equal", "A1 K2 93 74 31", "A2 K3 94 71 32", 0},
      {"type first: a pair over any high card", "21 22 31 42 53", "A1 K2 Q3 J4 91", 1},
      {"type first: a flush over a straight", "21 41 61 81 T1", "T2 J3 Q4 K1 A2", 1},
      // A three-card chi against a five-card one: its three ranks against the top three.
      {"pair of eights with a king over a pair of eights with a five", "81 82 K1 41 31", "83 84 51", 1},
      {"pair of eights with a seven under a pair of eights with a nine", "81 82 71 41 31", "83 84 91", 2},
      {"high cards equal over three positions", "A1 K2 93 41 31", "A2 K3 94", 0},
      {"three of a kind over three of a kind by the triple", "71 72 73 A1 K2", "81 82 83", 2},
      {"three-card chi against three-card chi", "A1 A2 31", "A3 A4 21", 1},
      {"three-card three of a kind over a five-card two pairs", "21 22 23", "A1 A2 K1 K2 Q1", 1},
  };
  for (const Case& c : cases) {
    std::vector<MauBinhCard> a = Cards(c.chi1), b = Cards(c.chi2);
    EXPECT_EQ(RulesMauBinh::CompareLimbs(a, b), c.result) << c.what;
    // Swapping the arguments must swap the winner: 3 - 1 = 2 and 3 - 2 = 1, while a tie stays 0.
    const int reverse = c.result == 0 ? 0 : 3 - c.result;
    EXPECT_EQ(RulesMauBinh::CompareLimbs(b, a), reverse) << c.what << " (reversed)";
  }
}

TEST(MauBinhRules, CompareNumberCardOverTheShorterChi) {
  // The two and the three beyond the third position are not read, so the extra cards do not win.
  EXPECT_EQ(RulesMauBinh::CompareNumberCard(Cards("A1 K2 Q3"), Cards("A2 K3 Q4 21 31")), 0);
  // Decided at the third position, queen over jack.
  EXPECT_EQ(RulesMauBinh::CompareNumberCard(Cards("A1 K2 Q3 21 31"), Cards("A2 K3 J4")), 1);
  EXPECT_EQ(RulesMauBinh::CompareNumberCard(Cards("A1"), Cards("A2 K3 J4")), 0);
  // With an empty chi there is no position to compare, which counts as equal.
  EXPECT_EQ(RulesMauBinh::CompareNumberCard(Cards(""), Cards("A2 K3 J4")), 0);
}

TEST(MauBinhRules, ChiBonuses) {
  struct Case {
    const char* what;
    const char* chi;
    int limbs;
    int bonus;
  };
  // The position changes the price of the same chi: four fives earn 4 in chi 1 and 8 in chi 2,
  // four aces 12 and 24. In chi 2 a straight flush is priced by its middle card: 6-10 has an eight
  // and earns 1, 7-J has a nine and earns 10. A-5 has a three in the middle and so earns 1 there,
  // though in chi 1 its ace lifts it from 5 to 10, the same as 10-A.
  const Case cases[] = {
      {"chi 3 three aces", "A1 A2 A3", 3, 9},
      {"chi 3 three kings", "K1 K2 K3", 3, 3},
      {"chi 3 pair", "K1 K2 31", 3, 1},
      {"chi 2 full house", "81 82 83 A1 A2", 2, 2},
      {"chi 1 full house", "81 82 83 A1 A2", 1, 1},
      {"chi 1 four aces", "A1 A2 A3 A4 21", 1, 12},
      {"chi 2 four aces", "A1 A2 A3 A4 21", 2, 24},
      {"chi 1 four fives", "51 52 53 54 21", 1, 4},
      {"chi 2 four fives", "51 52 53 54 21", 2, 8},
      {"chi 2 straight flush 5-9", "51 61 71 81 91", 2, 1},
      {"chi 2 straight flush 7-J", "71 81 91 T1 J1", 2, 10},
      {"chi 2 straight flush 10-A", "T1 J1 Q1 K1 A1", 2, 20},
      {"chi 2 straight flush A-5", "A1 21 31 41 51", 2, 1},
      {"chi 2 straight flush 6-10, middle card an eight", "61 71 81 91 T1", 2, 1},
      {"chi 1 straight flush", "51 61 71 81 91", 1, 5},
      {"chi 1 straight flush with an ace, 10-A", "T1 J1 Q1 K1 A1", 1, 10},
      {"chi 1 straight flush with an ace, A-5", "A1 21 31 41 51", 1, 10},
      {"chi 1 flush", "21 41 61 81 T1", 1, 1},
      {"chi 2 high card", "21 42 61 81 T1", 2, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RulesMauBinh::CheckLimbsCardSpecial(Cards(c.chi), c.limbs), c.bonus) << c.what;
}

TEST(MauBinhRules, SpecialHands) {
  struct Case {
    const char* what;
    const char* board;
    TypeMauBinh type;
    int points;
  };
  // Many boards fit several types, and the expected one shows which test takes precedence. The
  // dragon of suit 1 is also a straight, of one colour and three flushes, yet counts as
  // THIRTEEN_SUITE. The type is not picked by points: the twelve-of-one-colour rows with suits 2
  // and 3 paired up also hold six pairs, worth 6, but are expected as TWELVE_SAME_COLOR with 3.
  // The plain six-pair rows use mostly suits 1 and 4, colours 0 and 2, so that no colour reaches
  // twelve. The last row differs from the three flushes by one suit in chi 3.
  const Case cases[] = {
      {"dragon of one suit", "A1 21 31 41 51 61 71 81 91 T1 J1 Q1 K1", M::THIRTEEN_SUITE, 26},
      {"dragon of suit 2", "A2 22 32 42 52 62 72 82 92 T2 J2 Q2 K2",
       M::THIRTEEN_SUITE, 26},
      {"dragon of mixed suits", "A1 22 31 42 51 62 71 82 91 T2 J1 Q2 K4", M::THIRTEEN_STRAIGHT, 13},
      {"four triples and a king", "21 22 23 31 32 33 41 42 43 51 52 53 K1", M::FOUR_THREE_KIND, 25},
      {"three triples and a four", "21 22 23 24 31 32 33 41 42 43 51 52 53", M::FOUR_THREE_KIND, 25},
      {"thirteen of one colour (suits 2 and 3)", "A2 23 33 42 52 63 72 82 93 T2 J3 Q2 Q3", M::SAME_COLOR, 13},
      {"twelve of one colour and a suit 1, with six pairs", "A2 A3 22 23 32 33 42 43 52 53 62 63 71",
       M::TWELVE_SAME_COLOR, 3},
      {"twelve of one colour, the odd card first", "71 A3 22 23 32 33 42 43 52 53 62 63 K2",
       M::TWELVE_SAME_COLOR, 3},
      {"five pairs and a triple", "A1 A4 21 24 31 34 41 44 51 54 61 64 62", M::FIVE_PAIRS_ONE_THREE_KIND, 8},
      {"six pairs", "A1 A4 21 24 31 34 41 44 51 54 61 64 K2", M::SIX_PAIRS, 6},
      {"six pairs with a four counted as two", "A1 A2 A3 A4 21 24 31 34 41 44 51 54 K2", M::SIX_PAIRS, 6},
      {"three straights", "21 32 43 54 61 T2 J3 Q4 K1 A2 A3 24 34", M::THREE_STRAIGHT, 6},
      {"three straights, Q-K-A in chi 3", "21 32 43 54 61 52 63 74 81 92 Q3 K4 A1", M::THREE_STRAIGHT, 6},
      {"three flushes", "21 41 61 81 T1 22 42 62 82 T2 33 53 93", M::THREE_FLUSH, 6},
      {"ordinary", "21 41 61 81 T1 22 42 62 82 T2 33 53 94", M::NO_MAU_BINH, 0},
  };
  for (const Case& c : cases) {
    MauBinhBoard board = Board(c.board);
    EXPECT_EQ(RulesMauBinh::CheckMauBinh(board), c.type) << c.what;
    EXPECT_EQ(RulesMauBinh::PointMauBinh(board), c.points) << c.what;
    // The first three-straights row shows why this matters: chi 1 is 2-6 and chi 2 is 10-A, which
    // would be mis-set on an ordinary board.
    EXPECT_FALSE(RulesMauBinh::CheckErr(board)) << c.what << ": a special board is never mis-set";
  }
}

// One wrong pair of neighbouring chi is enough to make a board mis-set, and only a strictly
// stronger lower chi counts, so ties are allowed. Chi 2 against chi 3 is a five-card against a
// three-card comparison and uses the shortened one.
TEST(MauBinhRules, MisSet) {
  // chi 2 two pairs under chi 3 three of a kind.
  EXPECT_TRUE(RulesMauBinh::CheckErr(Board("A1 A2 A3 A4 K1 21 22 31 32 Q3 71 72 73")));
  // chi 2 stronger than chi 1.
  EXPECT_TRUE(RulesMauBinh::CheckErr(Board("21 32 43 54 K1 71 72 73 T1 J4 81 92 Q3")));
  // chi 1 and chi 2 of equal strength, chi 3 equal to chi 2 over its three ranks.
  EXPECT_FALSE(RulesMauBinh::CheckErr(Board("A1 K2 93 74 31 A2 K3 94 71 32 A3 K4 91")));
  // a pair of eights with a nine in chi 3 over a pair of eights with a seven in chi 2.
  EXPECT_TRUE(RulesMauBinh::CheckErr(Board("A1 A2 K3 K4 21 81 82 71 41 31 83 84 91")));
}

TEST(MauBinhRules, BoardTotals) {
  // Plain chi that lose all three: 3 doubled.
  const MauBinhBoard strong = Board("A1 A2 K1 K2 21 Q1 Q2 J1 J2 31 T1 T2 41");
  // Two pairs, two pairs and one pair, like the strong board, but lower in each position. None of
  // these chi has a bonus above 1, so each is worth 1 and a sweep gives (1 + 1 + 1) * 2 = 6.
  const MauBinhBoard weak = Board("91 92 81 82 51 71 72 61 62 43 53 54 33");
  EXPECT_EQ(RulesMauBinh::CompairCard(strong, weak), 6);
  EXPECT_EQ(RulesMauBinh::CompairCard(weak, strong), -6);
  EXPECT_TRUE(RulesMauBinh::isCheckWinAll(strong, weak));
  EXPECT_FALSE(RulesMauBinh::isCheckWinAll(weak, strong));
  // Two won, one tied: 2.
  const MauBinhBoard tie3 = Board("91 92 81 82 51 71 72 61 62 33 T3 T4 44");
  // Both boards have tens with a four in chi 3, which adds 0. The tie also prevents the sweep, so
  // 1 + 1 is not doubled.
  EXPECT_EQ(RulesMauBinh::CompairCard(strong, tie3), 2);
  EXPECT_FALSE(RulesMauBinh::isCheckWinAll(strong, tie3));
  // Bonuses enter the sweep: chi 3 three aces (9), chi 2 full house (2), chi 1 four (4).
  const MauBinhBoard big = Board("51 52 53 54 21 K1 K2 K3 31 32 A1 A2 A3");
  // The doubling applies to the sum of the bonuses, not to the number of chi won.
  EXPECT_EQ(RulesMauBinh::CompairCard(big, weak), 2 * (9 + 2 + 4));
  // Mis-set: pays double every chi bonus of the other board; two mis-set boards 0.
  const MauBinhBoard misSet = Board("21 22 31 32 Q3 A1 A2 A3 A4 K1 71 72 73");
  // Fatal, because the figures below mean nothing unless this board is mis-set: its chi 2 of four
  // aces stands over two pairs in chi 1.
  ASSERT_TRUE(RulesMauBinh::CheckErr(misSet));
  // The strength of the mis-set board's chi is ignored. Its four aces would beat the full house in
  // chi 2, yet it pays for that chi as well.
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(big, misSet), 2 * (9 + 2 + 4));
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(misSet, big), -2 * (9 + 2 + 4));
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(misSet, misSet), 0);
  // Special boards: their points against ordinary and mis-set boards, 0 between them.
  const MauBinhBoard dragon = Board("A1 22 31 42 51 62 71 82 91 T2 J1 Q2 K4");
  const MauBinhBoard sixPairs = Board("A1 A4 21 24 31 34 41 44 51 54 61 64 K2");
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(dragon, weak), 13);
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(weak, dragon), -13);
  // The special hand's points stay 13 against a mis-set board; the mis-set doubling is not added.
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(dragon, misSet), 13);
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(misSet, dragon), -13);
  // The two special hands are not ranked against each other, although they are worth 13 and 6.
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(dragon, sixPairs), 0);
  // CompairCard does not give the special points a sign, even when the second board holds the
  // hand. For a figure seen from the first board use CompairPlayerCard, which gives -13 for the
  // weak board against the dragon above.
  EXPECT_EQ(RulesMauBinh::CompairCard(weak, sixPairs), 6) << "the special board's points, positive";
  EXPECT_EQ(RulesMauBinh::CompairPlayerCard(strong, weak), 6);
}

TEST(MauBinhRules, ChiByChiFigures) {
  // Each board is evaluated once and its keys and flags then serve several comparisons, as a
  // reveal of chi after chi needs.
  const MauBinhBoardEval big = RulesMauBinh::Evaluate(Board("51 52 53 54 21 K1 K2 K3 31 32 A1 A2 A3"));
  const MauBinhBoardEval weak = RulesMauBinh::Evaluate(Board("91 92 81 82 51 71 72 61 62 43 53 54 33"));
  const MauBinhBoardEval misSet = RulesMauBinh::Evaluate(Board("21 22 31 32 Q3 A1 A2 A3 A4 K1 71 72 73"));
  // A single chi is not doubled, although this board sweeps the other and its total is 30. The
  // figure is the winner's bonus, so a loss shows what the other chi earned: -2 for the full house
  // and -4 for the four fives.
  EXPECT_EQ(RulesMauBinh::CompareChi(big, weak, 3), 9);
  EXPECT_EQ(RulesMauBinh::CompareChi(weak, big, 2), -2);
  EXPECT_EQ(RulesMauBinh::CompareChi(weak, big, 1), -4);
  // The mis-set board's three sevens are stronger than the pair of fives, but it loses anyway and
  // pays the pair's bonus of 1.
  EXPECT_EQ(RulesMauBinh::CompareChi(misSet, weak, 3), -1);
  EXPECT_EQ(RulesMauBinh::CompareChi(big, misSet, 3), 9);
  EXPECT_EQ(RulesMauBinh::CompareChi(misSet, misSet, 2), 0);
}

TEST(MauBinhRules, LimbsAndAces) {
  const MauBinhBoard board = Board("A1 22 33 44 55 A2 72 83 94 T1 A3 Q2 K3");
  EXPECT_EQ(RulesMauBinh::LimbsCard(board, 1).size(), 5u);
  // Slot 5, the ace of suit 2, must be the first card of chi 2.
  EXPECT_EQ(RulesMauBinh::LimbsCard(board, 2)[0], (MauBinhCard{0, 2}));
  EXPECT_EQ(RulesMauBinh::LimbsCard(board, 3).size(), 3u);
  EXPECT_TRUE(RulesMauBinh::LimbsCard(board, 0).empty());
  EXPECT_TRUE(RulesMauBinh::LimbsCard(board, 4).empty());
  // Counts the aces over the whole board: slots 0, 5 and 10.
  EXPECT_EQ(RulesMauBinh::NumAt(board), 3);
  EXPECT_EQ(RulesMauBinh::NumAt({}), 0);
}

// Every five-card chi of the 52-card set, counted by type: the standard figures.
TEST(MauBinhRules, AllChiCategoryCounts) {
  // Indexed by the value of TypeLimbs, so the strongest type comes first, as in the list of
  // expected figures.
  std::array<int, 9> counts{};
  MauBinhCard chi[5];
  for (int a = 0; a < 52; ++a) {
    chi[0] = MauBinhCardOfId(a);
    // Each loop starts above the one outside it, so a set of five cards is visited once, in rising
    // id order. That makes C(52,5) = 2,598,960 chi.
    for (int b = a + 1; b < 52; ++b) {
      chi[1] = MauBinhCardOfId(b);
      for (int c = b + 1; c < 52; ++c) {
        chi[2] = MauBinhCardOfId(c);
        for (int d = c + 1; d < 52; ++d) {
          chi[3] = MauBinhCardOfId(d);
          for (int e = d + 1; e < 52; ++e) {
            chi[4] = MauBinhCardOfId(e);
            ++counts[static_cast<std::size_t>(RulesMauBinh::TypeOfKey(RulesMauBinh::KeyLimbs5(chi)))];
          }
        }
      }
    }
  }
  // The nine figures add up to 2,598,960. The 40 straight flushes are 4 suits times 10 runs, A-5
  // and 10-A included, and are left out of the 5108 flushes and the 10200 straights.
  const std::array<int, 9> standard{40, 624, 3744, 5108, 10200, 54912, 123552, 1098240, 1302540};
  EXPECT_EQ(counts, standard);
}

// A small independent ranking: standard poker categories and order, then the table's
// deviations (A-2-3-4-5 ranked 13-4-3-2-1, fours by their cards from the top, full
// houses and threes by the triple alone, a three-card chi compared over its three ranks).
struct Reference {
  // Runs opposite to TypeLimbs: 8 is the straight flush and 0 the high card.
  int category = 0;  // higher is stronger
  // Compared element by element, so the value that decides first must stand first.
  std::vector<int> tie;
};

// Ranks by counting equal faces and never touches the packed keys, so that an error in the keys
// cannot repeat itself here.
Reference ReferenceRank(const std::vector<MauBinhCard>& chi) {
  std::map<int, int> count;
  std::vector<int> ranks;
  bool flush = true;
  for (const MauBinhCard& c : chi) {
    // One higher than the rules' own ace-high ranks, which run from 1 to 13. Only the order
    // matters, so the two scales never need to meet.
    int r = c.number == 0 ? 14 : c.number + 1;  // two 2 .. ace 14
    ++count[r];
    ranks.push_back(r);
    flush = flush && c.suite == chi[0].suite;
  }
  std::sort(ranks.rbegin(), ranks.rend());
  std::vector<std::pair<int, int>> groups;  // (count, rank), largest first
  for (auto [r, n] : count) groups.push_back({n, r});
  // Sorting by count first puts the group that names the type in front: K-K-4-4-A gives (2,13),
  // (2,4), (1,14), so the pairs come before the higher ace.
  std::sort(groups.rbegin(), groups.rend());
  std::vector<int> grouped;
  for (auto [n, r] : groups) grouped.push_back(r);
  // Without this, three cards of one suit would rank as a flush. The straight below asks for five
  // cards itself.
  if (chi.size() == 3) {
    flush = false;
  }
  // Five different ranks spanning 4 are a run. A-5 spans 14 - 2 = 12 and has to be named
  // separately.
  bool straight = chi.size() == 5 && count.size() == 5 && (ranks[0] - ranks[4] == 4 || ranks == std::vector<int>{14, 5, 4, 3, 2});
  Reference ref;
  // The order of the tests matters: the later ones rely on the stronger types being ruled out.
  // Reading groups[1] is within bounds because a largest group of two leaves at least one more
  // card in a chi of three or five.
  if (straight && flush) ref.category = 8;
  else if (groups[0].first == 4) ref.category = 7;
  else if (groups[0].first == 3 && groups.size() == 2 && chi.size() == 5) ref.category = 6;
  else if (flush) ref.category = 5;
  else if (straight) ref.category = 4;
  else if (groups[0].first == 3) ref.category = 3;
  else if (groups[0].first == 2 && groups[1].first == 2) ref.category = 2;
  else if (groups[0].first == 2) ref.category = 1;
  else ref.category = 0;
  switch (ref.category) {
    case 8: case 5: case 4: case 0: ref.tie = ranks; break;  // the wheel keeps its ace on top
    case 7: ref.tie = ranks; break;                          // deviation: from the top
    case 6: case 3: ref.tie = {grouped[0]}; break;           // deviation: the triple alone
    case 2: ref.tie = {grouped[0], grouped[1], grouped[2]}; break;
    // The pair's rank goes in front of all the ranks: nines with A-4-3 give 9, 14, 9, 9, 4, 3.
    case 1: ref.tie = {grouped[0]}; ref.tie.insert(ref.tie.end(), ranks.begin(), ranks.end()); break;
  }
  return ref;
}

int ReferenceCompare(const std::vector<MauBinhCard>& chi1, const std::vector<MauBinhCard>& chi2) {
  Reference a = ReferenceRank(chi1), b = ReferenceRank(chi2);
  if (a.category != b.category) return a.category > b.category ? 1 : 2;
  // Of mixed sizes only the three ranks of the shorter count.
  if (chi1.size() != chi2.size() && (a.category == 1 || a.category == 0)) {
    // A pair keeps its own rank plus three ranks, a high card three. Eights with K-4-3 become 8,
    // 13, 8, 8 and eights with a five 8, 8, 8, 5, so the king wins. Without the cut, a longer list
    // would beat a shorter one it begins with. Threes of a kind already hold one value.
    std::size_t keep = a.category == 1 ? 4 : 3;
    a.tie.resize(keep);
    b.tie.resize(keep);
  }
  return a.tie > b.tie ? 1 : a.tie < b.tie ? 2 : 0;
}

TEST(MauBinhRules, CrossCheckAgainstReference) {
  // A fixed seed makes the draws repeat from run to run, so the pair number in a failure message
  // can be found again.
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> id(0, 51);
  auto draw = [&](std::size_t n) {
    std::vector<int> ids;
    while (ids.size() < n) {
      int x = id(rng);
      // Redraws an id already taken, so a chi has no repeated card. The loop can end only for n up
      // to 52.
      if (std::find(ids.begin(), ids.end(), x) == ids.end()) ids.push_back(x);
    }
    std::vector<MauBinhCard> chi;
    for (int x : ids) chi.push_back(MauBinhCardOfId(x));
    return chi;
  };
  // Hands rich in equal ranks as well: drawn from few faces.
  auto drawFew = [&](std::size_t n) {
    std::vector<MauBinhCard> chi = draw(n);
    // Folds the 13 faces into six: numbers 0, 4, 8 and 12 become the ace, the others land on
    // 8..12, nine to king. Number 6, for example, gives 8 + 6 % 5 = 9. Suits stay, so 1 and 6 of
    // one suit turn into the same card.
    for (MauBinhCard& c : chi) c.number = static_cast<std::int8_t>(c.number % 4 == 0 ? 0 : 8 + c.number % 5);
    return chi;
  };
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    // Mixes the sizes: round 2 sets three cards against five, round 3 five against three and round
    // 11 three against three. The two chi are drawn separately and may share cards, which does not
    // affect a comparison.
    const std::size_t n1 = i % 3 == 2 ? 3 : 5, n2 = i % 4 == 3 ? 3 : 5;
    std::vector<MauBinhCard> a = i % 2 ? draw(n1) : drawFew(n1), b = i % 2 ? draw(n2) : drawFew(n2);
    // A few-face draw may repeat a card; the rules never see one, so skip it.
    auto repeats = [](const std::vector<MauBinhCard>& chi) {
      for (std::size_t x = 0; x < chi.size(); ++x)
        for (std::size_t y = x + 1; y < chi.size(); ++y)
          if (chi[x] == chi[y]) return true;
      return false;
    };
    if (repeats(a) || repeats(b)) continue;
    ++compared;
    ASSERT_EQ(RulesMauBinh::CompareLimbs(a, b), ReferenceCompare(a, b)) << "pair " << i;
  }
  // The 10000 odd rounds draw from the full deck and are never skipped, so passing this bound
  // takes some few-face rounds as well.
  EXPECT_GT(compared, 10000);
}

// Hands dealt from shuffled decks, as the local game server deals them: each seat's board
// arranged by ArrangeSlots holds the same 13 cards and is never mis-set, and the totals of a
// hand of ordinary boards add up to nothing (what one seat wins, the others lose).
TEST(MauBinhRules, ArrangedBoardsAreCorrectAndTheTotalsBalance) {
  std::mt19937 rng(23);
  std::vector<int> deck(52);
  int ordinaryHands = 0;
  for (int hand = 0; hand < 150; ++hand) {
    std::iota(deck.begin(), deck.end(), 0);
    std::shuffle(deck.begin(), deck.end(), rng);
    std::vector<MauBinhBoardEval> evals;
    for (int seat = 0; seat < 4; ++seat) {
      MauBinhBoard dealt{};
      // Seat s takes the 13 deck positions from 13 * s, so four seats use up the 52 cards and no
      // card is dealt twice.
      for (int i = 0; i < 13; ++i) dealt[static_cast<std::size_t>(i)] = MauBinhCardOfId(deck[static_cast<std::size_t>(13 * seat + i)]);
      const std::array<int, 13> slots = RulesMauBinh::ArrangeSlots(dealt);
      std::array<int, 13> sorted = slots;
      std::sort(sorted.begin(), sorted.end());
      // Sorted, the slots must read 0..12. This proves that each dealt card is used exactly once,
      // which the indexing below relies on.
      for (int i = 0; i < 13; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i) << "hand " << hand;
      MauBinhBoard arranged{};
      for (std::size_t i = 0; i < 13; ++i) arranged[i] = dealt[static_cast<std::size_t>(slots[i])];
      ASSERT_FALSE(RulesMauBinh::CheckErr(arranged)) << "hand " << hand << " seat " << seat;
      evals.push_back(RulesMauBinh::Evaluate(arranged));
    }
    // The balance is checked only when all four boards are ordinary.
    if (std::any_of(evals.begin(), evals.end(), [](const MauBinhBoardEval& e) { return e.special != M::NO_MAU_BINH; }))
      continue;
    ++ordinaryHands;
    int sum = 0;
    // Each pair of seats enters the sum twice with opposite signs, such as 6 and -6, so the sum
    // must vanish.
    for (std::size_t seat = 0; seat < evals.size(); ++seat) sum += RulesMauBinh::TotalAgainstAll(evals, seat);
    EXPECT_EQ(sum, 0) << "hand " << hand;
  }
  // Guards against the balance check passing because nearly all of the 150 hands were skipped.
  EXPECT_GT(ordinaryHands, 100);
}

// Two pairs in chi 2 would need a still stronger chi 1, which these cards cannot give, so one pair
// is the best correct chi 2. As the board is not mis-set, the aces must be in chi 1 and the kings
// in chi 2.
TEST(MauBinhRules, ArrangementKeepsTheStrongestMiddleChi) {
  // Aces and kings paired, no straight, no flush: the pairs go to chi 1 and chi 2 rather
  // than both into chi 1.
  const MauBinhBoard dealt = Board("21 32 43 64 71 82 93 J4 Q1 A1 A2 K3 K4");
  const std::array<int, 13> slots = RulesMauBinh::ArrangeSlots(dealt);
  MauBinhBoard arranged{};
  for (std::size_t i = 0; i < 13; ++i) arranged[i] = dealt[static_cast<std::size_t>(slots[i])];
  EXPECT_EQ(RulesMauBinh::CheckLimbsCard(RulesMauBinh::LimbsCard(arranged, 1)), T::ONE_PAIR);
  EXPECT_EQ(RulesMauBinh::CheckLimbsCard(RulesMauBinh::LimbsCard(arranged, 2)), T::ONE_PAIR);
  EXPECT_FALSE(RulesMauBinh::CheckErr(arranged));
}

// The last two rows multiply to 2^80, beyond 64 bits. The gain is held at INT64_MAX before the 97
// % is taken, the loss at INT64_MIN. The expected gain is split into hundreds and remainder
// because INT64_MAX * 97 would itself overflow.
TEST(MauBinhRules, MoneyOfATotal) {
  struct Case {
    std::int64_t total, stake, money;
  } cases[] = {
      {1, 1000, 970},      // a gain at 97 %
      {6, 1000, 5820},
      {3, 333, 969},       // 999 at 97 %, the fraction dropped
      {-2, 1000, -2000},   // a loss whole
      {0, 1000, 0},
      {std::int64_t{1} << 40, std::int64_t{1} << 40, INT64_MAX / 100 * 97 + INT64_MAX % 100 * 97 / 100},
      {-(std::int64_t{1} << 40), std::int64_t{1} << 40, INT64_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(RulesMauBinh::MoneyOfTotal(c.total, c.stake), c.money) << c.total << " x " << c.stake;
}

}  // namespace
}  // namespace velmora
