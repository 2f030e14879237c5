/*
 * Draws weighted random symbols for a grid of reels, evaluates the pay lines and keeps the stake,
 * the winnings and the free-spin counters. Load has to succeed first: it checks the configuration,
 * caches the symbol types and builds one table of running totals per reel. A spin then runs in
 * order: Spin takes the stake, GetDeck fills the shared deck, and CheckWin evaluates that deck
 * into gameResult and credits Gold. The free-spin counters in gameResult outlive the single spin
 * and decide whether Spin charges. Simulation sends the same draw and evaluation into resultTest
 * and leaves Gold alone.
 */
#include "minigames/slot_rules.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace velmora::RV {

// ---- MT19937 ------------------------------------------------------------------------

namespace {
// The recurrence mixes each state word with the one 397 places further on, wrapping at 624.
constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;
}  // namespace

MT19937::MT19937() { init_by_array(kReferenceKey); }

// Each word comes from the one before it, with the arithmetic wrapping at 32 bits. The loop
// counter is mti_ itself, so it ends at N and the next draw regenerates the block.
void MT19937::init_genrand(uint32_t s) {
  mt_[0] = s;
  for (mti_ = 1; mti_ < N; ++mti_) {
    mt_[mti_] = 1812433253u * (mt_[mti_ - 1] ^ (mt_[mti_ - 1] >> 30)) + static_cast<uint32_t>(mti_);
  }
}

void MT19937::init_by_array(std::span<const uint32_t> init_key) {
  init_genrand(19650218u);
  // An empty key keeps the plain seeding above; the loop below would otherwise read init_key[0]
  // out of bounds.
  if (init_key.empty()) return;
  const int key_length = static_cast<int>(init_key.size());
  int i = 1;
  int j = 0;
  // The longer of the two lengths sets the step count, so every key word is mixed in even when the
  // key exceeds the state. With a 4-word key, i runs from 1 to 623 and once more over 1, while j
  // cycles through 0 to 3.
  for (int k = std::max(N, key_length); k > 0; --k) {
    mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525u)) + init_key[j] + static_cast<uint32_t>(j);
    ++i;
    ++j;
    if (i >= N) {
      // Word 0 takes the last word's value, so that mt_[i - 1] at i = 1 continues the chain across
      // the wrap.
      mt_[0] = mt_[N - 1];
      i = 1;
    }
    if (j >= key_length) j = 0;
  }
  // The second pass starts at the i where the first one stopped and visits each of the words 1 to
  // 623 once.
  for (int k = N - 1; k > 0; --k) {
    mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
    ++i;
    if (i >= N) {
      mt_[0] = mt_[N - 1];
      i = 1;
    }
  }
  // Sets the top bit, the only bit of this word the next twist uses, so the state cannot be all
  // zero. An all-zero state would give zeros for ever.
  mt_[0] = 0x80000000u;
}

// State words are made 624 at a time and handed out one by one through mti_.
uint32_t MT19937::genrand_int32() {
  if (mti_ >= N) {
    if (mti_ == N + 1) init_genrand(5489u);
    // Joins the top bit of one word with the low 31 bits of the next, and folds the bit shifted
    // out back in through kMatrixA.
    auto twist = [](uint32_t a, uint32_t b) {
      const uint32_t y = (a & kUpperMask) | (b & kLowerMask);
      return (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    };
    int kk = 0;
    // The block is rewritten in place, so the order matters: words 0 to 226 still read old words
    // ahead of them.
    for (; kk < N - kM; ++kk) mt_[kk] = mt_[kk + kM] ^ twist(mt_[kk], mt_[kk + 1]);
    // From here the partner is 227 places back and already new: word 227 reads word 0.
    for (; kk < N - 1; ++kk) mt_[kk] = mt_[kk + (kM - N)] ^ twist(mt_[kk], mt_[kk + 1]);
    mt_[N - 1] = mt_[kM - 1] ^ twist(mt_[N - 1], mt_[0]);
    mti_ = 0;
  }
  // The tempering below works on a copy, so the stored state stays untouched for the next block.
  uint32_t y = mt_[mti_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

// Dropping the lowest bit leaves 31 bits, which fit a non-negative int32_t.
int32_t MT19937::genrand_int31() { return static_cast<int32_t>(genrand_int32() >> 1); }
// The divisor is the largest 32-bit output, so exactly 1 can occur; genrand_real2 divides by one
// more and stays below 1.
double MT19937::genrand_real1() { return genrand_int32() * (1.0 / 4294967295.0); }
double MT19937::genrand_real2() { return genrand_int32() * (1.0 / 4294967296.0); }
// The half step keeps the result off both 0 and 1.
double MT19937::genrand_real3() { return (static_cast<double>(genrand_int32()) + 0.5) * (1.0 / 4294967296.0); }
double MT19937::genrand_res53() {
  // Two draws supply 27 and 26 bits. Scaling a by 2^26 puts b below it, and the 53-bit whole is
  // divided by 2^53.
  const uint32_t a = genrand_int32() >> 5;
  const uint32_t b = genrand_int32() >> 6;
  return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int MT19937::RandomRange(int lo, int hi) {
  // 64 bits are needed because the span of the full int range is 2^32.
  const int64_t span = static_cast<int64_t>(hi) - lo + 1;
  if (span <= 0) return -1;
  const int64_t r = static_cast<int32_t>(genrand_int32());
  // The remainder takes the sign of r, so it is made positive below. For lo 10, hi 12 and r = -7
  // the span is 3, the remainder -1 and the result 11.
  const int64_t rem = r % span;
  return static_cast<int>(lo + (rem < 0 ? -rem : rem));
}

// ---- records ------------------------------------------------------------------------

namespace {

// Decimal integers separated by ","; false on anything else or more than `out` holds.
bool ParseInts(std::string_view text, std::span<int> out, int* count) {
  *count = 0;
  // Empty text is a valid list of no numbers and leaves `out` as it was.
  if (text.empty()) return true;
  size_t pos = 0;
  while (true) {
    const size_t comma = text.find(',', pos);
    std::string_view part = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first foreign character, so "3x" is caught by the end check; an
    // empty part, as after a trailing comma, and an overflow are caught by ec.
    if (ec != std::errc() || end != part.data() + part.size() || value < 0) return false;
    // Tested before the write, so a surplus number never lands outside `out`. After a failure the
    // numbers read so far remain there.
    if (*count >= static_cast<int>(out.size())) return false;
    out[(*count)++] = value;
    if (comma == std::string_view::npos) return true;
    pos = comma + 1;
  }
}

// "ff4040" becomes 0xff4040ff. Text of another length or with a non-hex character gives opaque
// black.
uint32_t ParseColor(std::string_view hex) {
  uint32_t rgb = 0;
  if (hex.size() == 6) {
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + 6, rgb, 16);
    // A partly readable text such as "12zz34" would leave 0x12 behind, hence the reset.
    if (ec != std::errc() || end != hex.data() + 6) rgb = 0;
  }
  return (rgb << 8) | 0xffu;
}

}  // namespace

// The one weight is used on all ten reels. Bad input only clears valid, and Load then rejects the
// symbol.
Symbol::Symbol(std::string path, SymbolType type_, int weight, std::string_view rewards)
    : prfab(std::move(path)), type(type_), frequencyPerReel(false) {
  frequency.fill(weight);
  int count = 0;
  valid = weight >= 0 && ParseInts(rewards, reward, &count);
}

Symbol::Symbol(std::string path, SymbolType type_, std::string_view weights, std::string_view rewards)
    : prfab(std::move(path)), type(type_), frequencyPerReel(true) {
  int weight_count = 0;
  int reward_count = 0;
  // All ten weights must be given even if the machine has fewer reels, while the reward list may
  // be shorter and its remaining entries stay 0.
  valid = ParseInts(weights, frequency, &weight_count) && weight_count == kMaxReels &&
          ParseInts(rewards, reward, &reward_count);
}

// Five rows are given; the reels beyond them keep row 0.
Line::Line(std::array<int, 5> rows, std::string_view hex) : color(ParseColor(hex)) {
  std::copy(rows.begin(), rows.end(), Slots.begin());
}

void GameResult::ResetGame() {
  GameWin = 0;
  ResetSpin();
  FreeSpinCount = FreeSpinTotalCount = FreeSpinAccumCount = 0;
  FreeSpinTotalWins = FreeSpinAccumWins = 0;
}

// The free-spin series is left alone because it spans several spins. Clearing Wins keeps the
// capacity reserved by Load.
void GameResult::ResetSpin() {
  SpinWin = 0;
  Wins.clear();
  NewFreeSpinCount = 0;
}

// Closes a finished series before the next stake is decided. After 5 free spins won, the count is
// 1 after the paid spin and 6 after the fifth free one; 6 > 5 resets both to 0, and a count of 0
// marks a paid spin.
void GameResult::Spin() {
  if (FreeSpinCount > FreeSpinTotalCount) {
    FreeSpinCount = FreeSpinTotalCount = 0;
    FreeSpinTotalWins = 0;
  }
}

// IDs, Values and cumulative_ stay parallel. Weights must not be negative, or the running totals
// would no longer rise and the binary search in Choice would fail.
void RVChoice::Add(int id, int value) {
  if (value == 0) return;
  IDs.push_back(id);
  Values.push_back(value);
  ValueTotal += value;
  cumulative_.push_back(ValueTotal);
}

void RVChoice::Clear() {
  IDs.clear();
  Values.clear();
  cumulative_.clear();
  ValueTotal = 0;
}

int RVChoice::Choice(int64_t n) const {
  // This also covers an empty table, and it guarantees that the search below finds an entry.
  if (n < 0 || n >= ValueTotal) return -1;
  // The first entry whose running total exceeds n: where the walk would stop.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), n);
  // Weights 3, 1, 5 give totals 3, 4, 9: n = 2 picks the first entry, n = 3 the second and n = 4
  // the third.
  return IDs[static_cast<size_t>(it - cumulative_.begin())];
}

// ---- the machine's rules ------------------------------------------------------------

std::string SlotRules::Load() {
  // Cleared first, so that each early return leaves a machine that Spin refuses, even if it was
  // loaded before.
  loaded_ = false;
  if (ReelCount < kMinReels || ReelCount > kMaxReels) return "reel count outside 3..10";
  if (RowCount < kMinRows || RowCount > kMaxRows) return "row count outside 3..7";
  if (Symbols.empty()) return "no symbols";
  if (Lines.empty()) return "no lines";
  if (BetTable.empty()) return "no bets";
  bool wild_fc_can_appear = false;
  for (size_t id = 0; id < Symbols.size(); ++id) {
    const Symbol& symbol = Symbols[id];
    if (!symbol.valid) return "symbol " + std::to_string(id) + " has bad weight or reward text";
    if (symbol.type == SymbolType::WildFC) {
      // Only the reels in use count: a weight on a reel beyond ReelCount cannot bring the symbol
      // up.
      for (int reel = 0; reel < ReelCount; ++reel) wild_fc_can_appear |= symbol.frequency[reel] > 0;
    }
  }
  types_.clear();
  for (const Symbol& symbol : Symbols) types_.push_back(symbol.type);
  firstWild_ = GetSymbolIdxByType(SymbolType::Wild);
  firstScatter_ = GetSymbolIdxByType(SymbolType::Scatter);
  // CheckSpinWin fills a full-column reel with the first Wild's id, so one must exist.
  if (wild_fc_can_appear && firstWild_ < 0) return "a full-column wild can appear but there is no Wild";
  for (size_t index = 0; index < Lines.size(); ++index) {
    for (int reel = 0; reel < ReelCount; ++reel) {
      const int row = Lines[index].Slots[reel];
      if (row < 0 || row >= RowCount) return "line " + std::to_string(index) + " has a row outside the reel";
    }
  }
  // Runs after the symbols were checked, since the tables rely on non-negative weights.
  CreateChoice();
  for (int reel = 0; reel < ReelCount; ++reel) {
    // The random sources take an int bound. A total of 0 is allowed and makes that reel draw -1
    // cells.
    if (choice_[reel].ValueTotal > INT_MAX) return "reel " + std::to_string(reel) + " weights too large";
  }
  // A chosen line adds at most one win, so this capacity holds for a spin with distinct lines.
  gameResult.Wins.reserve(Lines.size());
  ChoosenLine.reserve(Lines.size());
  loaded_ = true;
  return {};
}

void SlotRules::CreateChoice() {
  for (int reel = 0; reel < kMaxReels; ++reel) {
    // Unused reels are cleared too, so that a lowered ReelCount leaves no old table behind.
    choice_[reel].Clear();
    if (reel >= ReelCount) continue;
    for (size_t id = 0; id < Symbols.size(); ++id) choice_[reel].Add(static_cast<int>(id), Symbols[id].frequency[reel]);
  }
}

int SlotRules::DrawBelow(int64_t total, UniformSource* engine, UniformSource* system) {
  // Below requires a total of at least 1. The -1 passes through Choice and becomes an empty cell.
  if (total <= 0 || total > INT_MAX) return -1;
  const int bound = static_cast<int>(total);
  switch (rngType) {
    case RNGType::EngineRandom:
      return engine ? engine->Below(bound) : -1;
    case RNGType::SystemRandom:
      return system ? system->Below(bound) : -1;
    case RNGType::MersenneTwister:
      return randomMersenneTwister.RandomRange(0, bound - 1);
  }
  return -1;
}

// Cells are drawn reel by reel, bottom row first, so this order is part of a reproducible
// sequence. Each cell is an independent draw and a symbol can repeat within a reel. The returned
// view points into deck_, which the next draw overwrites.
std::span<const int> SlotRules::GetDeck(UniformSource* engine, UniformSource* system) {
  int cell = 0;
  for (int reel = 0; reel < ReelCount; ++reel) {
    const RVChoice& table = choice_[reel];
    for (int row = 0; row < RowCount; ++row) {
      deck_[cell++] = table.Choice(DrawBelow(table.ValueTotal, engine, system));
    }
  }
  return {deck_.data(), static_cast<size_t>(cell)};
}

int SlotRules::GetSymbolIdxByType(SymbolType type) const {
  for (size_t id = 0; id < Symbols.size(); ++id) {
    if (Symbols[id].type == type) return static_cast<int>(id);
  }
  return -1;
}

const Symbol* SlotRules::GetSymbol(int id) const {
  return id >= 0 && id < static_cast<int>(Symbols.size()) ? &Symbols[id] : nullptr;
}

// The type is written RV::Line because the member Line, the line count, hides it inside the class.
const RV::Line* SlotRules::GetLine(int index) const {
  return index >= 0 && index < static_cast<int>(Lines.size()) ? &Lines[index] : nullptr;
}

int SlotRules::GetResultSymbolCount(std::span<const int> deck, SymbolType type) const {
  int count = 0;
  for (int id : deck) count += id >= 0 && id < static_cast<int>(types_.size()) && types_[id] == type;
  return count;
}

// The caller sets result.RealBet beforehand; the lines come from ChoosenLine and the symbol types
// from the cache made by Load.
GameResult& SlotRules::CheckSpinWin(std::span<int> deck, GameResult& result) const {
  const int symbol_count = static_cast<int>(types_.size());
  // Only whole columns are evaluated: with 3 rows, a deck of 14 cells counts as 4 reels.
  const int reels = std::min(ReelCount, static_cast<int>(deck.size()) / RowCount);
  // An empty or unknown cell reads as Bonus, which is neither wild nor Normal, so it ends a run
  // and starts no win.
  auto type_of = [&](int id) { return id >= 0 && id < symbol_count ? types_[id] : SymbolType::Bonus; };
  auto is_wild = [&](int id) { return id >= 0 && id < symbol_count && IsWild(types_[id]); };

  // A full-column wild turns its whole reel into the first Wild.
  if (firstWild_ >= 0) {
    for (int reel = 0; reel < reels; ++reel) {
      const auto column = deck.subspan(static_cast<size_t>(reel * RowCount), static_cast<size_t>(RowCount));
      if (std::any_of(column.begin(), column.end(), [&](int id) { return type_of(id) == SymbolType::WildFC; })) {
        // Done before the lines are read, so that each line sees the wild column. A Scatter in
        // this reel is overwritten too and is not counted below.
        std::fill(column.begin(), column.end(), firstWild_);
      }
    }
  }

  result.ResetSpin();
  const bool statistics = !result.TestSymbols.empty() && !result.TestLines.empty();
  for (int line_index : ChoosenLine) {
    const RV::Line* line = GetLine(line_index);
    if (!line) continue;
    std::array<int, kMaxReels> ids{};
    bool inside = true;
    for (int reel = 0; reel < reels; ++reel) {
      const int row = line->Slots[reel];
      if (row < 0 || row >= RowCount) {
        inside = false;
        break;
      }
      ids[reel] = deck[static_cast<size_t>(reel * RowCount + row)];
    }
    if (!inside) continue;
    // Leading wilds are skipped to find the symbol that decides the pay.
    int first = 0;
    while (first < reels && is_wild(ids[first])) ++first;
    if (first == reels) continue;  // wilds only
    const int symbol = ids[first];
    if (type_of(symbol) != SymbolType::Normal) continue;
    // The skipped wilds count as matches. For W W A A B, first is 2, the run starts at 3 and grows
    // to 4, and the pay is reward[3].
    int matches = first + 1;
    while (matches < reels && (ids[matches] == symbol || is_wild(ids[matches]))) ++matches;
    const int pay = Symbols[symbol].reward[matches - 1];
    if (pay == 0) continue;
    int wild3 = 0;
    int wild2 = 0;
    // Multipliers are counted over the whole line, so one outside the run works as well.
    for (int reel = 0; reel < reels; ++reel) {
      wild3 += type_of(ids[reel]) == SymbolType::Wild3X;
      wild2 += type_of(ids[reel]) == SymbolType::Wild2X;
    }
    float win = result.RealBet * static_cast<float>(pay);
    // A Wild3X triples once and overrides the doubles; two or more Wild2X give 4 and no more.
    if (wild3 > 0) {
      win *= 3;
    } else if (wild2 >= 2) {
      win *= 4;
    } else if (wild2 == 1) {
      win *= 2;
    }
    result.Wins.push_back(WinItem{line_index, symbol, matches, win});
    result.SpinWin += win;
    if (statistics && symbol < static_cast<int>(result.TestSymbols.size()) &&
        line_index < static_cast<int>(result.TestLines.size())) {
      result.TestSymbols[symbol].Hit += 1;
      result.TestSymbols[symbol].WinGold += win;
      result.TestLines[line_index].Hit += 1;
      result.TestLines[line_index].WinGold += win;
    }
  }

  // GameWin sums a paid spin and the free spins that follow, as Spin clears it only when it
  // charges.
  result.GameWin += result.SpinWin;
  // Tested before the new free spins are added below, so the paid spin that starts a series does
  // not count towards the series' wins.
  if (result.InFreeSpin()) {
    result.FreeSpinTotalWins += result.SpinWin;
    result.FreeSpinAccumWins += result.SpinWin;
  }
  const int scatters = GetResultSymbolCount(deck.first(static_cast<size_t>(reels * RowCount)), SymbolType::Scatter);
  // Three Scatters read reward[2]. The upper bound keeps the index inside the ten rewards.
  if (firstScatter_ >= 0 && scatters >= 3 && scatters <= reels) {
    result.NewFreeSpinCount = Symbols[firstScatter_].reward[scatters - 1];
    result.FreeSpinAccumCount += result.NewFreeSpinCount;
  }
  // The spins won lengthen the running series (or start one), so that FreeSpinCount below
  // numbers the next free spin.
  result.FreeSpinTotalCount += result.NewFreeSpinCount;
  // A paid spin that wins 5 ends with total 5 and count 1; without a series the count stays 0.
  if (result.FreeSpinTotalCount >= 1) result.FreeSpinCount += 1;
  return result;
}

// A machine that is not loaded also answers NoGold. On success the caller must reach CheckWin,
// which clears InSpin again.
SlotReturnCode SlotRules::Spin() {
  if (InSpin) return SlotReturnCode::InSpin;
  // Every spin is checked for gold, the one right after a free-spin series included:
  // it is a paid spin once the series is closed.
  if (!loaded_ || Gold < TotalBet) return SlotReturnCode::NoGold;
  gameResult.Line = Line;
  // The result gets its own copy of the stake, which CheckSpinWin multiplies by.
  gameResult.RealBet = BetTable[static_cast<size_t>(Bet)];
  gameResult.TotalBet = TotalBet;
  // Must come before the test below, or the spin after a finished series would still pass as free.
  gameResult.Spin();
  if (gameResult.FreeSpinCount == 0) {
    gameResult.GameWin = 0;
    Gold -= TotalBet;
  }
  SplashCount.fill(0);
  InSpin = true;
  return SlotReturnCode::Success;
}

void SlotRules::CheckWin() {
  InSpin = false;
  CheckSpinWin(Deck(), gameResult);
  Gold += gameResult.SpinWin;
  const GameResult& r = gameResult;
  for (const WinItem& win : r.Wins) {
    // A full row means all reels in use, whatever their number.
    if (win.Matches == ReelCount) SplashCount[static_cast<int>(SplashType::FiveInRow)] = 1;
  }
  if (r.SpinWin > 0.001f) SplashCount[static_cast<int>(SplashType::Line)] = 1;
  if (r.NewFreeSpinCount >= 1) SplashCount[static_cast<int>(SplashType::FreeSpin)] = 1;
  // CheckSpinWin has already moved the count on, so it exceeds the total once the last free spin
  // is evaluated. If that spin won more, the total grew too and the series goes on.
  if (r.FreeSpinTotalCount >= 1 && r.FreeSpinCount > r.FreeSpinTotalCount) {
    SplashCount[static_cast<int>(SplashType::FreeSpinEnd)] = 1;
  }
  SplashActive = 0;
  InResult = true;
}

// With 3 lines and LineMin 1, asking for 4 gives 1 and asking for 0 gives 3.
void SlotRules::LineSet(int n) {
  const int count = static_cast<int>(Lines.size());
  if (n > count) n = LineMin;
  if (n < LineMin) n = count;
  // Covers a LineMin above the number of lines, which would otherwise pass both tests.
  Line = std::clamp(n, 0, count);
  TotalBet = RealBet * static_cast<float>(Line);
  // Rebuilding the list discards the choices made through TestSlot.
  ChoosenLine.clear();
  for (int index = 0; index < Line; ++index) ChoosenLine.push_back(index);
}

void SlotRules::BetSet(int b) {
  if (BetTable.empty()) return;
  const int count = static_cast<int>(BetTable.size());
  if (b >= count) b = 0;
  if (b < 0) b = count - 1;
  Bet = b;
  RealBet = BetTable[static_cast<size_t>(b)];
  TotalBet = RealBet * static_cast<float>(Line);
}

bool SlotRules::IsChosen(int index) const {
  return std::find(ChoosenLine.begin(), ChoosenLine.end(), index) != ChoosenLine.end();
}

// Line moves with the size of ChoosenLine, and the stake follows it.
void SlotRules::TestSlot(int index) {
  if (!GetLine(index)) return;
  const auto it = std::find(ChoosenLine.begin(), ChoosenLine.end(), index);
  if (it != ChoosenLine.end()) {
    ChoosenLine.erase(it);
    Line -= 1;
  } else {
    ChoosenLine.push_back(index);
    Line += 1;
  }
  TotalBet = RealBet * static_cast<float>(Line);
}

// Plays the lines in ChoosenLine, so LineSet has to come first. With the Mersenne Twister it
// advances the same generator as normal play.
void SlotRules::Simulation(UniformSource* engine, UniformSource* system) {
  CreateChoice();
  resultTest = GameResult{};
  // Filling both test lists is what switches on the statistics in CheckSpinWin.
  for (size_t id = 0; id < Symbols.size(); ++id) resultTest.TestSymbols.push_back(TestItem{static_cast<int>(id)});
  for (size_t index = 0; index < Lines.size(); ++index) resultTest.TestLines.push_back(TestItem{static_cast<int>(index)});
  for (int spin = 0; spin < SimulationCount; ++spin) {
    GetDeck(engine, system);
    CheckSpinWin(Deck(), resultTest);
  }
}

// Sets the configuration only: Load, BetSet and LineSet must still follow before play.
void FillStandardMachine(SlotRules& rules) {
  rules.ReelCount = 5;
  rules.RowCount = 3;
  // Rewards are listed by match count: the first text pays 8, 35 and 100 for three, four and five.
  // All wild kinds have weight 0 on the first reel, so no run starts with a wild.
  rules.Symbols = {
      Symbol("Slot/Symbols/Cherry", SymbolType::Normal, 30, "0,0,8,35,100"),
      Symbol("Slot/Symbols/Lemon", SymbolType::Normal, 28, "0,0,8,40,130"),
      Symbol("Slot/Symbols/Orange", SymbolType::Normal, 26, "0,0,16,50,160"),
      Symbol("Slot/Symbols/Plum", SymbolType::Normal, 22, "0,0,16,65,250"),
      Symbol("Slot/Symbols/Grape", SymbolType::Normal, 18, "0,0,25,100,330"),
      Symbol("Slot/Symbols/Melon", SymbolType::Normal, 14, "0,0,35,130,500"),
      Symbol("Slot/Symbols/Bell", SymbolType::Normal, 10, "0,0,50,200,800"),
      Symbol("Slot/Symbols/Bar", SymbolType::Normal, 7, "0,3,65,330,1600"),
      Symbol("Slot/Symbols/Seven", SymbolType::Normal, 4, "0,8,130,650,4000"),
      Symbol("Slot/Symbols/Wild", SymbolType::Wild, "0,3,3,3,3,0,0,0,0,0", "0,0,0,0,0"),
      Symbol("Slot/Symbols/Wild2X", SymbolType::Wild2X, "0,1,1,1,0,0,0,0,0,0", "0,0,0,0,0"),
      Symbol("Slot/Symbols/Wild3X", SymbolType::Wild3X, "0,0,1,0,0,0,0,0,0,0", "0,0,0,0,0"),
      Symbol("Slot/Symbols/Scatter", SymbolType::Scatter, 3, "0,0,5,10,20"),
      Symbol("Slot/Symbols/WildFC", SymbolType::WildFC, "0,1,0,1,0,0,0,0,0,0", "0,0,0,0,0"),
  };
  // Rows are listed from reel 0 on, with 0 at the bottom: {2, 1, 0, 1, 2} runs from the top down
  // to the bottom and back up.
  static constexpr std::array<std::array<int, 5>, 25> kRows = {{
      {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
      {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {1, 0, 1, 2, 1},
      {1, 2, 1, 0, 1}, {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {2, 1, 2, 1, 2}, {0, 1, 0, 1, 0},
      {1, 1, 2, 1, 1}, {1, 1, 0, 1, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 2, 0, 2},
      {0, 2, 0, 2, 0}, {1, 2, 0, 2, 1}, {1, 0, 2, 0, 1}, {2, 0, 0, 0, 2}, {0, 2, 2, 2, 0},
  }};
  static constexpr std::array<std::string_view, 5> kColors = {"ff4040", "40ff40", "4080ff", "ffd040", "ff40ff"};
  rules.Lines.clear();
  for (size_t index = 0; index < kRows.size(); ++index) rules.Lines.emplace_back(kRows[index], kColors[index % kColors.size()]);
  rules.BetTable = {100, 200, 500, 1000, 2000, 5000};
  rules.LineMin = 1;
  rules.rngType = RNGType::MersenneTwister;
}

}  // namespace velmora::RV
