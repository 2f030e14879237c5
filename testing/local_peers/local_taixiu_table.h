#pragma once
// LocalTaiXiuTable: the Tài Xỉu room of the local game server. The room has no seats to
// play from: the player sits down, a few bettors (bots that take no seat) are in the room
// with it, and rounds run for as long as the player stays. A round is the betting time
// (the bettors put chips down at random moments; the player's bets are taken while it
// holds the coins for them, and it may withdraw them all), three dice, then every bet
// settled into the accounts and the player told its result, and the next round. Between
// rounds, now and then, a bettor leaves and the bench's first comes in.
//
// The cells are the room's: 0..13 the sums 4..17, 15 Xỉu (small, 4 to 10), 16 Tài (big,
// 11 to 17); nothing is taken on 14. Tài and Xỉu pay even money and lose on a triple; a
// sum pays its odds (SumOdds). A chip index is worth kTaiXiuChipValues of it.

#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "minigames/tai_xiu_scene.h"
#include "testing/local_peers/local_bot_table.h"

namespace velmora {

inline constexpr int64_t kTaiXiuChipValues[] = {100, 500, 1000, 5000, 10000, 50000};
static_assert(std::size(kTaiXiuChipValues) == kTaiXiuChipKinds, "a value for each chip of the room");

struct LocalTaiXiuTiming {
  int betSeconds = 15;                           // the betting time the client counts down
  std::chrono::milliseconds betTime{15000};      // bets are taken this long
  std::chrono::milliseconds botBetMin{800}, botBetMax{13000};
  std::chrono::milliseconds resultDelay{3000};   // from the dice to the results (the client's roll)
  std::chrono::milliseconds nextRound{5500};     // from the results to the next round (its 8 s countdown)
  std::chrono::milliseconds firstRound{1000};    // after the player sits down
  std::chrono::milliseconds benchDelay{3000};    // a bettor left; the next one comes in
};

class LocalTaiXiuTable : public LocalBotTable {
 public:
  // `bettors` are in the room from the start; `setup.bench` holds the ones that come in
  // when one leaves. Neither takes a seat.
  LocalTaiXiuTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts, LocalTableSetup setup,
                   std::vector<std::string> bettors, LocalTaiXiuTiming timing = {});
  ~LocalTaiXiuTable() override { Stop(); }

  // A bet of `amount` on `cell` with these dice: its gain when it wins, minus its amount
  // when it loses. Zero for a cell that takes no bets.
  static int64_t Outcome(int cell, int64_t amount, const std::array<int, 3>& dice);
  // What a winning bet on the sum `sum` (4..17) pays for each coin.
  static int SumOdds(int sum);
  static bool TakesBets(int cell);

 protected:
  void OnSeated() override;
  // "TaiXiuBetType", "TaiXiuDeleteAllBet"; the creator's "StartGame" finds the rounds running.
  void OnRequest(const std::string& command, const KeyValueObject& params) override;
  void OnPlayerLeaving() override;
  // Nobody is seated but the player.
  void SendSeatLeft(int) override {}
  void SendSeatTaken(int) override {}

 private:
  struct Bet {
    std::string id;
    int cell;
    int chip;
  };

  void StartRound();
  void BettorBets(const std::string& id);
  // Takes the bet when the round is open and `id` holds the coins; false otherwise.
  bool Place(const std::string& id, int cell, int chip);
  void Roll();
  void Settle();
  void MaybeChangeBettors();
  int64_t Staked(const std::string& id) const;
  // The totals of every cell and the player's own, as each broadcast of a bet carries them.
  void PutTotals(KeyValueObject& message) const;

  LocalTaiXiuTiming timing_;
  std::vector<std::string> bettors_;
  std::vector<Bet> bets_;
  bool betting_ = false;
  std::array<int, 3> dice_{};
};

}  // namespace velmora
