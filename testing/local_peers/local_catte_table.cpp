/*
 * Drives a Catte hand turn by turn: BeginTurn arms a timer for one seat, and Play, reached from
 * that timer or from the player's request, records the card and passes the turn on. When no seat
 * is left in the round, EndRound makes its winner live and the next leader, or after round 5 hands
 * the winner to EndHand for the settlement. turn_, round_ and played_ tell which play is still
 * valid, so they have to be updated before the next timer is armed.
 */
#include "testing/local_peers/local_catte_table.h"

#include <algorithm>

#include "tables/catte/catte_rules.h"

namespace velmora {

using std::chrono::milliseconds;

LocalCatteTable::LocalCatteTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                                 LocalTableSetup setup, LocalCatteTiming timing)
    : LocalReadyTable(peer, lobby, accounts, std::move(setup), timing.startDelay), timing_(timing) {}

void LocalCatteTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  if (command == "PlayerReady" && !playing_ && player_ != host_) {
    SendReady(player_, !ready_[player_]);
    MaybeStart();
  } else if (command == "StartGame" && !playing_ && host_ == player_) {
    for (int order : SeatedOrders()) {
      // The host has no ready mark to give, so it is left out of the check; one other seat that is
      // not ready refuses the start.
      if (order != host_ && !ready_[order]) {
        KeyValueObject refusal;
        refusal.PutBool("Success", false);
        refusal.PutInt("AlertContent", 1);
        Send("StartGame", refusal);
        return;
      }
    }
    Start();
  } else if ((command == "CatteHitCard" || command == "CatteShowCard") && playing_ && turn_ == player_ &&
             (command == "CatteShowCard") == (round_ == 5)) {
    const int card = params.GetInt("IdCard");
    const std::vector<int>& hand = hands_[player_];
    // Play erases and announces the card without checking it, so a card the player doesn't hold is
    // dropped here.
    if (std::find(hand.begin(), hand.end(), card) != hand.end()) Play(player_, card);
  }
}

void LocalCatteTable::Start() {
  Cancel();
  playing_ = true;
  playing_orders_ = SeatedOrders();
  std::vector<int> deck = ShuffledDeck(52);
  hands_.clear();
  for (size_t i = 0; i < playing_orders_.size(); ++i) {
    // Six ids in a row go to each seat: the second one gets deck[6] to deck[11].
    hands_[playing_orders_[i]].assign(deck.begin() + 6 * i, deck.begin() + 6 * (i + 1));
  }
  // The last hand's winner leads; the host leads the first.
  leader_ = std::find(playing_orders_.begin(), playing_orders_.end(), last_winner_) != playing_orders_.end()
                ? last_winner_
                : host_;
  live_.clear();
  round_ = 1;
  KeyValueObject start;
  start.PutBool("Success", true);
  start.PutInt("CatteOrderFirstGo", leader_);
  start.PutIntArray("IdCard", hands_[player_]);
  start.PutIntArray("Order", playing_orders_);
  Send("StartGame", start);
  Send("CatteDealCard", KeyValueObject());
  After(timing_.dealTime, [this] {
    KeyValueObject first;
    first.PutInt("CatteRound", 1);
    first.PutInt("OrderPlayer", leader_);
    Send("CattePlayerFirst", first);
    played_.clear();
    strongest_.reset();
    strongest_order_ = -1;
    BeginTurn(leader_);
  });
}

void LocalCatteTable::BeginTurn(int order) {
  turn_ = order;
  // The timer remembers its seat and round because an early play by the player doesn't cancel it.
  // When it fires late, turn_ or round_ has moved on and the step does nothing.
  const int round = round_;
  const auto wait = order == player_ ? timing_.playerTimeout : timing_.botThink;
  After(wait, [this, order, round] {
    if (!playing_ || turn_ != order || round_ != round || played_.count(order)) return;
    Play(order, CatteUtility::LowestPlay(hands_[order], strongest_));
  });
}

void LocalCatteTable::Play(int order, int card) {
  std::erase(hands_[order], card);
  // NextInRound skips the seats in this set, which is how a round comes to its end.
  played_.insert(order);
  KeyValueObject play;
  play.PutInt("OrderPlayer", order);
  play.PutInt("IdCard", card);
  Send(round_ == 5 ? "CatteShowCard" : "CatteHitCard", play);
  // strongest_ is empty at the start of a round, so the leader's card takes the lead whatever it
  // is.
  if (!strongest_ || CatteUtility::CheckStronger(*strongest_, CatteCardOfId(card))) {
    strongest_ = CatteCardOfId(card);
    strongest_order_ = order;
  }
  const int next = NextInRound(order);
  if (next < 0) {
    // With no seat on turn, the player's cards are refused during the pause before EndRound.
    turn_ = -1;
    After(timing_.roundPause, [this] { EndRound(); });
    return;
  }
  KeyValueObject turn;
  turn.PutInt("OrderPlayer", next);
  Send("CatteNextPlayer", turn);
  BeginTurn(next);
}

// The next seat of the round after `order`, around the table; -1 when all have played.
int LocalCatteTable::NextInRound(int order) const {
  const size_t n = playing_orders_.size();
  // Walks by position, since seat orders can have gaps. With seats 0, 2 and 3 and leader 2, the
  // turns go 2, 3, 0; after 0 both others have played and the result is -1.
  const size_t at = std::find(playing_orders_.begin(), playing_orders_.end(), order) - playing_orders_.begin();
  for (size_t k = 1; k < n; ++k) {
    const int next = playing_orders_[(at + k) % n];
    // A seat freed in the middle of the hand is passed over, or the round would wait for it.
    if (played_.count(next) || !IsSeated(next)) continue;
    if (round_ == 5 && !live_.count(next)) continue;
    return next;
  }
  return -1;
}

void LocalCatteTable::EndRound() {
  if (!playing_) return;
  if (round_ == 5) {
    EndHand(strongest_order_);
    return;
  }
  const int winner = strongest_order_;
  // Comes before the show round begins, so the winner of round 4 is live and can lead it. A seat
  // that won all four rounds shows alone and takes the hand.
  live_.insert(winner);
  ++round_;
  KeyValueObject begin;
  begin.PutInt("OrderPlayer", winner);
  begin.PutInt("CatteRound", round_);
  Send("CatteBeginRound", begin);
  leader_ = winner;
  played_.clear();
  strongest_.reset();
  strongest_order_ = -1;
  BeginTurn(winner);
}

void LocalCatteTable::EndHand(int winner) {
  Cancel();
  playing_ = false;
  // Start lets this seat lead the next hand if it still plays.
  last_winner_ = winner;
  std::vector<int64_t> money;
  std::vector<int> hidden;
  std::map<int, int64_t> moves;
  for (int order : playing_orders_) {
    const int64_t amount =
        order == winner ? Stake() * static_cast<int64_t>(playing_orders_.size() - 1) : -Stake();
    money.push_back(amount);
    moves[order] = amount;
    // After four rounds two cards are left: a live seat has shown one of them and reports the
    // other, while a seat that isn't live reports the first of its two.
    hidden.push_back(hands_[order].empty() ? -1 : hands_[order].front());
  }
  Settle(moves);
  KeyValueObject result;
  result.PutIntArray("Order", playing_orders_);
  result.PutIntArray("IdCard", hidden);
  result.PutLongArray("Money", money);
  result.PutInt("CatteOrderPlayerWin", winner);
  Send("CatteResult", result);
  NextHandAfter(timing_.resetTime);
}

}  // namespace velmora
