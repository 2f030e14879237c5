#pragma once
// Mậu Binh rules over plain card values: the three chi of a 13-card board, the type of a
// five- and a three-card chi, the comparison of two chi, the 13-card special hands, the
// mis-set board, the chi bonuses and the totals of one board against another. Nothing
// here knows a scene, and nothing allocates: chi are spans into the board, and every
// comparison goes through one packed 32-bit key per chi.
//
// The table's rules, kept as the server applies them (see docs/tables/maubinh.md):
// - a card's colour is suite / 2 (suite 1 -> 0, suites 2 and 3 -> 1, suite 4 -> 2);
// - every tie is broken on the ace-high ranks from the highest card down, so two fours
//   are compared by their highest card first and A-2-3-4-5 ranks as 13-4-3-2-1 (above
//   every straight but 10-J-Q-K-A); a full house or three of a kind only by its triple;
// - a chi-2 straight flush whose middle card is an eight or lower earns 1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

// What the rules read of a card: its face index (ace 0, two 1, .., king 12) and its suit
// 1..4.
struct MauBinhCard {
  std::int8_t number = 0;
  std::int8_t suite = 1;
  friend bool operator==(const MauBinhCard&, const MauBinhCard&) = default;
};

// The 52-card set's card of server id `id` (0..51): face id / 4, suit id % 4 + 1.
constexpr MauBinhCard MauBinhCardOfId(int id) {
  return MauBinhCard{static_cast<std::int8_t>(id / 4), static_cast<std::int8_t>(id % 4 + 1)};
}

inline constexpr int kMauBinhBoardCards = 13;
// Slots 0..4 are chi 1, 5..9 chi 2, 10..12 chi 3.
using MauBinhBoard = std::array<MauBinhCard, kMauBinhBoardCards>;

// Chi types; a lower value is stronger.
enum class TypeLimbs : int {
  STRAIGHT_FLUSH = 0,
  FOUR_KIND = 1,
  FULL_HOUSE = 2,
  FLUSH = 3,
  STRAIGHT = 4,
  THREE_KIND = 5,
  TWO_PAIRS = 6,
  ONE_PAIR = 7,
  HIGH_CARD = 8,
};

// The 13-card special hands, in the order they are tested.
enum class TypeMauBinh : int {
  THIRTEEN_SUITE = 0,
  FOUR_THREE_KIND = 1,
  THIRTEEN_STRAIGHT = 2,
  SAME_COLOR = 3,
  FIVE_PAIRS_ONE_THREE_KIND = 4,
  SIX_PAIRS = 5,
  THREE_STRAIGHT = 6,
  THREE_FLUSH = 7,
  TWELVE_SAME_COLOR = 8,
  NO_MAU_BINH = 9,
};

// A chi's comparison key: the larger key is the stronger chi, equal keys tie. Bits 28..31
// hold 8 - type, 24..27 and 20..23 the ranks a type compares first (the triple; the pair;
// the high and the low pair), 0..19 the ace-high ranks from the highest down, four bits
// each (a three-card chi fills the top three).
using ChiKey = std::uint32_t;

// One board evaluated once: what every comparison of it needs.
struct MauBinhBoardEval {
  std::array<ChiKey, 3> keys{};  // chi 1, 2, 3
  TypeMauBinh special = TypeMauBinh::NO_MAU_BINH;
  bool misSet = false;
};

class RulesMauBinh {
 public:
  // Chi 1..3 of a board; an empty span for any other `limb`.
  static std::span<const MauBinhCard> LimbsCard(const MauBinhBoard& board, int limb);

  // The key of a chi of 3 or 5 cards (another size is read as its first five cards, or
  // as a high card of what it has when shorter).
  static ChiKey KeyLimbs(std::span<const MauBinhCard> chi);
  static ChiKey KeyLimbs5(const MauBinhCard* cards);
  static ChiKey KeyLimbs3(const MauBinhCard* cards);
  static TypeLimbs TypeOfKey(ChiKey key) { return static_cast<TypeLimbs>(8 - static_cast<int>(key >> 28)); }

  static TypeLimbs CheckLimbsCard(std::span<const MauBinhCard> chi) { return TypeOfKey(KeyLimbs(chi)); }
  // The first three cards only: three of a kind, one pair or a high card.
  static TypeLimbs CheckLimbs3(std::span<const MauBinhCard> chi);
  // Every card of the suit of the first.
  static bool CheckFlush(std::span<const MauBinhCard> cards);
  // Numbers each one above the previous, the ace standing below the two or, with a king
  // present, above the king.
  static bool CheckStraight(std::span<const MauBinhCard> cards);

  // 1: chi1 stronger, 2: chi2 stronger, 0: equal. A three-card chi against a five-card
  // one is compared over the three ranks it has.
  static int CompareLimbs(std::span<const MauBinhCard> chi1, std::span<const MauBinhCard> chi2);
  static int CompareKeys(ChiKey key1, ChiKey key2, bool shortCompare);
  // The ace-high ranks from the highest down, position by position over the shorter chi.
  static int CompareNumberCard(std::span<const MauBinhCard> chi1, std::span<const MauBinhCard> chi2);

  static TypeMauBinh CheckMauBinh(const MauBinhBoard& board);
  static int PointMauBinh(TypeMauBinh type);
  static int PointMauBinh(const MauBinhBoard& board) { return PointMauBinh(CheckMauBinh(board)); }
  // Mis-set: an ordinary board with chi 2 stronger than chi 1 or chi 3 stronger than chi 2.
  static bool CheckErr(const MauBinhBoard& board) { return Evaluate(board).misSet; }

  // The bonus (>= 1) a winning chi earns in position `limbs`.
  static int CheckLimbsCardSpecial(std::span<const MauBinhCard> chi, int limbs);
  static int BonusOfKey(ChiKey key, int limbs);

  static MauBinhBoardEval Evaluate(const MauBinhBoard& board);
  // The signed chi total of two ordinary boards (sweep doubled); with a special board the
  // points of board1's special hand, else of board2's.
  static int CompairCard(const MauBinhBoard& board1, const MauBinhBoard& board2);
  static int CompairCard(const MauBinhBoardEval& board1, const MauBinhBoardEval& board2);
  // The signed total of board1 against board2: mis-set boards pay double, special hands
  // their points, two special hands nothing.
  static int CompairPlayerCard(const MauBinhBoard& board1, const MauBinhBoard& board2);
  static int CompairPlayerCard(const MauBinhBoardEval& board1, const MauBinhBoardEval& board2);
  // board1 wins each of the three chi against board2.
  static bool isCheckWinAll(const MauBinhBoard& board1, const MauBinhBoard& board2);
  // The result of chi `limbs` alone of board1 against board2, as the reveal shows it: the
  // bonus won (+) or lost (-), mis-set boards losing every chi, two mis-set boards 0.
  static int CompareChi(const MauBinhBoardEval& board1, const MauBinhBoardEval& board2, int limbs);

  static int NumAt(std::span<const MauBinhCard> cards);

  // The chi total of board `seat` against each other board of the hand (the seat's figure
  // of the totals shown after the reveal).
  static int TotalAgainstAll(std::span<const MauBinhBoardEval> boards, std::size_t seat);
  // The coins a chi total moves at stake `stake`: a loss of |total| stakes, a gain at 97 %
  // (the house keeps the rest; the fraction dropped). Never wraps.
  static std::int64_t MoneyOfTotal(std::int64_t total, std::int64_t stake);

  // An arrangement of the 13 cards that is not mis-set: new slot i takes board[slots[i]].
  // Of the correct arrangements the one with the strongest chi 2, then chi 3, then chi 1
  // (the cards within a chi in their board order). How the bots of the local game server
  // and the headless player arrange a board.
  static std::array<int, kMauBinhBoardCards> ArrangeSlots(const MauBinhBoard& board);
};

}  // namespace velmora
