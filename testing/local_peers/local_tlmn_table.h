#pragma once
// LocalTLMNTable: the Tiến lên table of the local game server (velmora_local_peers), so that
// a run on a machine without servers shows a game in play. One bot holds the room's first
// seat and hosts; the player who readies is dealt in with it. The deck is shuffled, the
// holder of the lowest card leads, and a bot plays the lowest hand that beats the table or
// passes. A player who lets the think time run out is played for the same way. After a
// hand the next one is dealt a few seconds after the client's restart.
//
// Requests arrive on the peer's thread; timed steps run on the table's own thread.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "tables/tienlen/tlmn_rules.h"
#include "testing/game_server_peer.h"

namespace velmora {

struct LocalTLMNTiming {
  std::chrono::milliseconds startDelay{1000};  // after the player readies
  std::chrono::milliseconds dealTime{2000};    // the client's deal animation
  std::chrono::milliseconds botThink{1000};
  int thinkSeconds = 15;                       // the room's think time
  std::chrono::milliseconds playerTimeout{15000};  // then the player is played for
  std::chrono::milliseconds nextHand{8000};    // after a hand's end
  int64_t stake = 1000;
};

class LocalTLMNTable {
 public:
  explicit LocalTLMNTable(GameServerPeer& peer, LocalTLMNTiming timing = {}, unsigned seed = std::random_device{}());
  ~LocalTLMNTable();
  LocalTLMNTable(const LocalTLMNTable&) = delete;
  LocalTLMNTable& operator=(const LocalTLMNTable&) = delete;

  // The table's requests ("TLMNReady", "TLMNBoReady", "TLMNPutHand", "TLMNPass",
  // "PlayerLeaveRoom"); anything else is left alone.
  void Handle(const PeerMessage& request);

  // Called at each hand's end, on the table's thread, for each seat whose coins moved: the
  // winner's gain after the house's 3 % (what the table shows), the loser's whole loss.
  using Settlement = std::function<void(int order, int64_t coins)>;
  void OnSettled(Settlement settle);

  // The lowest hand of `cards` that may be played on `current` (a new round: the lowest
  // single, holding `mustHold` when it is a card id); none when nothing beats it.
  static std::optional<TLMNHand> LowestBeating(const std::vector<TLMNCardData>& cards, const TLMNHand& current,
                                               int mustHold = -1);

 private:
  static constexpr int kBot = 0;

  void Send(std::string_view command, const KeyValueObject& params);
  void After(std::chrono::milliseconds delay, std::function<void()> step);
  void Deal();
  void BeginTurn(int order);
  void Act(int order);
  void Play(int order, const TLMNHand& hand);
  void Pass(int order);
  void Next();
  void EndHand(int winner);
  int Other(int order) const { return order == kBot ? player_ : kBot; }
  void Run();

  GameServerPeer& peer_;
  LocalTLMNTiming timing_;
  std::mt19937 random_;

  std::mutex mutex_;
  std::condition_variable wake_;
  struct Timer {
    std::chrono::steady_clock::time_point at;
    int generation;
    std::function<void()> step;
  };
  std::vector<Timer> timers_;
  int generation_ = 0;  // a new turn or hand drops the steps of the old one
  bool stop_ = false;

  int session_ = -1;
  int player_ = -1;  // the player's order; -1 while nobody plays
  bool playing_ = false;
  std::vector<TLMNCardData> hands_[4];
  TLMNHand current_;
  int lastPlayer_ = -1;
  int turn_ = -1;
  int firstCard_ = -1;
  Settlement settle_;
  std::thread thread_;
};

}  // namespace velmora
