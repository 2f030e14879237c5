/*
 * Decides what forms a meld and what the own seat may catch, create, discard or send. Cards are
 * matched by id throughout, and no state is kept between calls: hand and melds come in as
 * arguments, and results go back as new values, except in ArrangeHand, which sorts in place.
 * PhomUtility builds candidate melds from a card list; PhomOwnHandRules narrows the list by card
 * state, calls it and then weighs the result against the existing melds. The meld tests compare
 * neighbours, so cards must be sorted by id first, which IsPhom does itself.
 */
#include "tables/phom/phom_rules.h"

#include <algorithm>

namespace velmora {

namespace {

// Compares ids only, so a card still matches after its state has changed; the struct's own ==
// compares the state too.
bool SameCard(const PhomCardData& a, const PhomCardData& b) { return a.id == b.id; }

bool Holds(const std::vector<PhomCardData>& cards, int id) {
  return std::any_of(cards.begin(), cards.end(), [id](const PhomCardData& c) { return c.id == id; });
}

// The cards `hand` would take from `phom` when that meld holds a caught card and would be
// no meld without them: such a meld must stay whole. Empty otherwise.
std::vector<PhomCardData> CardsThatBreakCaughtMeld(const PhomHand& phom, const PhomHand& hand) {
  if (!phom.ExistCardCatch()) return {};
  std::vector<PhomCardData> common = phom.LikeHandByCard(hand);
  if (common.empty()) return {};
  // Works on a copy because the meld is const and IsPhom sorts. Taking 6 from a run 3-4-5-6 leaves
  // 3-4-5, so nothing is reported; taking 4 leaves 3, 5, 6, and the 4 is returned.
  PhomHand reduced = phom.CloneHand();
  reduced.DeleteCards(common);
  if (reduced.IsPhom()) return {};
  return common;
}

}  // namespace

// Four consecutive ids share a number: 0 to 3 are the aces, and 51 gives 51 / 4 + 1 = 13 and 51 %
// 4 + 1 = 4. Sorting by id therefore sorts by number, then suit.
PhomCardData PhomCardOfId(int id) { return PhomCardData{id, id / 4 + 1, id % 4 + 1, PhomCardState::Idle}; }

void PhomHand::SortById() {
  std::sort(cards.begin(), cards.end(), [](const PhomCardData& a, const PhomCardData& b) { return a.id < b.id; });
}

bool PhomHand::IsPhomNumber() const {
  if (Count() < PhomConstants::CARD_IN_PHOM) return false;
  for (size_t i = 1; i < cards.size(); ++i) {
    if (cards[i].number != cards[i - 1].number) return false;
  }
  return true;
}

bool PhomHand::IsPhomSuite() const {
  if (Count() < PhomConstants::CARD_IN_PHOM) return false;
  for (size_t i = 1; i < cards.size(); ++i) {
    // A king is 13 and an ace 1, so no run passes from king to ace.
    if (cards[i].number != cards[i - 1].number + 1 || cards[i].suite != cards[i - 1].suite) return false;
  }
  return true;
}

// Reorders the cards even when the answer is false, so callers with a const meld test a clone.
bool PhomHand::IsPhom() {
  SortById();
  return IsPhomNumber() || IsPhomSuite();
}

bool PhomHand::IsExistInHand(const PhomCardData& card) const { return Holds(cards, card.id); }

std::vector<PhomCardData> PhomHand::LikeHandByCard(const PhomHand& hand) const {
  std::vector<PhomCardData> common;
  for (const PhomCardData& card : hand.cards) {
    // The copies come from the argument, so they carry its card states, not this hand's.
    if (IsExistInHand(card)) common.push_back(card);
  }
  return common;
}

bool PhomHand::ContainHand(const PhomHand& hand) const {
  // An empty argument counts as contained.
  return std::all_of(hand.cards.begin(), hand.cards.end(), [this](const PhomCardData& c) { return IsExistInHand(c); });
}

bool PhomHand::ExistCardCatch() const {
  return std::any_of(cards.begin(), cards.end(), [](const PhomCardData& c) { return c.state == PhomCardState::Catch; });
}

void PhomHand::DeleteCardBy(int id) {
  auto it = std::find_if(cards.begin(), cards.end(), [id](const PhomCardData& c) { return c.id == id; });
  if (it != cards.end()) cards.erase(it);
}

void PhomHand::DeleteCards(const std::vector<PhomCardData>& list) {
  // The list must not be this hand's own vector, since erasing would invalidate the loop; ids not
  // in the hand are skipped.
  for (const PhomCardData& card : list) DeleteCardBy(card.id);
}

namespace PhomUtility {

std::vector<PhomCardData> CloneCards(const std::vector<PhomCardData>& cards) { return cards; }

PhomHand GetCardLike(int suite, const std::vector<PhomCardData>& cards) {
  PhomHand like;
  for (const PhomCardData& card : cards) {
    if (card.suite == suite) like.cards.push_back(card);
  }
  return like;
}

std::optional<PhomHand> GetPhomNumberByCard(const std::vector<PhomCardData>& cards, const PhomCardData& card) {
  PhomHand set;
  set.cards.push_back(card);
  for (const PhomCardData& other : cards) {
    // The card leads the set and is skipped when the list holds it as well, so it is never counted
    // twice.
    if (other.number == card.number && !SameCard(other, card)) set.cards.push_back(other);
  }
  if (set.Count() < PhomConstants::CARD_IN_PHOM) return std::nullopt;
  return set;
}

std::optional<PhomHand> GetPhomSuiteByCard(std::vector<PhomCardData> cards, const PhomCardData& card) {
  if (!Holds(cards, card.id)) cards.push_back(card);
  PhomHand suit = GetCardLike(card.suite, cards);
  suit.SortById();
  PhomHand group;
  // Starting at 0 lets an ace continue the empty group; a higher first card just clears a group
  // that is already empty.
  int previous = 0;
  for (const PhomCardData& next : suit.cards) {
    if (next.number != previous + 1) {
      // A gap ends the group, which counts only if it is long enough and holds the card. For the 4
      // in 3-4-5-9, the group 3-4-5 is returned when the 9 is reached.
      if (group.Count() >= PhomConstants::CARD_IN_PHOM && group.IsExistInHand(card)) return group;
      group.cards.clear();
    }
    group.cards.push_back(next);
    previous = next.number;
  }
  // A run that ends with the last card meets no gap, so it is tested once more here.
  if (group.Count() >= PhomConstants::CARD_IN_PHOM && group.IsExistInHand(card)) return group;
  return std::nullopt;
}

std::vector<PhomHand> GetHandCatch(const PhomCardData& card, const std::vector<PhomCardData>& paramCards) {
  std::vector<PhomHand> candidates;
  if (auto set = GetPhomNumberByCard(paramCards, card)) candidates.push_back(std::move(*set));
  if (auto run = GetPhomSuiteByCard(paramCards, card)) candidates.push_back(std::move(*run));
  return candidates;
}

std::optional<PhomHand> FindPhom(const std::vector<PhomCardData>& cards) {
  std::optional<PhomHand> best;
  PhomHand sorted(cards);
  sorted.SortById();
  for (const PhomCardData& card : sorted.cards) {
    for (PhomHand& meld : GetHandCatch(card, cards)) {
      // The strict comparison keeps the earlier meld on a tie: the one found from the lower card
      // and, for the same card, the set before the run.
      if (!best || meld.Count() > best->Count()) best = std::move(meld);
    }
  }
  if (best) best->SortById();
  return best;
}

}  // namespace PhomUtility

namespace PhomOwnHandRules {

std::vector<PhomCardData> FreeCards(const std::vector<PhomCardData>& hand) {
  std::vector<PhomCardData> free;
  for (const PhomCardData& card : hand) {
    if (card.state == PhomCardState::Idle) free.push_back(card);
  }
  return free;
}

std::vector<PhomCardData> LooseCards(const std::vector<PhomCardData>& hand, const std::vector<PhomHand>& phoms) {
  std::vector<PhomCardData> loose = FreeCards(hand);
  std::erase_if(loose, [&phoms](const PhomCardData& c) { return OfPhom(c.id, phoms) != PhomConstants::NO_PHOM; });
  return loose;
}

std::optional<PhomHand> CanCatch(const PhomCardData& card, const std::vector<PhomCardData>& hand,
                                 const std::vector<PhomHand>& phoms) {
  // Each candidate is cut down against the own melds in turn, and the first one left standing
  // wins. If a caught run needs its 5, a set of four fives gives that 5 back and stands with
  // three; a set of three falls to two and is dropped.
  for (PhomHand candidate : PhomUtility::GetHandCatch(card, FreeCards(hand))) {
    for (const PhomHand& phom : phoms) {
      std::vector<PhomCardData> common = CardsThatBreakCaughtMeld(phom, candidate);
      if (common.empty()) continue;
      // The candidate gives the cards back.
      PhomHand reducedCandidate = candidate.CloneHand();
      reducedCandidate.DeleteCards(common);
      candidate = reducedCandidate.IsPhom() ? reducedCandidate : PhomHand();
    }
    if (candidate.Count() > 0) return candidate;
  }
  return std::nullopt;
}

bool CanCreatePhom(PhomHand hand, const std::vector<PhomHand>& phoms) {
  if (!hand.IsPhom()) return false;
  for (const PhomHand& phom : phoms) {
    // A new meld may take over a caught meld whole but not split it: 5-6-7-8 may replace a caught
    // 5-6-7, while 7-8-9 would leave only 5-6 and is refused.
    if (!CardsThatBreakCaughtMeld(phom, hand).empty()) return hand.ContainHand(phom);
  }
  return true;
}

bool CanHit(int idCard, const std::vector<PhomCardData>& hand, const std::vector<PhomHand>& phoms) {
  auto it = std::find_if(hand.begin(), hand.end(), [idCard](const PhomCardData& c) { return c.id == idCard; });
  if (it == hand.end() || it->state == PhomCardState::Catch) return false;
  return OfPhom(idCard, phoms) == PhomConstants::NO_PHOM;
}

bool CheckCardHit(const std::vector<int>& selected, int round, const std::vector<PhomCardData>& hand,
                  const std::vector<PhomHand>& phoms) {
  if (selected.size() != 1) return false;
  if (round > 3) return true;
  return CanHit(selected.front(), hand, phoms);
}

bool CanSendCard(const std::vector<PhomCardData>& hand, const std::vector<PhomHand>& tableMelds) {
  for (const PhomCardData& card : hand) {
    for (const PhomHand& meld : tableMelds) {
      // A card already in the meld would otherwise extend a set with its own duplicate.
      if (meld.IsExistInHand(card)) continue;
      PhomHand extended = meld.CloneHand();
      extended.cards.push_back(card);
      // The card is appended, but IsPhom sorts, so a 4 also fits below 5-6-7.
      if (extended.IsPhom()) return true;
    }
  }
  return false;
}

// The new cards are taken as a meld without a test, so the caller has to check them first. If the
// new meld takes the 8 from 5-6-7-8, then 5-6-7 stays; if it takes the 6, the old meld is removed
// and its other cards belong to no meld.
std::vector<PhomHand> AddPhom(std::vector<PhomHand> phoms, std::vector<PhomCardData> cards) {
  PhomHand hand(std::move(cards));
  hand.SortById();
  size_t i = 0;
  while (i < phoms.size()) {
    std::vector<PhomCardData> common = phoms[i].LikeHandByCard(hand);
    if (common.empty()) {
      ++i;
      continue;
    }
    PhomHand reduced = phoms[i].CloneHand();
    reduced.DeleteCards(common);
    if (reduced.IsPhom()) {
      phoms[i] = std::move(reduced);
      ++i;
    } else {
      // The index stays put, because the next meld has moved into this place.
      phoms.erase(phoms.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  phoms.push_back(std::move(hand));
  return phoms;
}

int OfPhom(int id, const std::vector<PhomHand>& phoms) {
  for (size_t i = 0; i < phoms.size(); ++i) {
    if (Holds(phoms[i].cards, id)) return static_cast<int>(i);
  }
  return PhomConstants::NO_PHOM;
}

void ArrangeHand(std::vector<PhomCardData>& hand, const std::vector<PhomHand>& phoms) {
  std::sort(hand.begin(), hand.end(), [&phoms](const PhomCardData& a, const PhomCardData& b) {
    int ma = OfPhom(a.id, phoms);
    int mb = OfPhom(b.id, phoms);
    // A higher index is a newer meld, as AddPhom appends. NO_PHOM is -1, below index 0, so free
    // cards fall to the end.
    if (ma != mb) return ma > mb;
    return a.id < b.id;
  });
}

std::optional<int> ChooseHit(const std::vector<PhomCardData>& hand, const std::vector<PhomHand>& phoms, int round) {
  const std::vector<PhomCardData> free = FreeCards(hand);
  std::optional<PhomCardData> best, bestLoose;
  auto higher = [](const std::optional<PhomCardData>& than, const PhomCardData& card) {
    // Number decides first, then id, so among equal numbers the higher suit wins.
    return !than || card.number > than->number || (card.number == than->number && card.id > than->id);
  };
  for (const PhomCardData& card : hand) {
    // The same limit as in CheckCardHit: up to round 3 a card must pass CanHit, later none is
    // excluded.
    if (round <= 3 && !CanHit(card.id, hand, phoms)) continue;
    if (higher(best, card)) best = card;
    std::vector<PhomCardData> others = free;
    std::erase_if(others, [&card](const PhomCardData& c) { return c.id == card.id; });
    // A card that is not Idle counts as loose without a meld test; caught cards get this far only
    // from round 4 on. With three kings and a 9, best is a king but bestLoose is the 9, so the 9
    // goes.
    const bool loose = card.state != PhomCardState::Idle || PhomUtility::GetHandCatch(card, others).empty();
    if (loose && higher(bestLoose, card)) bestLoose = card;
  }
  if (bestLoose) return bestLoose->id;
  if (best) return best->id;
  return std::nullopt;
}

}  // namespace PhomOwnHandRules

}  // namespace velmora
