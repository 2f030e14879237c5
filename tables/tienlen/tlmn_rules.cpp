/*
 * Works out what a set of cards is, how strong it is and whether it may be put on another. A hand
 * classifies itself when built, and later steps rely on that stored type: the strength adds a
 * bonus for it, IsHandLegal compares type and strength, and CheckPlay adds the demand for a first
 * card. LowestBeating and FindFourConsecutivePairs search a player's cards for a hand to offer,
 * the former by building candidates and asking the same IsHandLegal. Sorting by card value comes
 * before the tests for runs, which read neighbours. The small helpers at the end serve the display
 * of results and money.
 */
#include "tables/tienlen/tlmn_rules.h"

#include <algorithm>
#include <functional>
#include <map>

#include "session/phom_utility.h"

namespace velmora {

namespace {

// The number of a two, the card that ends no straight and that the special types may beat.
constexpr int kTwo = 15;
// The bonuses rank the special types as Cut, FourOfAKind, SuperCut, whatever cards they hold. That
// works as long as card values differ by less than the gaps of 300 and stay below 200; a change to
// either side has to keep this.
constexpr int kFourBonus = 500;
constexpr int kCutBonus = 200;
constexpr int kSuperCutBonus = 800;

bool IsStraightType(TLMNHandType type) {
  // Relies on the straights being consecutive enum values from 3 to 13 cards.
  return type >= TLMNHandType::Straight3 && type <= TLMNHandType::Straight13;
}

}  // namespace

// These names are also what SendHand puts on the wire, so changing one changes the protocol.
std::string HandTypeName(TLMNHandType type) {
  switch (type) {
    case TLMNHandType::None: return "None";
    case TLMNHandType::Invalid: return "Invalid";
    case TLMNHandType::Single: return "Single";
    case TLMNHandType::Pair: return "Pair";
    case TLMNHandType::ThreeOfAKind: return "ThreeOfAKind";
    case TLMNHandType::FourOfAKind: return "FourOfAKind";
    case TLMNHandType::Cut: return "Cut";
    case TLMNHandType::SuperCut: return "SuperCut";
    default: break;
  }
  // Undoes the 3 + count of GetHandType: type value 8 gives "Straight5".
  if (IsStraightType(type)) return "Straight" + std::to_string(static_cast<int>(type) - 3);
  return "Invalid";
}

TLMNCardData TLMNCardOfId(int id) {
  const int face = id / 4;
  // Four ids share a face: 26 gives face 6 and suit 26 % 4 + 1 = 3. The clamp keeps the table
  // lookup in range for an id beyond 51, such as 60, while the id itself is kept as given.
  return {id, kTLMNNumbers[static_cast<size_t>(std::clamp(face, 0, 12))], id % 4 + 1};
}

// Classifying here means that Type() and EvaluateHand() can be used at once. It may also reorder
// the cards, because the tests for runs sort them in place.
TLMNHand::TLMNHand(std::vector<TLMNCardData> cards) : cards_(std::move(cards)) { GetHandType(); }

bool TLMNHand::IsAllCardsEqualNumber() const {
  // True for no cards, where front() is not reached; callers have to check the count themselves.
  return std::all_of(cards_.begin(), cards_.end(),
                     [this](const TLMNCardData& c) { return c.number == cards_.front().number; });
}

bool TLMNHand::IsConsecutivePairs(int pairs) {
  // Comes first so that front() below is never called on an empty hand.
  if (CardCount() != 2 * pairs) return false;
  TLMNUtility::BubbleSort(cards_);
  const int n = cards_.front().number;
  for (int k = 0; k < 2 * pairs; ++k) {
    // k / 2 steps up once per two cards: 5 5 6 6 7 7 is compared with 5 + 0, 0, 1, 1, 2, 2.
    if (cards_[k].number != n + k / 2) return false;
  }
  return true;
}

bool TLMNHand::IsCut() { return IsConsecutivePairs(3); }
bool TLMNHand::IsSuperCut() { return IsConsecutivePairs(4); }

bool TLMNHand::IsStraight() {
  if (cards_.empty()) return false;
  TLMNUtility::BubbleSort(cards_);
  const int n = cards_.front().number;
  for (int k = 1; k < CardCount(); ++k) {
    // A two is refused even when it follows the card before it. The first card needs no such test,
    // since no number follows 15 and a run from it fails anyway. The comparison needs cards sorted
    // by number.
    if (cards_[k].number != n + k || cards_[k].number == kTwo) return false;
  }
  return true;
}

// Tries the types from the cheap tests to the sorting ones and stops at the first match; a hand
// that matches none stays Invalid. Call it again after the cards change, since the strength is
// read from the stored type.
TLMNHandType TLMNHand::GetHandType() {
  type_ = TLMNHandType::Invalid;
  const int count = CardCount();
  if (count == 1) {
    type_ = TLMNHandType::Single;
  } else if (IsPair()) {
    type_ = TLMNHandType::Pair;
  } else if (IsThreeOfAKind()) {
    type_ = TLMNHandType::ThreeOfAKind;
  } else if (IsFourOfAKind()) {
    type_ = TLMNHandType::FourOfAKind;
  } else if (IsCut()) {
    type_ = TLMNHandType::Cut;
  } else if (IsSuperCut()) {
    type_ = TLMNHandType::SuperCut;
  } else if (count >= 3 && count <= 13 && IsStraight()) {
    // A straight's type value is 3 plus its length, so straights of different lengths are
    // different types and IsHandLegal does not let one answer the other.
    type_ = static_cast<TLMNHandType>(3 + count);
  }
  return type_;
}

// Only the highest card and the bonus count, so two ordinary hands are comparable only when their
// types match. No cards give 0.
int TLMNHand::EvaluateHand() const {
  std::optional<TLMNCardData> highest = GetHighestCard();
  if (!highest) return 0;
  int strength = highest->Value();
  if (type_ == TLMNHandType::FourOfAKind) strength += kFourBonus;
  if (type_ == TLMNHandType::Cut) strength += kCutBonus;
  if (type_ == TLMNHandType::SuperCut) strength += kSuperCutBonus;
  return strength;
}

std::optional<TLMNCardData> TLMNHand::GetHighestCard() const {
  auto it = std::max_element(cards_.begin(), cards_.end(),
                             [](const TLMNCardData& a, const TLMNCardData& b) { return a.Value() < b.Value(); });
  if (it == cards_.end()) return std::nullopt;
  return *it;
}

std::optional<TLMNCardData> TLMNHand::GetLowestCard() const {
  auto it = std::min_element(cards_.begin(), cards_.end(),
                             [](const TLMNCardData& a, const TLMNCardData& b) { return a.Value() < b.Value(); });
  if (it == cards_.end()) return std::nullopt;
  return *it;
}

bool TLMNHand::IsHandContainCard(int id) const {
  return std::any_of(cards_.begin(), cards_.end(), [id](const TLMNCardData& c) { return c.id == id; });
}

TLMNHand TLMNHand::CloneHand() const {
  TLMNHand clone;
  // Copies cards and type as they are, without classifying again, so the order of the cards is
  // kept too.
  clone.cards_ = cards_;
  clone.type_ = type_;
  return clone;
}

std::vector<int> TLMNHand::Ids() const {
  std::vector<int> ids;
  for (const TLMNCardData& c : cards_) ids.push_back(c.id);
  return ids;
}

namespace TLMNUtility {

void Swap(int i, int j, std::vector<TLMNCardData>& cards) { std::swap(cards[i], cards[j]); }

void BubbleSort(std::vector<TLMNCardData>& cards) {
  const int n = static_cast<int>(cards.size());
  // After pass i the lowest remaining card stands at i. The quadratic cost does not matter for
  // hands of up to 13 cards.
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (cards[j].Value() < cards[i].Value()) Swap(i, j, cards);
    }
  }
}

// The callee takes the own order first, the other way round from here. With own order 1, order 3
// sits at seat 2.
int GetTrueOrder(int order, int myOrder) { return PhomUtility::GetPositionPlayerOnDeck(myOrder, order); }

}  // namespace TLMNUtility

// The group of hands around a single two: the two itself and those that may be put on it.
// IsHandLegal asks this of both sides, so an ordinary single does not let a Cut in.
bool CheckSpecialTypeSingle(const TLMNHand& hand) {
  switch (hand.Type()) {
    case TLMNHandType::Single: return hand.Cards().front().number == kTwo;
    case TLMNHandType::Cut:
    case TLMNHandType::SuperCut:
    case TLMNHandType::FourOfAKind: return true;
    default: return false;
  }
}

// The same for a pair of twos. Cut is left out: three consecutive pairs do not beat it.
bool CheckSpecialTypePair(const TLMNHand& hand) {
  switch (hand.Type()) {
    case TLMNHandType::Pair: return hand.Cards().front().number == kTwo;
    case TLMNHandType::SuperCut:
    case TLMNHandType::FourOfAKind: return true;
    default: return false;
  }
}

bool IsHandLegal(const TLMNHand& current, const TLMNHand& next) {
  const bool weaker = current.EvaluateHand() < next.EvaluateHand();
  // The ordinary case: same type, higher top card.
  if (current.Type() == next.Type() && weaker) return true;
  // An empty table takes anything, even an Invalid hand, so callers have to filter those out
  // first.
  if (current.Type() == TLMNHandType::None) return true;
  // Strength settles the order within the group: a Cut beats a two by its bonus of 200, and a
  // FourOfAKind beats the Cut with 500.
  if (CheckSpecialTypeSingle(current) && CheckSpecialTypeSingle(next) && weaker) return true;
  if (CheckSpecialTypePair(current) && CheckSpecialTypePair(next) && weaker) return true;
  return false;
}

// goFirstCard is read and written: the id the first play must contain, or negative for none. A
// selection without that card is refused and leaves the demand standing.
bool CheckPlay(const TLMNHand& selection, const TLMNHand& current, int& goFirstCard) {
  if (selection.Type() == TLMNHandType::Invalid) return false;
  if (goFirstCard >= 0) {
    if (!selection.IsHandContainCard(goFirstCard)) return false;
    goFirstCard = -1;
  }
  return IsHandLegal(current, selection);
}

// Whether the hand on the table is one that four consecutive pairs are called for. Unlike
// CheckSpecialTypePair it includes Cut; a single two does not count.
bool CallsForFourPairs(const TLMNHand& hand) {
  switch (hand.Type()) {
    case TLMNHandType::Pair: return hand.Cards().front().number == kTwo;
    case TLMNHandType::FourOfAKind:
    case TLMNHandType::Cut:
    case TLMNHandType::SuperCut: return true;
    default: return false;
  }
}

// Returns the eight ids in pair order, or nothing. The hand is taken by value, so sorting it
// leaves the player's own arrangement alone.
std::vector<int> FindFourConsecutivePairs(std::vector<TLMNCardData> hand) {
  if (hand.size() < 8) return {};
  // The hand as the player holds it may be in any order: pairs are read from it sorted.
  TLMNUtility::BubbleSort(hand);
  // Equal neighbours not yet collected make a pair: a three gives one, a four two.
  std::vector<std::pair<TLMNCardData, TLMNCardData>> pairs;
  for (size_t i = 0; i + 1 < hand.size(); ++i) {
    if (hand[i].number == hand[i + 1].number) {
      pairs.emplace_back(hand[i], hand[i + 1]);
      // Skips the second card of the pair, so that 5 5 5 gives one pair and not two overlapping
      // ones.
      ++i;
    }
  }
  auto idsOf = [&](size_t from, size_t count) {
    std::vector<int> ids;
    for (size_t p = from; p < from + count; ++p) {
      ids.push_back(pairs[p].first.id);
      ids.push_back(pairs[p].second.id);
    }
    return ids;
  };
  // First: four pairs side by side whose numbers rise by one, the lowest such start.
  for (size_t p = 0; p + 3 < pairs.size(); ++p) {
    bool run = true;
    for (size_t k = 1; k < 4 && run; ++k) run = pairs[p + k].first.number == pairs[p + k - 1].first.number + 1;
    if (run) return idsOf(p, 4);
  }
  // Only when there are none: a four inside a run gives two pairs of its number, which the
  // walk above cannot step over. A run starts at the last pair of its number and takes the
  // first pair of each of the next three numbers.
  for (size_t p = 0; p < pairs.size(); ++p) {
    if (p + 1 < pairs.size() && pairs[p + 1].first.number == pairs[p].first.number) continue;
    // For 5 5 6 6 6 6 7 7 8 8 the pairs are 5, 6, 6, 7, 8, and no four neighbours rise by one.
    // Starting at 5, this takes the first 6, steps over the second, then takes 7 and 8.
    std::vector<int> ids = idsOf(p, 1);
    int want = pairs[p].first.number + 1;
    for (size_t q = p + 1; q < pairs.size() && ids.size() < 8; ++q) {
      if (pairs[q].first.number == want) {
        ids.push_back(pairs[q].first.id);
        ids.push_back(pairs[q].second.id);
        ++want;
      } else if (pairs[q].first.number != want - 1) {
        // The pairs are sorted, so a number past the wanted one means a gap and the run cannot go
        // on.
        break;
      }
    }
    if (ids.size() == 8) return ids;
  }
  return {};
}

// With three seats playing, code 2 shows picture 1; other codes are their own picture.
int ResultPicture(int code, int playingSeats) { return code == 2 && playingSeats == 3 ? 1 : code; }

bool ResultOnSecondPicture(int code) { return code >= 4 && code <= 6; }

// Split so that no amount the server can send overflows.
long long ShownMoney(long long money) { return money > 0 ? money / 100 * 97 + money % 100 * 97 / 100 : money; }

namespace {

// All choices of k cards, kept in the order given: two of four cards give six. Asking for more
// cards than there are gives none.
std::vector<std::vector<TLMNCardData>> Combinations(const std::vector<TLMNCardData>& cards, size_t k) {
  std::vector<std::vector<TLMNCardData>> out;
  std::vector<size_t> pick(k);
  std::function<void(size_t, size_t)> walk = [&](size_t from, size_t depth) {
    if (depth == k) {
      std::vector<TLMNCardData> combo;
      for (size_t i : pick) combo.push_back(cards[i]);
      out.push_back(std::move(combo));
      return;
    }
    for (size_t i = from; i < cards.size(); ++i) {
      pick[depth] = i;
      walk(i + 1, depth + 1);
    }
  };
  if (k <= cards.size()) walk(0, 0);
  return out;
}

bool IsBomb(const TLMNHand& hand) {
  return hand.Type() == TLMNHandType::FourOfAKind || hand.Type() == TLMNHandType::Cut ||
         hand.Type() == TLMNHandType::SuperCut;
}

}  // namespace

// Builds the hands worth considering, drops those the rules refuse and returns the weakest left,
// or nothing when the table cannot be beaten. mustHold matters only on an empty table, where one
// card is played: the one demanded, or the lowest when there is no demand or the card is not held.
std::optional<TLMNHand> LowestBeating(const std::vector<TLMNCardData>& cards, const TLMNHand& current, int mustHold) {
  std::vector<TLMNCardData> sorted = cards;
  TLMNUtility::BubbleSort(sorted);
  if (sorted.empty()) return std::nullopt;
  if (current.Type() == TLMNHandType::None) {
    for (const TLMNCardData& c : sorted) {
      if (mustHold < 0 || c.id == mustHold) return TLMNHand(c);
    }
    return TLMNHand(sorted.front());
  }
  std::map<int, std::vector<TLMNCardData>> byNumber;
  // Filled from the sorted cards, so within a number the front is the lowest card and the back the
  // highest.
  for (const TLMNCardData& c : sorted) byNumber[c.number].push_back(c);
  std::vector<TLMNHand> candidates;
  for (const TLMNCardData& c : sorted) candidates.emplace_back(c);
  for (const auto& [number, same] : byNumber) {
    // Four cards of a number add six pairs, four threes and one four.
    for (size_t k = 2; k <= same.size(); ++k) {
      for (auto& combo : Combinations(same, k)) candidates.emplace_back(std::move(combo));
    }
  }
  // Runs and consecutive pairs, with the lowest cards below the top and each choice at it.
  for (const auto& [start, unused] : byNumber) {
    (void)unused;
    for (int length = 3; length <= 13; ++length) {
      std::vector<TLMNCardData> run;
      bool complete = true;
      for (int n = start; n < start + length - 1 && complete; ++n) {
        auto it = byNumber.find(n);
        complete = it != byNumber.end();
        // Only the top card counts for the strength, so the lowest card will do below it.
        if (complete) run.push_back(it->second.front());
      }
      auto top = byNumber.find(start + length - 1);
      // A missing number breaks all longer runs from this start too.
      if (!complete || top == byNumber.end()) break;
      for (const TLMNCardData& c : top->second) {
        std::vector<TLMNCardData> withTop = run;
        withTop.push_back(c);
        candidates.emplace_back(std::move(withTop));
      }
    }
    for (int pairs : {3, 4}) {
      std::vector<TLMNCardData> run;
      for (int n = start; n < start + pairs; ++n) {
        auto it = byNumber.find(n);
        if (it == byNumber.end() || it->second.size() < 2) {
          run.clear();
          break;
        }
        const bool isTop = n == start + pairs - 1;
        // The two highest cards of the top number give the strongest hand of this run; the lower
        // numbers give their two lowest.
        run.push_back(isTop ? it->second[it->second.size() - 2] : it->second[0]);
        run.push_back(isTop ? it->second.back() : it->second[1]);
      }
      if (!run.empty()) candidates.emplace_back(std::move(run));
    }
  }
  std::optional<TLMNHand> best;
  for (const TLMNHand& hand : candidates) {
    // Invalid has to be dropped here: a run ending in a two, for example, is built above but is no
    // straight.
    if (hand.Type() == TLMNHandType::Invalid || !IsHandLegal(current, hand)) continue;
    // Keep the bombs for last; among the rest the weakest that beats the table.
    auto key = [](const TLMNHand& h) { return std::pair(IsBomb(h), h.EvaluateHand()); };
    // Pairs compare the bomb flag first, so an ordinary hand wins over any bomb. On a tie the
    // earlier candidate stays.
    if (!best || key(hand) < key(*best)) best = hand;
  }
  return best;
}

}  // namespace velmora
