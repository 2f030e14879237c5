#pragma once
// The slot machine's rules: the Mersenne Twister, the weighted reel tables, the deck draw
// and the pay-line evaluation. Pure computation with no runtime: the screens (reels,
// markers, splashes, settlement) sit on top of it. A spin allocates nothing once the
// machine is loaded (the deck is a fixed array, the win list is reserved at load).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::RV {

enum class SymbolType : int { Normal = 0, Wild = 1, Wild2X = 2, Wild3X = 3, Scatter = 4, Bonus = 5, WildFC = 6 };
enum class RNGType : int { EngineRandom = 0, SystemRandom = 1, MersenneTwister = 2 };
enum class SplashType : int { None = -1, FiveInRow = 0, BigWin = 1, Line = 2, FreeSpin = 3, FreeSpinEnd = 4, Max = 5 };
enum class SlotReturnCode : int { Success = 0, InSpin = 1, NoGold = 2 };

inline constexpr int kMaxReels = 10;
inline constexpr int kMinReels = 3;
inline constexpr int kMaxRows = 7;
inline constexpr int kMinRows = 3;
inline constexpr int kMaxMatches = 10;

inline bool IsWild(SymbolType type) {
  return type == SymbolType::Wild || type == SymbolType::Wild2X || type == SymbolType::Wild3X;
}

// The 32-bit MT19937 of Matsumoto and Nishimura, with its reference seeding and outputs.
// Each instance has its own state; a new one is seeded with the reference key, so its
// sequence is the same after every start.
class MT19937 {
 public:
  static constexpr std::array<uint32_t, 4> kReferenceKey = {0x123, 0x234, 0x345, 0x456};

  MT19937();
  void init_genrand(uint32_t s);
  void init_by_array(std::span<const uint32_t> init_key);
  uint32_t genrand_int32();
  int32_t genrand_int31();    // [0, 0x7fffffff]
  double genrand_real1();     // [0, 1]
  double genrand_real2();     // [0, 1)
  double genrand_real3();     // (0, 1)
  double genrand_res53();     // [0, 1) with 53-bit resolution
  // lo + |r mod (hi - lo + 1)|, r the next output read as signed: a value in [lo, hi].
  // An empty range (hi < lo) gives -1 and draws nothing.
  int RandomRange(int lo, int hi);

 private:
  static constexpr int N = 624;
  std::array<uint32_t, N> mt_{};
  int mti_ = N + 1;
};

// One symbol kind; its index in the machine's symbol list is its id.
struct Symbol {
  std::string prfab;  // resource path of the display template
  SymbolType type = SymbolType::Normal;
  bool frequencyPerReel = false;
  std::array<int, kMaxReels> frequency{};
  std::array<int, kMaxMatches> reward{};
  bool valid = true;  // the texts parsed: 10 weights, at most 10 rewards, all non-negative

  Symbol() = default;
  Symbol(std::string path, SymbolType type, int weight, std::string_view rewards);
  Symbol(std::string path, SymbolType type, std::string_view weights, std::string_view rewards);
  static Symbol Noname() { return Symbol("Noname", SymbolType::Normal, 0, "0,0,0,0,0"); }
};

struct Line {
  std::array<int, kMaxReels> Slots{};  // row per reel, row 0 the bottom
  uint32_t color = 0x000000ff;          // 0xRRGGBBAA, full opacity
  Line() = default;
  Line(std::array<int, 5> rows, std::string_view hex);
};

struct WinItem {
  int Line = 0;       // index in the machine's Lines
  int SymbolIdx = 0;
  int Matches = 0;
  float WinGold = 0;
};

struct TestItem {
  int ID = 0;
  int Hit = 0;
  float Bet = 0;
  float WinGold = 0;
};

struct GameResult {
  float GameWin = 0;
  float SpinWin = 0;
  std::vector<WinItem> Wins;
  int NewFreeSpinCount = 0;
  int FreeSpinCount = 0;
  int FreeSpinTotalCount = 0;
  float FreeSpinTotalWins = 0;
  int FreeSpinAccumCount = 0;
  float FreeSpinAccumWins = 0;
  int Line = 0;
  float RealBet = 0;
  float TotalBet = 0;
  std::vector<TestItem> TestSymbols;
  std::vector<TestItem> TestLines;

  void ResetGame();
  void ResetSpin();
  void Spin();
  bool InFreeSpin() const { return FreeSpinTotalCount != 0 && FreeSpinCount <= FreeSpinTotalCount; }
};

// One reel's weighted table. Choice walks the entries in insertion order: a cumulative
// array and a binary search give the same id as the walk.
class RVChoice {
 public:
  std::vector<int> IDs;
  std::vector<int> Values;
  int64_t ValueTotal = 0;

  void Add(int id, int value);
  void Clear();
  int Choice(int64_t n) const;  // -1 outside [0, ValueTotal)

 private:
  std::vector<int64_t> cumulative_;
};

// The uniform source the EngineRandom and SystemRandom draws use: an integer in
// [0, total), total >= 1. Supplied by whoever runs the machine.
class UniformSource {
 public:
  virtual ~UniformSource() = default;
  virtual int Below(int total) = 0;
};

// The machine's rules and money: everything of a spin but the reels on screen.
class SlotRules {
 public:
  std::vector<Symbol> Symbols;
  std::vector<RV::Line> Lines;
  std::vector<int> ChoosenLine;  // indices into Lines, in play order
  std::vector<float> BetTable;
  int LineMin = 0;
  int Line = 0;
  int Bet = 0;
  float RealBet = 0;
  float TotalBet = 0;
  float Gold = 2000;
  int ReelCount = 5;
  int RowCount = 3;
  RNGType rngType = RNGType::EngineRandom;
  bool InSpin = false;
  bool InResult = false;
  std::array<int, 5> SplashCount{};
  int SplashActive = -1;
  GameResult gameResult;
  GameResult resultTest;
  int SimulationCount = 10;
  MT19937 randomMersenneTwister;

  // Checks the configuration and builds the tables; an empty text means it may run, any
  // other text says why it may not (the machine then refuses to spin).
  std::string Load();
  bool Loaded() const { return loaded_; }

  void CreateChoice();
  // Draws a deck into Deck(): reel-major, entry reel * RowCount + row.
  std::span<const int> GetDeck(UniformSource* engine, UniformSource* system);
  std::span<int> Deck() { return {deck_.data(), static_cast<size_t>(ReelCount * RowCount)}; }
  const RVChoice& choice(int reel) const { return choice_[reel]; }

  // Evaluates `deck` (full columns are turned wild in place) into `result`.
  GameResult& CheckSpinWin(std::span<int> deck, GameResult& result) const;
  int GetResultSymbolCount(std::span<const int> deck, SymbolType type) const;
  int GetSymbolIdxByType(SymbolType type) const;
  const Symbol* GetSymbol(int id) const;
  const RV::Line* GetLine(int index) const;

  bool Spinable() const { return loaded_ && Gold >= TotalBet && !InSpin && !InResult; }
  // The money side of a spin request; the caller starts the reels on Success.
  SlotReturnCode Spin();
  // The evaluation once every reel has stopped: wins, gold, splash flags, InResult.
  void CheckWin();

  // The line count and its chosen lines: the first `Line` lines, cycling at both ends.
  void LineSet(int n);
  void BetSet(int b);
  // A marker pressed: the line leaves the chosen lines, or joins them at the end.
  void TestSlot(int index);
  bool IsChosen(int index) const;

  void Simulation(UniformSource* engine, UniformSource* system);

 private:
  int DrawBelow(int64_t total, UniformSource* engine, UniformSource* system);

  std::array<RVChoice, kMaxReels> choice_;
  std::array<int, kMaxReels * kMaxRows> deck_{};
  std::vector<SymbolType> types_;  // per symbol id, cached at load
  int firstWild_ = -1;
  int firstScatter_ = -1;
  bool loaded_ = false;
};

// The lobby's machine: 5 reels of 3 rows, 25 lines, nine paying symbols, three wilds, a
// full-column wild and the scatter.
void FillStandardMachine(SlotRules& rules);

}  // namespace velmora::RV
