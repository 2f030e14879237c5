/*
 * Plays a pick-a-slot game in which each round uses up one closed slot. ApplyLayout fills mSlots,
 * OnSlotSelected notes the pick, and StartRound takes that slot out of play and opens it on a
 * random reward or on none. The slot then runs by itself on two delayed calls, first collecting
 * the reward and then telling the controller that the next round may begin.
 */
#include "minigames/treasure_hunt.h"

#include <algorithm>

#include "minigames/mini_game_controller.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

void TreasureHunt_Slot::ShowState(const Handle<SceneObject>& state) {
  for (const Handle<SceneObject>* each : {&_ClosedState, &_OpenState_Empty, &_OpenState_Full}) {
    // The match is by address, so `state` must be one of this slot's own three fields; a copy of a
    // handle would hide them all.
    if (SceneObject* o = each->Get()) o->SetActive(each == &state);
  }
}

void TreasureHunt_Slot::Reset() {
  // Stops a collect or next-round call still waiting from an earlier opening, which would
  // otherwise fire on the closed slot.
  CancelAllCalls();
  mReward = {};
  ShowState(_ClosedState);
  if (_OnReset) _OnReset();
}

void TreasureHunt_Slot::Open(MiniGame_Controller* controller, MiniGame_Reward* reward) {
  controller_ = Handle<MiniGame_Controller>(controller);
  mReward = Handle<MiniGame_Reward>(reward);
  if (reward != nullptr) {
    ShowState(_OpenState_Full);
    if (_OnOpenFull) _OnOpenFull();
  } else {
    ShowState(_OpenState_Empty);
    if (_OnOpenEmpty) _OnOpenEmpty();
  }
  // A negative delay counts as 0. With both delays at 1, the reward is collected after one second
  // and the next round offered after two.
  CallLater("CollectReward", std::max(0.f, _TimeCollectReward));
}

void TreasureHunt_Slot::CollectReward() {
  if (MiniGame_Reward* reward = mReward.Get()) {
    MiniGame_Controller* controller = controller_.Get();
    reward->Execute(controller ? controller->_Game.Get() : nullptr, &Object());
  }
  // Scheduled for an empty slot as well, or the game would stop after a miss.
  CallLater("NewRound", std::max(0.f, _TimeNewRound));
}

void TreasureHunt_Slot::NewRound() {
  if (MiniGame_Controller* controller = controller_.Get()) controller->OnReadyForNextRound();
}

const MethodTable* TreasureHunt_Slot::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("Reset", &TreasureHunt_Slot::Reset)
                                       .Add("CollectReward", &TreasureHunt_Slot::CollectReward)
                                       .Add("NewRound", &TreasureHunt_Slot::NewRound);
  return &table;
}

void TreasureHunt::ApplyLayout() {
  MiniGame::ApplyLayout();
  mSlots.clear();
  mCurrentSlot = {};
  // The clamp to 0 comes before the cast, since a negative count would turn into a huge size_t.
  // With five slots and _InitialSlots at 3, the first three are in play and two are hidden.
  const size_t shown = std::min(_Slots.size(), static_cast<size_t>(std::max(0, _InitialSlots)));
  for (size_t i = 0; i < _Slots.size(); ++i) {
    TreasureHunt_Slot* slot = _Slots[i].Get();
    if (slot == nullptr) continue;
    if (i < shown) {
      ShowObject(&slot->Object());
      slot->Reset();
      mSlots.push_back(_Slots[i]);
    } else {
      HideObject(&slot->Object());
    }
  }
}

void TreasureHunt::FilterRewards() {
  MiniGame::FilterRewards();
  const size_t most = static_cast<size_t>(std::max(0, _MaxRewardsPerGame));
  // Keeps the front of the list the base filter left: with a limit of 1 and four rewards, only the
  // first takes part.
  if (mRewards.size() > most) mRewards.resize(most);
}

void TreasureHunt::OnSlotSelected(TreasureHunt_Slot* slot) { mCurrentSlot = Handle<TreasureHunt_Slot>(slot); }

void TreasureHunt::StartRound() {
  TreasureHunt_Slot* slot = mCurrentSlot.Get();
  auto in_play = std::find_if(mSlots.begin(), mSlots.end(), [slot](const auto& s) { return s.Get() == slot; });
  // A slot already opened, or none chosen, has no round to play.
  if (slot == nullptr || in_play == mSlots.end()) {
    Log::Warning("TreasureHunt: no closed slot chosen");
    CancelRound();
    return;
  }
  // The slot leaves play before it opens, so CanPlayAnotherRound counts only those still closed,
  // and clearing the pick makes the next round need a new one.
  mSlots.erase(in_play);
  mCurrentSlot = {};
  slot->Open(_Controller.Get(), GetRandomReward());
}

}  // namespace velmora
