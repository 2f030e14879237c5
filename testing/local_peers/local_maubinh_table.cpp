/*
 * Deals 13 cards to each seat and then lets two things run side by side: a countdown that ticks
 * each second, and the boards being declared arranged. Bots do that in a timed Arrange, the player
 * through FinishMauBinh requests, which can also take a board back. The hand ends through End,
 * either from the last tick or from MaybeEnd once each playing seat is finished. End evaluates
 * boards_, settles the coins and sends the boards.
 */
#include "testing/local_peers/local_maubinh_table.h"

#include <algorithm>

#include "tables/maubinh/maubinh_rules.h"

namespace velmora {

using std::chrono::milliseconds;

namespace {

MauBinhBoard BoardOf(const std::vector<int>& ids) {
  MauBinhBoard board{};
  // Ids beyond the board's size are ignored, and slots without an id keep their zero-initialized
  // card.
  for (size_t i = 0; i < board.size() && i < ids.size(); ++i) board[i] = MauBinhCardOfId(ids[i]);
  return board;
}

}  // namespace

LocalMauBinhTable::LocalMauBinhTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                                     LocalTableSetup setup, LocalMauBinhTiming timing)
    : LocalReadyTable(peer, lobby, accounts, std::move(setup), timing.startDelay), timing_(timing) {}

void LocalMauBinhTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  if (command == "ReadyMauBinh" && !playing_) {
    if (player_ != host_) {
      // The request states the wanted mark, so sending it twice leaves the mark as it is.
      SendReady(player_, params.GetBool("IsReady"));
      MaybeStart();
      return;
    }
    // The host's ready is the start.
    for (int order : SeatedOrders()) {
      if (order != host_ && !ready_[order]) {
        KeyValueObject refusal;
        refusal.PutBool("Success", false);
        Send("StartGameMauBinh", refusal);
        return;
      }
    }
    if (!resetting_) Start();
  } else if (command == "FinishMauBinh" && playing_ && dealt_.count(player_)) {
    // Only the cards dealt to the player, each once, make a board.
    std::vector<int> board = params.GetIntArray("IdCard");
    // The four-iterator form also compares the lengths, so a short, long, repeated or foreign set
    // of ids fails and the earlier board stays.
    if (std::is_permutation(board.begin(), board.end(), dealt_[player_].begin(), dealt_[player_].end())) {
      boards_[player_] = std::move(board);
      finished_[player_] = params.GetBool("isFinish");
    }
    // The stored state is sent back even when the board was rejected, so the client sees what
    // counts.
    SendFinish(player_);
    MaybeEnd();
  }
}

void LocalMauBinhTable::SendReadyMark(int order, bool ready) {
  KeyValueObject message;
  message.PutBoolArray("PlayerState", {ready});
  message.PutIntArray("Order", {order});
  Send("StateMauBinh", message);
}

void LocalMauBinhTable::SendSeatLeft(int order) {
  // Otherwise the next one to sit at this order would inherit the mark.
  ready_.erase(order);
  KeyValueObject message;
  message.PutInt("Host", host_);
  message.PutInt("Order", order);
  message.PutInt("NumStartGame", playing_ ? static_cast<int>(playing_orders_.size()) : 0);
  Send("PlayerLeaveRoom", message);
}

void LocalMauBinhTable::SendSeatTaken(int order) {
  KeyValueObject message;
  message.PutInt("Order", order);
  message.PutText("IdUser", IdAt(order));
  message.PutBool("ChiAt", false);
  Send("PlayerJoinRoom", message);
  // A bot that sits down between hands is ready at once, so the next start doesn't wait for it.
  if (!playing_ && order != host_) SendReady(order, true);
}

void LocalMauBinhTable::Start() {
  Cancel();
  playing_ = true;
  playing_orders_ = SeatedOrders();
  std::vector<int> deck = ShuffledDeck(52);
  dealt_.clear();
  boards_.clear();
  finished_.clear();
  for (size_t i = 0; i < playing_orders_.size(); ++i) {
    const int order = playing_orders_[i];
    // The seat at position 1 gets deck[13] to deck[25]; four seats use up the deck.
    dealt_[order].assign(deck.begin() + static_cast<std::ptrdiff_t>(13 * i),
                         deck.begin() + static_cast<std::ptrdiff_t>(13 * (i + 1)));
    // The cards as dealt are the board until another arrives, so a seat that sends nothing can
    // still be evaluated.
    boards_[order] = dealt_[order];
    finished_[order] = false;
  }
  KeyValueObject start;
  start.PutBool("Success", true);
  start.PutIntArray("Order", playing_orders_);
  start.PutIntArray("IdCard", dealt_[player_]);
  start.PutInt("Time", timing_.thinkSeconds);
  Send("StartGameMauBinh", start);
  // The start message already shows the full time. With 30 seconds, the first tick sends 29, the
  // one at 29 s sends 1, and the one at 30 s ends the hand.
  After(milliseconds(1000), [this] { Tick(timing_.thinkSeconds - 1); });
  for (int bot : playing_orders_) {
    if (bot == player_) continue;
    const int at = Random(static_cast<int>(timing_.botArrangeMin.count()), static_cast<int>(timing_.botArrangeMax.count()));
    After(timing_.dealTime + milliseconds(at), [this, bot] { Arrange(bot); });
  }
}

void LocalMauBinhTable::Tick(int seconds) {
  if (seconds <= 0) {
    End();
    return;
  }
  KeyValueObject time;
  time.PutInt("Time", seconds);
  Send("MauBinh_TimeThink", time);
  After(milliseconds(1000), [this, seconds] { Tick(seconds - 1); });
}

void LocalMauBinhTable::Arrange(int bot) {
  const std::vector<int>& dealt = dealt_[bot];
  const std::array<int, kMauBinhBoardCards> slots = RulesMauBinh::ArrangeSlots(BoardOf(dealt));
  std::vector<int>& board = boards_[bot];
  // slots[i] is the position in the dealt cards of the card for board slot i. Reading from dealt_
  // rather than from the board matters, as the board is overwritten on the way.
  for (size_t i = 0; i < slots.size(); ++i) board[i] = dealt[static_cast<size_t>(slots[i])];
  finished_[bot] = true;
  SendFinish(bot);
  MaybeEnd();
}

void LocalMauBinhTable::SendFinish(int order) {
  KeyValueObject message;
  message.PutBoolArray("isFinishs", {finished_[order]});
  message.PutIntArray("Order", {order});
  Send("FinishMauBinh", message);
}

void LocalMauBinhTable::MaybeEnd() {
  for (int order : playing_orders_) {
    if (!finished_[order]) return;
  }
  After(timing_.endDelay, [this] {
    // Unless a board was taken back in the meantime.
    if (std::all_of(playing_orders_.begin(), playing_orders_.end(), [this](int order) { return finished_[order]; }))
      End();
  });
}

void LocalMauBinhTable::End() {
  // The countdown and the end delay can both lead here; the first to arrive does the work.
  if (!playing_) return;
  Cancel();
  playing_ = false;
  std::vector<MauBinhBoardEval> evals;
  std::vector<int> cards;
  bool special = false;
  for (int order : playing_orders_) {
    evals.push_back(RulesMauBinh::Evaluate(BoardOf(boards_[order])));
    special = special || evals.back().special != TypeMauBinh::NO_MAU_BINH;
    // The boards follow one another in playing order, 13 ids each, so position i starts at 13 * i.
    cards.insert(cards.end(), boards_[order].begin(), boards_[order].end());
  }
  std::map<int, int64_t> moves;
  for (size_t i = 0; i < playing_orders_.size(); ++i) {
    // evals was filled in playing order, so i names the same seat in both lists.
    moves[playing_orders_[i]] = RulesMauBinh::MoneyOfTotal(RulesMauBinh::TotalAgainstAll(evals, i), Stake());
  }
  Settle(moves);
  KeyValueObject complete;
  complete.PutIntArray("Order", playing_orders_);
  complete.PutIntArray("IdCard", cards);
  Send("CompleteMauBinh", complete);
  NextHandAfter(special ? timing_.specialResetTime : timing_.resetTime);
}

}  // namespace velmora
