#pragma once
// LocalReadyTable: what the bot tables that start on a ready mark share (Cào, Catte, Xì Tố): the
// ready marks, the bots getting ready once the player sits, the seat messages, and the bot
// host starting a hand once everybody else is ready and the client's last reset is over.
// A table adds its own requests and its hand (Start). The ready mark is "PlayerReady"
// unless the table names its own command (Phỏm's "PhomReady") or sends its own message.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testing/local_peers/local_bot_table.h"

namespace velmora {

class LocalReadyTable : public LocalBotTable {
 public:
  LocalReadyTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                  std::chrono::milliseconds startDelay, std::string readyCommand = "PlayerReady");

 protected:
  void OnSeated() override;
  void OnPlayerLeaving() override;
  void SendSeatLeft(int order) override;
  void SendSeatTaken(int order) override;
  void OnBenchSeated() override;
  // Deals a hand; called by the bot host, or by the table's own "StartGame" answer.
  virtual void Start() = 0;

  // Marks the seat ready (or not) and tells the client.
  void SendReady(int order, bool ready);
  // The client's ready mark of `order`: "PlayerReady", unless a game has its own message.
  virtual void SendReadyMark(int order, bool ready);
  // The bots other than the host get ready, then the bot host may start.
  void ReadyBots();
  void MaybeStart();
  // After a hand's result: the client shows it for `resetTime`; then `reset` (the table's own
  // reset message, if any), the bench may change and the bots get ready for the next hand.
  void NextHandAfter(std::chrono::milliseconds resetTime, std::function<void()> reset = {});

  std::map<int, bool> ready_;
  bool playing_ = false;
  bool resetting_ = false;  // the client shows the last result and resets
  std::vector<int> playing_orders_;

 private:
  std::chrono::milliseconds start_delay_;
  std::string ready_command_;
};

}  // namespace velmora
