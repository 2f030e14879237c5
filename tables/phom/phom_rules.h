#pragma once
// Phỏm meld rules over plain card values: the meld test, the catch candidates of a
// discard, the checks behind the discard, catch, create-meld and send buttons, the own
// meld bookkeeping and the arrangement order of the own hand. Nothing here knows a scene:
// the seat views hand their cards in as values and apply what comes back.
//
// A meld (phỏm) is 3 or more cards that, sorted by id, all have one number, or all have
// one suit with each number one above the previous. The ace is 1 only: A-2-3 of a suit
// is a run, Q-K-A is not.

#include <optional>
#include <vector>

namespace velmora {

enum class PhomCardState { Idle = 0, Hit = 1, Catch = 2 };

// What the rules need of a card: its server id, the table's rank number (ace 1 .. king
// 13), its suit 1..4 and where it is.
struct PhomCardData {
  int id = 0;
  int number = 0;
  int suite = 0;
  PhomCardState state = PhomCardState::Idle;
  friend bool operator==(const PhomCardData&, const PhomCardData&) = default;
};

// The 52-card set's card of server id `id` (0..51), ace low.
PhomCardData PhomCardOfId(int id);

namespace PhomConstants {
inline constexpr int CARD_IN_PHOM = 3;  // the smallest meld
inline constexpr int NO_PHOM = -1;      // ofPhom of a card in no own meld
}  // namespace PhomConstants

// A list of cards: a hand, a meld, a row of table cards or a catch candidate.
class PhomHand {
 public:
  std::vector<PhomCardData> cards;

  PhomHand() = default;
  explicit PhomHand(std::vector<PhomCardData> list) : cards(std::move(list)) {}

  std::vector<PhomCardData>& Cards() { return cards; }
  const std::vector<PhomCardData>& Cards() const { return cards; }
  int Count() const { return static_cast<int>(cards.size()); }

  void SortById();
  // Both expect the cards sorted by id.
  bool IsPhomNumber() const;
  bool IsPhomSuite() const;
  // Sorts the hand by id (it stays sorted), then tests it.
  bool IsPhom();
  PhomHand CloneHand() const { return *this; }
  bool IsExistInHand(const PhomCardData& card) const;
  // The cards of `hand`, in its order, that are also in this hand.
  std::vector<PhomCardData> LikeHandByCard(const PhomHand& hand) const;
  bool ContainHand(const PhomHand& hand) const;
  bool ExistCardCatch() const;
  void DeleteCardBy(int id);
  // Removes every card of `cards` (by id).
  void DeleteCards(const std::vector<PhomCardData>& cards);
};

namespace PhomUtility {

std::vector<PhomCardData> CloneCards(const std::vector<PhomCardData>& cards);
// The cards of that suit, in list order.
PhomHand GetCardLike(int suite, const std::vector<PhomCardData>& cards);
// `card` followed by every card of `cards` with its number; none when fewer than 3.
std::optional<PhomHand> GetPhomNumberByCard(const std::vector<PhomCardData>& cards, const PhomCardData& card);
// The longest run of one suit through `card` among `cards` plus `card`; none when it is
// shorter than 3.
std::optional<PhomHand> GetPhomSuiteByCard(std::vector<PhomCardData> cards, const PhomCardData& card);
// The catch candidates of a discard against the own free cards: the set by number first,
// then the run. Each holds `card`.
std::vector<PhomHand> GetHandCatch(const PhomCardData& card, const std::vector<PhomCardData>& paramCards);
// The longest meld among `cards` (a set or a run; the lowest card's first on a tie),
// sorted by id; none when they hold no meld.
std::optional<PhomHand> FindPhom(const std::vector<PhomCardData>& cards);

}  // namespace PhomUtility

// The own seat's checks and bookkeeping. `hand` is the own hand in display order (caught
// cards included), `phoms` the own melds in creation order.
namespace PhomOwnHandRules {

// The cards of the hand that are neither on the table nor caught.
std::vector<PhomCardData> FreeCards(const std::vector<PhomCardData>& hand);
// The free cards that are in no own meld: what a new meld can be made of.
std::vector<PhomCardData> LooseCards(const std::vector<PhomCardData>& hand, const std::vector<PhomHand>& phoms);
// The meld a catch of `card` would make, without breaking up a meld that holds a caught
// card; none when there is no such meld.
std::optional<PhomHand> CanCatch(const PhomCardData& card, const std::vector<PhomCardData>& hand,
                                 const std::vector<PhomHand>& phoms);
bool CanCreatePhom(PhomHand hand, const std::vector<PhomHand>& phoms);
// A caught card, and a card of an own meld, cannot be discarded.
bool CanHit(int idCard, const std::vector<PhomCardData>& hand, const std::vector<PhomHand>& phoms);
// The discard button's check: exactly one card selected; from round 4 on any card goes.
bool CheckCardHit(const std::vector<int>& selected, int round, const std::vector<PhomCardData>& hand,
                  const std::vector<PhomHand>& phoms);
// Whether some hand card extends some meld on the table (`tableMelds`: every occupied
// seat's melds, in seat and creation order).
bool CanSendCard(const std::vector<PhomCardData>& hand, const std::vector<PhomHand>& tableMelds);
// Registers a new meld: older melds that share cards with it lose them, and a meld that is
// no meld any more without them goes. The new meld comes last, sorted by id.
std::vector<PhomHand> AddPhom(std::vector<PhomHand> phoms, std::vector<PhomCardData> cards);
// The index of the first meld holding card `id`; NO_PHOM for none.
int OfPhom(int id, const std::vector<PhomHand>& phoms);
// The Xếp order: the newest meld's cards first, free cards last; by id within each.
void ArrangeHand(std::vector<PhomCardData>& hand, const std::vector<PhomHand>& phoms);
// The discard of a player who keeps its melds: the highest card that may be discarded in
// `round` and is in no meld of the free cards, else the highest that may be discarded;
// none for an empty hand.
std::optional<int> ChooseHit(const std::vector<PhomCardData>& hand, const std::vector<PhomHand>& phoms, int round);

}  // namespace PhomOwnHandRules

}  // namespace velmora
