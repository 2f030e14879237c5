/*
 * Runs betting rounds as a chain of timers: StartRound opens the bets and arms Roll, Roll closes
 * them and arms Settle, and after a pause the next StartRound follows. The player's requests and
 * the bettors' timed bets both go through Place, which adds to bets_ only while betting_ is set.
 * Stakes stay in the accounts until Settle books the net result, so withdrawing or dropping bets
 * needs no refund.
 */
#include "testing/local_peers/local_taixiu_table.h"

#include <algorithm>
#include <map>

#include "minigames/tai_xiu_constants.h"

namespace velmora {

using std::chrono::milliseconds;
using C = TaiXiuConstants;

LocalTaiXiuTable::LocalTaiXiuTable(GameServerPeer& peer, LocalLobby* lobby, SampleAccounts& accounts,
                                   LocalTableSetup setup, std::vector<std::string> bettors, LocalTaiXiuTiming timing)
    : LocalBotTable(peer, lobby, accounts, std::move(setup)), timing_(timing), bettors_(std::move(bettors)) {}

// The table is indexed from sum 4: a sum of 6 reads kOdds[2], which is 14. Sums 3 and 18 have no
// cell and give 0.
int LocalTaiXiuTable::SumOdds(int sum) {
  static constexpr int kOdds[] = {50, 18, 14, 12, 8, 6, 6, 6, 6, 8, 12, 14, 18, 50};  // sums 4..17
  return sum >= 4 && sum <= 17 ? kOdds[sum - 4] : 0;
}

bool LocalTaiXiuTable::TakesBets(int cell) {
  return (cell >= 0 && cell < kTaiXiuSumCells) || cell == kTaiXiuSmallCell || cell == kTaiXiuBigCell;
}

// With dice 2, 2, 2 and an amount of 100, cell 2 (sum 6) gains 1400, while Xỉu loses 100 although
// 6 is small, because of the triple. A sum cell is decided before the triple test, so a triple
// does not spoil it.
int64_t LocalTaiXiuTable::Outcome(int cell, int64_t amount, const std::array<int, 3>& dice) {
  if (!TakesBets(cell)) return 0;
  const int sum = dice[0] + dice[1] + dice[2];
  if (cell < kTaiXiuSumCells) return sum == cell + 4 ? amount * SumOdds(sum) : -amount;
  const bool triple = dice[0] == dice[1] && dice[1] == dice[2];
  const bool big = sum >= 11;
  // Comparing the two flags covers both sides: Tài needs big to be true, Xỉu needs it to be false.
  const bool won = !triple && (cell == kTaiXiuBigCell) == big;
  return won ? amount : -amount;
}

void LocalTaiXiuTable::OnSeated() {
  betting_ = false;
  bets_.clear();
  // Once the room is up: the lobby's screen would take a "PlayerJoinRoom" for its own answer.
  After(timing_.firstRound, [this] {
    KeyValueObject room;
    room.PutTextArray("IdUser", bettors_);
    Send("PlayerJoinRoom", room);
    StartRound();
  });
}

void LocalTaiXiuTable::OnPlayerLeaving() {
  // A round left half-way is not settled: nobody's coins moved yet.
  betting_ = false;
  bets_.clear();
}

void LocalTaiXiuTable::OnRequest(const std::string& command, const KeyValueObject& params) {
  if (command == C::TX_CM_BET_TYPE) {
    // A bet without its cell or chip is refused, not read as cell or chip 0.
    const bool whole =
        params.TypeOf(C::TX_KEY_BET_TYPE) == ValueType::Int && params.TypeOf(C::TX_KEY_BET_VALUE) == ValueType::Int;
    if (!whole || !Place(IdAt(player_), params.GetInt(C::TX_KEY_BET_TYPE), params.GetInt(C::TX_KEY_BET_VALUE))) {
      KeyValueObject refused;
      refused.PutBool(C::TX_KEY_BET_SUCCESS, false);
      Send(C::TX_CM_BET_TYPE, refused);
    }
  } else if (command == C::TX_CM_DELETE_ALL_BET && betting_) {
    const std::string& me = IdAt(player_);
    // Erased before PutTotals, so the totals sent no longer hold the player's bets; the bettors'
    // bets stay.
    std::erase_if(bets_, [&me](const Bet& bet) { return bet.id == me; });
    KeyValueObject withdrawn;
    withdrawn.PutText("IdUser", me);
    PutTotals(withdrawn);
    Send(C::TX_CM_DELETE_ALL_BET, withdrawn);
  }
}

void LocalTaiXiuTable::StartRound() {
  bets_.clear();
  betting_ = true;
  KeyValueObject reset;
  reset.PutInt("Time", timing_.betSeconds);
  reset.PutInt(C::TX_KEY_MAX_TIME, timing_.betSeconds);
  Send(C::TX_CM_SEND_RESET_GAME, reset);
  KeyValueObject time = reset;
  time.PutInt("GameState", 0);
  Send(C::TX_CM_SEND_TIME_TABLE, time);
  // The last bot bet falls at least 50 ms before Roll, which would make Place refuse it. With a
  // betTime of 5000 the range is 800 to 4950; with 500, both ends become 450.
  const int last = static_cast<int>(std::min(timing_.botBetMax, timing_.betTime - milliseconds(50)).count());
  const int first = std::min(static_cast<int>(timing_.botBetMin.count()), last);
  for (const std::string& id : bettors_) {
    for (int n = Random(1, 3); n > 0; --n) After(milliseconds(Random(first, last)), [this, id] { BettorBets(id); });
  }
  After(timing_.betTime, [this] { Roll(); });
}

void LocalTaiXiuTable::BettorBets(const std::string& id) {
  if (std::find(bettors_.begin(), bettors_.end(), id) == bettors_.end()) return;
  // Mostly Tài or Xỉu, now and then a sum.
  const int cell = Random(0, 4) == 0 ? Random(0, kTaiXiuSumCells - 1) : Random(kTaiXiuSmallCell, kTaiXiuBigCell);
  // Only the four lowest chips, 100 to 5000, are used. A refusal, such as for too few coins, is
  // ignored and the bettor just skips this bet.
  Place(id, cell, Random(0, 3));
}

bool LocalTaiXiuTable::Place(const std::string& id, int cell, int chip) {
  // The chip range is checked before it indexes kTaiXiuChipValues, here and later for the stored
  // bet.
  if (!betting_ || !TakesBets(cell) || chip < 0 || chip >= kTaiXiuChipKinds) return false;
  const std::optional<SampleAccount> account = accounts_.Find(id);
  // Open bets are still part of the account's coins, so they count against it. With 1000 coins and
  // 500 staked, another 500 is taken, but after that even 100 is refused.
  if (!account || account->coins < Staked(id) + kTaiXiuChipValues[chip]) return false;
  // Stored before PutTotals, so the broadcast already includes this bet.
  bets_.push_back({id, cell, chip});
  KeyValueObject bet;
  bet.PutBool(C::TX_KEY_BET_SUCCESS, true);
  bet.PutText("IdUser", id);
  bet.PutInt(C::TX_KEY_BET_TYPE, cell);
  bet.PutInt(C::TX_KEY_BET_VALUE, chip);
  PutTotals(bet);
  Send(C::TX_CM_BET_TYPE, bet);
  return true;
}

int64_t LocalTaiXiuTable::Staked(const std::string& id) const {
  int64_t staked = 0;
  for (const Bet& bet : bets_) {
    if (bet.id == id) staked += kTaiXiuChipValues[bet.chip];
  }
  return staked;
}

void LocalTaiXiuTable::PutTotals(KeyValueObject& message) const {
  int64_t big = 0, small = 0;
  std::vector<int64_t> sums(kTaiXiuSumCells, 0);
  for (const Bet& bet : bets_) {
    const int64_t value = kTaiXiuChipValues[bet.chip];
    if (bet.cell == kTaiXiuBigCell) {
      big += value;
    } else if (bet.cell == kTaiXiuSmallCell) {
      small += value;
    } else {
      // Place admits only sum cells and the two sides, so the cell is a valid index here.
      sums[bet.cell] += value;
    }
  }
  message.PutLong(C::BET_BIG, big);
  message.PutLong(C::BET_SMALL, small);
  message.PutLongArray(C::BET_SUM_DICE, sums);
  message.PutLong(C::TX_KEY_PLAYER_SUM_ALL_BET, Staked(IdAt(player_)));
}

void LocalTaiXiuTable::Roll() {
  // Closed before the dice are sent, so no bet can be placed or withdrawn once the result is
  // known. bets_ itself is kept for Settle.
  betting_ = false;
  dice_ = {Random(1, 6), Random(1, 6), Random(1, 6)};
  KeyValueObject dice;
  dice.PutIntArray(C::TX_KEY_DICES_RANDOM_RESULT, {dice_[0], dice_[1], dice_[2]});
  Send(C::TX_CM_SEND_DICE_RESULT, dice);
  After(timing_.resultDelay, [this] {
    Settle();
    After(timing_.nextRound, [this] {
      MaybeChangeBettors();
      StartRound();
    });
  });
}

// Gains and losses are summed apart for each id, and their difference goes to the account. With
// 1000 on Xỉu, 100 on the sum 6 and dice 1, 2, 4, win is 1000, lose is 100 and the account gets
// 900.
void LocalTaiXiuTable::Settle() {
  struct Result {
    int64_t win = 0, lose = 0;
  };
  std::map<std::string, Result> results;
  for (const Bet& bet : bets_) {
    const int64_t outcome = Outcome(bet.cell, kTaiXiuChipValues[bet.chip], dice_);
    Result& result = results[bet.id];
    if (outcome > 0) {
      result.win += outcome;
    } else {
      result.lose -= outcome;
    }
  }
  bets_.clear();
  // Into the accounts before the player hears of it.
  for (const auto& [id, result] : results) accounts_.AddCoins(id, result.win - result.lose);
  // A player without bets gets an entry of zeros here, and is still sent a result.
  const Result mine = results[IdAt(player_)];
  KeyValueObject told;
  told.PutLong(C::TX_KEY_WIN_MONEY, mine.win);
  told.PutLong(C::TX_KEY_LOSE_MONEY, mine.lose);
  Send(C::TX_CM_SEND_PLAYER_WIN, told);
  if (mine.win > mine.lose) Send("SendMoneyToUser", KeyValueObject());
}

void LocalTaiXiuTable::MaybeChangeBettors() {
  // One round in four; the last bettor stays.
  if (bettors_.size() < 2 || setup_.bench.empty() || Random(0, 3) != 0) return;
  const auto leaving = bettors_.begin() + Random(0, static_cast<int>(bettors_.size()) - 1);
  KeyValueObject left;
  left.PutText("IdUser", *leaving);
  // Copied to the bench before the erase, which invalidates the iterator. The leaver joins the end
  // of a bench that was not empty, so the front one taken later is somebody else.
  setup_.bench.push_back(*leaving);
  bettors_.erase(leaving);
  Send("PlayerLeaveRoom", left);
  After(timing_.benchDelay, [this] {
    const std::string id = setup_.bench.front();
    setup_.bench.erase(setup_.bench.begin());
    // Bets are scheduled only in StartRound, so a newcomer arriving during a round first bets in
    // the next one.
    bettors_.push_back(id);
    KeyValueObject joined;
    joined.PutTextArray("IdUser", {id});
    Send("PlayerJoinRoom", joined);
  }, true);
}

}  // namespace velmora
