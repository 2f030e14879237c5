#pragma once
// Tiến lên hand rules over plain card values: classification of a group of cards, its
// strength, whether it may be played on the hand on the table, the play button's check
// with the first-card demand, and the search for four consecutive pairs. Nothing here
// knows a scene: the seat views hand their cards in as values.
//
// A card's number is 3..13 for three to king, 14 for the ace and 15 for the two; its value
// number x 5 + suite orders by number first and suit second.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class TLMNCardState { Idle = 0, OnHand = 1, OnTable = 2 };

enum class TLMNHandType {
  None = 0,
  Invalid = 1,
  Single = 2,
  Pair = 3,
  ThreeOfAKind = 4,
  FourOfAKind = 5,
  Straight3 = 6,  // Straight3 .. Straight13: 3 + card count
  Straight4,
  Straight5,
  Straight6,
  Straight7,
  Straight8,
  Straight9,
  Straight10,
  Straight11,
  Straight12,
  Straight13 = 16,
  Cut = 17,       // three consecutive pairs
  SuperCut = 18,  // four consecutive pairs
};

// The name the server reads in "TLMNPutHandType".
std::string HandTypeName(TLMNHandType type);

struct TLMNCardData {
  int id = 0;
  int number = 0;
  int suite = 0;

  int Value() const { return number * 5 + suite; }
  friend bool operator==(const TLMNCardData&, const TLMNCardData&) = default;
};

// The rank table by face index (ace, two, three .. king) that the table's deck loads.
inline constexpr std::array<int, 13> kTLMNNumbers = {14, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// The 52-card set's card of server id `id` (0..51).
TLMNCardData TLMNCardOfId(int id);

class TLMNHand {
 public:
  // Empty, type None: nothing to beat.
  TLMNHand() = default;
  explicit TLMNHand(const TLMNCardData& card) : cards_{card}, type_(TLMNHandType::Single) {}
  // The cards in the given order, then classified (no cards: Invalid).
  explicit TLMNHand(std::vector<TLMNCardData> cards);

  const std::vector<TLMNCardData>& Cards() const { return cards_; }
  TLMNHandType Type() const { return type_; }
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }

  int CardCount() const { return static_cast<int>(cards_.size()); }
  bool IsEmpty() const { return cards_.empty(); }
  bool IsSingle() const { return CardCount() == 1; }
  bool IsPair() const { return CardCount() == 2 && IsAllCardsEqualNumber(); }
  bool IsThreeOfAKind() const { return CardCount() == 3 && IsAllCardsEqualNumber(); }
  bool IsFourOfAKind() const { return CardCount() == 4 && IsAllCardsEqualNumber(); }
  bool IsAllCardsEqualNumber() const;
  // These three sort the hand's own list by value first.
  bool IsCut();
  bool IsSuperCut();
  bool IsStraight();
  TLMNHandType GetHandType();

  // The highest card's value, plus 500 for a four, 200 for a Cut, 800 for a SuperCut; 0
  // for an empty hand.
  int EvaluateHand() const;
  std::optional<TLMNCardData> GetHighestCard() const;
  std::optional<TLMNCardData> GetLowestCard() const;
  bool IsHandContainCard(int id) const;
  // Same cards and type; the id is not copied.
  TLMNHand CloneHand() const;
  std::vector<int> Ids() const;

 private:
  bool IsConsecutivePairs(int pairs);

  std::vector<TLMNCardData> cards_;
  TLMNHandType type_ = TLMNHandType::None;
  int id_ = 0;
};

namespace TLMNUtility {

// Ascending by value, exchanging entries i < j whenever entry j is smaller.
void BubbleSort(std::vector<TLMNCardData>& cards);
void Swap(int i, int j, std::vector<TLMNCardData>& cards);
// The local seat of server order `order` for own order `myOrder` (0 the own seat).
int GetTrueOrder(int order, int myOrder);

}  // namespace TLMNUtility

// A two, a Cut, a SuperCut or a four: what may beat a single two.
bool CheckSpecialTypeSingle(const TLMNHand& hand);
// A pair of twos, a SuperCut or a four: what may beat a pair of twos.
bool CheckSpecialTypePair(const TLMNHand& hand);
// Whether `next` may be played on `current` (type None: a new round).
bool IsHandLegal(const TLMNHand& current, const TLMNHand& next);

// The play button's check of the own selection against the hand on the table. While
// `goFirstCard` is a card id (>= 0), a selection without that card is refused and one with
// it clears the demand (to -1), even when it is then refused as illegal.
bool CheckPlay(const TLMNHand& selection, const TLMNHand& current, int& goFirstCard);

// Whether an opponent's play of this hand makes the own seat look for four pairs: a pair
// of twos, a four, a Cut or a SuperCut.
bool CallsForFourPairs(const TLMNHand& hand);

// The eight cards of four consecutive pairs in a hand in any order, read sorted by value:
// the lowest four neighbouring pairs that rise by one (of a four at the run's start its
// higher pair); only when there are none, the lowest run with a four inside it. Empty when
// the hand holds no four consecutive pairs.
std::vector<int> FindFourConsecutivePairs(std::vector<TLMNCardData> hand);

// The result code shown for a seat ("TLMNResult" - 1 for a rank, 4 locked, 5 dead, 6 a win
// over a dead seat, 7) and the picture of the table's eight that it shows: third place at
// a three-seat hand shows the second place's picture.
int ResultPicture(int code, int playingSeats);
// Codes 4 to 6 go on the seat's second result picture, the others on the first.
bool ResultOnSecondPicture(int code);
// The lowest hand of `cards` that may be played on `current`, bombs kept for last (a new
// round: the lowest single, holding `mustHold` when it is a card id); none when nothing
// beats it. How the bots of the local game server and the headless player choose a play.
std::optional<TLMNHand> LowestBeating(const std::vector<TLMNCardData>& cards, const TLMNHand& current,
                                      int mustHold = -1);
// A gain is shown as 97 % of the amount (integer arithmetic); a loss as it is.
long long ShownMoney(long long money);

}  // namespace velmora
