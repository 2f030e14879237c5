#include "tables/maubinh/maubinh_rules.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "session/saturating.h"

namespace velmora {

namespace {

constexpr int kAceHigh = 13;

// The ace-high rank of every byte a face can hold, read by one load.
constexpr std::array<std::uint32_t, 256> kRanks = [] {
  std::array<std::uint32_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto number = static_cast<std::int8_t>(byte);
    table[byte] = number == 0 ? kAceHigh : static_cast<std::uint32_t>(number);
  }
  return table;
}();

constexpr std::uint32_t Rank(std::int8_t number) { return kRanks[static_cast<std::uint8_t>(number)]; }

constexpr void Order(std::uint32_t& high, std::uint32_t& low) {
  std::uint32_t a = high, b = low;
  high = a > b ? a : b;
  low = a > b ? b : a;
}

constexpr ChiKey TypeBits(TypeLimbs type) { return static_cast<ChiKey>(8 - static_cast<int>(type)) << 28; }

constexpr int RankAt(ChiKey key, int fromTop) { return static_cast<int>((key >> (16 - 4 * fromTop)) & 0xF); }

// The lower two rank nibbles, which a three-card chi does not have.
constexpr ChiKey kShortMask = ~ChiKey{0xFF};

// Colour of a suit: suite / 2, read by one load.
constexpr std::array<std::int8_t, 256> kColours = [] {
  std::array<std::int8_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) table[byte] = static_cast<std::int8_t>(static_cast<std::int8_t>(byte) / 2);
  return table;
}();

constexpr int Colour(std::int8_t suite) { return kColours[static_cast<std::uint8_t>(suite)]; }

bool ThreeStraight(const MauBinhCard* c) {
  std::uint32_t a = static_cast<std::uint32_t>(c[0].number), b = static_cast<std::uint32_t>(c[1].number),
                d = static_cast<std::uint32_t>(c[2].number);
  // Ascending: d <= b <= a after ordering high-first.
  Order(a, b);
  Order(b, d);
  Order(a, b);
  if (d == 0 && a == 12) return b == 11;  // Q-K-A
  return b == d + 1 && a == b + 1;
}

bool ThreeFlush(const MauBinhCard* c) { return c[0].suite == c[1].suite && c[1].suite == c[2].suite; }

// One in the nibble of a face (0..15) and of a suit (0..7), for every byte a card's face or
// suit can hold (read as the byte's low four or three bits): no mask before the load.
template <typename Count, unsigned kBits>
constexpr std::array<Count, 256> CountTable() {
  std::array<Count, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) table[byte] = Count{1} << (4 * (byte & kBits));
  return table;
}
constexpr auto kFaceCount = CountTable<std::uint64_t, 0xF>();
constexpr auto kSuitCount = CountTable<std::uint32_t, 0x7>();

}  // namespace

std::span<const MauBinhCard> RulesMauBinh::LimbsCard(const MauBinhBoard& board, int limb) {
  std::span<const MauBinhCard> all(board);
  switch (limb) {
    case 1: return all.subspan(0, 5);
    case 2: return all.subspan(5, 5);
    case 3: return all.subspan(10, 3);
    default: return {};
  }
}

namespace {

// How a chi of five sorted ranks d0 >= .. >= d4 is keyed, by its pattern of equal
// neighbours (bit 0: d0 = d1, bit 1: d1 = d2, bit 2: d2 = d3, bit 3: d3 = d4), flush
// (bit 4) and straight (bit 5), the last two read for five different ranks only: its
// type, the shifts that bring the ranks it compares first out of the packed five (20:
// none) and the mask of the five ranks that follow. Inside five sorted cards d2 lies in
// any triple, d1 in the high pair and d3 in the low one.
struct Pattern {
  ChiKey type;
  std::uint32_t first;
  std::uint32_t second;
  ChiKey ranks;
};

constexpr std::uint32_t ShiftOf(int position) { return static_cast<std::uint32_t>(16 - 4 * position); }
constexpr std::uint32_t kNone = 20;

constexpr Pattern MakePattern(unsigned index) {
  const bool e01 = index & 1, e12 = index & 2, e23 = index & 4, e34 = index & 8;
  const bool flush = index & 16, straight = index & 32;
  const int count = e01 + e12 + e23 + e34;
  const bool triple = (e01 && e12) || (e12 && e23) || (e23 && e34);
  const bool four = (e01 && e12 && e23) || (e12 && e23 && e34);
  constexpr ChiKey all = 0xFFFFF;
  if (count == 0) {
    TypeLimbs type = flush ? (straight ? TypeLimbs::STRAIGHT_FLUSH : TypeLimbs::FLUSH)
                           : (straight ? TypeLimbs::STRAIGHT : TypeLimbs::HIGH_CARD);
    return {TypeBits(type), kNone, kNone, all};
  }
  if (count == 1) return {TypeBits(TypeLimbs::ONE_PAIR), ShiftOf(e01 || e12 ? 1 : 3), kNone, all};
  if (count == 2 && triple) return {TypeBits(TypeLimbs::THREE_KIND), ShiftOf(2), kNone, 0};
  if (count == 2) return {TypeBits(TypeLimbs::TWO_PAIRS), ShiftOf(1), ShiftOf(3), all};
  if (four) return {TypeBits(TypeLimbs::FOUR_KIND), kNone, kNone, all};
  return {TypeBits(TypeLimbs::FULL_HOUSE), ShiftOf(2), kNone, 0};
}

constexpr std::array<Pattern, 64> kPatterns = [] {
  std::array<Pattern, 64> table{};
  for (unsigned i = 0; i < 64; ++i) table[i] = MakePattern(i);
  return table;
}();

}  // namespace

ChiKey RulesMauBinh::KeyLimbs5(const MauBinhCard* c) {
  std::uint32_t d0 = Rank(c[0].number), d1 = Rank(c[1].number), d2 = Rank(c[2].number), d3 = Rank(c[3].number),
                d4 = Rank(c[4].number);
  // Sorting network, highest first.
  Order(d0, d1);
  Order(d3, d4);
  Order(d2, d4);
  Order(d2, d3);
  Order(d1, d4);
  Order(d0, d3);
  Order(d0, d2);
  Order(d1, d3);
  Order(d1, d2);
  const unsigned flush = (c[0].suite == c[1].suite) & (c[0].suite == c[2].suite) & (c[0].suite == c[3].suite) &
                         (c[0].suite == c[4].suite);
  const unsigned straight = (d0 - d4 == 4) | ((d0 == kAceHigh) & (d1 == 4));
  const unsigned equal = unsigned{d0 == d1} | unsigned{d1 == d2} << 1 | unsigned{d2 == d3} << 2 | unsigned{d3 == d4} << 3;
  // Flush and straight only count for five different ranks: the patterns with equal
  // neighbours do not read them.
  const Pattern& pattern = kPatterns[equal | flush << 4 | straight << 5];
  const ChiKey ranks = d0 << 16 | d1 << 12 | d2 << 8 | d3 << 4 | d4;
  return pattern.type | ((ranks >> pattern.first) & 0xF) << 24 | ((ranks >> pattern.second) & 0xF) << 20 |
         (ranks & pattern.ranks);
}

ChiKey RulesMauBinh::KeyLimbs3(const MauBinhCard* c) {
  std::uint32_t d0 = Rank(c[0].number), d1 = Rank(c[1].number), d2 = Rank(c[2].number);
  Order(d0, d1);
  Order(d1, d2);
  Order(d0, d1);
  const ChiKey ranks = d0 << 16 | d1 << 12 | d2 << 8;
  if (d0 == d2) return TypeBits(TypeLimbs::THREE_KIND) | d1 << 24;
  if (d0 == d1 || d1 == d2) return TypeBits(TypeLimbs::ONE_PAIR) | d1 << 24 | ranks;
  return TypeBits(TypeLimbs::HIGH_CARD) | ranks;
}

ChiKey RulesMauBinh::KeyLimbs(std::span<const MauBinhCard> chi) {
  if (chi.size() == 3) return KeyLimbs3(chi.data());
  if (chi.size() >= 5) return KeyLimbs5(chi.data());
  // Fewer cards than a chi: its ranks only, as a high card.
  std::uint32_t ranks[5] = {0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < chi.size(); ++i) ranks[i] = Rank(chi[i].number);
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) Order(ranks[i], ranks[j]);
  return TypeBits(TypeLimbs::HIGH_CARD) | ranks[0] << 16 | ranks[1] << 12 | ranks[2] << 8 | ranks[3] << 4 |
         ranks[4];
}

TypeLimbs RulesMauBinh::CheckLimbs3(std::span<const MauBinhCard> chi) {
  if (chi.size() < 3) return TypeOfKey(KeyLimbs(chi));
  return TypeOfKey(KeyLimbs3(chi.data()));
}

bool RulesMauBinh::CheckFlush(std::span<const MauBinhCard> cards) {
  for (const MauBinhCard& card : cards)
    if (card.suite != cards.front().suite) return false;
  return true;
}

bool RulesMauBinh::CheckStraight(std::span<const MauBinhCard> cards) {
  if (cards.empty()) return true;
  std::uint16_t faces = 0;
  for (const MauBinhCard& card : cards) {
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << card.number);
    if (faces & bit) return false;  // a repeated number is never one above the previous
    faces |= bit;
  }
  const int n = static_cast<int>(cards.size());
  const std::uint16_t run = static_cast<std::uint16_t>((1u << n) - 1);
  if ((faces >> std::countr_zero(faces)) == run) return true;
  // An ace with a king: the ace stands above the king.
  if ((faces & 1u) && (faces & (1u << 12))) return faces == ((run >> 1) << (13 - (n - 1)) | 1u);
  return false;
}

int RulesMauBinh::CompareKeys(ChiKey key1, ChiKey key2, bool shortCompare) {
  if (shortCompare) {
    key1 &= kShortMask;
    key2 &= kShortMask;
  }
  return key1 > key2 ? 1 : key1 < key2 ? 2 : 0;
}

int RulesMauBinh::CompareLimbs(std::span<const MauBinhCard> chi1, std::span<const MauBinhCard> chi2) {
  return CompareKeys(KeyLimbs(chi1), KeyLimbs(chi2), (chi1.size() == 3) != (chi2.size() == 3));
}

int RulesMauBinh::CompareNumberCard(std::span<const MauBinhCard> chi1, std::span<const MauBinhCard> chi2) {
  // Up to five ranks each, highest first, compared over the positions both have.
  auto ranksOf = [](std::span<const MauBinhCard> chi) {
    std::uint32_t r[5] = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < chi.size() && i < 5; ++i) r[i] = Rank(chi[i].number);
    for (int i = 0; i < 5; ++i)
      for (int j = i + 1; j < 5; ++j) Order(r[i], r[j]);
    return ChiKey{r[0] << 16 | r[1] << 12 | r[2] << 8 | r[3] << 4 | r[4]};
  };
  const int unused = 5 - static_cast<int>(std::min({chi1.size(), chi2.size(), std::size_t{5}}));
  const ChiKey mask = (ChiKey{0xFFFFF} >> (4 * unused)) << (4 * unused);
  const ChiKey r1 = ranksOf(chi1) & mask, r2 = ranksOf(chi2) & mask;
  return r1 > r2 ? 1 : r1 < r2 ? 2 : 0;
}

TypeMauBinh RulesMauBinh::CheckMauBinh(const MauBinhBoard& board) { return Evaluate(board).special; }

int RulesMauBinh::PointMauBinh(TypeMauBinh type) {
  static constexpr int kPoints[] = {26, 25, 13, 13, 8, 6, 6, 6, 3, 0};
  const int index = static_cast<int>(type);
  return index >= 0 && index <= 9 ? kPoints[index] : 0;
}

int RulesMauBinh::BonusOfKey(ChiKey key, int limbs) {
  const TypeLimbs type = TypeOfKey(key);
  if (limbs == 3) {
    if (type != TypeLimbs::THREE_KIND) return 1;
    return (key >> 24 & 0xF) == kAceHigh ? 9 : 3;
  }
  // With ranks r0 <= .. <= r4: r4 the top nibble, r2 the middle one.
  const int top = RankAt(key, 0), middle = RankAt(key, 2);
  if (limbs == 2) {
    switch (type) {
      case TypeLimbs::FULL_HOUSE: return 2;
      case TypeLimbs::FOUR_KIND: return middle == kAceHigh ? 24 : 8;
      case TypeLimbs::STRAIGHT_FLUSH:
        if (middle < 8) return 1;
        return top == kAceHigh ? 20 : 10;
      default: return 1;
    }
  }
  switch (type) {
    case TypeLimbs::FOUR_KIND: return middle == kAceHigh ? 12 : 4;
    case TypeLimbs::STRAIGHT_FLUSH: return top == kAceHigh ? 10 : 5;
    default: return 1;
  }
}

int RulesMauBinh::CheckLimbsCardSpecial(std::span<const MauBinhCard> chi, int limbs) {
  if (limbs == 3) return BonusOfKey(chi.size() >= 3 ? KeyLimbs3(chi.data()) : KeyLimbs(chi), 3);
  return BonusOfKey(KeyLimbs(chi), limbs);
}

MauBinhBoardEval RulesMauBinh::Evaluate(const MauBinhBoard& board) {
  MauBinhBoardEval eval;
  const MauBinhCard* c = board.data();
  eval.keys[0] = KeyLimbs5(c);
  eval.keys[1] = KeyLimbs5(c + 5);
  eval.keys[2] = KeyLimbs3(c + 10);

  // Face counts, one nibble a face, and suit counts, one nibble a suit (13 fits in four
  // bits): one table load and one add a card each.
  std::uint64_t counts = 0;
  std::uint32_t suitCounts = 0;
  for (const MauBinhCard& card : board) {
    counts += kFaceCount[static_cast<std::uint8_t>(card.number)];
    suitCounts += kSuitCount[static_cast<std::uint8_t>(card.suite)];
  }
  // Every card of one suit: a single suit nibble is not zero.
  const std::uint32_t suitsSeen = (suitCounts | suitCounts >> 1 | suitCounts >> 2 | suitCounts >> 3) & 0x11111111u;
  // Colour counts, one byte a colour (colour = suit / 2): the two suit nibbles of each added.
  const std::uint32_t colours = (suitCounts & 0x0F0F0F0Fu) + (suitCounts >> 4 & 0x0F0F0F0Fu);
  constexpr std::uint64_t kLow = 0x1111111111111ull;  // one bit a face
  const std::uint64_t bit0 = counts & kLow, bit1 = (counts >> 1) & kLow, bit2 = (counts >> 2) & kLow;
  const std::uint64_t singles = bit0 & ~bit1, doubles = bit1 & ~bit0, odd = bit0;
  auto atMostOne = [](std::uint64_t faces) { return (faces & (faces - 1)) == 0; };
  auto colourCount = [colours](int colour) { return (colours >> (8 * (colour & 3))) & 0xFF; };

  // The hands the counts decide, one bit each in the order they are tested (the first
  // that holds is the board's), all worked out without a branch.
  // The reference colour is the first card's when the second or third shares it.
  const int first = Colour(c[0].suite);
  const int reference = first == Colour(c[1].suite) || first == Colour(c[2].suite) ? first : Colour(c[1].suite);
  // One face of an odd count: six pairs; five pairs and a triple when no face is single.
  const bool pairs = (odd != 0) & atMostOne(odd);
  const unsigned held =
      unsigned{(suitsSeen & (suitsSeen - 1)) == 0} |
      static_cast<unsigned>((doubles == 0) & atMostOne(singles | bit2)) << 1 | unsigned{singles == kLow} << 2 |
      (unsigned{colourCount(0) == 13} | unsigned{colourCount(1) == 13} | unsigned{colourCount(2) == 13}) << 3 |
      unsigned{colourCount(reference) >= 12} << 4 | static_cast<unsigned>(pairs & (singles == 0)) << 5 |
      static_cast<unsigned>(pairs & (singles != 0)) << 6;
  static constexpr TypeMauBinh kHeld[] = {TypeMauBinh::THIRTEEN_SUITE,    TypeMauBinh::FOUR_THREE_KIND,
                                          TypeMauBinh::THIRTEEN_STRAIGHT, TypeMauBinh::SAME_COLOR,
                                          TypeMauBinh::TWELVE_SAME_COLOR, TypeMauBinh::FIVE_PAIRS_ONE_THREE_KIND,
                                          TypeMauBinh::SIX_PAIRS};
  auto straight5 = [](ChiKey key) {
    TypeLimbs type = TypeOfKey(key);
    return type == TypeLimbs::STRAIGHT || type == TypeLimbs::STRAIGHT_FLUSH;
  };
  auto flush5 = [](ChiKey key) {
    TypeLimbs type = TypeOfKey(key);
    return type == TypeLimbs::FLUSH || type == TypeLimbs::STRAIGHT_FLUSH;
  };
  if (held != 0)
    eval.special = kHeld[std::countr_zero(held)];
  else if (straight5(eval.keys[0]) && straight5(eval.keys[1]) && ThreeStraight(c + 10))
    eval.special = TypeMauBinh::THREE_STRAIGHT;
  else if (flush5(eval.keys[0]) && flush5(eval.keys[1]) && ThreeFlush(c + 10))
    eval.special = TypeMauBinh::THREE_FLUSH;
  eval.misSet = eval.special == TypeMauBinh::NO_MAU_BINH &&
                (eval.keys[0] < eval.keys[1] || (eval.keys[1] & kShortMask) < (eval.keys[2] & kShortMask));
  return eval;
}

int RulesMauBinh::CompairCard(const MauBinhBoardEval& board1, const MauBinhBoardEval& board2) {
  if (board1.special != TypeMauBinh::NO_MAU_BINH) return PointMauBinh(board1.special);
  if (board2.special != TypeMauBinh::NO_MAU_BINH) return PointMauBinh(board2.special);
  int total = 0, won = 0;
  for (int limb = 3; limb >= 1; --limb) {
    const ChiKey a = board1.keys[static_cast<std::size_t>(limb - 1)], b = board2.keys[static_cast<std::size_t>(limb - 1)];
    if (a > b) {
      total += BonusOfKey(a, limb);
      ++won;
    } else if (b > a) {
      total -= BonusOfKey(b, limb);
      --won;
    }
  }
  return won == 3 || won == -3 ? 2 * total : total;
}

int RulesMauBinh::CompairCard(const MauBinhBoard& board1, const MauBinhBoard& board2) {
  return CompairCard(Evaluate(board1), Evaluate(board2));
}

namespace {

int AllBonuses(const MauBinhBoardEval& board) {
  return RulesMauBinh::BonusOfKey(board.keys[2], 3) + RulesMauBinh::BonusOfKey(board.keys[1], 2) +
         RulesMauBinh::BonusOfKey(board.keys[0], 1);
}

}  // namespace

int RulesMauBinh::CompairPlayerCard(const MauBinhBoardEval& board1, const MauBinhBoardEval& board2) {
  const bool special1 = board1.special != TypeMauBinh::NO_MAU_BINH;
  const bool special2 = board2.special != TypeMauBinh::NO_MAU_BINH;
  if (board1.misSet && board2.misSet) return 0;
  if (board1.misSet) return special2 ? -PointMauBinh(board2.special) : -2 * AllBonuses(board2);
  if (board2.misSet) return special1 ? PointMauBinh(board1.special) : 2 * AllBonuses(board1);
  if (!special1 && !special2) return CompairCard(board1, board2);
  if (special1 && special2) return 0;
  return special1 ? PointMauBinh(board1.special) : -PointMauBinh(board2.special);
}

int RulesMauBinh::CompairPlayerCard(const MauBinhBoard& board1, const MauBinhBoard& board2) {
  return CompairPlayerCard(Evaluate(board1), Evaluate(board2));
}

bool RulesMauBinh::isCheckWinAll(const MauBinhBoard& board1, const MauBinhBoard& board2) {
  for (int limb = 3; limb >= 1; --limb)
    if (CompareLimbs(LimbsCard(board1, limb), LimbsCard(board2, limb)) != 1) return false;
  return true;
}

int RulesMauBinh::CompareChi(const MauBinhBoardEval& board1, const MauBinhBoardEval& board2, int limbs) {
  const std::size_t i = static_cast<std::size_t>(limbs - 1) % 3;
  if (board1.misSet && board2.misSet) return 0;
  if (board1.misSet) return -BonusOfKey(board2.keys[i], limbs);
  if (board2.misSet) return BonusOfKey(board1.keys[i], limbs);
  const ChiKey a = board1.keys[i], b = board2.keys[i];
  return a > b ? BonusOfKey(a, limbs) : b > a ? -BonusOfKey(b, limbs) : 0;
}

int RulesMauBinh::NumAt(std::span<const MauBinhCard> cards) {
  int aces = 0;
  for (const MauBinhCard& card : cards) aces += card.number == 0;
  return aces;
}

int RulesMauBinh::TotalAgainstAll(std::span<const MauBinhBoardEval> boards, std::size_t seat) {
  int total = 0;
  for (std::size_t other = 0; other < boards.size(); ++other) {
    if (other != seat && seat < boards.size()) total += CompairPlayerCard(boards[seat], boards[other]);
  }
  return total;
}

std::int64_t RulesMauBinh::MoneyOfTotal(std::int64_t total, std::int64_t stake) {
  const std::int64_t money = SaturatingMul(total, stake);
  // 97 per cent of a gain, exact: the hundreds and the rest apart.
  return money > 0 ? money / 100 * 97 + money % 100 * 97 / 100 : money;
}

std::array<int, kMauBinhBoardCards> RulesMauBinh::ArrangeSlots(const MauBinhBoard& board) {
  constexpr int kAll = (1 << kMauBinhBoardCards) - 1;
  // The fives of 13 slots (1287) and of the 8 left after them (56), as bit sets.
  static constexpr auto fivesOf = []<int kSlots, std::size_t kCount>() {
    std::array<int, kCount> sets{};
    std::size_t n = 0;
    for (int set = 0; set < (1 << kSlots); ++set) {
      if (std::popcount(static_cast<unsigned>(set)) == 5) sets[n++] = set;
    }
    return sets;
  };
  static constexpr auto kFivesOf13 = fivesOf.template operator()<13, 1287>();
  static constexpr auto kFivesOf8 = fivesOf.template operator()<8, 56>();
  auto gather = [&board](int slots, MauBinhCard* out) {
    for (int i = 0; i < kMauBinhBoardCards; ++i) {
      if (slots & (1 << i)) *out++ = board[static_cast<std::size_t>(i)];
    }
  };
  int best1 = 0, best2 = 0;
  ChiKey bestKeys[3] = {0, 0, 0};
  bool found = false;
  MauBinhCard chi1[5], chi2[5], chi3[3];
  for (int first : kFivesOf13) {
    gather(first, chi1);
    const ChiKey key1 = KeyLimbs5(chi1);
    // Chi 2 is at most chi 1: no better chi 2 under this one.
    if (found && key1 < bestKeys[1]) continue;
    int rest[8], n = 0;
    for (int i = 0; i < kMauBinhBoardCards; ++i) {
      if (!(first & (1 << i))) rest[n++] = i;
    }
    for (int pick : kFivesOf8) {
      int second = 0;
      for (int k = 0; k < 8; ++k) {
        if (pick & (1 << k)) second |= 1 << rest[k];
      }
      gather(second, chi2);
      const ChiKey key2 = KeyLimbs5(chi2);
      if (key1 < key2 || (found && key2 < bestKeys[1])) continue;
      gather(kAll & ~first & ~second, chi3);
      const ChiKey key3 = KeyLimbs3(chi3);
      if ((key2 & kShortMask) < (key3 & kShortMask)) continue;
      const bool better = !found || key2 > bestKeys[1] || (key2 == bestKeys[1] && key3 > bestKeys[2]) ||
                          (key2 == bestKeys[1] && key3 == bestKeys[2] && key1 > bestKeys[0]);
      if (!better) continue;
      found = true;
      best1 = first;
      best2 = second;
      bestKeys[0] = key1;
      bestKeys[1] = key2;
      bestKeys[2] = key3;
    }
  }
  std::array<int, kMauBinhBoardCards> slots{};
  std::size_t next = 0;
  for (int chi : {best1, best2, kAll & ~(best1 | best2)}) {
    for (int i = 0; i < kMauBinhBoardCards; ++i) {
      if (chi & (1 << i)) slots[next++] = i;
    }
  }
  return slots;
}

}  // namespace velmora
