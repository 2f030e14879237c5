/*
 * Runs a game as a cycle of offering, validating and allowing rounds. StartGame sets the counters
 * and leads to OnReadyForNextRound, which only updates a label or ends the game. A request to play
 * arrives at ValidateRound, which uses a free round or goes for the coins, and ends in AllowRound
 * or in a refusal. Nothing here closes the cycle: after a round, OnReadyForNextRound has to be
 * called again for the next offer. mIsPlaying gates both the offer and the validation.
 */
#include "minigames/mini_game_controller.h"

#include <chrono>

#include "minigames/mini_game.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/clock.h"
#include "web/account_state.h"

namespace velmora {

namespace {

constexpr const char* kDailyKey = "dailyWheel";

std::string Fill(const std::string& format, int value) {
  std::string out = format;
  const std::string number = std::to_string(value);
  // The search resumes behind the inserted number, so each placeholder is replaced once and the
  // new digits are not scanned again.
  for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size())) {
    out.replace(at, 3, number);
  }
  return out;
}

}  // namespace

int MiniGame_Controller::CurrencyAmount() { return AccountState::USER_INFO ? AccountState::USER_INFO->userCoins : 0; }

// Counts the days since 1 January and adds 1: 5 March 2027 is 63 days after it, so the result is
// 64.
int MiniGame_Controller::DayOfYear() {
  using namespace std::chrono;
  const sys_days today = floor<days>(Time::NowLocal());
  const year_month_day date{today};
  return static_cast<int>((today - sys_days{date.year() / January / 1}).count()) + 1;
}

void MiniGame_Controller::OnEnabled() {
  if (_StartGameOnEnable) CallByName("StartGame");
}

void MiniGame_Controller::StartGame() {
  // The default of -1 can't equal a day of the year, so a player with nothing stored gets the free
  // rounds.
  mNumFreeRounds = Preferences().ReadInt(kDailyKey, -1) == DayOfYear() ? 0 : _InitialFreeRounds;
  mNumPayedRounds = 0;
  mIsPlaying = true;
  // The game is set up before the first offer, because OnReadyForNextRound asks it whether another
  // round can be played.
  if (MiniGame* game = _Game.Get()) game->SetupGame();
  if (_OnStartPlaying) _OnStartPlaying();
  if (_TimeBeforeStartRound == 0) {
    OnReadyForNextRound();
  } else if (_TimeBeforeStartRound > 0) {
    CallLater("OnReadyForNextRound", _TimeBeforeStartRound);
  }
}

void MiniGame_Controller::OnReadyForNextRound() {
  // Drops an offer that was delayed by CallLater when the game has been stopped in the meantime.
  if (!mIsPlaying) return;
  MiniGame* game = _Game.Get();
  if (game == nullptr || !game->CanPlayAnotherRound()) {
    StopGame();
    return;
  }
  if (mNumFreeRounds > 0) {
    if (_OnUpdateFreeRounds) _OnUpdateFreeRounds(Fill(_FreeRoundsLabelFormat, mNumFreeRounds));
  } else if (_OnUpdateRoundCost) {
    _OnUpdateRoundCost(Fill(_CostLabelFormat, GetCurrentRoundCost()));
  }
}

void MiniGame_Controller::ValidateRound() {
  if (!mIsPlaying) {
    if (MiniGame* game = _Game.Get()) game->CancelRound();
    return;
  }
  if (mNumFreeRounds > 0) {
    AllowRound();
    return;
  }
  TryConsumeCurrency(GetCurrentRoundCost());
}

// With the default 500 and 50, the paid rounds cost 500, 550, 600 and so on; only paid rounds
// raise the price.
int MiniGame_Controller::GetCurrentRoundCost() const {
  if (mNumFreeRounds > 0) return 0;
  return _InitialRoundCost + _ExtraCostPerRound * mNumPayedRounds;
}

bool MiniGame_Controller::TakeCoins(int amount) {
  if (!AccountState::USER_INFO || AccountState::USER_INFO->userCoins < amount) return false;
  AccountState::USER_INFO->userCoins -= amount;
  return true;
}

void MiniGame_Controller::TryConsumeCurrency(int amount) {
  if (_OnConsumeCurrency) {
    // The answer may come long after the request, so it holds a handle and does nothing once the
    // controller is gone. No coins are taken here on this path; that is left to the listener.
    Handle<MiniGame_Controller> self(this);
    _OnConsumeCurrency(amount, [self](bool ok) {
      if (MiniGame_Controller* controller = self.Get()) controller->OnConsumeCurrencyResult(ok);
    });
    return;
  }
  if (!TakeCoins(amount)) {
    OnConsumeCurrencyResult(false);
    return;
  }
  AllowRound();
}

// A refusal goes to _OnShouldBuyCurrency when that is set, and the game then gets no CancelRound.
void MiniGame_Controller::OnConsumeCurrencyResult(bool ok) {
  if (ok) {
    AllowRound();
  } else if (_OnShouldBuyCurrency) {
    _OnShouldBuyCurrency();
  } else if (MiniGame* game = _Game.Get()) {
    game->CancelRound();
  }
}

void MiniGame_Controller::TestConsumeCurrency(int amount, const Answer& callback) {
  const bool ok = TakeCoins(amount);
  if (callback) callback(ok);
}

void MiniGame_Controller::AddCurrency(int amount) {
  if (AccountState::USER_INFO) AccountState::USER_INFO->userCoins += amount;
}

// Only does the counting and starts the round; payment has to be settled before it is called.
void MiniGame_Controller::AllowRound() {
  if (mNumFreeRounds > 0) {
    // The day is written when the last free round is used. With two free rounds, the first leaves
    // 1 and stores nothing, and the second stores today.
    if (--mNumFreeRounds == 0) Preferences().WriteInt(kDailyKey, DayOfYear());
  } else {
    ++mNumPayedRounds;
  }
  if (_OnRoundStarted) _OnRoundStarted();
  if (MiniGame* game = _Game.Get()) game->StartRound();
}

void MiniGame_Controller::DenyRound() {
  if (MiniGame* game = _Game.Get()) game->CancelRound();
}

// Raises _OnGameOver on every call, even when no game is playing, so ResetGame raises it too.
void MiniGame_Controller::StopGame() {
  mIsPlaying = false;
  mNumFreeRounds = 0;
  mNumPayedRounds = 0;
  if (_OnGameOver) _OnGameOver();
}

void MiniGame_Controller::ResetGame() {
  StopGame();
  StartGame();
}

const MethodTable* MiniGame_Controller::Methods() const {
  // StartGame and OnReadyForNextRound are called by these names above, so renaming one means
  // changing both places.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("StartGame", &MiniGame_Controller::StartGame)
                                       .Add("OnReadyForNextRound", &MiniGame_Controller::OnReadyForNextRound)
                                       .Add("ValidateRound", &MiniGame_Controller::ValidateRound)
                                       .Add("AllowRound", &MiniGame_Controller::AllowRound)
                                       .Add("DenyRound", &MiniGame_Controller::DenyRound)
                                       .Add("StopGame", &MiniGame_Controller::StopGame)
                                       .Add("ResetGame", &MiniGame_Controller::ResetGame)
                                       .Add("AddCurrency", &MiniGame_Controller::AddCurrency)
                                       .Add("AddTestCurrency", &MiniGame_Controller::AddTestCurrency);
  return &table;
}

}  // namespace velmora
