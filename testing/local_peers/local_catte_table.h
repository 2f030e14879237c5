#pragma once
// LocalCatteTable: the Catte table of the local game server. Bots hold the first seats and
// the first of them hosts; the other bots are ready, and once the player is ready the host
// starts a hand: six cards to each seat, four trick rounds and the show round. In a trick
// round the leader plays a card and each other seat one in turn; a card of the round's suit
// that is higher takes the lead. The round's winner leads the next one and is live; in the
// show round the live seats each show one of their last two cards, and the strongest shown
// card wins the hand: every other seat pays the stake to its holder. A bot (and a player
// whose think time runs out) plays the lowest card that takes the lead, else its lowest
// card (the table's LowestPlay). Hand after hand, the player readying again each time.

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "tables/catte/catte_rules.h"
#include "testing/local_peers/local_ready_table.h"

namespace velmora {

struct LocalCatteTiming {
  std::chrono::milliseconds startDelay{1500};    // after the last ready
  std::chrono::milliseconds dealTime{2500};      // the client's deal
  std::chrono::milliseconds botThink{900};
  std::chrono::milliseconds playerTimeout{15000};  // then the player is played for
  std::chrono::milliseconds roundPause{1200};    // between a round's last card and the next leader
  std::chrono::milliseconds resetTime{8500};     // the client's result and reset (3 s + 5 s)
};

class LocalCatteTable : public LocalReadyTable {
 public:
  LocalCatteTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                  LocalCatteTiming timing = {});
  ~LocalCatteTable() override { Stop(); }

 protected:
  // "PlayerReady", "StartGame" (as the host), "CatteHitCard", "CatteShowCard".
  void OnRequest(const std::string& command, const KeyValueObject& params) override;

 private:
  void Start() override;
  void BeginTurn(int order);
  void Play(int order, int card);
  int NextInRound(int order) const;
  void EndRound();
  void EndHand(int winner);

  LocalCatteTiming timing_;
  std::map<int, std::vector<int>> hands_;
  std::set<int> live_;           // who won a trick round
  std::set<int> played_;         // who played in the current round
  int round_ = 0;
  int leader_ = -1, turn_ = -1;
  std::optional<CatteCardValue> strongest_;  // the round's strongest card
  int strongest_order_ = -1;
  int last_winner_ = -1;
};

}  // namespace velmora
