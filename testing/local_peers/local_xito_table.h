#pragma once
// LocalXiToTable: the Xì Tố (five-card stud) table of the local game server, in a room
// reached by invitation only. Bots hold the first seats and the first of them hosts; the
// other bots are ready, and once the player is ready the host starts a hand: every seat
// pays the stake as its ante and gets two cards face down, and each chooses the one it
// keeps hidden ("XiToSelectHiddenCard": "HiddenCard" 0 or 1 names it; without it, as the
// popup's tap sends it, the second card stays hidden, as the countdown's own choice does).
// The other card is opened, and four betting rounds follow, one after the first cards and
// one after each of the third, fourth and fifth cards (the fifth dealt face down, opened by
// its owner with "XiToOpenFinalCard"). The seat with the strongest open cards acts first.
//
// No request carries a bet, so the server acts for every seat, the player's included: a
// seat with nothing to call leaves the raise to the next one ("Nhường tố") or raises one
// stake ("Tố", at most once a round, and always when every other seat has left it), a seat
// facing a raise calls ("Theo") or, as a bot with a weak hand now and then, folds ("Úp
// bỏ"); the player's seat never folds. A round closes on the call that matches the raise.
// The last seat standing after folds, or the strongest five cards at the showdown, takes
// the pot; every other seat loses what it put in. Hand after hand, the player readying
// again each time.

#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "legacy/xito/xito_rules.h"
#include "testing/local_peers/local_ready_table.h"

namespace velmora {

struct LocalXiToTiming {
  std::chrono::milliseconds startDelay{1500};     // after the last ready
  std::chrono::milliseconds dealCard{400};        // each card of the client's first deal
  std::chrono::milliseconds hiddenChoice{5000};   // the client's countdown (4 s) and a margin
  std::chrono::milliseconds botThink{1000};       // a choice or a bet, for any seat
  std::chrono::milliseconds cardDeal{1000};       // a third, fourth or fifth card reaching the seats
  std::chrono::milliseconds roundPause{800};      // after a round's last bet
  std::chrono::milliseconds resetTime{6000};      // the client's results, then "XiToResetGame"
  int thinkSeconds = 15;                          // "Time" of the first deal
};

class LocalXiToTable : public LocalReadyTable {
 public:
  LocalXiToTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                 LocalXiToTiming timing = {});
  ~LocalXiToTable() override { Stop(); }

 protected:
  // "Ready", "XiToStartGame" (as the host), "XiToSelectHiddenCard", "XiToOpenFinalCard".
  void OnRequest(const std::string& command, const KeyValueObject& params) override;
  void OnSeated() override;
  void SendReadyMark(int order, bool ready) override;
  void SendSeatLeft(int order) override;
  void SendSeatTaken(int order) override;

 private:
  enum class Phase { Idle, Hidden, Betting, Over };

  void Start() override;
  void SendRoomInfo();
  KeyValueObject Message() const;  // with the player's "UserPosition"
  void ChooseHidden(int order, int index);
  void OpenFirstCards();
  void StartRound(int round);
  void Act(int order);
  void Bet(int order, int64_t amount);
  void Turn(std::string_view command, int action, int target, int before);
  void Next(int order);  // the seat's action after a think
  // The next card, or the showdown after the last round.
  void NextStage();
  void OpenFinal(int order);
  void Showdown();
  // Settles the hand, sends `result` with the seats' amounts under "UserList" and
  // `moneyKey`, and resets the table a while later.
  void EndHand(int winner, std::string_view command, KeyValueObject result, const char* moneyKey);
  // The open cards, the cards held so far, and who is still in, in playing order.
  std::vector<XiToCardValue> OpenCards(int order) const;
  std::vector<XiToCardValue> HeldCards(int order) const;
  std::vector<int> Active() const;
  int Strongest(const std::vector<int>& orders, bool open) const;
  // The seats still in after `order`, in playing order round the table.
  std::deque<int> Following(int order) const;

  LocalXiToTiming timing_;
  std::map<int, XiToCardValue> values_;  // the 32 cards, by server id
  Phase phase_ = Phase::Idle;
  std::map<int, std::vector<int>> hands_;  // five server ids a seat, in deal order
  std::map<int, int> hidden_;              // the hidden one of the first two; -1 before the choice
  std::map<int, int64_t> paid_;            // the ante and the bets of the hand
  std::map<int, int64_t> round_paid_;
  std::map<int, int64_t> start_coins_;
  std::set<int> folded_, opened_final_;
  std::deque<int> to_act_;
  int round_ = 0;
  int64_t bet_ = 0;  // the round's raise
  int told_host_ = 0;  // the host the client knows
};

}  // namespace velmora
