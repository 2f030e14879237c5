#pragma once
// The prize-game kit's bases. A MiniGame holds its prizes (MiniGame_Reward components on
// the children of `_Rewards`) and plays rounds; with a round controller
// (MiniGame_Controller) every round is first validated by it (free rounds, cost), without
// one a round starts at once. A prize, once won, runs Execute.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class MiniGame;
class MiniGame_Controller;
class SceneObject;

class MiniGame_Reward : public Component {
 public:
  float Probability = 1;
  bool _AttachToCaller = true;
  bool _EndGame = false;  // winning it ends the controller's game
  std::function<void(MiniGame_Reward&)> _OnRewarded;

  // Shows the prize (at `parent` when attached to the caller), ends the game when it
  // says so and tells its listeners. `game` may be null.
  void Execute(MiniGame* game, SceneObject* parent);
  // Shows the prize's object, placed at `parent` when one is given.
  virtual void Show(SceneObject* parent);
  virtual void Hide();
};

class MiniGame : public Component {
 public:
  Handle<MiniGame_Controller> _Controller;
  Handle<SceneObject> _Rewards;  // parent of the prize objects
  bool _SetupGameOnEnable = false;
  std::function<void()> _OnStart;
  std::vector<Handle<MiniGame_Reward>> mRewards;

  // Lays the game out, then raises _OnStart.
  virtual void SetupGame();
  // Collects the prizes below `_Rewards` (inactive ones too) and filters them.
  virtual void ApplyLayout();
  // Drops the prizes whose objects are switched off.
  virtual void FilterRewards();
  virtual bool CanPlayAnotherRound() const { return true; }
  // Asks the controller to validate the round; without one the round starts.
  void TryPlayingRound();
  virtual void StartRound() {}
  virtual void CancelRound() {}
  // A free choice among the prizes by their probabilities, with `draw` in [0, 1): the first
  // prize whose running sum exceeds draw × total. It leaves the list, so one game never
  // gives it twice. Null when there is none.
  MiniGame_Reward* GetRandomReward(float draw);
  MiniGame_Reward* GetRandomReward();
  int NumChoices() const { return static_cast<int>(mRewards.size()); }
  // Sets the probability of the prize on the object of that name.
  void SetRewardPriority(std::string_view name, float probability);
  static void ShowObject(SceneObject* object);
  static void HideObject(SceneObject* object);

  // "SetupGame" and "TryPlayingRound", for the scene's buttons.
  const MethodTable* Methods() const override;

 protected:
  void OnEnabled() override;
};

}  // namespace velmora
