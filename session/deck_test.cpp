/*
 * Checks the three card sets through the deck's public loaders and lookups: ids, numbers, suits,
 * sprites and the results for ids outside a set. Many expected values are computed from the
 * position in the list, so a change in load order fails here. Only the sprite test sets up a
 * runtime, since the other cases never read an image.
 */
#include "session/deck.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using Ranks = std::array<int, 13>;

TEST(Deck, FiftyTwoCardsInIdOrderWithTheTablesRankNumbers) {
  struct Case {
    const char* tables;
    Ranks numbers;
  };
  // The cases share ids and suits and differ in the numbers a table gives the faces. In the last
  // one ids 36 to 51 all have number 10, so a number alone does not identify a face.
  const Case cases[] = {
      {"Cào, Phỏm", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"Tiến lên", {14, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"Catte, Mậu Binh", {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"Xì Dách", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tables);
    Deck deck;
    deck.LoadDeck(c.numbers);
    ASSERT_EQ(deck.Cards().size(), 52u);
    for (int id = 0; id < 52; ++id) {
      const Card& card = *deck.Cards()[id];
      EXPECT_EQ(card.Id(), id) << "list position id holds the card with that id";
      EXPECT_EQ(card.Number(), c.numbers[id / 4]) << id;
      EXPECT_EQ(card.Suite(), id % 4 + 1) << id;
      // Comparing addresses shows that the lookup returns the deck's own card, not an equal copy.
      EXPECT_EQ(deck.CardById(id), &card);
    }
    // Server id 0 is the ace of suit 1; 51 the king of suit 4.
    EXPECT_EQ(deck.CardById(0)->Number(), c.numbers[0]);
    EXPECT_EQ(deck.CardById(51)->Suite(), 4);
  }
}

TEST(Deck, ThirtyTwoCardsFromSevenToAceWithIds24To55) {
  Deck deck;
  deck.LoadDeck();
  ASSERT_EQ(deck.Cards().size(), 32u);
  const int suites[] = {5, 2, 3, 4};
  for (int i = 0; i < 32; ++i) {
    const Card& card = *deck.Cards()[i];
    // For i = 31 these checks expect id 55, number 7 + 7 = 14 and suit 4.
    EXPECT_EQ(card.Id(), i + 24) << "position id - 24 holds the card with that id";
    EXPECT_EQ(card.Number(), 7 + i / 4);
    EXPECT_EQ(card.Suite(), suites[i % 4]);
    EXPECT_EQ(deck.CardById(card.Id()), &card);
  }
  EXPECT_EQ(deck.CardById(24)->Number(), 7);
  EXPECT_EQ(deck.CardById(24)->Suite(), 5);
  EXPECT_EQ(deck.CardById(55)->Number(), 14);
  for (int outside : {23, 56, 0, -1}) EXPECT_EQ(deck.CardById(outside), nullptr) << outside;
}

TEST(Deck, CardsTakeTheirSpritesWhereTheyExist) {
  testing::TestRuntime rt;
  // Sprites go in before the decks are made, because a card looks up its image once, when it is
  // loaded. Number 3 is absent, and id 2, which needs it, must end up without an image.
  for (int n : {1, 2, 4, 25, 52}) {
    SpriteAsset sprite;
    sprite.path = "Deck/NewDeck/" + std::to_string(n);
    rt->Assets().AddSprite(sprite);
  }
  Deck full;
  full.LoadDeck(Ranks{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  EXPECT_EQ(full.CardById(0)->Image()->path, "Deck/NewDeck/1");
  EXPECT_EQ(full.CardById(51)->Image()->path, "Deck/NewDeck/52");
  EXPECT_FALSE(full.CardById(2)->Image()) << "a missing sprite leaves the image empty";

  Deck stud;
  stud.LoadDeck();
  EXPECT_EQ(stud.CardById(24)->Image()->path, "Deck/NewDeck/25") << "the seven of the first suit";
  EXPECT_EQ(stud.CardById(52)->Image()->path, "Deck/NewDeck/1") << "aces take the 52-card aces' sprites";
  EXPECT_EQ(stud.CardById(53)->Image()->path, "Deck/NewDeck/2");
  EXPECT_EQ(stud.CardById(55)->Image()->path, "Deck/NewDeck/4");
}

TEST(Deck, LookupsOutsideTheSetGiveNothing) {
  Deck empty;
  EXPECT_EQ(empty.CardById(0), nullptr);
  EXPECT_EQ(empty.GetCard(1), nullptr);

  Deck deck;
  deck.LoadDeck(Ranks{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  EXPECT_EQ(deck.GetCard(1)->Id(), 0) << "GetCard(id) is the card at position id - 1";
  EXPECT_EQ(deck.GetCard(52)->Id(), 51);
  // 0 is refused here though it is a valid id, since positions count from 1; 52 is a valid
  // position but, on the next line, no id.
  for (int outside : {0, 53, -5}) EXPECT_EQ(deck.GetCard(outside), nullptr) << outside;
  for (int outside : {52, -1, 1000}) EXPECT_EQ(deck.CardById(outside), nullptr) << outside;

  Deck short_table;
  short_table.LoadDeck(std::array<int, 12>{});
  EXPECT_TRUE(short_table.Cards().empty()) << "a rank table must hold 13 numbers";
}

TEST(Deck, TheChanSetHasAHundredCards) {
  Deck deck;
  deck.Chan_LoadDeck_new(std::array<int, 8>{2, 3, 4, 5, 6, 7, 8, 9}, std::array<int, 3>{1, 2, 3});
  ASSERT_EQ(deck.Cards().size(), 100u);
  std::set<int> ids;
  for (const auto& card : deck.Cards()) ids.insert(card->Id());
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), 99);
  // Ids 0 to 3 are the four cards made ahead of the loops; 4 starts the first of the 24 groups of
  // four.
  EXPECT_EQ(deck.CardById(3)->Number(), 1);
  EXPECT_EQ(deck.CardById(4)->Number(), 2);
  EXPECT_EQ(deck.CardById(99)->Number(), 9);
  EXPECT_EQ(deck.CardById(99)->Suite(), 3);
}

}  // namespace
}  // namespace velmora
