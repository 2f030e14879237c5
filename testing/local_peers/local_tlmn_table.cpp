/*
 * Runs a two-seat card game hand after hand as a chain of timed steps: Deal fills hands_ and finds
 * who leads, BeginTurn announces a turn and sets its timer, and Play or Pass moves on through Next
 * or EndHand. The player's requests and the timers end in the same Play and Pass, so both change
 * the table alike. turn_, current_ and lastPlayer_ carry the round from step to step, and playing_
 * and ready_ decide whether a request or a waiting Act or Deal still counts.
 */
#include "testing/local_peers/local_tlmn_table.h"

#include <algorithm>

namespace velmora {

LocalTLMNTable::LocalTLMNTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                               LocalTableSetup setup, LocalTLMNTiming timing)
    : LocalBotTable(peer, lobby, accounts, std::move(setup)), timing_(timing) {}

void LocalTLMNTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  if (command == "TLMNReady" || command == "TLMNBoReady") {
    const int order = params.GetInt("Order");
    KeyValueObject answer;
    if (command == "TLMNReady") answer.PutBool("EnoughMoney", true);
    answer.PutInt("Order", order);
    Send(command, answer);
    ready_ = command == "TLMNReady";
    // A ready sent between two hands replaces the pending deal with one after startDelay.
    // "TLMNBoReady" sets no timer: the cleared flag makes a deal that comes due return.
    if (ready_ && !playing_) {
      Cancel();
      After(timing_.startDelay, [this] { Deal(); });
    }
  } else if (command == "TLMNPutHand" && playing_ && turn_ == player_) {
    std::vector<TLMNCardData> cards;
    for (int id : params.GetIntArray("TLMNHand")) {
      // An id the player does not hold is left out, so cards ends up shorter than the request and
      // the size test below refuses the play.
      auto held = std::find_if(hands_[player_].begin(), hands_[player_].end(),
                               [id](const TLMNCardData& c) { return c.id == id; });
      if (held != hands_[player_].end()) cards.push_back(*held);
    }
    TLMNHand hand(cards);
    // CheckPlay works on a copy, so a refused play leaves firstCard_ as it was.
    int demand = firstCard_;
    if (cards.size() == params.GetIntArray("TLMNHand").size() && CheckPlay(hand, current_, demand)) {
      firstCard_ = demand;
      Play(player_, hand);
    } else {
      BeginTurn(player_);  // refused: the turn starts again
    }
  } else if (command == "TLMNPass" && playing_ && turn_ == player_ && current_.Type() != TLMNHandType::None) {
    Pass(player_);
  }
}

void LocalTLMNTable::OnPlayerLeaving() {
  KeyValueObject notice;
  notice.PutInt("OrderPlayer", player_);
  notice.PutText("IdUser", IdAt(player_));
  notice.PutInt("Host", -1);
  // playing_ picks the message, so it is cleared only afterwards. With both flags down, an Act or
  // Deal still waiting returns without effect.
  Send(playing_ ? "TLMNLeaveRoomStarted" : "TLMNLeaveRoomIdle", notice);
  playing_ = false;
  ready_ = false;
}

void LocalTLMNTable::Deal() {
  if (player_ < 0 || !ready_) return;
  std::vector<int> ids = ShuffledDeck(52);
  KeyValueObject deal;
  for (int seat : {kBot, player_}) {
    // The bot gets positions 0 to 12 of the shuffled ids and the player 13 to 25. The other 26
    // cards stay out, so the deck's lowest card may be missing and the leader has to be searched
    // for.
    const int offset = seat == kBot ? 0 : 13;
    std::vector<int> deck(ids.begin() + offset, ids.begin() + offset + 13);
    hands_[seat].clear();
    for (int id : deck) hands_[seat].push_back(TLMNCardOfId(id));
    deal.PutIntArray("TLMNPlayerDeck" + std::to_string(seat), deck);
  }
  playing_ = true;
  current_ = TLMNHand();
  lastPlayer_ = -1;
  Send("TLMNStart", KeyValueObject());
  Send("TLMNDeal", deal);
  After(timing_.dealTime, [this] {
    // The holder of the lowest card leads with it.
    TLMNCardData lowest = hands_[kBot].front();
    int first = kBot;
    for (int seat : {kBot, player_}) {
      for (const TLMNCardData& c : hands_[seat]) {
        if (c.Value() < lowest.Value()) {
          lowest = c;
          first = seat;
        }
      }
    }
    firstCard_ = lowest.id;
    KeyValueObject turn;
    turn.PutInt("TLMNGoFirstPlayer", first);
    if (first == player_) turn.PutInt("TLMNGoFirstCard", lowest.id);
    Send("TLMNFirstTurn", turn);
    BeginTurn(first);
  });
}

void LocalTLMNTable::BeginTurn(int order) {
  Cancel();
  turn_ = order;
  KeyValueObject count;
  count.PutInt("OrderPlayer", order);
  count.PutInt("TLMNTimeToThink", timing_.thinkSeconds);
  Send("TLMNCountDown", count);
  // The client counts down thinkSeconds while the server waits playerTimeout. They are separate
  // settings (15 and 15000 ms by default) and have to be changed together.
  const auto wait = order == kBot ? timing_.botThink : timing_.playerTimeout;
  After(wait, [this, order] { Act(order); });
}

void LocalTLMNTable::Act(int order) {
  if (!playing_ || turn_ != order) return;
  std::optional<TLMNHand> hand = LowestBeating(hands_[order], current_, firstCard_);
  if (hand) {
    firstCard_ = -1;
    Play(order, *hand);
  } else {
    Pass(order);
  }
}

void LocalTLMNTable::Play(int order, const TLMNHand& hand) {
  for (int id : hand.Ids()) std::erase_if(hands_[order], [id](const TLMNCardData& c) { return c.id == id; });
  KeyValueObject put;
  put.PutIntArray("TLMNHand", hand.Ids());
  put.PutInt("OrderPlayer", order);
  put.PutBool("TLMNAutoPutThreeSpade", false);
  Send("TLMNPutHand", put);
  current_ = hand;
  lastPlayer_ = order;
  if (hands_[order].empty()) {
    EndHand(order);
  } else {
    Next();
  }
}

void LocalTLMNTable::Pass(int order) {
  KeyValueObject pass;
  pass.PutInt("OrderPlayer", order);
  Send("TLMNPass", pass);
  Next();
}

void LocalTLMNTable::Next() {
  // With the player in seat 2: it plays, lastPlayer_ becomes 2, the bot passes, next is 2 again,
  // and current_ is emptied for a new lead. Right after a play next is the other seat, so the
  // round goes on.
  const int next = Other(turn_);
  // Two seats: a pass hands the lead back to the one who played last.
  const bool newRound = next == lastPlayer_ && current_.Type() != TLMNHandType::None && turn_ != lastPlayer_;
  if (newRound) current_ = TLMNHand();
  KeyValueObject turn;
  turn.PutInt("TLMNNextPlayer", next);
  turn.PutBool("TLMNNewRound", newRound);
  Send("TLMNNextTurn", turn);
  BeginTurn(next);
}

void LocalTLMNTable::EndHand(int winner) {
  Cancel();
  playing_ = false;
  const int loser = Other(winner);
  // A loser with 7 cards left at a stake of 100 pays 700. The winner is settled with
  // ShownMoney(700), while "TLMNResultMoney" carries the full 700 for both.
  const int64_t amount = Stake() * static_cast<int64_t>(hands_[loser].size());
  // The house keeps 3 % of a gain, as the table shows it.
  Settle({{winner, ShownMoney(amount)}, {loser, -amount}});
  KeyValueObject win;
  win.PutInt("OrderPlayer", winner);
  win.PutInt("TLMNResult", 1);
  win.PutBool("TLMNHasDiePlayer", false);
  Send("TLMNWin", win);
  KeyValueObject end;
  end.PutBool("TLMNDieGame", false);
  end.PutInt("TLMNResult", 2);
  end.PutInt("OrderPlayer", loser);
  Send("TLMNEnd", end);
  KeyValueObject money;
  money.PutLong("OrderPlayer" + std::to_string(winner), amount);
  money.PutLong("OrderPlayer" + std::to_string(loser), -amount);
  Send("TLMNResultMoney", money);
  // The player stays ready through the client's restart: the next hand follows.
  After(timing_.nextHand, [this] { Deal(); });
}

}  // namespace velmora
