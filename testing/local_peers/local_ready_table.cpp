/*
 * Gates each hand on ready_, where a seat's mark is stored before the client is told. Seating, the
 * end of a reset and a newly seated bench bot all lead to MaybeStart, which gives up if a
 * condition is missing and otherwise arms a delayed Start. playing_ is only read and cleared here:
 * a table's own code has to set it for a hand, and clear it before the delay of NextHandAfter
 * ends, or no further hand starts.
 */
#include "testing/local_peers/local_ready_table.h"

namespace velmora {

using std::chrono::milliseconds;

LocalReadyTable::LocalReadyTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                                 LocalTableSetup setup, milliseconds startDelay, std::string readyCommand)
    : LocalBotTable(peer, lobby, accounts, std::move(setup)),
      start_delay_(startDelay),
      ready_command_(std::move(readyCommand)) {}

void LocalReadyTable::SendReady(int order, bool ready) {
  ready_[order] = ready;
  SendReadyMark(order, ready);
}

void LocalReadyTable::SendReadyMark(int order, bool ready) {
  KeyValueObject message;
  message.PutInt("OrderPlayer", order);
  message.PutBool("Success", true);
  message.PutBool("PlayerState", ready);
  Send(ready_command_, message);
}

void LocalReadyTable::ReadyBots() {
  for (int bot : BotOrders()) {
    if (bot != host_ && !ready_[bot]) SendReady(bot, true);
  }
  MaybeStart();
}

void LocalReadyTable::OnSeated() {
  ready_.clear();
  playing_ = false;
  resetting_ = false;
  After(milliseconds(500), [this] { ReadyBots(); });
}

void LocalReadyTable::OnPlayerLeaving() {
  playing_ = false;
  ready_.clear();
}

void LocalReadyTable::SendSeatLeft(int order) {
  ready_.erase(order);
  KeyValueObject message;
  message.PutInt("OrderPlayer", order);
  message.PutInt("Host", host_);
  Send("PlayerLeaveRoom", message);
}

void LocalReadyTable::SendSeatTaken(int order) {
  KeyValueObject message;
  message.PutInt("Order", order);
  message.PutText("IdUser", IdAt(order));
  Send("PlayerJoinRoom", message);
  // A seat filled during a hand gets no mark here; ReadyBots gives a bot its mark after the reset.
  if (!playing_ && order != host_) SendReady(order, true);
}

void LocalReadyTable::MaybeStart() {
  // A bot who left is replaced before the next hand: the newcomer plays it.
  if (host_ == player_ || playing_ || resetting_ || BenchBotDue()) return;
  for (int order : SeatedOrders()) {
    if (order != host_ && !ready_[order]) return;
  }
  // The state can change during the delay, so it is checked again. A missing entry in ready_ reads
  // as false, so no hand starts once the marks have been cleared.
  After(start_delay_, [this] {
    if (!playing_ && !BenchBotDue() && ready_[player_]) Start();
  });
}

void LocalReadyTable::OnBenchSeated() {
  if (!playing_) MaybeStart();
}

void LocalReadyTable::NextHandAfter(milliseconds resetTime, std::function<void()> reset) {
  ready_.clear();
  resetting_ = true;
  After(resetTime, [this, reset = std::move(reset)] {
    if (reset) reset();
    // Cleared before ReadyBots, whose MaybeStart would otherwise return at once.
    resetting_ = false;
    MaybeChangeBots(milliseconds(3000));
    ReadyBots();
  });
}

}  // namespace velmora
