/*
 * Checks the rules of a melding card game, where a meld is three or more cards of one number or a
 * gapless run in one suit. Most tests are tables of cases: each row goes through one rule
 * function, and its text is printed when the row fails. C builds the cards and Ids reduces hands
 * to sorted card ids, so results are compared by content, not by order or state. The rules checked
 * run from recognising a meld, through taking a discard, registering melds and arranging the hand,
 * to choosing a discard. A seeded random test at the end puts the same functions through whole
 * hands.
 */
#include "tables/phom/phom_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace velmora {
namespace {

using namespace PhomOwnHandRules;

// A card by rank number (ace 1 .. king 13) and suit 1..4.
PhomCardData C(int number, int suite, PhomCardState state = PhomCardState::Idle) {
  // Inverts the id layout: ids go up by number first, then by suit, four to a number. C(7, 3)
  // gives 4 * 6 + 2 = 26, and C(13, 4) gives 4 * 12 + 3 = 51, the highest id.
  PhomCardData card = PhomCardOfId(4 * (number - 1) + suite - 1);
  card.state = state;
  return card;
}

// Sorting makes two hands equal when they hold the same cards in whatever order. The state is
// dropped too, so an expected meld can be written with plain cards even where the real one holds a
// caught card.
std::vector<int> Ids(const PhomHand& hand) {
  std::vector<int> ids;
  for (const PhomCardData& c : hand.cards) ids.push_back(c.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}
// Sends a plain list of cards through PhomHand, so expected and actual cards are reduced to ids by
// the same steps.
std::vector<int> Ids(std::vector<PhomCardData> cards) { return Ids(PhomHand(std::move(cards))); }

// Checks both ends of the id range and one card inside it. Ids 0 and 51 fix the lowest and highest
// card, and 26 shows that number and suit are both counted from 1.
TEST(PhomRules, CardOfIdIsAceLow) {
  EXPECT_EQ(PhomCardOfId(0), (PhomCardData{0, 1, 1}));
  EXPECT_EQ(PhomCardOfId(51), (PhomCardData{51, 13, 4}));
  EXPECT_EQ(PhomCardOfId(26), (PhomCardData{26, 7, 3}));
}

// The ace counts as 1 only, so A-2-3 is a run while Q-K-A is not. Fewer than three cards make no
// meld, and neither does an empty hand.
TEST(PhomRules, MeldTest) {
  struct Case {
    std::string what;
    std::vector<PhomCardData> cards;
    bool meld;
  };
  const Case cases[] = {
      {"three sevens of different suits", {C(7, 1), C(7, 3), C(7, 4)}, true},
      {"four of a number", {C(2, 1), C(2, 2), C(2, 3), C(2, 4)}, true},
      {"7-8-9 of one suit", {C(9, 2), C(7, 2), C(8, 2)}, true},
      {"7-8-9 of mixed suits", {C(7, 2), C(8, 3), C(9, 2)}, false},
      {"A-2-3 of one suit", {C(1, 4), C(2, 4), C(3, 4)}, true},
      {"Q-K-A of one suit", {C(12, 4), C(13, 4), C(1, 4)}, false},
      {"J-Q-K of one suit", {C(11, 1), C(12, 1), C(13, 1)}, true},
      {"a run with a gap", {C(3, 1), C(4, 1), C(6, 1)}, false},
      {"two of a number", {C(5, 1), C(5, 2)}, false},
      {"two in a run", {C(5, 1), C(6, 1)}, false},
      {"a run of five", {C(5, 3), C(6, 3), C(7, 3), C(8, 3), C(9, 3)}, true},
      {"a set with a stranger", {C(5, 1), C(5, 2), C(5, 3), C(6, 1)}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    PhomHand hand(c.cards);
    EXPECT_EQ(hand.IsPhom(), c.meld) << c.what;
    // The 7-8-9 row is given as 9, 7, 8 on purpose: after IsPhom the cards must stand in ascending
    // id order, whatever order they came in and whether or not they form a meld.
    EXPECT_TRUE(std::is_sorted(hand.cards.begin(), hand.cards.end(), [](auto& a, auto& b) { return a.id < b.id; }))
        << c.what << ": the hand stays sorted";
  }
}

TEST(PhomRules, RunSearchFindsTheLongestRunThroughTheCard) {
  // With the 8 of suit 2 added, the run reaches down to 4 and stops upwards at the missing 9, so
  // 10 and 11 stay out. The 8 of suit 1 must be ignored, since only the suit of the given card
  // counts.
  std::vector<PhomCardData> own = {C(4, 2), C(5, 2), C(6, 2), C(7, 2), C(10, 2), C(11, 2), C(8, 1)};
  auto run = PhomUtility::GetPhomSuiteByCard(own, C(8, 2));
  ASSERT_TRUE(run);
  EXPECT_EQ(Ids(*run), Ids({C(4, 2), C(5, 2), C(6, 2), C(7, 2), C(8, 2)}));
  // 9 would join 8 and 10-11 too.
  auto longer = PhomUtility::GetPhomSuiteByCard({C(8, 2), C(10, 2), C(11, 2)}, C(9, 2));
  // The 9 closes the gap between 8 and 10-11, so the run grows on both sides of the card: 8, 9,
  // 10, 11 makes four.
  ASSERT_TRUE(longer);
  EXPECT_EQ(longer->Count(), 4);
  // The card itself must be part of the run. Without a 9, the 8 stands alone and 10-11 cannot help
  // it.
  EXPECT_FALSE(PhomUtility::GetPhomSuiteByCard({C(10, 2), C(11, 2)}, C(8, 2)));
  EXPECT_FALSE(PhomUtility::GetPhomSuiteByCard({C(12, 3), C(13, 3)}, C(1, 3))) << "no Q-K-A";
  EXPECT_TRUE(PhomUtility::GetPhomSuiteByCard({C(2, 3), C(3, 3)}, C(1, 3)));
}

// Pins both the content and the order of the candidates: a set is listed before a run through the
// same discard. An empty list means that the discard completes nothing.
TEST(PhomRules, CatchCandidates) {
  struct Case {
    std::string what;
    std::vector<PhomCardData> own;
    PhomCardData discard;
    std::vector<std::vector<int>> candidates;  // ids, in offer order
  };
  const Case cases[] = {
      {"4..7 and an 8 of the suit",
       {C(4, 2), C(5, 2), C(6, 2), C(7, 2), C(1, 1)},
       C(8, 2),
       {Ids({C(4, 2), C(5, 2), C(6, 2), C(7, 2), C(8, 2)})}},
      {"the set comes before the run",
       {C(9, 1), C(9, 2), C(7, 4), C(8, 4)},
       C(9, 4),
       {Ids({C(9, 1), C(9, 2), C(9, 4)}), Ids({C(7, 4), C(8, 4), C(9, 4)})}},
      {"one of a number and a lone neighbour", {C(9, 1), C(10, 4)}, C(9, 4), {}},
  };
  for (const Case& c : cases) {
    std::vector<PhomHand> got = PhomUtility::GetHandCatch(c.discard, c.own);
    // A fatal check, because the loop below indexes the expected list by the position of each
    // result.
    ASSERT_EQ(got.size(), c.candidates.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Ids(got[i]), c.candidates[i]) << c.what;
  }
}

// A meld with a caught card must still be a meld after lending cards. Catching the 8 with 6 and 7
// would leave the caught 5 alone, so those two may not be used. If 9 and 10 are also in hand, the
// run 6-7-8-9-10 is cut to 8-9-10, which still counts. A meld without a caught card has no such
// protection.
TEST(PhomRules, CatchNeverBreaksAMeldHoldingACaughtCard) {
  // Own meld 5-6-7 of suit 4 whose 5 was caught.
  const std::vector<PhomHand> caughtRun = {PhomHand({C(5, 4, PhomCardState::Catch), C(6, 4), C(7, 4)})};
  const std::vector<PhomHand> plainRun = {PhomHand({C(5, 4), C(6, 4), C(7, 4)})};
  struct Case {
    std::string what;
    std::vector<PhomCardData> hand;
    std::vector<PhomHand> phoms;
    PhomCardData discard;
    std::optional<std::vector<int>> offered;
  };
  const Case cases[] = {
      {"would take 6 and 7 from it: nothing left",
       {C(5, 4, PhomCardState::Catch), C(6, 4), C(7, 4), C(1, 1)},
       caughtRun,
       C(8, 4),
       std::nullopt},
      {"cut down to the cards that still make a meld",
       {C(5, 4, PhomCardState::Catch), C(6, 4), C(7, 4), C(9, 4), C(10, 4)},
       caughtRun,
       C(8, 4),
       Ids({C(8, 4), C(9, 4), C(10, 4)})},
      {"a meld without a caught card lends its cards",
       {C(5, 4), C(6, 4), C(7, 4), C(1, 1)},
       plainRun,
       C(8, 4),
       Ids({C(5, 4), C(6, 4), C(7, 4), C(8, 4)})},
      {"the run is cut away, the set is still offered",
       {C(5, 4, PhomCardState::Catch), C(6, 4), C(7, 4), C(8, 1), C(8, 2)},
       caughtRun,
       C(8, 4),
       Ids({C(8, 1), C(8, 2), C(8, 4)})},
      {"no candidate at all", {C(1, 1), C(3, 2)}, {}, C(8, 4), std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<PhomHand> got = CanCatch(c.discard, c.hand, c.phoms);
    // Compares whether an offer exists before its cards are read. A mismatch ends the test here,
    // so c.offered is not dereferenced while empty.
    ASSERT_EQ(got.has_value(), c.offered.has_value()) << c.what;
    if (got) {
      EXPECT_EQ(Ids(*got), *c.offered) << c.what;
    }
  }
  // Taking one card of a four-card caught run leaves a meld: allowed.
  const std::vector<PhomHand> caughtFour = {PhomHand({C(4, 4, PhomCardState::Catch), C(5, 4), C(6, 4), C(7, 4)})};
  // The three sevens borrow the 7 of suit 4 from 4-5-6-7. What remains is 4-5-6 with the caught 4
  // still inside a run of three, so the whole set is offered.
  auto got = CanCatch(C(7, 1), {C(4, 4, PhomCardState::Catch), C(5, 4), C(6, 4), C(7, 4), C(7, 2)}, caughtFour);
  ASSERT_TRUE(got);
  EXPECT_EQ(Ids(*got), Ids({C(7, 1), C(7, 2), C(7, 4)}));
}

// The same protection, seen from registering a meld. Taking the 7 from 5-6-7 leaves two cards and
// is refused, while taking it from 4-5-6-7 leaves three and is allowed. A new meld that holds the
// whole caught run, such as 5-6-7-8, is allowed too, as the caught card stays in a meld.
TEST(PhomRules, CreateMeldCheck) {
  const std::vector<PhomHand> caughtRun = {PhomHand({C(5, 4, PhomCardState::Catch), C(6, 4), C(7, 4)})};
  const std::vector<PhomHand> caughtFour = {PhomHand({C(4, 4, PhomCardState::Catch), C(5, 4), C(6, 4), C(7, 4)})};
  struct Case {
    std::string what;
    std::vector<PhomCardData> hand;
    std::vector<PhomHand> phoms;
    bool allowed;
  };
  const Case cases[] = {
      {"no meld", {C(5, 1), C(6, 2), C(7, 1)}, {}, false},
      {"a meld and no older melds", {C(5, 1), C(5, 2), C(5, 3)}, {}, true},
      {"takes two cards of the caught run", {C(6, 4), C(7, 4), C(8, 4)}, caughtRun, false},
      {"takes one card of the caught run", {C(7, 4), C(7, 1), C(7, 2)}, caughtRun, false},
      {"holds the whole caught run", {C(5, 4), C(6, 4), C(7, 4), C(8, 4)}, caughtRun, true},
      {"takes the end of a four-card caught run", {C(7, 4), C(7, 1), C(7, 2)}, caughtFour, true},
      {"shares nothing with the caught run", {C(1, 1), C(1, 2), C(1, 3)}, caughtRun, true},
  };
  for (const Case& c : cases) EXPECT_EQ(CanCreatePhom(PhomHand(c.hand), c.phoms), c.allowed) << c.what;
}

// A discard is exactly one selected card that is in the hand; none or two are refused in every
// round tried. Before round four the card must also be neither caught nor part of a registered
// meld. From round four both limits fall away, so the same card of the run is refused in round 2
// and allowed in round 4.
TEST(PhomRules, DiscardsBeforeAndAfterRoundFour) {
  const std::vector<PhomCardData> hand = {C(5, 4, PhomCardState::Catch), C(6, 4), C(7, 4), C(1, 1), C(13, 2)};
  const std::vector<PhomHand> phoms = {PhomHand({C(5, 4, PhomCardState::Catch), C(6, 4), C(7, 4)})};
  const int caught = C(5, 4).id, inMeld = C(6, 4).id, free = C(1, 1).id, other = C(13, 2).id;
  struct Case {
    std::vector<int> selected;
    int round;
    bool allowed;
  };
  const Case cases[] = {
      {{free}, 1, true},         {{inMeld}, 2, false},     {{caught}, 3, false}, {{}, 2, false},
      {{free, other}, 2, false}, {{inMeld}, 4, true},      {{caught}, 4, true},  {{}, 4, false},
      {{free, other}, 4, false}, {{C(2, 2).id}, 1, false},  // not in the hand
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckCardHit(c.selected, c.round, hand, phoms), c.allowed)
        << "round " << c.round << ", " << c.selected.size() << " selected";
  }
}

// One card that fits one meld is enough, even when others in the list fit nowhere, as with the ace
// beside the 6 of suit 1.
TEST(PhomRules, SendCheckLooksAtEveryMeldOnTheTable) {
  const std::vector<PhomHand> table = {PhomHand({C(3, 1), C(4, 1), C(5, 1)}), PhomHand({C(9, 2), C(9, 3), C(9, 4)})};
  EXPECT_TRUE(CanSendCard({C(1, 3), C(6, 1)}, table)) << "6 extends the run";
  EXPECT_TRUE(CanSendCard({C(9, 1)}, table)) << "the fourth nine";
  EXPECT_TRUE(CanSendCard({C(2, 1)}, table)) << "2 extends 3-4-5 downwards";
  // Each card is tried by itself against the melds as they lie: the 7 leaves a gap after 3-4-5,
  // the 10 matches no nine, and the 6 has the wrong suit.
  EXPECT_FALSE(CanSendCard({C(7, 1), C(10, 2), C(6, 2)}, table));
  EXPECT_FALSE(CanSendCard({C(6, 1)}, {}));
}

// An older meld that loses a card stays only if the rest is still a meld. Taking 6 from 3-4-5-6
// leaves 3-4-5, but taking 4 leaves 3, 5 and 6, so that meld disappears. The surviving melds keep
// their order and the new one goes last, which makes the last index the newest.
TEST(PhomRules, NewMeldShrinksOrDissolvesOlderOnes) {
  const PhomHand run({C(3, 1), C(4, 1), C(5, 1), C(6, 1)});
  const PhomHand three({C(8, 2), C(8, 3), C(8, 4)});
  struct Case {
    std::string what;
    std::vector<PhomCardData> created;
    std::vector<std::vector<int>> melds;  // after, in order
  };
  const Case cases[] = {
      {"end card of the four-card run",
       {C(6, 1), C(6, 2), C(6, 3)},
       {Ids({C(3, 1), C(4, 1), C(5, 1)}), Ids(three), Ids({C(6, 1), C(6, 2), C(6, 3)})}},
      {"middle card of the run", {C(4, 1), C(4, 2), C(4, 3)}, {Ids(three), Ids({C(4, 1), C(4, 2), C(4, 3)})}},
      {"a card of the three-card set", {C(8, 2), C(9, 2), C(10, 2)}, {Ids(run), Ids({C(8, 2), C(9, 2), C(10, 2)})}},
      {"shares nothing", {C(1, 4), C(2, 4), C(3, 4)}, {Ids(run), Ids(three), Ids({C(1, 4), C(2, 4), C(3, 4)})}},
  };
  for (const Case& c : cases) {
    std::vector<PhomHand> after = AddPhom({run, three}, c.created);
    ASSERT_EQ(after.size(), c.melds.size()) << c.what;
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(Ids(after[i]), c.melds[i]) << c.what << " meld " << i;
  }
}

TEST(PhomRules, ArrangementPutsTheNewestMeldFirstAndFreeCardsLast) {
  const std::vector<PhomHand> phoms = {PhomHand({C(3, 1), C(4, 1), C(5, 1)}), PhomHand({C(9, 2), C(9, 3), C(9, 4)})};
  std::vector<PhomCardData> hand = {C(1, 1), C(4, 1), C(9, 3), C(13, 4), C(3, 1), C(9, 2), C(5, 1), C(9, 4), C(2, 2)};
  // Sorts the hand in place. The nines were registered last, so they come first, then the run
  // 3-4-5, then the free cards by ascending id: 0, 5, 51.
  ArrangeHand(hand, phoms);
  std::vector<int> order;
  for (auto& c : hand) order.push_back(c.id);
  EXPECT_EQ(order, (std::vector<int>{C(9, 2).id, C(9, 3).id, C(9, 4).id, C(3, 1).id, C(4, 1).id, C(5, 1).id, C(1, 1).id,
                                     C(2, 2).id, C(13, 4).id}));
  // OfPhom gives the index in the registration list, not the place in the arranged hand: the nines
  // are drawn first but have index 1.
  EXPECT_EQ(OfPhom(C(9, 3).id, phoms), 1);
  EXPECT_EQ(OfPhom(C(1, 1).id, phoms), PhomConstants::NO_PHOM);
}

// Length decides before anything else, so a run of four beats a set of three. Between melds of
// equal length the lower one wins: A-2-3 over three queens.
TEST(PhomRules, FindPhomTakesTheLongestMeld) {
  struct Case {
    std::string what;
    std::vector<PhomCardData> cards;
    std::optional<std::vector<PhomCardData>> meld;
  };
  const std::vector<Case> cases = {
      {"no meld", {C(1, 1), C(2, 2), C(5, 3), C(5, 4), C(13, 1)}, std::nullopt},
      {"a set", {C(7, 1), C(2, 2), C(7, 3), C(7, 4)}, std::vector{C(7, 1), C(7, 3), C(7, 4)}},
      {"the run of four before the set of three",
       {C(9, 1), C(9, 2), C(9, 3), C(4, 4), C(5, 4), C(6, 4), C(7, 4)},
       std::vector{C(4, 4), C(5, 4), C(6, 4), C(7, 4)}},
      {"the lowest of two equal melds", {C(12, 1), C(12, 2), C(12, 3), C(1, 2), C(2, 2), C(3, 2)},
       std::vector{C(1, 2), C(2, 2), C(3, 2)}},
  };
  for (const Case& c : cases) {
    std::optional<PhomHand> meld = PhomUtility::FindPhom(c.cards);
    ASSERT_EQ(meld.has_value(), c.meld.has_value()) << c.what;
    if (meld) {
      EXPECT_EQ(Ids(*meld), Ids(*c.meld)) << c.what;
    }
  }
}

// Before round four the choice is the highest card outside melds, both registered ones and those
// merely present in the hand, like three kings with no meld registered. If only meld cards remain,
// the highest of them goes, so a hand of three kings still yields a discard. From round four the
// highest card wins even if it is in a registered meld. An empty hand gives no choice.
TEST(PhomRules, ChooseHitKeepsMeldsAndCaughtCards) {
  const PhomHand meld({C(3, 1), C(4, 1), C(5, 1)});
  struct Case {
    std::string what;
    std::vector<PhomCardData> hand;
    std::vector<PhomHand> phoms;
    int round;
    std::optional<int> hit;
  };
  const std::vector<Case> cases = {
      {"the highest loose card", {C(2, 2), C(11, 3), C(8, 4)}, {}, 1, C(11, 3).id},
      {"not a card of a meld in the hand", {C(13, 1), C(13, 2), C(13, 3), C(6, 4)}, {}, 2, C(6, 4).id},
      {"a meld card when nothing else is left", {C(13, 1), C(13, 2), C(13, 3)}, {}, 2, C(13, 3).id},
      {"never a caught card or a registered meld's card before round 4",
       {C(3, 1), C(4, 1), C(5, 1, PhomCardState::Catch), C(2, 4)}, {meld}, 3, C(2, 4).id},
      {"any card from round 4 on", {C(3, 1), C(4, 1), C(5, 1)}, {meld}, 4, C(5, 1).id},
      {"an empty hand", {}, {}, 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseHit(c.hand, c.phoms, c.round), c.hit) << c.what;
}

TEST(PhomRules, LooseCardsAreFreeAndInNoOwnMeld) {
  const std::vector<PhomCardData> hand = {C(3, 1), C(4, 1), C(5, 1, PhomCardState::Catch), C(9, 2), C(12, 3)};
  EXPECT_EQ(Ids(LooseCards(hand, {PhomHand({C(3, 1), C(4, 1), C(5, 1)})})), Ids({C(9, 2), C(12, 3)}));
  // With no melds registered, 3 and 4 count as loose again, while the caught 5 stays out because
  // of its state alone.
  EXPECT_EQ(Ids(LooseCards(hand, {})), Ids({C(3, 1), C(4, 1), C(9, 2), C(12, 3)}));
}

// Over many random hands: every candidate is a meld holding the discard and made of own
// free cards; every catch the check offers is one too; melds registered one after another
// never share a card and stay melds.
TEST(PhomRules, PropertyOverRandomHands) {
  // The fixed seed repeats the same sequence of draws on every run with the same library, so a
  // failing round can be reproduced.
  std::mt19937 rng(20261227);
  for (int round = 0; round < 3000; ++round) {
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    std::shuffle(deck.begin(), deck.end(), rng);
    std::vector<PhomCardData> hand;
    for (int i = 0; i < 10; ++i) hand.push_back(PhomCardOfId(deck[i]));
    // Taken from just behind the ten cards of the hand, so the discard is never a duplicate of a
    // card held.
    const PhomCardData discard = PhomCardOfId(deck[10]);

    std::vector<PhomHand> phoms;
    // Register the melds the hand offers, in random order, as the server would accept them.
    for (int tries = 0; tries < 6; ++tries) {
      // Uses the catch search to find melds in the hand itself: one held card plays the discard
      // and the others play the hand. The pivot has to be left out of rest, or it could be counted
      // twice.
      const PhomCardData pivot = hand[rng() % hand.size()];
      std::vector<PhomCardData> rest;
      for (auto& c : hand)
        if (c.id != pivot.id) rest.push_back(c);
      auto candidates = PhomUtility::GetHandCatch(pivot, rest);
      if (candidates.empty()) continue;
      // One time in three, the first card is marked as caught once a meld has been found. The
      // candidates were built before that and hold their own copies, so the mark shows up only in
      // searches made later.
      if (rng() % 3 == 0) hand[0].state = PhomCardState::Catch;
      phoms = AddPhom(phoms, candidates[rng() % candidates.size()].cards);
    }
    std::set<int> seen;
    // Iterates over copies, so the order in which IsPhom leaves the cards does not reach phoms.
    // The ids of all melds go into one set, where a failed insert means that a card is registered
    // twice.
    for (PhomHand meld : phoms) {
      ASSERT_TRUE(meld.IsPhom());
      for (auto& c : meld.cards) ASSERT_TRUE(seen.insert(c.id).second) << "card " << c.id << " in two melds";
    }

    // Only cards that are not caught may go into a catch, so the search gets the free cards, and
    // the membership test below uses the same list.
    const std::vector<PhomCardData> free = FreeCards(hand);
    for (PhomHand candidate : PhomUtility::GetHandCatch(discard, free)) {
      ASSERT_TRUE(candidate.IsExistInHand(discard));
      ASSERT_TRUE(candidate.IsPhom());
      for (auto& c : candidate.cards) ASSERT_TRUE(c.id == discard.id || PhomHand(free).IsExistInHand(c));
    }
    // Having no offer is a valid result for a random hand, so the checks apply only when one is
    // made.
    if (auto offered = CanCatch(discard, hand, phoms)) {
      ASSERT_TRUE(offered->IsExistInHand(discard));
      ASSERT_TRUE(offered->IsPhom());
    }
  }
}

}  // namespace
}  // namespace velmora
