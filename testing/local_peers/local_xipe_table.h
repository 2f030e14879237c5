#pragma once
// LocalXiPeTable: the five-card stud table (scene "GameXiPe") of the local game server. Bots
// hold the first seats and the first of them hosts; the other bots are ready, and once the
// player is ready ("CMD_XiPeReady") the host starts a hand: every seat pays the stake as its
// ante and gets two cards of the shuffled 32-card deck (7 to ace), and each player shows one
// of them ("cmdFirstTwoCard"; the bots show the lower). Four betting rounds follow, the
// first after the shown cards and one after each further card dealt face up to the players
// still in ("cmdDealCard", card indexes 2 to 4). The best shown cards open a round; the
// turn then goes round the table until every player still in has acted and matched the
// round's bet. A player passes while there is nothing to call, calls, raises or folds:
//
//   raise (3)       the round's bet plus one stake
//   raise x2 (4)    the round's bet doubled (at least one stake more)
//   raise 1/4 (5)   the round's bet plus a quarter of the pot (at least one stake)
//   raise 1/2 (6)   the round's bet plus half the pot (at least one stake)
//   all in (7)      as much as the poorest player of the hand holds, in all
//
// No bet takes a player past the coins of the poorest player of the hand, so everybody can
// always call; a round allows two raises. The bet that nobody called goes back to its
// player ("cmdRepay"), and the best five cards (or the last player in) take the pot
// ("cmdResurt"), as the hand categories of XiToUtility rank them, ties broken by the higher
// numbers and then the suit of the deciding card. Every player of the hand is settled by
// what it put in and, for the winner, the pot.
//
// A bot raises now and then on a pair or better, calls small bets and folds big ones on
// high cards. For a player who lets the time run out the first of its two cards is shown,
// and it passes or folds. A player who leaves during a hand folds, and the hand is settled
// among the others. Hand after hand, the player readying again each time. The refund and
// the result follow the last bet at least `moneyGap` later, since the client counts each
// money move onto the coins it shows.

#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "testing/local_peers/local_ready_table.h"

namespace velmora {

struct LocalXiPeTiming {
  std::chrono::milliseconds startDelay{1500};   // after the last ready
  std::chrono::milliseconds dealTime{1500};     // the client's deal of the first two cards
  std::chrono::milliseconds botThink{900};
  std::chrono::milliseconds chooseTime{15000};  // the player's time to show a card
  std::chrono::milliseconds turnTime{15000};    // the player's turn (the client's ring)
  std::chrono::milliseconds cardTime{1000};     // the client deals a later card per player
  std::chrono::milliseconds moneyGap{1200};     // between money moves on one seat
  std::chrono::milliseconds resetTime{5500};    // the client's result and restart (5 s)
};

class LocalXiPeTable : public LocalReadyTable {
 public:
  static constexpr int kMaxRaises = 2;  // a round's raises

  LocalXiPeTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                 LocalXiPeTiming timing = {});
  ~LocalXiPeTable() override { Stop(); }

  // Whether the cards `a` beat `b` (stud deck ids 24..55, one to five cards each).
  static bool Beats(const std::vector<int>& a, const std::vector<int>& b);

 protected:
  // "CMD_XiPeReady", "cmdFirstTwoCard", "CMD_To", "cmdLeaveRoom"; "cmdOpenCard" is ignored.
  void OnRequest(const std::string& command, const KeyValueObject& params) override;
  void OnPlayerLeaving() override;
  void SendReadyMark(int order, bool ready) override;
  void SendSeatLeft(int order) override;

 private:
  void Start() override;
  void SendState();
  void Choose(int order, int index);
  void BeginRound(int round);
  void Turn(int order);
  void SendTurn(int order);
  void BotTurn(int order);
  // False for an action the turn does not allow (nothing changes).
  bool Act(int order, int typeTo);
  bool MayRaise(int order) const;
  int64_t RaiseTo(int order, int typeTo) const;
  void AfterAction(int order);
  void DealNext();
  void EndHand();
  void Result();
  // The bet nobody called goes back to its player; the amount, and whose it was.
  int64_t TakeBackUncalled(int& order);
  int Winner() const;
  void SettleWith(int winner);

  std::vector<int> Known(int order) const;    // the cards the order holds so far
  std::vector<int> Visible(int order) const;  // of them, the ones the table sees
  int64_t Coins(int order) const;

  LocalXiPeTiming timing_;
  std::map<int, std::vector<int>> hands_;  // five cards each, dealt at the start
  std::map<int, int> shown_;               // the first card each player shows: 0 or 1
  std::set<int> in_;                       // the players who have not folded
  std::map<int, int64_t> total_;           // what each put in the pot this hand
  std::map<int, int64_t> in_round_;        // and in the current round
  std::set<int> acted_;                    // who acted since the round's last raise
  int64_t level_ = 0;                      // the round's bet
  int64_t pot_ = 0;
  int64_t cap_ = 0;                        // the poorest player's coins: no one puts in more
  int round_ = 0;                          // the betting round 1..4; 0 while cards are shown
  int raises_ = 0;
  int turn_ = -1;
  int turns_ = 0;  // counts the turns given, so a stale time-out finds another
};

}  // namespace velmora
