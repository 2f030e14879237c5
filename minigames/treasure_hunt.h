#pragma once
// TreasureHunt: the kit's second game. A few closed slots are shown; the player picks one
// (OnSlotSelected), and the round (TryPlayingRound, through the controller) opens it with
// a free choice among the prizes left. Each prize can be found once per game, and at
// most `_MaxRewardsPerGame` take part; a slot opened when none is left is empty.

#include <functional>
#include <vector>

#include "minigames/mini_game.h"

namespace velmora {

class MiniGame_Controller;

class TreasureHunt_Slot : public Component {
 public:
  Handle<SceneObject> _ClosedState;
  Handle<SceneObject> _OpenState_Empty;
  Handle<SceneObject> _OpenState_Full;
  std::function<void()> _OnReset;
  std::function<void()> _OnOpenEmpty;
  std::function<void()> _OnOpenFull;
  float _TimeCollectReward = 1;
  float _TimeNewRound = 1;
  Handle<MiniGame_Reward> mReward;

  // Closed again.
  void Reset();
  // Opens on `reward` (null: empty); the prize is collected at the slot after
  // _TimeCollectReward seconds, and the controller offers the next round _TimeNewRound
  // seconds later.
  void Open(MiniGame_Controller* controller, MiniGame_Reward* reward);
  void CollectReward();
  void NewRound();

  const MethodTable* Methods() const override;

 private:
  void ShowState(const Handle<SceneObject>& state);
  Handle<MiniGame_Controller> controller_;
};

class TreasureHunt : public MiniGame {
 public:
  std::vector<Handle<TreasureHunt_Slot>> _Slots;
  int _InitialSlots = 3;
  int _MaxRewardsPerGame = 1;
  std::vector<Handle<TreasureHunt_Slot>> mSlots;  // the closed slots still in play
  Handle<TreasureHunt_Slot> mCurrentSlot;

  void ApplyLayout() override;
  void FilterRewards() override;
  bool CanPlayAnotherRound() const override { return !mSlots.empty(); }
  void OnSlotSelected(TreasureHunt_Slot* slot);
  void StartRound() override;
};

}  // namespace velmora
