#pragma once
// LocalCaoTable: the Cào table of the local game server. Bots hold the first seats and the
// first of them hosts; the other bots are ready, and once the player is ready the host
// starts a hand: every playing seat pays the stake, three cards are dealt to each, the bots
// turn theirs over after a few seconds, and the hand ends when every hand is open (or the
// think time is over). The highest score takes the stakes (equal best scores share them, as
// a draw); the others lose their stake. The player readies again for the next hand.

#include <chrono>
#include <map>
#include <vector>

#include "testing/local_peers/local_ready_table.h"

namespace velmora {

struct LocalCaoTiming {
  std::chrono::milliseconds startDelay{1500};  // after the last ready
  std::chrono::milliseconds dealTime{1500};    // the client's deal
  std::chrono::milliseconds botFlipMin{2000}, botFlipMax{5000};
  std::chrono::milliseconds thinkTime{15000};  // the room's time; then the hand ends
  std::chrono::milliseconds endDelay{1000};    // after the last hand is open
  std::chrono::milliseconds resetTime{7000};   // the client's result display and reset
};

class LocalCaoTable : public LocalReadyTable {
 public:
  LocalCaoTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                LocalCaoTiming timing = {});
  ~LocalCaoTable() override { Stop(); }

  // The card number (ace 1 ... king 13) of a deck id.
  static int NumberOf(int id) { return id / 4 + 1; }

 protected:
  // "PlayerReady", "StartGame" (as the host), "CaoFlipCard", "CaoFlipAllCard".
  void OnRequest(const std::string& command, const KeyValueObject& params) override;

 private:
  void Start() override;
  void Flip(int order, int index);
  void FlipAll(int order);
  bool AllOpen() const;
  void End();

  LocalCaoTiming timing_;
  std::map<int, std::vector<int>> hands_;
  std::map<int, std::vector<bool>> open_;
};

}  // namespace velmora
