#pragma once
// LocalXiDachTable: the Xì Dách table of the local game server. A bot holds the dealer seat
// ("OrderCai") and the other bots bet the stake. Once the player has bet (Ready), the dealer
// starts: two cards to each playing seat; in the players' phase every player draws or
// stands (the bots draw below 16 points, and at 16 or 17 now and then); in the dealer's
// phase the dealer draws below 16 and checks every player in turn, each check settling the
// player's bet between the two (the better hand class wins it, equal hands and two busts
// are a draw), then shows its cards to all and resets the table. Hand after hand for as
// long as the player bets again.
//
// The dealer seat changes hands: a dealer bot that leaves between hands frees it, and the
// player may take it ("XidachUpCai") with four stakes in hand, start the hands, draw and
// check the bots ("XidachXetBai"; the unchecked ones are checked when the phase's time is
// over) and give it up ("XidachDownCai"). A free dealer seat is taken by a bot a few
// seconds later.

#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "tables/xidach/xidach_rules.h"
#include "testing/local_peers/local_bot_table.h"

namespace velmora {

struct LocalXiDachTiming {
  std::chrono::milliseconds botReady{800};      // the bots' bets after a seat or a reset
  std::chrono::milliseconds startDelay{1500};   // after the last bet
  std::chrono::milliseconds dealTime{1500};     // the client's deal
  std::chrono::milliseconds botThink{900};      // between a bot's draws and checks
  std::chrono::milliseconds phaseTime{15000};   // a phase's time; then the server acts
  std::chrono::milliseconds resetDelay{2500};   // after the dealer's cards are shown
  std::chrono::milliseconds clientReset{5500};  // the client clears the last hand's cards
  std::chrono::milliseconds seatDelay{3000};    // before a free dealer seat or chair is taken
  int thinkSeconds = 15;                        // the phase time the client counts down
};

class LocalXiDachTable : public LocalBotTable {
 public:
  // `setup.bots[0]` holds the dealer seat; five seats.
  LocalXiDachTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                   LocalXiDachTiming timing = {});
  ~LocalXiDachTable() override { Stop(); }

  // The rules' view of a deck id (4 x face + suit - 1).
  static XZCardData CardOf(int id);
  // Who wins a check: > 0 the player, < 0 the dealer, 0 a draw.
  static int Compare(const std::vector<int>& player, const std::vector<int>& dealer);

 protected:
  void OnSeated() override;
  // "XidachReady", "XidachCancelReady", "XidachUpCai", "XidachDownCai", "XidachStartGame",
  // "XidachGetCard", "XidachStopGetCard", "XidachXetBai".
  void OnRequest(const std::string& command, const KeyValueObject& params) override;
  void OnPlayerLeaving() override;
  void SendSeatLeft(int order) override;
  void SendSeatTaken(int order) override;
  void OnBenchSeated() override { MaybeStart(); }

 private:
  enum class Phase { Idle, Dealing, Players, Dealer, Over };

  void Refuse(const std::string& command, const std::string& text);
  void SetDealer(int order);
  void TakeFreeDealerSeat();
  void Bet(int order, int64_t bet);
  void ReadyBots();
  void MaybeStart();
  void Start();
  void PlayersPhase();
  void BotTurn(int order);
  void Draw(int order);
  void Stand(int order);
  void MaybeDealerPhase();
  void DealerPhase();
  void BotDealerStep();
  void Check(int order);
  void EndHand();
  bool Wants(int order);
  std::vector<int> Unchecked() const;

  LocalXiDachTiming timing_;
  int dealer_ = 0;  // the dealer seat's order; -1 while free
  Phase phase_ = Phase::Idle;
  bool resetting_ = false;  // the client still clears the last hand: no start yet
  std::map<int, int64_t> bets_;  // the ready players' bets
  std::vector<int> playing_;     // the orders of the hand, ascending
  std::map<int, std::vector<int>> hands_;
  std::set<int> stood_, checked_;
  std::vector<int> deck_;
};

}  // namespace velmora
