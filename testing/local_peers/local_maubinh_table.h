#pragma once
// LocalMauBinhTable: the Mậu Binh table of the local game server. Bots hold the first seats
// and the first of them hosts; the other bots are ready, and once the player is ready the
// host starts a hand: 13 cards to each seat from a shuffled deck, then the arrangement
// time, counted down each second. The bots arrange their boards (never mis-set) a few
// seconds after the deal; the player's board is the last one its client sent. The hand
// ends when every board is declared arranged, or when the time is over: every board is
// sent, and each seat's chi total against the others moves its coins (a loss at the stake
// a chi, a gain at 97 %), as the table shows them. The player readies again for the next
// hand, after the client's reveal.

#include <chrono>
#include <map>
#include <vector>

#include "testing/local_peers/local_ready_table.h"

namespace velmora {

struct LocalMauBinhTiming {
  std::chrono::milliseconds startDelay{1500};  // after the last ready
  std::chrono::milliseconds dealTime{2500};    // the client's deal, up to the open board
  std::chrono::milliseconds botArrangeMin{3000}, botArrangeMax{8000};  // after the deal
  int thinkSeconds = 30;                       // the arrangement time
  std::chrono::milliseconds endDelay{1000};    // after the last board is declared arranged
  std::chrono::milliseconds resetTime{21500};  // the client's reveal, chi by chi, and reset
  std::chrono::milliseconds specialResetTime{10500};  // the same after a special hand
};

class LocalMauBinhTable : public LocalReadyTable {
 public:
  LocalMauBinhTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                    LocalMauBinhTiming timing = {});
  ~LocalMauBinhTable() override { Stop(); }

 protected:
  // "ReadyMauBinh" (the start, as the host) and "FinishMauBinh".
  void OnRequest(const std::string& command, const KeyValueObject& params) override;
  void SendReadyMark(int order, bool ready) override;
  void SendSeatLeft(int order) override;
  void SendSeatTaken(int order) override;

 private:
  void Start() override;
  void Tick(int seconds);
  void Arrange(int bot);
  void SendFinish(int order);
  void MaybeEnd();
  void End();

  LocalMauBinhTiming timing_;
  std::map<int, std::vector<int>> dealt_;   // by order, as dealt
  std::map<int, std::vector<int>> boards_;  // by order, in board-slot order
  std::map<int, bool> finished_;
};

}  // namespace velmora
