/*
 * Runs the hand as a chain of delayed steps on the table's timer, with the client told of each
 * step by a message. Start deals all five cards of each seat at once; the choices of hidden cards
 * then lead to StartRound, and from there Act and Next pass the turn along the to_act_ queue until
 * it is empty. NextStage then moves to the following round or to Showdown, and EndHand settles
 * from whichever path finishes the hand. Handlers check phase_ and the queue before acting, so a
 * call that comes late or twice changes nothing.
 */
#include "testing/local_peers/local_xito_table.h"

#include <algorithm>
#include <numeric>

#include "session/deck.h"

namespace velmora {

using std::chrono::milliseconds;

namespace {

constexpr int kFirstCardId = 24;  // the 32-card deck's ids run 24 .. 55
constexpr int kHandSize = 5;
constexpr int kNoCard = -1;

}  // namespace

LocalXiToTable::LocalXiToTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                               LocalTableSetup setup, LocalXiToTiming timing)
    : LocalReadyTable(peer, lobby, accounts, std::move(setup), timing.startDelay), timing_(timing) {
  // Maps each card id to its number and suit once, because hands hold only ids while the
  // comparisons need values. The const methods look cards up with at(), so each dealt id must be
  // in this map.
  Deck deck;
  deck.LoadDeck();
  for (const auto& card : deck.Cards()) values_[card->id] = {card->number, card->suite};
}

KeyValueObject LocalXiToTable::Message() const {
  KeyValueObject message;
  message.PutInt("UserPosition", player_);
  return message;
}

void LocalXiToTable::OnSeated() {
  LocalReadyTable::OnSeated();
  phase_ = Phase::Idle;
  // Once the client's table is up (the bots get ready a little later).
  After(milliseconds(300), [this] { SendRoomInfo(); });
}

void LocalXiToTable::SendRoomInfo() {
  KeyValueObject info = Message();
  info.PutInt("HostPosition", host_);
  std::vector<int> users;
  std::vector<bool> ready;
  std::vector<std::string> ids;
  for (int order : SeatedOrders()) {
    users.push_back(order);
    // UserList, Ready and UserIdList are parallel, one entry per seat. The host is listed as not
    // ready whatever its mark says, since it starts the hand instead of readying.
    ready.push_back(order != host_ && ready_[order]);
    ids.push_back(IdAt(order));
  }
  info.PutIntArray("UserList", users);
  info.PutBoolArray("Ready", ready);
  info.PutIntArray("LockArray", {});
  info.PutTextArray("UserIdList", ids);
  told_host_ = host_;
  Send("XiToRoomInfo", info);
}

void LocalXiToTable::SendReadyMark(int order, bool ready) {
  KeyValueObject message = Message();
  message.PutInt("TargetPosition", order);
  Send(ready ? "XiToUserReady" : "XiToUserUnReady", message);
}

void LocalXiToTable::SendSeatLeft(int order) {
  ready_.erase(order);
  KeyValueObject message = Message();
  message.PutInt("TargetPosition", order);
  // Tested against the host the client was last told of, because host_ is sent as the successor
  // here. If the client knows seat 0 as host, seat 0 leaves and host_ is 1, the message says
  // IsHost true and NextHost 1, and told_host_ then becomes 1.
  message.PutBool("IsHost", order == told_host_);
  message.PutInt("NextHost", host_);
  told_host_ = host_;
  Send("XiToLeaveRoomNotPlaying", message);
}

void LocalXiToTable::SendSeatTaken(int order) {
  // The room information is the whole roster: the newcomer comes with it.
  SendRoomInfo();
  if (!playing_ && order != host_) SendReady(order, true);
}

void LocalXiToTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  if (command == "Ready") {
    if (playing_ || resetting_ || host_ == player_ || ready_[player_]) return;
    SendReady(player_, true);
    MaybeStart();
  } else if (command == "XiToStartGame") {
    // One press sends it twice, and "XiToCheckReady" after it: the first starts.
    if (host_ == player_ && !playing_ && !resetting_ && SeatedOrders().size() >= 2) Start();
  } else if (command == "XiToSelectHiddenCard" && phase_ == Phase::Hidden) {
    if (!params.Has("HiddenCard")) return ChooseHidden(player_, 1);
    // A value of another type becomes -1, which fails the test below, so the request is ignored
    // and the seat can still choose.
    const int index = params.TypeOf("HiddenCard") == ValueType::Int ? params.GetInt("HiddenCard") : kNoCard;
    if (index == 0 || index == 1) ChooseHidden(player_, index);
  } else if (command == "XiToOpenFinalCard") {
    OpenFinal(player_);
  }
}

// --- The deal and the hidden cards ------------------------------------------------------

void LocalXiToTable::Start() {
  Cancel();
  playing_ = true;
  phase_ = Phase::Hidden;
  playing_orders_.clear();
  std::vector<int> not_ready;
  // The host plays without a ready mark. Seats that are not ready sit this hand out and are only
  // named in NotReadyList.
  for (int order : SeatedOrders()) {
    (order == host_ || ready_[order] ? playing_orders_ : not_ready).push_back(order);
  }
  hands_.clear();
  hidden_.clear();
  paid_.clear();
  round_paid_.clear();
  start_coins_.clear();
  folded_.clear();
  opened_final_.clear();
  round_ = 0;
  bet_ = 0;
  const std::vector<int> deck = ShuffledDeck(32);
  size_t next = 0;
  for (int order : playing_orders_) {
    // A seat takes five consecutive entries of the shuffled deck, so its later cards are fixed now
    // and merely revealed round by round. Six seats use 30 of the 32 cards, which is the most this
    // deal can serve.
    for (int k = 0; k < kHandSize; ++k) hands_[order].push_back(kFirstCardId + deck[next++]);
    hidden_[order] = kNoCard;
    // The ante goes into paid_ but not round_paid_, so it counts towards the pot and never towards
    // calling a raise.
    paid_[order] = Stake();  // the ante
    std::optional<SampleAccount> account = accounts_.Find(IdAt(order));
    // The balance is read once; during the hand the coins shown are this amount less paid_, and
    // the settlement comes only in EndHand.
    start_coins_[order] = account ? account->coins : 0;
  }
  KeyValueObject deal = Message();
  deal.PutIntArray("Players", playing_orders_);
  deal.PutIntArray("NotReadyList", not_ready);
  deal.PutInt("Card0", hands_.count(player_) ? hands_[player_][0] : kNoCard);
  deal.PutInt("Card1", hands_.count(player_) ? hands_[player_][1] : kNoCard);
  deal.PutInt("Time", timing_.thinkSeconds);
  Send("XiToFristDeal", deal);
  // The bots keep their higher card hidden; the player has the client's countdown.
  const auto dealt = timing_.dealCard * static_cast<int>(2 * playing_orders_.size());
  for (int bot : playing_orders_) {
    if (bot == player_) continue;
    const std::vector<int>& hand = hands_[bot];
    // Equal numbers keep index 0, the first card, hidden.
    const int higher = values_[hand[1]].number > values_[hand[0]].number ? 1 : 0;
    After(dealt + timing_.botThink, [this, bot, higher] { ChooseHidden(bot, higher); });
  }
  // This fallback does nothing if the player has already chosen, because ChooseHidden accepts only
  // a seat's first choice.
  After(dealt + timing_.hiddenChoice, [this] { ChooseHidden(player_, 1); });
}

void LocalXiToTable::ChooseHidden(int order, int index) {
  if (phase_ != Phase::Hidden || !hidden_.count(order) || hidden_[order] != kNoCard) return;
  hidden_[order] = index;
  // The last seat to choose opens the cards for everybody; until then no choice is revealed.
  for (const auto& [seat, chosen] : hidden_) {
    if (chosen == kNoCard) return;
  }
  OpenFirstCards();
}

void LocalXiToTable::OpenFirstCards() {
  phase_ = Phase::Betting;
  for (int order : playing_orders_) {
    KeyValueObject open = Message();
    open.PutInt("TargetPosition", order);
    open.PutInt("IdOpenCard", hands_[order][1 - hidden_[order]]);
    Send("XiToOpenFristCard", open);
  }
  After(timing_.roundPause, [this] { StartRound(1); });
}

// --- Betting ----------------------------------------------------------------------------

std::vector<XiToCardValue> LocalXiToTable::OpenCards(int order) const {
  const std::vector<int>& hand = hands_.at(order);
  std::vector<XiToCardValue> open{values_.at(hand[1 - hidden_.at(order)])};
  // Rounds 1 to 4 give 1, 2, 3 and 3 open cards. The cap at index 3 keeps the fifth card out, as
  // it is still face down when round 4 picks its first seat.
  for (int k = 2; k <= std::min(round_, 3); ++k) open.push_back(values_.at(hand[k]));
  return open;
}

std::vector<XiToCardValue> LocalXiToTable::HeldCards(int order) const {
  const std::vector<int>& hand = hands_.at(order);
  std::vector<XiToCardValue> held;
  // Two cards in round 1 up to all five in round 4, the hidden one included, so the showdown must
  // run while round_ is 4.
  for (int k = 0; k < std::min(round_ + 1, kHandSize); ++k) held.push_back(values_.at(hand[k]));
  return held;
}

std::vector<int> LocalXiToTable::Active() const {
  std::vector<int> active;
  for (int order : playing_orders_) {
    if (!folded_.count(order)) active.push_back(order);
  }
  return active;
}

int LocalXiToTable::Strongest(const std::vector<int>& orders, bool open) const {
  // The list must not be empty. A later seat replaces the best so far only when CompareCards
  // returns true for it.
  int best = orders.front();
  for (int order : orders) {
    if (XiToUtility::CompareCards(open ? OpenCards(order) : HeldCards(order),
                                  open ? OpenCards(best) : HeldCards(best))) {
      best = order;
    }
  }
  return best;
}

std::deque<int> LocalXiToTable::Following(int order) const {
  std::deque<int> next;
  // The search runs over all seats dealt in, folded ones too, so it also works for a seat that has
  // just folded. With seats 0, 1, 2, 3 and seat 3 folded, the seats after 2 are 0 and 1; the seat
  // itself is never included.
  const auto at = std::find(playing_orders_.begin(), playing_orders_.end(), order);
  if (at == playing_orders_.end()) return next;
  const size_t n = playing_orders_.size();
  const size_t from = static_cast<size_t>(at - playing_orders_.begin());
  for (size_t k = 1; k < n; ++k) {
    const int other = playing_orders_[(from + k) % n];
    if (!folded_.count(other)) next.push_back(other);
  }
  return next;
}

void LocalXiToTable::StartRound(int round) {
  round_ = round;
  bet_ = 0;
  round_paid_.clear();
  const int first = Strongest(Active(), true);
  to_act_ = Following(first);
  // Every seat still in gets a turn, the strongest open hand first. The queue must be filled
  // before Next, since Act ignores any seat that is not at its front.
  to_act_.push_front(first);
  if (round < 4) {
    KeyValueObject start = Message();
    start.PutInt("StrongestUserPosition", first);
    Send("XiToBatDauTo", start);
    Next(first);
    return;
  }
  // The fifth card, face down, opens the last round; its owners open it in a while.
  KeyValueObject fifth = Message();
  fifth.PutIntArray("Players", Active());
  fifth.PutInt("CardId", folded_.count(player_) ? kNoCard : hands_[player_][4]);
  fifth.PutBool("IsUserTo", first == player_);
  fifth.PutInt("UserTo", first);
  Send("XiToDealFinalCard", fifth);
  for (int bot : Active()) {
    // With the default times the bots open at 1500 ms, before the first action of the round at
    // 2000 ms (the deal, then the think that Next adds).
    if (bot != player_) After(timing_.cardDeal + timing_.botThink / 2, [this, bot] { OpenFinal(bot); });
  }
  After(timing_.cardDeal, [this, first] { Next(first); });
}

void LocalXiToTable::Next(int order) {
  After(timing_.botThink, [this, order] { Act(order); });
}

void LocalXiToTable::Turn(std::string_view command, int action, int target, int before) {
  KeyValueObject turn = Message();
  turn.PutInt("Action", action);
  turn.PutInt("TargetPosition", target);
  turn.PutInt("BeforePosition", before);
  Send(command, turn);
}

void LocalXiToTable::Bet(int order, int64_t amount) {
  // Both totals grow together: paid_ feeds the pot and the settlement, round_paid_ tells how much
  // of the raise is covered. The caller sets bet_ first, because it is sent as FollowMoney. The
  // pot sums paid_ over all seats, so what folded seats put in stays in it.
  paid_[order] += amount;
  round_paid_[order] += amount;
  const int64_t pot = std::accumulate(paid_.begin(), paid_.end(), int64_t{0},
                                      [](int64_t sum, const auto& seat) { return sum + seat.second; });
  KeyValueObject money = Message();
  money.PutInt("TargetPosition", order);
  money.PutLong("UserRemainingMoney", start_coins_[order] - paid_[order]);
  money.PutLong("FollowMoney", bet_);
  money.PutLong("TotalMoney", pot);
  Send("XiToUpdateMoney", money);
}

void LocalXiToTable::Act(int order) {
  if (phase_ != Phase::Betting || to_act_.empty() || to_act_.front() != order) return;
  to_act_.pop_front();
  const bool bot = order != player_;
  const int category = XiToUtility::ReturnValueOfCards(HeldCards(order));
  if (bet_ == 0) {
    // Nothing to call: the last seat raises when every other one left it the raise.
    const bool raise = to_act_.empty() || (bot && (category >= XiToCategory::ONE_PAIR || Random(0, 2) == 0));
    if (!raise) {
      KeyValueObject pass = Message();
      pass.PutInt("TargetPosition", to_act_.front());
      pass.PutInt("BeforePosition", order);
      Send("XiToNhuongTo", pass);
      return Next(to_act_.front());
    }
    bet_ = Stake();
    Bet(order, bet_);
    // Everyone else still in must answer the raise, including seats that passed earlier. If seat 0
    // passes and seat 1 of three raises, the queue becomes 2, 0. With bet_ now set, later turns of
    // the round can only call or fold.
    to_act_ = Following(order);
    Turn("XiToNextTurn", XiToUtility::TO, to_act_.front(), order);
    return Next(to_act_.front());
  }
  const bool fold = bot && category == XiToCategory::HIGH_CARD && Random(0, 3) == 0;
  if (fold) {
    folded_.insert(order);
    const std::vector<int> active = Active();
    KeyValueObject upbo = Message();
    upbo.PutInt("TargetPosition", order);
    if (active.size() == 1) {
      upbo.PutInt("NextTurn", active.front());
      upbo.PutBool("IsFinishGame", true);
      return EndHand(active.front(), "XiToUpBo", upbo, "UserMoneyList");
    }
    // When the last seat in the queue folds, the message still needs a seat, so it names the next
    // one still in; the round closes all the same.
    upbo.PutInt("NextTurn", to_act_.empty() ? Following(order).front() : to_act_.front());
    upbo.PutBool("IsFinishGame", false);
    Send("XiToUpBo", upbo);
    if (to_act_.empty()) {
      After(timing_.roundPause, [this] { NextStage(); });
      return;
    }
    return Next(to_act_.front());
  }
  // Only the part of the raise not yet paid this round is added; a seat without an entry in
  // round_paid_ pays the whole bet.
  Bet(order, bet_ - round_paid_[order]);
  if (to_act_.empty()) {
    Turn(round_ < 4 ? "XiToFollowNextTurn" : "XiToFollowFinalTurn", XiToUtility::THEO, order, order);
    After(timing_.roundPause, [this] { NextStage(); });
    return;
  }
  Turn("XiToNextTurn", XiToUtility::THEO, to_act_.front(), order);
  Next(to_act_.front());
}

void LocalXiToTable::NextStage() {
  if (round_ >= 4) return Showdown();
  // After rounds 1 and 2 the cards at index 2 and 3 go out here. After round 3 nothing is dealt
  // and there is no delay, because StartRound(4) sends the fifth card and waits for it itself.
  if (round_ < 3) {
    for (int order : Active()) {
      KeyValueObject deal = Message();
      deal.PutInt("TargetPosition", order);
      deal.PutInt("CardId", hands_[order][round_ + 1]);
      Send("XiToDealNormalCard", deal);
    }
  }
  const int next = round_ + 1;
  After(round_ < 3 ? timing_.cardDeal : milliseconds(0), [this, next] { StartRound(next); });
}

void LocalXiToTable::OpenFinal(int order) {
  // The insert comes last in the test, so a refused request leaves no mark and a seat opens its
  // card at most once.
  if (phase_ != Phase::Betting || round_ != 4 || folded_.count(order) || !opened_final_.insert(order).second) return;
  KeyValueObject open = Message();
  open.PutInt("TargetPosition", order);
  open.PutInt("CardId", hands_[order][4]);
  Send("XiToOpenFinalCard", open);
}

// --- The end of a hand ------------------------------------------------------------------

void LocalXiToTable::Showdown() {
  const std::vector<int> active = Active();
  const int winner = Strongest(active, false);
  // Both lists follow the order of the active seats, so one index stands for the same seat in
  // Players, HiddenCards and LastCards.
  std::vector<int> hidden, last;
  for (int order : active) {
    hidden.push_back(hands_[order][hidden_[order]]);
    last.push_back(hands_[order][4]);
  }
  KeyValueObject result = Message();
  result.PutInt("StrongestUserPosition", winner);
  result.PutIntArray("Players", active);
  result.PutIntArray("HiddenCards", hidden);
  result.PutIntArray("LastCards", last);
  EndHand(winner, "XiToFinalResult", result, "MoneyList");
}

void LocalXiToTable::EndHand(int winner, std::string_view command, KeyValueObject result, const char* moneyKey) {
  Cancel();
  // Leaving the betting phase makes any later Act or OpenFinal call return at once.
  phase_ = Phase::Over;
  playing_ = false;
  int64_t pot = 0;
  for (int order : playing_orders_) pot += paid_[order];
  // The winner's amount is the pot it takes, a loser's what it put in.
  std::vector<int64_t> amounts;
  std::map<int, int64_t> moves;
  for (int order : playing_orders_) {
    amounts.push_back(order == winner ? pot : paid_[order]);
    // The message carries gross amounts, the settlement net ones. With a stake of 100 and three
    // seats that each paid the ante and one raise, the pot is 600: the winner is shown 600 and
    // gains 400, the others are shown 200 and lose 200, so the moves add up to zero.
    moves[order] = order == winner ? pot - paid_[order] : -paid_[order];
  }
  result.PutIntArray("UserList", playing_orders_);
  result.PutLongArray(moneyKey, amounts);
  Settle(moves);
  Send(command, result);
  NextHandAfter(timing_.resetTime, [this] {
    Send("XiToResetGame", Message());
    phase_ = Phase::Idle;
  });
}

}  // namespace velmora
