#pragma once
// LocalTLMNTable: the Tiến lên table of the local game server (velmora_local_peers). One bot
// holds the room's first seat and hosts; the player who readies is dealt in with it. The
// deck is shuffled, the holder of the lowest card leads, and a bot plays the lowest hand
// that beats the table or passes. A player who lets the think time run out is played for
// the same way. After a hand the next one is dealt a few seconds after the client's restart.

#include <chrono>
#include <optional>

#include "tables/tienlen/tlmn_rules.h"
#include "testing/local_peers/local_bot_table.h"

namespace velmora {

struct LocalTLMNTiming {
  std::chrono::milliseconds startDelay{1000};  // after the player readies
  std::chrono::milliseconds dealTime{2000};    // the client's deal animation
  std::chrono::milliseconds botThink{1000};
  int thinkSeconds = 15;                       // the room's think time
  std::chrono::milliseconds playerTimeout{15000};  // then the player is played for
  std::chrono::milliseconds nextHand{8000};    // after a hand's end
};

class LocalTLMNTable : public LocalBotTable {
 public:
  // `setup` seats one bot, which hosts and stays; four seats.
  LocalTLMNTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                 LocalTLMNTiming timing = {});
  ~LocalTLMNTable() override { Stop(); }

 protected:
  // "TLMNReady", "TLMNBoReady", "TLMNPutHand", "TLMNPass"; anything else is left alone.
  void OnRequest(const std::string& command, const KeyValueObject& params) override;
  void OnPlayerLeaving() override;
  // One bot, which stays.
  void SendSeatLeft(int) override {}
  void SendSeatTaken(int) override {}

 private:
  static constexpr int kBot = 0;

  void Deal();
  void BeginTurn(int order);
  void Act(int order);
  void Play(int order, const TLMNHand& hand);
  void Pass(int order);
  void Next();
  void EndHand(int winner);
  int Other(int order) const { return order == kBot ? player_ : kBot; }

  LocalTLMNTiming timing_;
  bool playing_ = false;
  bool ready_ = false;
  std::vector<TLMNCardData> hands_[4];
  TLMNHand current_;
  int lastPlayer_ = -1;
  int turn_ = -1;
  int firstCard_ = -1;
};

}  // namespace velmora
