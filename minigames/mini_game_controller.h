#pragma once
// MiniGame_Controller: the kit's round controller. It gives a number of free rounds once a
// day (the day of the year of the last free round is kept under "dailyWheel"), then
// charges for each further round, more for every round paid, in the player's coins or
// through whoever listens to _OnConsumeCurrency. The lobby's lucky wheel does not use
// it (the web service decides its money); the treasure hunt plays its rounds through it.

#include <functional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class MiniGame;

class MiniGame_Controller : public Component {
 public:
  using Answer = std::function<void(bool)>;

  Handle<MiniGame> _Game;
  bool _StartGameOnEnable = true;
  float _TimeBeforeStartRound = 0;  // negative: no round is offered
  std::function<void()> _OnStartPlaying;
  std::function<void()> _OnRoundStarted;
  std::function<void()> _OnGameOver;
  int _InitialFreeRounds = 0;
  std::string _FreeRoundsLabelFormat = "{0} left";
  std::function<void(const std::string&)> _OnUpdateFreeRounds;
  std::string _CostLabelFormat = "{0} coins for another chance";
  int _InitialRoundCost = 500;
  int _ExtraCostPerRound = 50;
  std::function<void(const std::string&)> _OnUpdateRoundCost;
  std::function<void()> _OnShouldBuyCurrency;
  // Raised with the cost and the answer to give (OnConsumeCurrencyResult).
  std::function<void(int, Answer)> _OnConsumeCurrency;
  int mNumFreeRounds = 0;
  int mNumPayedRounds = 0;
  bool mIsPlaying = false;

  // The player's coins.
  static int CurrencyAmount();
  // Today's day of the year (1..366), local time.
  static int DayOfYear();

  void StartGame();
  void OnReadyForNextRound();
  void ValidateRound();
  void AllowRound();
  void DenyRound();
  void StopGame();
  void ResetGame();
  int GetCurrentRoundCost() const;
  void TryConsumeCurrency(int amount);
  void OnConsumeCurrencyResult(bool ok);
  void TestConsumeCurrency(int amount, const Answer& callback);
  void AddCurrency(int amount);
  void AddTestCurrency() {}

  const MethodTable* Methods() const override;

 protected:
  void OnEnabled() override;

 private:
  // Takes `amount` from the player's coins when they hold that much.
  static bool TakeCoins(int amount);
};

}  // namespace velmora
