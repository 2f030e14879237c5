// Tiến lên hand rules: classification, strength, legality, the play check and the search
// for four consecutive pairs, as tables of cases and against a small brute-force
// reference over many random selections.

#include "tables/tienlen/tlmn_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;
using T = TLMNHandType;

// A card by its Tiến lên number (3..15) and suit (1..4).
TLMNCardData C(int number, int suite) {
  // Undoes the rank table: number 14 goes back to face 0, 15 to face 1, and 3..13 to faces 2..12,
  // one below the number.
  const int face = number == 14 ? 0 : number == 15 ? 1 : number - 1;
  // Ids run face by face with four suits each, so the three of suit 1 is 4 * 2 + 1 - 1 = 8 and the
  // two of suit 4 is 4 * 1 + 4 - 1 = 7. A number outside 3..15 or a suit outside 1..4 would name
  // another card or none.
  return TLMNCardOfId(4 * face + suite - 1);
}

// Goes through the constructor that classifies, so an empty list here becomes an Invalid hand,
// unlike a default TLMNHand(), whose type is None. The tests rely on that difference: None stands
// for an empty table, Invalid for a bad selection.
TLMNHand H(std::vector<TLMNCardData> cards) { return TLMNHand(std::move(cards)); }

TEST(TLMNRules, CardsOfTheDeck) {
  EXPECT_EQ(TLMNCardOfId(0), (TLMNCardData{0, 14, 1})) << "ace of suit 1";
  EXPECT_EQ(TLMNCardOfId(7), (TLMNCardData{7, 15, 4})) << "two of suit 4";
  EXPECT_EQ(TLMNCardOfId(8), (TLMNCardData{8, 3, 1}));
  EXPECT_EQ(TLMNCardOfId(51), (TLMNCardData{51, 13, 4}));
  EXPECT_EQ(C(3, 1).Value(), 16);
  EXPECT_EQ(C(15, 4).Value(), 79);
  // Suits run 1..4 and the number is multiplied by 5, so one number's values end below the next
  // one's: the threes take 16..19, the fours 21..24. Two different cards therefore cannot tie,
  // which the strict comparison of strengths depends on.
  std::set<int> values;
  for (int id = 0; id < 52; ++id) values.insert(TLMNCardOfId(id).Value());
  EXPECT_EQ(values.size(), 52u) << "values are distinct";
}

TEST(TLMNRules, Classification) {
  struct Case {
    std::string what;
    std::vector<TLMNCardData> cards;
    T type;
  };
  // The two is treated in two ways here: it ends no straight (K A 2 is Invalid), yet it does count
  // in runs of pairs (K K A A 2 2 is a Cut). A straight's type is 3 + its card count, so 3 to ace,
  // twelve cards, gives 15, Straight12. Several cases are out of order on purpose, because
  // classification has to sort before it looks for a run.
  const Case cases[] = {
      {"nothing", {}, T::Invalid},
      {"one card", {C(9, 2)}, T::Single},
      {"a pair", {C(9, 2), C(9, 4)}, T::Pair},
      {"a pair of twos", {C(15, 1), C(15, 3)}, T::Pair},
      {"two numbers", {C(9, 2), C(10, 2)}, T::Invalid},
      {"three", {C(7, 1), C(7, 2), C(7, 4)}, T::ThreeOfAKind},
      {"four", {C(3, 1), C(3, 2), C(3, 3), C(3, 4)}, T::FourOfAKind},
      {"3 4 5 of mixed suits", {C(5, 1), C(3, 4), C(4, 2)}, T::Straight3},
      {"Q K A", {C(12, 1), C(13, 2), C(14, 3)}, T::Straight3},
      {"K A 2", {C(13, 1), C(14, 2), C(15, 3)}, T::Invalid},
      {"A 2 3", {C(14, 1), C(15, 2), C(3, 3)}, T::Invalid},
      {"3 4", {C(3, 1), C(4, 1)}, T::Invalid},
      {"3 to 6", {C(6, 1), C(4, 1), C(5, 3), C(3, 2)}, T::Straight4},
      {"3 to A", {C(3, 1), C(4, 1), C(5, 1), C(6, 1), C(7, 1), C(8, 1), C(9, 1), C(10, 1), C(11, 1), C(12, 1),
                  C(13, 1), C(14, 1)},
       T::Straight12},
      {"a gap", {C(3, 1), C(4, 1), C(6, 1)}, T::Invalid},
      {"5 5 6 6 7 7", {C(7, 1), C(5, 1), C(6, 2), C(5, 3), C(7, 4), C(6, 1)}, T::Cut},
      {"K K A A 2 2", {C(13, 1), C(13, 2), C(14, 1), C(14, 2), C(15, 1), C(15, 2)}, T::Cut},
      {"pairs with a gap", {C(5, 1), C(5, 2), C(6, 1), C(6, 2), C(8, 1), C(8, 2)}, T::Invalid},
      {"three and three", {C(5, 1), C(5, 2), C(5, 3), C(6, 1), C(6, 2), C(6, 3)}, T::Invalid},
      {"four pairs", {C(9, 1), C(9, 2), C(10, 1), C(10, 2), C(11, 1), C(11, 2), C(12, 1), C(12, 2)}, T::SuperCut},
      {"Q K A 2 pairs", {C(12, 1), C(12, 2), C(13, 1), C(13, 2), C(14, 1), C(14, 2), C(15, 1), C(15, 2)}, T::SuperCut},
  };
  for (const Case& c : cases) EXPECT_EQ(H(c.cards).Type(), c.type) << c.what;
  // A hand built without cards by default is None, while the first case above, built from an empty
  // list, is Invalid. Code that merges the two would take an empty selection for a new round.
  EXPECT_EQ(TLMNHand().Type(), T::None);
  EXPECT_EQ(TLMNHand(C(15, 4)).Type(), T::Single);
}

TEST(TLMNRules, ClassificationSortsRunsAndPairsButKeepsGroupsOfOneNumber) {
  // The values go in as 26, 19, 22 and come out as 19, 22, 26: the straight check sorts the hand's
  // own list, so the ids follow the sorted order and not the order of selection.
  TLMNHand straight = H({C(5, 1), C(3, 4), C(4, 2)});
  EXPECT_EQ(straight.Ids(), (std::vector<int>{C(3, 4).id, C(4, 2).id, C(5, 1).id}));
  // Three of one number is recognised without sorting, so the order 4, 1, 2 stays. The highest
  // card is then at the front and the lowest in the middle, which shows that both getters must
  // search by value and cannot take the ends of the list.
  TLMNHand three = H({C(7, 4), C(7, 1), C(7, 2)});
  EXPECT_EQ(three.Ids(), (std::vector<int>{C(7, 4).id, C(7, 1).id, C(7, 2).id}));
  EXPECT_EQ(three.GetHighestCard(), C(7, 4));
  EXPECT_EQ(three.GetLowestCard(), C(7, 1));
  EXPECT_FALSE(TLMNHand().GetHighestCard());
  TLMNHand clone = three.CloneHand();
  EXPECT_EQ(clone.Ids(), three.Ids());
  EXPECT_EQ(clone.Type(), T::ThreeOfAKind);
  EXPECT_TRUE(three.IsHandContainCard(C(7, 2).id));
  EXPECT_FALSE(three.IsHandContainCard(C(7, 3).id));
}

TEST(TLMNRules, StrengthAndTheNamesOnTheWire) {
  EXPECT_EQ(TLMNHand().EvaluateHand(), 0);
  // The highest card is the seven of suit 3, 7 * 5 + 3 = 38, so the Cut weighs 238. The four of
  // threes below weighs 500 + 19 = 519 and the four pairs up to the sixes 800 + 32 = 832.
  EXPECT_EQ(H({C(5, 1), C(5, 2), C(6, 2), C(6, 1), C(7, 1), C(7, 3)}).EvaluateHand(), 200 + C(7, 3).Value());
  EXPECT_EQ(H({C(3, 1), C(3, 2), C(3, 3), C(3, 4)}).EvaluateHand(), 519);
  EXPECT_EQ(H({C(3, 1), C(3, 2), C(4, 1), C(4, 2), C(5, 1), C(5, 2), C(6, 1), C(6, 2)}).EvaluateHand(), 800 + 32);
  EXPECT_EQ(H({C(9, 2), C(9, 4)}).EvaluateHand(), C(9, 4).Value());

  // These strings are what the server reads, so a renamed enum value must keep its text here. Both
  // ends of the straight range are included because the names carry the card count and not the
  // enum's number.
  const std::map<T, std::string> names = {
      {T::None, "None"},   {T::Invalid, "Invalid"},           {T::Single, "Single"},
      {T::Pair, "Pair"},   {T::ThreeOfAKind, "ThreeOfAKind"}, {T::FourOfAKind, "FourOfAKind"},
      {T::Cut, "Cut"},     {T::SuperCut, "SuperCut"},         {T::Straight3, "Straight3"},
      {T::Straight4, "Straight4"}, {T::Straight13, "Straight13"},
  };
  for (const auto& [type, name] : names) EXPECT_EQ(HandTypeName(type), name);
}

TEST(TLMNRules, Legality) {
  const TLMNHand none;
  const TLMNHand two4(C(15, 4));
  const TLMNHand two1(C(15, 1));
  const TLMNHand ace(C(14, 4));
  const TLMNHand pairTwos = H({C(15, 1), C(15, 2)});
  const TLMNHand pairTwosHigh = H({C(15, 3), C(15, 4)});
  const TLMNHand pair9 = H({C(9, 1), C(9, 2)});
  const TLMNHand pair9High = H({C(9, 3), C(9, 4)});
  const TLMNHand cut3 = H({C(3, 1), C(3, 2), C(4, 1), C(4, 2), C(5, 1), C(5, 2)});
  const TLMNHand cutQA = H({C(12, 3), C(12, 4), C(13, 3), C(13, 4), C(14, 3), C(14, 4)});
  const TLMNHand four3 = H({C(3, 1), C(3, 2), C(3, 3), C(3, 4)});
  const TLMNHand four9 = H({C(9, 1), C(9, 2), C(9, 3), C(9, 4)});
  const TLMNHand super3 = H({C(3, 1), C(3, 2), C(4, 1), C(4, 2), C(5, 1), C(5, 2), C(6, 1), C(6, 2)});
  const TLMNHand straight345 = H({C(3, 1), C(4, 1), C(5, 1)});
  const TLMNHand straight456 = H({C(4, 1), C(5, 1), C(6, 1)});
  const TLMNHand straight3456 = H({C(3, 2), C(4, 2), C(5, 2), C(6, 2)});
  const TLMNHand three7 = H({C(7, 1), C(7, 2), C(7, 3)});
  const TLMNHand three8 = H({C(8, 1), C(8, 2), C(8, 3)});
  const TLMNHand mixed = H({C(9, 1), C(10, 2)});

  // The cases hold references to the hands named above, so those hands have to outlive the table.
  struct Case {
    std::string what;
    const TLMNHand& current;
    const TLMNHand& next;
    bool legal;
  };
  // Strength alone does not decide. A four of nines weighs 549 against the ace's 74 and is still
  // refused, because an ordinary single is not among the hands a bomb may answer. Within the
  // special group strength does decide: a four of threes (519) beats the highest Cut shown (274),
  // and four pairs from three to six (832) beat the four of nines (549). A Cut is missing from the
  // group that answers a pair of twos, so it fails there in spite of its higher strength.
  const Case cases[] = {
      {"a higher single", ace, two1, true},
      {"suit breaks a tie", two1, two4, true},
      {"a lower single", two4, ace, false},
      {"anything leads a round", none, pair9, true},
      {"a four leads a round", none, four3, true},
      {"a higher pair", pair9, pair9High, true},
      {"a higher three", three7, three8, true},
      {"a longer straight is another type", straight345, straight3456, false},
      {"a higher straight of one length", straight345, straight456, true},
      {"any Cut beats a single two", two4, cut3, true},
      {"any four beats a single two", two4, four3, true},
      {"a SuperCut beats a single two", two4, super3, true},
      {"a four beats a Cut", cutQA, four3, true},
      {"a Cut does not beat a four", four3, cutQA, false},
      {"a higher Cut", cut3, cutQA, true},
      {"a SuperCut beats a Cut", cutQA, super3, true},
      {"a SuperCut beats a four", four9, super3, true},
      {"a four does not beat a SuperCut", super3, four9, false},
      {"a four beats a pair of twos", pairTwosHigh, four3, true},
      {"a SuperCut beats a pair of twos", pairTwosHigh, super3, true},
      {"a Cut does not beat a pair of twos", pairTwos, cutQA, false},
      {"a four is not played on an ordinary single", ace, four9, false},
      {"a four is not played on a pair", pair9, four9, false},
      {"a Cut is not played on a straight", straight345, cut3, false},
      {"a single two does not beat a Cut", cut3, two4, false},
      {"a higher pair of twos", pairTwos, pairTwosHigh, true},
      {"two numbers never", ace, mixed, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHandLegal(c.current, c.next), c.legal) << c.what;
}

TEST(TLMNRules, ThePlayCheckWithTheFirstCardDemand) {
  const TLMNCardData three{C(3, 1)};
  // The demand is passed by reference and changed by CheckPlay, so its value after each call is
  // part of what is tested. Here it starts as id 8, the three of suit 1.
  int demand = three.id;
  EXPECT_FALSE(CheckPlay(H({C(5, 1)}), TLMNHand(), demand)) << "without the demanded card";
  EXPECT_EQ(demand, three.id) << "the demand stays";
  EXPECT_FALSE(CheckPlay(H({}), TLMNHand(), demand)) << "nothing selected";
  // This selection does hold the demanded card, but three and nine form no hand. The type is
  // checked before the demand, so the demand must survive; otherwise a refused click would free
  // the player from leading with the three.
  EXPECT_FALSE(CheckPlay(H({C(3, 1), C(9, 1)}), TLMNHand(), demand)) << "invalid before the demand";
  EXPECT_EQ(demand, three.id);
  EXPECT_TRUE(CheckPlay(H({C(3, 1), C(4, 2), C(5, 3)}), TLMNHand(), demand));
  EXPECT_EQ(demand, -1);

  // The call above cleared the demand, so it is set again for the next case.
  demand = three.id;
  // The three weighs 16 against the ace's 71 and is refused by the table. The demand is checked
  // before legality, so it is already cleared when the refusal comes.
  EXPECT_FALSE(CheckPlay(H({C(3, 1)}), TLMNHand(C(14, 1)), demand)) << "illegal on the table";
  EXPECT_EQ(demand, -1) << "the demand is met even though the hand is refused";

  // With -1 no card is demanded and only type and legality count: the ace of suit 1 (71) beats the
  // king of suit 4 (69).
  demand = -1;
  EXPECT_TRUE(CheckPlay(H({C(14, 1)}), TLMNHand(C(13, 4)), demand));
  EXPECT_FALSE(CheckPlay(H({C(14, 1), C(13, 1)}), TLMNHand(), demand)) << "an invalid selection on an empty table";
}

// Takes its own copy, so the caller's hand keeps its order, and uses the game's own sort, which
// the search tests thereby exercise as well.
std::vector<TLMNCardData> Sorted(std::vector<TLMNCardData> cards) {
  TLMNUtility::BubbleSort(cards);
  return cards;
}

TEST(TLMNRules, FourConsecutivePairs) {
  const std::vector<TLMNCardData> fives = {C(5, 1), C(5, 3), C(6, 2), C(6, 4), C(7, 1), C(7, 2), C(8, 3), C(8, 4)};
  std::vector<TLMNCardData> hand = fives;
  // None of the five extra cards makes a pair, so they widen the hand to 13 cards without offering
  // another run.
  for (TLMNCardData extra : {C(3, 1), C(10, 2), C(12, 3), C(14, 1), C(15, 2)}) hand.push_back(extra);
  std::vector<int> expected;
  for (const TLMNCardData& c : fives) expected.push_back(c.id);
  EXPECT_THAT(FindFourConsecutivePairs(Sorted(hand)), UnorderedElementsAreArray(expected));

  // With fives of suits 1, 3 and 4, the first two in sorted order form the pair and the third is
  // left over, so the expected cards do not change.
  std::vector<TLMNCardData> threeFives = hand;
  threeFives.push_back(C(5, 4));
  EXPECT_THAT(FindFourConsecutivePairs(Sorted(threeFives)), UnorderedElementsAreArray(expected))
      << "a three gives one pair";

  // The fives now pair as suits 1 and 2, then 3 and 4. A run needs each neighbouring pair to rise
  // by one, and the first pair of fives is followed by another five, so the run starts with suits
  // 3 and 4.
  std::vector<TLMNCardData> fourFives = threeFives;
  fourFives.push_back(C(5, 2));
  std::vector<int> second = {C(5, 3).id, C(5, 4).id};
  for (size_t i = 2; i < fives.size(); ++i) second.push_back(fives[i].id);
  EXPECT_THAT(FindFourConsecutivePairs(Sorted(fourFives)), UnorderedElementsAreArray(second))
      << "a four gives two pairs; the second pairs with the sixes";

  // The pairs read 5, 6, 6, 7, 8. No four neighbours rise by one, since 5, 6, 6 stalls and the
  // second 6 has only two pairs after it. The run appears only when the search steps over the
  // repeated sixes, and it then takes their lower pair.
  const std::vector<TLMNCardData> fourSixes = {C(5, 1), C(5, 2), C(6, 1), C(6, 2), C(6, 3), C(6, 4),
                                               C(7, 1), C(7, 2), C(8, 1), C(8, 2)};
  EXPECT_THAT(FindFourConsecutivePairs(Sorted(fourSixes)),
              UnorderedElementsAreArray({C(5, 1).id, C(5, 2).id, C(6, 1).id, C(6, 2).id, C(7, 1).id, C(7, 2).id,
                                         C(8, 1).id, C(8, 2).id}))
      << "a four inside the run does not hide it";

  const std::vector<TLMNCardData> highPairs = {C(12, 1), C(12, 2), C(13, 1), C(13, 2), C(14, 1),
                                               C(14, 2), C(15, 1), C(15, 2), C(3, 1)};
  EXPECT_EQ(FindFourConsecutivePairs(Sorted(highPairs)).size(), 8u) << "twos count like any number";

  // Nine cards with pairs of 5, 6, 7 and 9: there are enough cards and enough pairs, so it is the
  // missing eight that makes the result empty.
  EXPECT_TRUE(FindFourConsecutivePairs(Sorted({C(5, 1), C(5, 2), C(6, 1), C(6, 2), C(7, 1), C(7, 2), C(9, 1),
                                               C(9, 2), C(10, 1)}))
                  .empty())
      << "a gap";
  EXPECT_TRUE(FindFourConsecutivePairs(Sorted({C(5, 1), C(5, 2), C(6, 1), C(6, 2), C(7, 1), C(7, 2), C(8, 1)}))
                  .empty())
      << "seven cards";

  // A pair of twos calls for the search, but a pair of aces and a single two do not, even though a
  // SuperCut may also be played on a single two.
  EXPECT_TRUE(CallsForFourPairs(H({C(15, 1), C(15, 2)})));
  EXPECT_FALSE(CallsForFourPairs(H({C(14, 1), C(14, 2)})));
  EXPECT_FALSE(CallsForFourPairs(TLMNHand(C(15, 1))));
  EXPECT_TRUE(CallsForFourPairs(H({C(3, 1), C(3, 2), C(3, 3), C(3, 4)})));
  EXPECT_TRUE(CallsForFourPairs(H({C(3, 1), C(3, 2), C(4, 1), C(4, 2), C(5, 1), C(5, 2)})));
}

// Which eight cards the search picks when the hand offers a choice (no four among them).
TEST(TLMNRules, FourConsecutivePairsPickTheLowestRunAndTheLowestSuits) {
  struct Case {
    const char* name;
    std::vector<TLMNCardData> hand;
    std::vector<TLMNCardData> picked;
  };
  // Each hand has 13 cards. In the third case the pair of threes is followed by fives, so a run
  // cannot start there and the start moves on one pair. In the last two a number held three times
  // gives its two lowest suits, and the card left over must not break the step to the next number.
  const Case cases[] = {
      {"five pairs in a row: the lowest four",
       {C(3, 1), C(3, 4), C(4, 2), C(4, 3), C(5, 1), C(5, 2), C(6, 3), C(6, 4), C(7, 1), C(7, 2), C(10, 1), C(13, 2),
        C(15, 1)},
       {C(3, 1), C(3, 4), C(4, 2), C(4, 3), C(5, 1), C(5, 2), C(6, 3), C(6, 4)}},
      {"six pairs in a row: the lowest four",
       {C(9, 1), C(9, 2), C(10, 1), C(10, 2), C(11, 3), C(11, 4), C(12, 1), C(12, 3), C(13, 1), C(13, 4), C(14, 2),
        C(14, 3), C(3, 1)},
       {C(9, 1), C(9, 2), C(10, 1), C(10, 2), C(11, 3), C(11, 4), C(12, 1), C(12, 3)}},
      {"a pair below the run is passed over",
       {C(3, 1), C(3, 2), C(5, 1), C(5, 4), C(6, 2), C(6, 3), C(7, 1), C(7, 3), C(8, 2), C(8, 4), C(11, 1), C(13, 1),
        C(14, 2)},
       {C(5, 1), C(5, 4), C(6, 2), C(6, 3), C(7, 1), C(7, 3), C(8, 2), C(8, 4)}},
      {"a three inside the run gives its two lowest suits",
       {C(5, 1), C(5, 2), C(6, 1), C(6, 3), C(6, 4), C(7, 2), C(7, 4), C(8, 1), C(8, 3), C(10, 2), C(12, 4), C(14, 1),
        C(4, 3)},
       {C(5, 1), C(5, 2), C(6, 1), C(6, 3), C(7, 2), C(7, 4), C(8, 1), C(8, 3)}},
      {"queens to twos, three twos: the two lowest twos",
       {C(12, 1), C(12, 2), C(13, 3), C(13, 4), C(14, 1), C(14, 4), C(15, 2), C(15, 3), C(15, 4), C(3, 1), C(6, 2),
        C(8, 3), C(10, 4)},
       {C(12, 1), C(12, 2), C(13, 3), C(13, 4), C(14, 1), C(14, 4), C(15, 2), C(15, 3)}},
  };
  for (const Case& c : cases) {
    std::vector<int> expected;
    for (const TLMNCardData& card : c.picked) expected.push_back(card.id);
    EXPECT_THAT(FindFourConsecutivePairs(Sorted(c.hand)), UnorderedElementsAreArray(expected)) << c.name;
  }
}

TEST(TLMNRules, FourConsecutivePairsInAHandOutOfOrderAndAroundAFour) {
  // The hand as a drag leaves it: the twos first, a pair split.
  const std::vector<TLMNCardData> dragged = {C(15, 1), C(7, 2), C(5, 1), C(5, 2), C(6, 1), C(3, 1), C(6, 2),
                                             C(7, 1), C(8, 1), C(10, 3), C(8, 2), C(14, 4), C(12, 3)};
  // The hand goes in unsorted, without Sorted(), because the search orders its own copy. The split
  // pairs of sixes and sevens would be missed by a walk over the cards as they lie.
  EXPECT_THAT(FindFourConsecutivePairs(dragged),
              UnorderedElementsAreArray({C(5, 1).id, C(5, 2).id, C(6, 1).id, C(6, 2).id, C(7, 1).id, C(7, 2).id,
                                         C(8, 1).id, C(8, 2).id}));
  // Four pairs side by side rise from the sixes: they win over the run from the fives that
  // steps over the four of sixes.
  const std::vector<TLMNCardData> fourInside = {C(5, 1), C(5, 2), C(6, 1), C(6, 2), C(6, 3), C(6, 4), C(7, 1),
                                                C(7, 2), C(8, 1), C(8, 2), C(9, 1), C(9, 2), C(12, 1)};
  // The pairs read 5, 6, 6, 7, 8, 9. From the fives the step 6, 6 fails, and from the second pair
  // of sixes 6, 7, 8, 9 holds, so suits 3 and 4 of the six are picked although a run from the
  // fives exists.
  EXPECT_THAT(FindFourConsecutivePairs(fourInside),
              UnorderedElementsAreArray({C(6, 3).id, C(6, 4).id, C(7, 1).id, C(7, 2).id, C(8, 1).id, C(8, 2).id,
                                         C(9, 1).id, C(9, 2).id}));
}

TEST(TLMNRules, ResultPicturesAndShownMoney) {
  // Code 2 is third place, since codes are the server's rank minus one. Only the number of playing
  // seats tells the two calls apart: with three seats it becomes picture 1, with four it stays 2.
  EXPECT_EQ(ResultPicture(2, 3), 1) << "third of three shows the second's picture";
  EXPECT_EQ(ResultPicture(2, 4), 2);
  EXPECT_EQ(ResultPicture(0, 3), 0);
  EXPECT_EQ(ResultPicture(7, 2), 7);
  for (int code = 0; code <= 7; ++code) EXPECT_EQ(ResultOnSecondPicture(code), code >= 4 && code <= 6) << code;
  EXPECT_EQ(ShownMoney(1000), 970);
  EXPECT_EQ(ShownMoney(1), 0);
  EXPECT_EQ(ShownMoney(-1000), -1000);
  EXPECT_EQ(ShownMoney(0), 0);
  // Multiplying this amount by 97 before dividing would exceed a 64-bit integer. Dividing first is
  // no way out either: 199 / 100 * 97 gives 97, while the case below expects 193, the whole part
  // of 193.03.
  EXPECT_EQ(ShownMoney(9'000'000'000'000'000'000LL), 8'730'000'000'000'000'000LL) << "no overflow";
  EXPECT_EQ(ShownMoney(199), 193);
}

// Seats are counted from the own seat around a table of four and wrap: order 0 seen from order 3
// is 0 - 3 + 4 = 1, and order 1 seen from order 2 is 1 - 2 + 4 = 3.
TEST(TLMNRules, SeatOfAnOrder) {
  EXPECT_EQ(TLMNUtility::GetTrueOrder(2, 2), 0);
  EXPECT_EQ(TLMNUtility::GetTrueOrder(0, 3), 1);
  EXPECT_EQ(TLMNUtility::GetTrueOrder(1, 2), 3);
}

// --- The reference -------------------------------------------------------------------
// Written apart from the rules: the type from how often each number occurs and whether
// the numbers run; legality from the five rules as a player states them.

T ReferenceType(const std::vector<TLMNCardData>& cards) {
  const int n = static_cast<int>(cards.size());
  if (n == 0) return T::Invalid;
  if (n == 1) return T::Single;
  // The map is ordered by number, so its first and last keys are the lowest and highest numbers,
  // and no sorting of the cards is needed.
  std::map<int, int> count;
  for (const TLMNCardData& c : cards) ++count[c.number];
  const int lo = count.begin()->first;
  const int hi = count.rbegin()->first;
  const int distinct = static_cast<int>(count.size());
  if (distinct == 1) {
    if (n == 2) return T::Pair;
    if (n == 3) return T::ThreeOfAKind;
    if (n == 4) return T::FourOfAKind;
    return T::Invalid;
  }
  const bool allTwice = std::all_of(count.begin(), count.end(), [](const auto& e) { return e.second == 2; });
  // With every number held exactly twice there are n / 2 different numbers, and they are
  // consecutive exactly when they span n / 2 - 1: 5 5 6 6 7 7 has 7 - 5 = 2 = 6 / 2 - 1. The two
  // is not excluded here, as it is for straights below.
  if ((n == 6 || n == 8) && allTwice && hi - lo == n / 2 - 1) return n == 6 ? T::Cut : T::SuperCut;
  const bool allOnce = distinct == n;
  // n different numbers that span n - 1 leave no gap. Without the two the longest run is 3 to 14,
  // twelve cards, so the cast gives 6 to 15 and stays inside the straight types.
  if (n >= 3 && allOnce && hi - lo == n - 1 && count.count(15) == 0) return static_cast<T>(3 + n);
  return T::Invalid;
}

int ReferenceStrength(const std::vector<TLMNCardData>& cards, T type) {
  int best = 0;
  for (const TLMNCardData& c : cards) best = std::max(best, c.number * 5 + c.suite);
  if (cards.empty()) return 0;
  return best + (type == T::FourOfAKind ? 500 : type == T::Cut ? 200 : type == T::SuperCut ? 800 : 0);
}

bool ReferenceLegal(const std::vector<TLMNCardData>& current, const std::vector<TLMNCardData>& next) {
  // An empty current hand means a new round here, but ReferenceType would call it Invalid, so it
  // is mapped to None first.
  const T a = current.empty() ? T::None : ReferenceType(current);
  const T b = ReferenceType(next);
  // Strict, so a hand does not beat one of equal strength. The bonus for bombs is already
  // included, which is what lets rule 3 rank a Cut, a four and a SuperCut by one comparison.
  const bool stronger = ReferenceStrength(current, a) < ReferenceStrength(next, b);
  auto bomb = [](T t) { return t == T::Cut || t == T::SuperCut || t == T::FourOfAKind; };
  // The first card is read only once the type is known to be Single, so an empty hand is not
  // indexed. beatsTwoPair guards its read in the same way with Pair.
  auto beatsTwo = [&](const std::vector<TLMNCardData>& h, T t) {
    return (t == T::Single && h[0].number == 15) || bomb(t);
  };
  auto beatsTwoPair = [&](const std::vector<TLMNCardData>& h, T t) {
    return (t == T::Pair && h[0].number == 15) || t == T::SuperCut || t == T::FourOfAKind;
  };
  if (a == b && stronger) return true;                                                 // 1. same kind, stronger
  if (a == T::None) return true;                                                       // 2. a new round
  // The current hand may itself be a bomb and not just a two, so this rule also covers a four on a
  // Cut. Rule 4 leaves the Cut out on both sides, which is why a Cut fails on a pair of twos.
  if (beatsTwo(current, a) && beatsTwo(next, b) && stronger) return true;              // 3. on a single two
  if (beatsTwoPair(current, a) && beatsTwoPair(next, b) && stronger) return true;      // 4. on a pair of twos
  return false;                                                                        // 5. nothing else
}

// Random selections that hit every type often: a few numbers near each other, a few
// cards of each.
std::vector<TLMNCardData> RandomSelection(std::mt19937& gen) {
  std::uniform_int_distribution<int> size(0, 13);
  std::uniform_int_distribution<int> lowNumber(3, 15);
  std::uniform_int_distribution<int> width(0, 12);
  const int n = size(gen);
  const int lo = lowNumber(gen);
  // Numbers end at 15, so a window that starts high is cut short; from 15 it holds just the four
  // twos.
  const int hi = std::min(15, lo + width(gen));
  std::vector<TLMNCardData> pool;
  for (int number = lo; number <= hi; ++number) {
    for (int suite = 1; suite <= 4; ++suite) pool.push_back(C(number, suite));
  }
  std::shuffle(pool.begin(), pool.end(), gen);
  // Shape 0 gives runs of pairs, 1 gives straights, and 2 and 3 both keep the plain draw from the
  // window, so about half of the selections are plain. Cuts, SuperCuts and long straights would be
  // rare without their own shapes.
  const int shape = std::uniform_int_distribution<int>(0, 3)(gen);
  if (shape == 1) {
    // A run of numbers in any suits, sometimes reaching the two.
    std::vector<TLMNCardData> run;
    const int count = std::uniform_int_distribution<int>(3, 13)(gen);
    // The last number is start + count - 1, at most 15. A run of 13 can only start at 3 and so
    // contains the two, which makes it Invalid and tests that exclusion.
    const int start = std::uniform_int_distribution<int>(3, 16 - count)(gen);
    for (int k = 0; k < count; ++k) run.push_back(C(start + k, std::uniform_int_distribution<int>(1, 4)(gen)));
    std::shuffle(run.begin(), run.end(), gen);
    return run;
  }
  if (shape == 0) {
    // Pairs of consecutive numbers, for Cuts and SuperCuts.
    std::vector<TLMNCardData> pairs;
    const int count = std::uniform_int_distribution<int>(3, 4)(gen);
    const int start = std::uniform_int_distribution<int>(3, 16 - count)(gen);
    for (int k = 0; k < count; ++k) {
      // Suits alternate between 1 and 3 for even k and 2 and 4 for odd k, so the two cards of a
      // pair always differ and no card occurs twice.
      pairs.push_back(C(start + k, 1 + (k % 2)));
      pairs.push_back(C(start + k, 3 + (k % 2)));
    }
    std::shuffle(pairs.begin(), pairs.end(), gen);
    return pairs;
  }
  // The size is capped by the pool because a larger resize would append default cards with number
  // 0, which belong to no deck.
  pool.resize(std::min<size_t>(pool.size(), static_cast<size_t>(n)));
  return pool;
}

TEST(TLMNRules, AgreeWithTheReferenceOverRandomSelections) {
  // A fixed seed makes a failing index i repeatable. The engine's sequence is set by the C++
  // standard, but the distributions and std::shuffle may differ between standard libraries, so the
  // same index can mean other cards elsewhere.
  std::mt19937 gen(20261227);
  std::map<T, int> seen;
  for (int i = 0; i < 20000; ++i) {
    std::vector<TLMNCardData> a = RandomSelection(gen);
    std::vector<TLMNCardData> b = RandomSelection(gen);
    TLMNHand ha(a);
    TLMNHand hb(b);
    ASSERT_EQ(ha.Type(), ReferenceType(a)) << i;
    ++seen[ha.Type()];
    // Compares the ids as multisets, since the constructor may sort the cards: a lost, added or
    // doubled card shows up, a changed order does not.
    std::multiset<int> before, after;
    for (const auto& c : a) before.insert(c.id);
    for (const auto& c : ha.Cards()) after.insert(c.id);
    ASSERT_EQ(before, after) << "classification only reorders";
    ASSERT_EQ(ha.EvaluateHand(), ReferenceStrength(a, ha.Type())) << i;
    // Strength is compared for every selection, legality only between playable hands. An empty
    // selection is Invalid and is skipped too, so the new round is checked separately below with a
    // default hand.
    if (ha.Type() == T::Invalid || hb.Type() == T::Invalid) continue;
    ASSERT_EQ(IsHandLegal(ha, hb), ReferenceLegal(a, b)) << i;
    ASSERT_TRUE(IsHandLegal(TLMNHand(), hb));
    ASSERT_FALSE(IsHandLegal(ha, hb) && IsHandLegal(hb, ha)) << "never both ways";
  }
  // Guards the generator, not the rules: if a change to RandomSelection stopped producing one of
  // these types, the comparison above would still pass without testing it.
  for (T type : {T::Single, T::Pair, T::ThreeOfAKind, T::FourOfAKind, T::Straight3, T::Straight5, T::Cut,
                 T::SuperCut, T::Invalid}) {
    EXPECT_GT(seen[type], 20) << HandTypeName(type) << " rarely drawn";
  }
}

// The walk over a sorted hand's pairs: cards i and i + 1 of one number, neither taken yet,
// make a pair; the first four neighbouring pairs whose numbers rise by one.
std::vector<int> NeighbouringPairsPick(const std::vector<TLMNCardData>& sorted) {
  if (sorted.size() < 8) return {};
  std::vector<TLMNCardData> collected;
  std::vector<bool> taken(sorted.size());
  for (size_t i = 0; i + 1 < sorted.size(); ++i) {
    // The taken flags keep pairs from overlapping. In three of a kind the second card is already
    // used, so the third stays alone; a four gives cards 0 and 1, then 2 and 3.
    if (sorted[i].number != sorted[i + 1].number || taken[i] || taken[i + 1]) continue;
    taken[i] = taken[i + 1] = true;
    collected.push_back(sorted[i]);
    collected.push_back(sorted[i + 1]);
  }
  if (collected.size() <= 7) return {};
  // Cards are stored two by two, so s moves one pair at a time and s + 6 is the first card of the
  // fourth pair. With five pairs, ten cards, s takes 0 and 2, and the copy up to s + 7 stays in
  // range.
  for (size_t s = 0; s + 6 < collected.size(); s += 2) {
    const int n = collected[s].number;
    if (collected[s + 2].number != n + 1 || collected[s + 4].number != n + 2 || collected[s + 6].number != n + 3) {
      continue;
    }
    std::vector<int> ids;
    for (size_t k = s; k < s + 8; ++k) ids.push_back(collected[k].id);
    return ids;
  }
  return {};
}

TEST(TLMNRules, FourPairsAgreeWithTheReference) {
  // The reference: some four consecutive numbers of which the hand holds two each.
  std::mt19937 gen(7);
  std::vector<int> ids(52);
  std::iota(ids.begin(), ids.end(), 0);
  for (int i = 0; i < 5000; ++i) {
    std::shuffle(ids.begin(), ids.end(), gen);
    std::vector<TLMNCardData> hand;
    const int n = std::uniform_int_distribution<int>(0, 13)(gen);
    // Bias towards pairs: the first cards of a window of numbers.
    const int lo = std::uniform_int_distribution<int>(3, 12)(gen);
    // Takes the shuffled cards that lie in a window of five numbers, so pairs are frequent. Even
    // the narrowest window, 12 to 15, holds 16 cards, so the hand reaches its n of at most 13.
    for (int id : ids) {
      TLMNCardData c = TLMNCardOfId(id);
      if (static_cast<int>(hand.size()) < n && c.number >= lo && c.number <= lo + 4) hand.push_back(c);
    }
    std::map<int, int> count;
    for (const auto& c : hand) ++count[c.number];
    bool expected = false;
    // Start runs from 3 to 12, so the last run checked is 12 to 15, with the twos included.
    // Looking up a missing number in the map yields 0, which fails the test for two cards.
    for (int start = 3; start + 3 <= 15; ++start) {
      bool all = true;
      for (int k = 0; k < 4; ++k) all = all && count[start + k] >= 2;
      expected = expected || all;
    }
    std::vector<int> found = FindFourConsecutivePairs(Sorted(hand));
    ASSERT_EQ(!found.empty(), expected) << i;
    ASSERT_EQ(FindFourConsecutivePairs(hand), found) << i << ": the order of the hand changes nothing";
    if (found.empty()) continue;
    std::vector<TLMNCardData> picked;
    for (int id : found) picked.push_back(TLMNCardOfId(id));
    // Proves that the eight ids form a real run of pairs, since the comparison above only tells
    // whether something was found.
    ASSERT_EQ(TLMNHand(picked).Type(), T::SuperCut) << i;
    // Where the plain walk over neighbouring pairs finds a run, that run is the pick.
    std::vector<int> neighbours = NeighbouringPairsPick(Sorted(hand));
    // An empty walk with a found run means that a four lies inside the run. There the walk gives
    // no reference, and the pick is held only to being a SuperCut.
    if (!neighbours.empty()) ASSERT_THAT(found, UnorderedElementsAreArray(neighbours)) << i;
  }
}

}  // namespace
}  // namespace velmora
