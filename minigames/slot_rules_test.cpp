/*
 * Checks the random generator, the weighted tables and the slot machine's rules. The generator is
 * compared with std::mt19937 and known outputs, the table with a plain walk over its entries. Most
 * rule tests write a deck by hand, so their results do not depend on chance: the SlotRulesTest
 * fixture loads a small machine with a stake of 10 on the middle line, SetMiddle lays out a row
 * and Evaluate runs CheckSpinWin on it. The last test runs the standard machine through
 * Simulation.
 */
#include "minigames/slot_rules.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora::RV {
namespace {

// ---- the generator against independent references ---------------------------------

TEST(MT19937Test, InitGenrandMatchesTheStandardLibrarysMersenneTwister) {
  // std::mt19937 seeded with one value is the same generator as init_genrand.
  for (uint32_t seed : {5489u, 0u, 1u, 19650218u, 0xffffffffu}) {
    MT19937 ours;
    // Replaces the state that the constructor seeded from the reference key.
    ours.init_genrand(seed);
    std::mt19937 reference(seed);
    // 2000 outputs take four blocks of 624 words, so the in-place refill is tested as well as the
    // first block.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.genrand_int32(), reference()) << "seed " << seed << " output " << i;
  }
}

TEST(MT19937Test, TenThousandthOutputOfTheDefaultSeed) {
  // The C++ standard fixes the 10000th output of the default-seeded mt19937.
  MT19937 mt;
  mt.init_genrand(5489u);
  uint32_t value = 0;
  // Output 10000 is the 16th of the 17th block, so an error in any earlier refill would show here.
  for (int i = 0; i < 10000; ++i) value = mt.genrand_int32();
  EXPECT_EQ(value, 4123659995u);
}

TEST(MT19937Test, ReferenceKeyGivesThePublishedFirstOutputs) {
  // The first outputs of mt19937ar.out, init_by_array({0x123, 0x234, 0x345, 0x456}).
  const uint32_t expected[] = {1067595299u, 955945823u,  477289528u,  4107218783u, 4228976476u,
                               3344332714u, 3355579695u, 227628506u,  810200273u,  2591290167u};
  MT19937 seeded;
  // This generator takes the key twice, in its constructor and here, which shows that reseeding
  // keeps nothing of the earlier state.
  seeded.init_by_array(MT19937::kReferenceKey);
  MT19937 fresh;  // a new generator starts from the reference key
  for (uint32_t value : expected) {
    EXPECT_EQ(seeded.genrand_int32(), value);
    EXPECT_EQ(fresh.genrand_int32(), value);
  }
}

TEST(MT19937Test, Int31AndRealOutputsFollowFromTheInt32Stream) {
  MT19937 mt;
  mt.init_genrand(42);
  std::mt19937 reference(42);
  for (int i = 0; i < 200; ++i) {
    // Both generators have to stay in step: each case takes one output from ours, matching this
    // one.
    const uint32_t a = reference();
    switch (i % 5) {
      case 0: EXPECT_EQ(mt.genrand_int31(), static_cast<int32_t>(a >> 1)); break;
      case 1: EXPECT_DOUBLE_EQ(mt.genrand_real1(), a / 4294967295.0); break;
      case 2: EXPECT_DOUBLE_EQ(mt.genrand_real2(), a / 4294967296.0); break;
      case 3: EXPECT_DOUBLE_EQ(mt.genrand_real3(), (a + 0.5) / 4294967296.0); break;
      case 4: {
        // genrand_res53 uses two outputs, so the reference draws a second time; without it all
        // later comparisons would be off by one.
        const uint32_t b = reference();
        EXPECT_DOUBLE_EQ(mt.genrand_res53(), ((a >> 5) * 67108864.0 + (b >> 6)) / 9007199254740992.0);
        break;
      }
    }
  }
}

TEST(MT19937Test, RandomRangeIsLoPlusTheAbsoluteSignedRemainder) {
  MT19937 mt;
  mt.init_genrand(7);
  std::mt19937 reference(7);
  // The ranges include a single value, a negative lower end and a span of 2^31 - 1. The single
  // value still uses up one output, which keeps both generators in step.
  const std::pair<int, int> ranges[] = {{0, 9}, {0, 0}, {-5, 5}, {10, 12}, {0, 2147483646}};
  for (int i = 0; i < 500; ++i) {
    const auto [lo, hi] = ranges[i % 5];
    // Read as signed, as RandomRange does, so about half of the values exercise the negative
    // remainder.
    const int64_t r = static_cast<int32_t>(reference());
    const int64_t span = int64_t{hi} - lo + 1;
    const int value = mt.RandomRange(lo, hi);
    EXPECT_EQ(value, lo + std::llabs(r % span));
    EXPECT_GE(value, lo);
    EXPECT_LE(value, hi);
  }
  EXPECT_EQ(mt.RandomRange(0, -1), -1);  // empty range: no division by zero
}

// ---- weighted tables ---------------------------------------------------------------

TEST(RVChoiceTest, ChoiceIsTheInsertionOrderWalkAndMinusOneOutside) {
  RVChoice table;
  const std::pair<int, int> entries[] = {{0, 3}, {1, 0}, {2, 1}, {3, 5}, {4, 0}, {5, 2}};
  // The running totals become 3, 4, 9, 11. So n = 3 gives id 2, n = 8 gives id 3 and n = 9 gives
  // id 5.
  for (auto [id, value] : entries) table.Add(id, value);
  EXPECT_EQ(table.ValueTotal, 11);
  EXPECT_EQ(table.IDs, (std::vector<int>{0, 2, 3, 5}));  // weight 0 never on the reel
  // Runs from -3 to 13 to cover both sides of the valid range 0 to 10.
  for (int64_t n = -3; n < table.ValueTotal + 3; ++n) {
    int walked = -1;
    if (n >= 0 && n < table.ValueTotal) {
      int64_t left = n;
      for (auto [id, value] : entries) {
        // Add leaves out zero weights, so the walk skips them as well.
        if (value == 0) continue;
        if (left < value) {
          walked = id;
          break;
        }
        left -= value;
      }
    }
    EXPECT_EQ(table.Choice(n), walked) << "n " << n;
  }
  table.Clear();
  EXPECT_EQ(table.ValueTotal, 0);
  // Clear must drop the total too: a stale one would let 0 pass the range check with no entries
  // left.
  EXPECT_EQ(table.Choice(0), -1);
}

class FixedSource : public UniformSource {
 public:
  // Returns the largest value allowed, which picks the last symbol with weight on the reel. The
  // call count shows whether a draw was made at all.
  int Below(int total) override {
    ++calls;
    return total - 1;
  }
  int calls = 0;
};

// ---- a small machine with hand-made decks ------------------------------------------

enum Id { A = 0, B, W, W2, W3, S, Bo, FC };

class SlotRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order must match the Id enum, because a symbol's index in this list is its id in the
    // decks. A reward text of "0" sets one entry and the others are 0 already.
    rules.Symbols = {
        Symbol("A", SymbolType::Normal, 10, "0,0,5,20,100"),
        Symbol("B", SymbolType::Normal, 10, "0,0,3,10,50"),
        Symbol("W", SymbolType::Wild, 2, "0"),
        Symbol("W2", SymbolType::Wild2X, 1, "0"),
        Symbol("W3", SymbolType::Wild3X, 1, "0"),
        Symbol("S", SymbolType::Scatter, 2, "0,0,5,10,20"),
        Symbol("Bo", SymbolType::Bonus, 1, "0"),
        Symbol("FC", SymbolType::WildFC, 1, "0"),
    };
    rules.Lines = {Line({1, 1, 1, 1, 1}, "ff0000"), Line({0, 0, 0, 0, 0}, "00ff00"), Line({2, 2, 2, 2, 2}, "0000ff")};
    rules.BetTable = {10, 20, 50};
    rules.LineMin = 1;
    rules.Gold = 1000;
    // An ASSERT in SetUp keeps the test body from running on a machine that failed to load.
    ASSERT_EQ(rules.Load(), "");
    rules.BetSet(0);
    rules.LineSet(1);
  }
  // The middle row as given, every other cell a Bonus (which never pays).
  void SetMiddle(std::array<int, 5> middle) {
    auto deck = rules.Deck();
    std::fill(deck.begin(), deck.end(), Bo);
    // Columns lie one after the other with the bottom row first, so the middle cell of a reel is
    // at reel * 3 + 1.
    for (int reel = 0; reel < 5; ++reel) deck[reel * 3 + 1] = middle[reel];
  }
  GameResult& Evaluate() {
    // Spin normally copies the bet into the result. The tests that skip it have to do so here, or
    // each win would be 0.
    rules.gameResult.RealBet = rules.RealBet;
    return rules.CheckSpinWin(rules.Deck(), rules.gameResult);
  }
  SlotRules rules;
};

TEST_F(SlotRulesTest, LineEvaluationTable) {
  struct Case {
    const char* name;
    std::array<int, 5> middle;
    int matches;  // 0: no win
    float win;
  };
  // The expected win is the bet of 10 times the reward times the multiplier. W W A A B has four
  // matches of A, so 10 * 20 = 200.
  const Case cases[] = {
      {"wilds only pay nothing", {W, W, W, W, W}, 0, 0},
      {"leading wilds count", {W, W, A, A, B}, 4, 10 * 20},
      {"five of a kind", {A, A, A, A, A}, 5, 10 * 100},
      {"two of a kind pays 0: no win", {A, A, B, B, B}, 0, 0},
      {"scatter first pays nothing", {S, A, A, A, A}, 0, 0},
      {"bonus first pays nothing", {W, Bo, Bo, Bo, A}, 0, 0},
      {"one Wild2X doubles", {A, W2, A, B, B}, 3, 10 * 5 * 2},
      {"two Wild2X quadruple", {W2, A, W2, B, B}, 3, 10 * 5 * 4},
      {"Wild3X beats two Wild2X", {W2, W3, W2, A, B}, 4, 10 * 20 * 3},
      {"Wild2X outside the run still multiplies", {A, A, A, B, W2}, 3, 10 * 5 * 2},
      {"an empty cell breaks the run", {A, A, A, -1, A}, 3, 10 * 5},
      {"an empty first cell pays nothing", {-1, A, A, A, A}, 0, 0},
  };
  for (const Case& c : cases) {
    // Refilled for each case, since an evaluation may change the deck and the previous case left
    // its own row.
    SetMiddle(c.middle);
    const GameResult& result = Evaluate();
    if (c.matches == 0) {
      EXPECT_TRUE(result.Wins.empty()) << c.name;
      EXPECT_EQ(result.SpinWin, 0) << c.name;
      continue;
    }
    // Has to be an ASSERT: the checks below read Wins[0], which does not exist if no win was
    // found.
    ASSERT_EQ(result.Wins.size(), 1u) << c.name;
    EXPECT_EQ(result.Wins[0].Matches, c.matches) << c.name;
    EXPECT_EQ(result.Wins[0].Line, 0) << c.name;
    EXPECT_FLOAT_EQ(result.Wins[0].WinGold, c.win) << c.name;
    EXPECT_FLOAT_EQ(result.SpinWin, c.win) << c.name;
  }
}

TEST_F(SlotRulesTest, FullColumnWildTurnsTheReelWildForEveryLine) {
  rules.LineSet(3);
  auto deck = rules.Deck();
  // Bottom row A A . A A, middle B B . B B, top A A . B B; reel 2 holds a WildFC at the top.
  const int cells[15] = {A, B, A, A, B, A, Bo, Bo, FC, A, B, B, A, B, B};
  std::copy(std::begin(cells), std::end(cells), deck.begin());
  const GameResult& result = Evaluate();
  // The deck itself is changed, not a copy, so whoever reads it afterwards sees the wild column.
  EXPECT_EQ(deck[6], W);
  EXPECT_EQ(deck[7], W);
  EXPECT_EQ(deck[8], W);
  // Wins come in the order of ChoosenLine: middle, bottom, top.
  ASSERT_EQ(result.Wins.size(), 3u);
  EXPECT_EQ(result.Wins[0].Matches, 5);  // middle B B W B B
  EXPECT_EQ(result.Wins[1].Matches, 5);  // bottom A A W A A
  EXPECT_EQ(result.Wins[2].Matches, 3);  // top A A W B B
}

TEST_F(SlotRulesTest, ScattersAnywhereGiveFreeSpinsFromThree) {
  for (int scatters = 0; scatters <= 5; ++scatters) {
    // The accumulated count would otherwise carry over from the previous round and differ from
    // `expected`.
    rules.gameResult.ResetGame();
    auto deck = rules.Deck();
    std::fill(deck.begin(), deck.end(), Bo);
    // Puts Scatter k on reel k in row k % 3, at cells 0, 4, 8, 9 and 13, so they count without
    // sharing a line.
    for (int k = 0; k < scatters; ++k) deck[k * 3 + k % 3] = S;
    const GameResult& result = Evaluate();
    // Three, four and five Scatters give 5, 10 and 20 free spins.
    const int expected = scatters >= 3 ? rules.Symbols[S].reward[scatters - 1] : 0;
    EXPECT_EQ(result.NewFreeSpinCount, expected) << scatters;
    EXPECT_EQ(result.FreeSpinAccumCount, expected) << scatters;
  }
}

TEST_F(SlotRulesTest, FreeSpinSeriesIsNumberedAndTakesNoStake) {
  // Plays one whole spin in the order the machine expects: Spin, then the deck, then CheckWin.
  auto spin_with = [&](int scatters) {
    EXPECT_EQ(rules.Spin(), SlotReturnCode::Success);
    auto deck = rules.Deck();
    std::fill(deck.begin(), deck.end(), Bo);
    for (int k = 0; k < scatters; ++k) deck[k * 3] = S;
    rules.CheckWin();
    rules.InResult = false;
  };
  spin_with(3);  // paid: 5 free spins won
  // Only the stake of 10 has gone: Scatters win spins and no gold.
  EXPECT_FLOAT_EQ(rules.Gold, 990);
  EXPECT_EQ(rules.gameResult.FreeSpinTotalCount, 5);
  // The count is the number of the next free spin, so it is 1 before the first one is played.
  EXPECT_EQ(rules.gameResult.FreeSpinCount, 1);
  EXPECT_TRUE(rules.gameResult.InFreeSpin());
  EXPECT_EQ(rules.SplashCount[static_cast<int>(SplashType::FreeSpin)], 1);
  spin_with(0);
  spin_with(3);  // 5 more inside the series
  // The new spins extend the running series: the total goes from 5 to 10 and the count stands at
  // 3.
  EXPECT_EQ(rules.gameResult.FreeSpinTotalCount, 10);
  // Eight more spins take the count from 3 to 11, one above the total, which ends the series.
  for (int k = 0; k < 8; ++k) spin_with(0);
  EXPECT_FLOAT_EQ(rules.Gold, 990);  // free spins took nothing
  EXPECT_EQ(rules.gameResult.FreeSpinCount, 11);
  EXPECT_FALSE(rules.gameResult.InFreeSpin());
  EXPECT_EQ(rules.SplashCount[static_cast<int>(SplashType::FreeSpinEnd)], 1);
  // Spin resets both counters before it decides on the stake, so this one costs 10.
  spin_with(0);  // the series is closed: a paid spin again
  EXPECT_FLOAT_EQ(rules.Gold, 980);
  EXPECT_EQ(rules.gameResult.FreeSpinTotalCount, 0);
}

TEST_F(SlotRulesTest, SpinIsRefusedWithoutGoldOrWhileSpinning) {
  rules.Gold = 5;
  EXPECT_EQ(rules.Spin(), SlotReturnCode::NoGold);
  // A refused spin must leave the gold as it was.
  EXPECT_FLOAT_EQ(rules.Gold, 5);
  rules.Gold = 100;
  EXPECT_EQ(rules.Spin(), SlotReturnCode::Success);
  // Refused because no CheckWin has cleared InSpin yet; the gold below shows that only the first
  // request was charged.
  EXPECT_EQ(rules.Spin(), SlotReturnCode::InSpin);
  EXPECT_FLOAT_EQ(rules.Gold, 90);
  // Right after a series has ended, the next spin is paid and so needs the gold.
  rules.InSpin = false;
  // A count of 4 in a series of 3 is the state right after the last free spin was evaluated.
  rules.gameResult.FreeSpinTotalCount = 3;
  rules.gameResult.FreeSpinCount = 4;
  rules.Gold = 5;
  EXPECT_EQ(rules.Spin(), SlotReturnCode::NoGold);
  EXPECT_FLOAT_EQ(rules.Gold, 5);
}

TEST_F(SlotRulesTest, LinesAndBetsCycleAndChosenLinesFollowTheStake) {
  rules.LineSet(3);
  EXPECT_EQ(rules.ChoosenLine, (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(rules.TotalBet, 30);
  // 4 exceeds the three lines, so the choice wraps to LineMin.
  rules.LineSet(rules.Line + 1);  // past the largest: back to LineMin
  EXPECT_EQ(rules.Line, 1);
  EXPECT_EQ(rules.ChoosenLine, (std::vector<int>{0}));
  rules.LineSet(0);  // below LineMin: all lines
  EXPECT_EQ(rules.Line, 3);
  rules.BetSet(2);
  // The bet changes while the line count stays: 50 * 3.
  EXPECT_FLOAT_EQ(rules.TotalBet, 150);
  rules.BetSet(rules.Bet + 1);
  EXPECT_EQ(rules.Bet, 0);
  // -1 wraps to the last of the three bets.
  rules.BetSet(-1);
  EXPECT_EQ(rules.Bet, 2);
  // A marker toggles its line; pressed again it joins at the end.
  rules.TestSlot(0);
  EXPECT_EQ(rules.ChoosenLine, (std::vector<int>{1, 2}));
  EXPECT_EQ(rules.Line, 2);
  rules.TestSlot(0);
  EXPECT_EQ(rules.ChoosenLine, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(rules.Line, 3);
  // The stake is back to 3 * 50: only the number of chosen lines matters for it, not their order.
  EXPECT_FLOAT_EQ(rules.TotalBet, 150);
}

TEST_F(SlotRulesTest, ReelWithAllWeightsZeroGivesMinusOneUnderEveryGenerator) {
  for (Symbol& symbol : rules.Symbols) symbol.frequency[2] = 0;
  // Load accepts a reel without weights. It must run again here, because the draw uses the tables
  // and not the symbols' weights.
  ASSERT_EQ(rules.Load(), "");
  FixedSource engine, system;
  for (RNGType type : {RNGType::EngineRandom, RNGType::SystemRandom, RNGType::MersenneTwister}) {
    rules.rngType = type;
    const auto deck = rules.GetDeck(&engine, &system);
    // Reel 2 occupies cells 6 to 8.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(deck[6 + row], -1);
    for (int row = 0; row < 3; ++row) EXPECT_NE(deck[row], -1);
  }
  // Four reels with weights times three rows make 12 draws, and each source is used in only one of
  // the three rounds.
  EXPECT_EQ(engine.calls, 12);  // the empty reel draws nothing
  EXPECT_EQ(system.calls, 12);
  rules.LineSet(3);
  Evaluate();  // and evaluating it reads no symbol at -1
}

TEST_F(SlotRulesTest, MersenneTwisterDecksAreReproducible) {
  rules.rngType = RNGType::MersenneTwister;
  // The copy brings the built tables along, so it needs no Load of its own.
  SlotRules other = rules;
  // Both generators restart from the reference key; only equal states give equal decks.
  other.randomMersenneTwister = MT19937{};
  rules.randomMersenneTwister = MT19937{};
  for (int spin = 0; spin < 20; ++spin) {
    // Null sources are fine here, as the Mersenne Twister draw does not use them. Each view points
    // into its own machine's deck, so the second draw does not overwrite the first.
    const auto a = rules.GetDeck(nullptr, nullptr);
    const auto b = other.GetDeck(nullptr, nullptr);
    ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
  }
}

TEST_F(SlotRulesTest, LoadRefusesBadConfigurations) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*spoil)(SlotRules&);
  };
  const Case cases[] = {
      {"line row outside", [](SlotRules& r) { r.Lines[1].Slots[3] = 3; }},
      {"negative row", [](SlotRules& r) { r.Lines[0].Slots[0] = -1; }},
      {"full-column wild with no Wild", [](SlotRules& r) { r.Symbols[W].type = SymbolType::Normal; }},
      {"bad weight text", [](SlotRules& r) { r.Symbols[A] = Symbol("A", SymbolType::Normal, "1,2,3", "0"); }},
      {"bad reward text", [](SlotRules& r) { r.Symbols[A] = Symbol("A", SymbolType::Normal, 1, "1,x"); }},
      {"eleven rewards", [](SlotRules& r) { r.Symbols[A] = Symbol("A", SymbolType::Normal, 1, "0,0,0,0,0,0,0,0,0,0,1"); }},
      {"too few reels", [](SlotRules& r) { r.ReelCount = 2; }},
      {"no bets", [](SlotRules& r) { r.BetTable.clear(); }},
  };
  for (const Case& c : cases) {
    // Starts from a copy that is already loaded, so the check on Loaded also shows that a failed
    // Load withdraws the earlier approval.
    SlotRules spoilt = rules;
    c.spoil(spoilt);
    EXPECT_NE(spoilt.Load(), "") << c.name;
    EXPECT_FALSE(spoilt.Loaded()) << c.name;
    // There is gold enough, so the refusal comes from the failed load.
    EXPECT_EQ(spoilt.Spin(), SlotReturnCode::NoGold) << c.name;
  }
  SlotRules fine = rules;
  // Weight 0 on all reels lifts the need for a Wild, so the same change of type that fails above
  // is accepted.
  fine.Symbols[FC].frequency.fill(0);  // no full-column wild can appear: no Wild needed
  fine.Symbols[W].type = SymbolType::Normal;
  EXPECT_EQ(fine.Load(), "");
}

TEST(SlotStandardMachineTest, LoadsAndSimulates) {
  SlotRules rules;
  FillStandardMachine(rules);
  ASSERT_EQ(rules.Load(), "");
  EXPECT_EQ(rules.Lines.size(), 25u);
  // Without this call no lines would be chosen and Simulation would find no hits.
  rules.LineSet(25);
  rules.SimulationCount = 2000;
  // The standard machine uses the Mersenne Twister, so no sources are needed. Its fixed starting
  // key makes the run, and with it the hit count, the same each time.
  rules.Simulation(nullptr, nullptr);
  int hits = 0;
  for (const TestItem& item : rules.resultTest.TestLines) hits += item.Hit;
  EXPECT_GT(hits, 0);
}

}  // namespace
}  // namespace velmora::RV
