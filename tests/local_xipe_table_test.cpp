// The stud table of the local game server decides who takes the pot: its ranking of the
// shown cards (who opens a round) and of the five cards (who wins the showdown).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/local_peers/local_xipe_table.h"

namespace velmora {
namespace {

// The stud deck's id of a number (7 .. 14, the ace) and its place within the number (0 ..
// 3; place 0 has suit 5, the best, places 1 to 3 suits 2 to 4).
int Id(int number, int place) { return 24 + 4 * (number - 7) + place; }

TEST(LocalXiPeTable, RanksHandsByCategoryThenNumbersThenSuit) {
  struct Case {
    std::string what;
    std::vector<int> better, worse;
  };
  const Case cases[] = {
      {"a pair beats an ace high", {Id(7, 1), Id(7, 2), Id(8, 1), Id(9, 2), Id(11, 3)},
       {Id(14, 0), Id(13, 1), Id(12, 2), Id(10, 3), Id(8, 2)}},
      {"the higher pair", {Id(8, 1), Id(8, 2), Id(9, 1), Id(10, 2), Id(12, 3)},
       {Id(7, 0), Id(7, 3), Id(14, 1), Id(13, 2), Id(11, 3)}},
      {"equal pairs: the kicker", {Id(13, 1), Id(13, 2), Id(14, 1), Id(9, 2), Id(8, 3)},
       {Id(13, 0), Id(13, 3), Id(12, 1), Id(11, 2), Id(10, 3)}},
      {"two pairs beat a pair", {Id(7, 1), Id(7, 2), Id(8, 1), Id(8, 2), Id(9, 3)},
       {Id(14, 0), Id(14, 3), Id(13, 1), Id(12, 2), Id(11, 3)}},
      {"three of a kind beat two pairs", {Id(7, 1), Id(7, 2), Id(7, 3), Id(8, 2), Id(9, 3)},
       {Id(14, 0), Id(14, 3), Id(13, 1), Id(13, 2), Id(11, 3)}},
      {"a straight beats three of a kind", {Id(7, 1), Id(8, 2), Id(9, 1), Id(10, 2), Id(11, 3)},
       {Id(14, 0), Id(14, 3), Id(14, 1), Id(13, 2), Id(12, 3)}},
      {"the higher straight", {Id(10, 1), Id(11, 2), Id(12, 1), Id(13, 2), Id(14, 3)},
       {Id(9, 0), Id(10, 3), Id(11, 1), Id(12, 2), Id(13, 3)}},
      {"a flush beats a straight", {Id(7, 1), Id(9, 1), Id(10, 1), Id(12, 1), Id(13, 1)},
       {Id(10, 2), Id(11, 2), Id(12, 2), Id(13, 3), Id(14, 3)}},
      {"a full house beats a flush", {Id(7, 1), Id(7, 2), Id(7, 3), Id(8, 2), Id(8, 3)},
       {Id(8, 0), Id(10, 0), Id(11, 0), Id(13, 0), Id(14, 0)}},
      {"four of a kind beat a full house", {Id(7, 0), Id(7, 1), Id(7, 2), Id(7, 3), Id(8, 3)},
       {Id(14, 0), Id(14, 1), Id(14, 2), Id(13, 2), Id(13, 3)}},
      {"a straight flush beats four of a kind", {Id(7, 1), Id(8, 1), Id(9, 1), Id(10, 1), Id(11, 1)},
       {Id(14, 0), Id(14, 1), Id(14, 2), Id(14, 3), Id(13, 3)}},
      {"the same numbers: the suit of the highest card", {Id(14, 0), Id(12, 3), Id(10, 3), Id(9, 3), Id(8, 2)},
       {Id(14, 3), Id(12, 0), Id(10, 0), Id(9, 0), Id(8, 0)}},
      {"equal pairs and kickers: the pair's best suit", {Id(9, 0), Id(9, 3), Id(12, 3), Id(10, 3), Id(8, 3)},
       {Id(9, 1), Id(9, 2), Id(12, 0), Id(10, 0), Id(8, 0)}},
      // The shown cards of a round, one to four of them.
      {"one shown card: the higher number", {Id(14, 3)}, {Id(13, 0)}},
      {"one shown card: the suit", {Id(11, 0)}, {Id(11, 1)}},
      {"a shown pair beats an ace and a king", {Id(7, 2), Id(7, 3)}, {Id(14, 0), Id(13, 0)}},
      {"four shown: two pairs beat a pair", {Id(8, 1), Id(8, 2), Id(9, 1), Id(9, 2)},
       {Id(14, 0), Id(14, 1), Id(13, 0), Id(12, 0)}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(LocalXiPeTable::Beats(c.better, c.worse)) << c.what;
    EXPECT_FALSE(LocalXiPeTable::Beats(c.worse, c.better)) << c.what;
  }
}

}  // namespace
}  // namespace velmora
