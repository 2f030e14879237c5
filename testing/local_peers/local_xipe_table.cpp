/*
 * Plays five-card stud with one betting round for each card from the second to the fifth. Start
 * draws all five cards of each seat at once, and the rounds only reveal them: Choose opens one of
 * the first two, then Turn, Act and AfterAction pass the betting round the table until DealNext or
 * EndHand follows. pot_ stays the sum of total_, what each seat has put in, and coins move only
 * when SettleWith runs at the end. Timers carry the number of their turn, so one that outlives its
 * turn does nothing.
 */
#include "testing/local_peers/local_xipe_table.h"

#include <algorithm>
#include <compare>

#include "legacy/xito/xito_rules.h"

namespace velmora {

using std::chrono::milliseconds;

namespace {

constexpr int kFirstId = 24;  // the stud deck: ids 24..55, four a number from 7 to the ace
constexpr int kDeckSize = 32;
constexpr int kLastRound = 4;

// These are the typeTo numbers of "CMD_To". The raises must stay together from kRaise to kAllIn,
// because Act tests them as a range and BotTurn picks from kRaise to kRaiseHalf.
enum Action { kFold = 0, kPass = 1, kCall = 2, kRaise = 3, kRaiseX2 = 4, kRaiseQuarter = 5, kRaiseHalf = 6, kAllIn = 7 };

// As the table's deck reads an id: numbers 7..14, suits 5, 2, 3, 4 within a number.
XiToCardValue ValueOf(int id) {
  // Id 24 is a 7 of suit 5, id 25 a 7 of suit 2, and id 55 gives 31 / 4 = 7 and 31 % 4 = 3, an ace
  // (14) of suit 4.
  const int k = (id - kFirstId) % 4;
  return {.number = 7 + (id - kFirstId) / 4, .suite = k == 0 ? 5 : k + 1};
}

// A hand's rank: its category, its numbers by group (the larger groups first, higher
// numbers first), then the best suit of the first group. Cards are never shared, so two
// different hands never rank alike.
struct Strength {
  int category = 0;
  std::vector<int> numbers;
  int suit = 0;
  // The defaulted comparison goes through the members in the order they are declared, so that
  // order is the ranking rule and must not change.
  auto operator<=>(const Strength&) const = default;
};

Strength StrengthOf(const std::vector<int>& ids) {
  std::vector<XiToCardValue> cards;
  for (int id : ids) cards.push_back(ValueOf(id));
  Strength strength;
  strength.category = XiToUtility::ReturnValueOfCards(cards);
  std::map<int, int> count;
  for (const XiToCardValue& card : cards) ++count[card.number];
  std::vector<std::pair<int, int>> groups;  // (count, number)
  for (const auto& [number, n] : count) groups.emplace_back(n, number);
  // Sorting the reversed range puts the largest pair first: 9, 9, 14, 12, 7 gives (2,9), (1,14),
  // (1,12), (1,7), so numbers is 9, 14, 12, 7 and suit is the better of the two nines.
  std::sort(groups.rbegin(), groups.rend());
  for (const auto& group : groups) strength.numbers.push_back(group.second);
  for (const XiToCardValue& card : cards) {
    if (!groups.empty() && card.number == groups.front().second) strength.suit = std::max(strength.suit, card.suite);
  }
  return strength;
}

}  // namespace

LocalXiPeTable::LocalXiPeTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                               LocalTableSetup setup, LocalXiPeTiming timing)
    : LocalReadyTable(peer, lobby, accounts, std::move(setup), timing.startDelay), timing_(timing) {}

bool LocalXiPeTable::Beats(const std::vector<int>& a, const std::vector<int>& b) {
  return StrengthOf(a) > StrengthOf(b);
}

int64_t LocalXiPeTable::Coins(int order) const {
  return accounts_.Find(IdAt(order)).value_or(SampleAccount{}).coins;
}

std::vector<int> LocalXiPeTable::Known(int order) const {
  const std::vector<int>& hand = hands_.at(order);
  // hands_ holds all five cards from the start, so this cuts it to those dealt so far: two in
  // rounds 0 and 1, three in round 2, five in round 4.
  return {hand.begin(), hand.begin() + std::max(2, round_ + 1)};
}

std::vector<int> LocalXiPeTable::Visible(int order) const {
  std::vector<int> cards;
  auto shown = shown_.find(order);
  // The other one of the first two cards stays out. In round 3 this gives the shown card and those
  // at index 2 and 3.
  if (shown != shown_.end()) cards.push_back(hands_.at(order)[shown->second]);
  for (int index = 2; index <= round_; ++index) cards.push_back(hands_.at(order)[index]);
  return cards;
}

// --- Seats and readiness ----------------------------------------------------------------

// XiPe tells every seat's ready mark at once ("XiPeState").
void LocalXiPeTable::SendReadyMark(int, bool) { SendState(); }

void LocalXiPeTable::SendState() {
  std::vector<int> orders;
  std::vector<bool> states;
  for (int order : SeatedOrders()) {
    orders.push_back(order);
    // The host carries no ready mark: its "CMD_XiPeReady" asks for the start instead.
    states.push_back(order != host_ && ready_[order]);
  }
  KeyValueObject state;
  state.PutBoolArray("PlayerState", states);
  state.PutIntArray("Order", orders);
  Send("XiPeState", state);
}

void LocalXiPeTable::SendSeatLeft(int order) {
  ready_.erase(order);
  KeyValueObject notice;
  notice.PutInt("Host", host_);
  notice.PutInt("OrderPlayer", order);
  notice.PutInt("NumStartGame", 0);
  Send("cmdLeaveRoom", notice);
}

void LocalXiPeTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  if (command == "cmdLeaveRoom") {
    PlayerLeaves();
  } else if (command == "CMD_XiPeReady" && !playing_) {
    if (player_ == host_) {
      for (int order : SeatedOrders()) {
        if (order != host_ && !ready_[order]) return;
      }
      if (!resetting_ && SeatedOrders().size() > 1) Start();
      return;
    }
    // Ten stakes in hand, as the client checks too.
    const bool ready = params.GetBool("isReady") && Coins(player_) / 10 >= Stake();
    SendReady(player_, ready);
    MaybeStart();
  } else if (command == "cmdFirstTwoCard" && playing_ && round_ == 0 && hands_.count(player_)) {
    const int index = params.GetInt("firstTwoCard");
    if (index == 0 || index == 1) Choose(player_, index);
  } else if (command == "CMD_To" && playing_ && round_ > 0 && turn_ == player_) {
    // A refused action gives the player its turn's buttons back.
    if (!Act(player_, params.GetInt("typeTo"))) SendTurn(player_);
  }
}

void LocalXiPeTable::OnPlayerLeaving() {
  // The hand ends here: the player folds (unless it is the last one in) and the others
  // settle it as if it had gone on to the showdown.
  if (playing_) {
    // The last seat left in is not removed, so it still wins the pot. The uncalled part has to
    // come off before the settlement, which reads total_ and pot_. If EndHand has already taken it
    // back, the second call finds nothing more.
    if (in_.size() > 1) in_.erase(player_);
    int order = -1;
    TakeBackUncalled(order);
    SettleWith(Winner());
  }
  LocalReadyTable::OnPlayerLeaving();
}

// --- A hand -----------------------------------------------------------------------------

void LocalXiPeTable::Start() {
  Cancel();
  playing_ = true;
  playing_orders_ = SeatedOrders();
  std::vector<int> deck = ShuffledDeck(kDeckSize);
  hands_.clear();
  shown_.clear();
  total_.clear();
  in_round_.clear();
  in_.clear();
  cap_ = -1;
  size_t next = 0;
  for (int order : playing_orders_) {
    std::vector<int>& hand = hands_[order];
    // ShuffledDeck counts from 0, so kFirstId moves the ids to 24 to 55. With five cards a seat,
    // the 32 cards are enough for six seats at most.
    for (int k = 0; k < 5; ++k) hand.push_back(kFirstId + deck[next++]);
    in_.insert(order);
    total_[order] = Stake();
    // The smallest purse limits what a seat can put in over the whole hand, ante included, so each
    // raise can be called by all and no side pots arise. With 5000, 1200 and 3000 coins the cap is
    // 1200.
    cap_ = cap_ < 0 ? Coins(order) : std::min(cap_, Coins(order));
  }
  cap_ = std::max(cap_, Stake());
  pot_ = Stake() * static_cast<int64_t>(playing_orders_.size());
  round_ = 0;
  turn_ = -1;
  KeyValueObject start;
  start.PutBool("Success", true);
  start.PutIntArray("Order", playing_orders_);
  start.PutIntArray("IdCard", {hands_[player_][0], hands_[player_][1]});
  start.PutInt("Time", static_cast<int>(timing_.chooseTime.count() / 1000));
  Send("StartGameXiPe", start);
  ready_.clear();
  SendState();
  int k = 1;
  for (int order : playing_orders_) {
    if (order == player_) continue;
    // A bot opens the lower of its two cards and keeps the higher one hidden.
    const int lower = Beats({hands_[order][0]}, {hands_[order][1]}) ? 1 : 0;
    After(timing_.dealTime + timing_.botThink * k++, [this, order, lower] { Choose(order, lower); });
  }
  // A player who has not chosen by now shows its first card; after a choice this call returns at
  // once.
  After(timing_.dealTime + timing_.chooseTime, [this] { Choose(player_, 0); });
}

void LocalXiPeTable::Choose(int order, int index) {
  if (!playing_ || round_ != 0 || shown_.count(order) || !hands_.count(order)) return;
  shown_[order] = index;
  KeyValueObject shown;
  shown.PutInt("indexCard", index);
  shown.PutInt("OrderPlayer", order);
  shown.PutIntArray("IdCard", {hands_[order][0], hands_[order][1]});
  Send("cmdFirstTwoCard", shown);
  // A seat is counted once, since repeated choices return above, so the first round is scheduled a
  // single time.
  if (shown_.size() == playing_orders_.size()) After(timing_.botThink, [this] { BeginRound(1); });
}

void LocalXiPeTable::BeginRound(int round) {
  round_ = round;
  level_ = 0;
  raises_ = 0;
  acted_.clear();
  for (int order : in_) in_round_[order] = 0;
  // in_ is not empty here: a hand with one seat left goes to EndHand instead of a new round. The
  // best open cards speak first.
  int opener = *in_.begin();
  for (int order : in_) {
    if (Beats(Visible(order), Visible(opener))) opener = order;
  }
  Turn(opener);
}

void LocalXiPeTable::Turn(int order) {
  turn_ = order;
  // The timers below keep this number. AfterAction raises turns_ as well, so once the seat has
  // acted they no longer match.
  const int turn = ++turns_;
  SendTurn(order);
  if (order != player_) {
    After(timing_.botThink, [this, order, turn] {
      if (turns_ == turn) BotTurn(order);
    });
    return;
  }
  After(timing_.turnTime, [this, turn] {
    // Out of time, the player passes if it owes nothing and folds otherwise.
    if (turns_ == turn && turn_ == player_) Act(player_, level_ == in_round_[player_] ? kPass : kFold);
  });
}

void LocalXiPeTable::SendTurn(int order) {
  KeyValueObject turn;
  turn.PutInt("OrderPlayer", order);
  // Only a message: after a refused action it goes out again while the running turnTime keeps its
  // deadline.
  turn.PutBool("isFirstTurn", in_round_[order] == level_);
  turn.PutBool("isTo", MayRaise(order));
  turn.PutBool("isTheo", level_ > in_round_[order]);
  Send("cmdTurnPlayer", turn);
}

void LocalXiPeTable::BotTurn(int order) {
  // The bot judges its own hidden card too, but not the cards still to come. Each branch picks an
  // action that Act accepts: a raise only if MayRaise holds, a pass only when nothing is owed, a
  // call only when something is.
  const Strength known = StrengthOf(Known(order));
  const bool strong = known.category >= XiToCategory::ONE_PAIR;
  const int64_t owe = level_ - in_round_[order];
  if (strong && MayRaise(order) && Random(0, 2) == 0) {
    const bool allIn = known.category >= XiToCategory::THREE_OF_KIND && Random(0, 2) == 0;
    Act(order, allIn ? kAllIn : Random(kRaise, kRaiseHalf));
  } else if (owe == 0) {
    Act(order, kPass);
  } else if (strong || owe <= 2 * Stake() || Random(0, 2) != 0) {
    Act(order, kCall);
  } else {
    Act(order, kFold);
  }
}

bool LocalXiPeTable::MayRaise(int order) const {
  // What the seat paid before this round, ante included. With a cap of 1200 and 400 paid before,
  // the level can rise to 800 in this round.
  const int64_t before = total_.at(order) - in_round_.at(order);
  return raises_ < kMaxRaises && level_ < cap_ - before;
}

int64_t LocalXiPeTable::RaiseTo(int order, int typeTo) const {
  const int64_t limit = cap_ - (total_.at(order) - in_round_.at(order));
  const int64_t stake = Stake();
  // The result is the round's new level, not the sum to pay. At level 200, stake 100 and pot 900:
  // kRaise gives 300, kRaiseX2 400, kRaiseQuarter 425 and kRaiseHalf 650, each cut to the limit.
  int64_t to = limit;
  switch (typeTo) {
    case kRaise: to = level_ + stake; break;
    case kRaiseX2: to = level_ + std::max(level_, stake); break;
    case kRaiseQuarter: to = level_ + std::max(stake, pot_ / 4); break;
    case kRaiseHalf: to = level_ + std::max(stake, pot_ / 2); break;
    default: break;  // all in
  }
  return std::min(to, limit);
}

bool LocalXiPeTable::Act(int order, int typeTo) {
  // Each refusal returns before anything is changed or sent, so the caller can simply offer the
  // turn again.
  if (turn_ != order || !in_.count(order)) return false;
  const int64_t owe = level_ - in_round_[order];
  int64_t pay = 0;
  if (typeTo == kFold) {
    in_.erase(order);
  } else if (typeTo == kPass) {
    if (owe != 0) return false;
  } else if (typeTo == kCall) {
    if (owe == 0) return false;
    pay = owe;
  } else if (typeTo >= kRaise && typeTo <= kAllIn) {
    if (!MayRaise(order)) return false;
    level_ = RaiseTo(order, typeTo);
    // A seat with 100 in at level 200 that raises to 300 pays 200, the call and the raise
    // together.
    pay = level_ - in_round_[order];
    ++raises_;
    // After a raise the others must act again; the raiser itself is put back just below.
    acted_.clear();
  } else {
    return false;
  }
  acted_.insert(order);
  in_round_[order] += pay;
  total_[order] += pay;
  pot_ += pay;
  KeyValueObject bet;
  bet.PutInt("OrderPlayer", order);
  bet.PutInt("typeTo", typeTo);
  bet.PutLong("moneyTo", pay);
  bet.PutLong("moneyTheo", level_);
  bet.PutLong("moneyAllPlayerTo", pot_);
  Send("CMD_To", bet);
  AfterAction(order);
  return true;
}

void LocalXiPeTable::AfterAction(int order) {
  // With no seat on turn, a "CMD_To" that comes before the next Turn is ignored.
  turn_ = -1;
  ++turns_;
  if (in_.size() == 1) {
    After(timing_.moneyGap, [this] { EndHand(); });
    return;
  }
  // The next player round the table who has not acted since the last raise.
  const size_t n = playing_orders_.size();
  // The search uses playing_orders_ because a seat that has just folded is gone from in_ but still
  // has its place here. If seat 2 of 0, 2 and 3 raises, 3 and 0 are asked, then 2 has acted at the
  // full level and the round is over.
  const size_t at = std::find(playing_orders_.begin(), playing_orders_.end(), order) - playing_orders_.begin();
  for (size_t k = 1; k <= n; ++k) {
    const int next = playing_orders_[(at + k) % n];
    if (in_.count(next) && (!acted_.count(next) || in_round_[next] < level_)) {
      Turn(next);
      return;
    }
  }
  if (round_ == kLastRound) {
    After(timing_.moneyGap, [this] { EndHand(); });
  } else {
    After(timing_.botThink, [this] { DealNext(); });
  }
}

void LocalXiPeTable::DealNext() {
  // A round has the number of its newest card's index: after round 1 the card at index 2 is dealt
  // and round 2 begins. round_ itself moves on only in BeginRound.
  const int index = round_ + 1;
  std::vector<int> orders(in_.begin(), in_.end());
  std::vector<int> cards;
  for (int order : orders) cards.push_back(hands_[order][index]);
  KeyValueObject deal;
  deal.PutIntArray("Order", orders);
  deal.PutIntArray("IdCard", cards);
  deal.PutInt("indexCard", index);
  Send("cmdDealCard", deal);
  After(timing_.cardTime * static_cast<int>(orders.size()) + timing_.botThink, [this, index] { BeginRound(index); });
}

int64_t LocalXiPeTable::TakeBackUncalled(int& order) {
  order = -1;
  int64_t top = 0, second = 0;
  for (const auto& [o, total] : total_) {
    // Totals of 500, 900 and 500 give top 900 and second 500, so 400 go back to the seat with 900.
    // Folded seats count too, and a shared top leaves nothing to return.
    if (total > top) {
      second = top;
      top = total;
      order = o;
    } else {
      second = std::max(second, total);
    }
  }
  const int64_t uncalled = top - second;
  if (order < 0 || uncalled <= 0) return 0;
  total_[order] -= uncalled;
  pot_ -= uncalled;
  return uncalled;
}

int LocalXiPeTable::Winner() const {
  if (in_.empty()) return -1;
  int winner = *in_.begin();
  for (int order : in_) {
    // Compares all five cards, also when the hand ends before they are dealt. A single seat left
    // wins without being beaten by itself.
    if (Beats(hands_.at(order), hands_.at(winner))) winner = order;
  }
  return winner;
}

void LocalXiPeTable::SettleWith(int winner) {
  std::map<int, int64_t> moves;
  // The moves add up to zero because pot_ equals the sum of total_. With three totals of 500 the
  // winner gets -500 + 1500 = 1000.
  for (int order : playing_orders_) moves[order] = -total_[order];
  if (winner >= 0) moves[winner] += pot_;
  Settle(moves);
}

void LocalXiPeTable::EndHand() {
  if (!playing_) return;
  round_ = kLastRound + 1;  // no more actions
  int order = -1;
  if (const int64_t uncalled = TakeBackUncalled(order)) {
    KeyValueObject repay;
    repay.PutInt("OrderPlayer", order);
    repay.PutLong("money", uncalled);
    Send("cmdRepay", repay);
    After(timing_.moneyGap, [this] { Result(); });
    return;
  }
  Result();
}

void LocalXiPeTable::Result() {
  Cancel();
  const int winner = Winner();
  SettleWith(winner);
  playing_ = false;
  std::vector<int> open;
  // When all others have folded the list stays empty, as there is no showdown.
  if (in_.size() > 1) open.assign(in_.begin(), in_.end());
  KeyValueObject result;
  result.PutInt("OrderPlayer", winner);
  // The whole pot after any repayment, not the winner's net gain.
  result.PutLong("money", pot_);
  result.PutIntArray("OrdersOpenCard", open);
  result.PutIntArray("Order", playing_orders_);
  result.PutIntArray("IdCard", hands_[winner]);
  Send("cmdResurt", result);
  NextHandAfter(timing_.resetTime);
}

}  // namespace velmora
