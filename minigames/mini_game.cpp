/*
 * Collects a game's prizes from the scene, draws among them by weight and carries out a win.
 * SetupGame rebuilds mRewards through ApplyLayout and FilterRewards, so it has to run before a
 * draw. A draw takes its prize out of the list, and the next SetupGame puts it back if its object
 * is switched on. The list holds handles, so an entry can go null between calls, and the code here
 * purges or checks for that before use.
 */
#include "minigames/mini_game.h"

#include <algorithm>

#include "minigames/mini_game_controller.h"
#include "minigames/quayso_content.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

// The controller is stopped before _OnRewarded runs, so when _EndGame applies, game-over listeners
// are called ahead of the prize's own listener.
void MiniGame_Reward::Execute(MiniGame* game, SceneObject* parent) {
  Show(_AttachToCaller ? parent : nullptr);
  if (_EndGame && game != nullptr) {
    if (MiniGame_Controller* controller = game->_Controller.Get()) controller->StopGame();
  }
  if (_OnRewarded) _OnRewarded(*this);
  Log::Debug("COMPLETED");
  QuaysoContent::SHOWRESULT = true;
}

void MiniGame_Reward::Show(SceneObject* parent) {
  Object().SetActive(true);
  if (parent != nullptr) Object().SetPosition(parent->Position());
}

void MiniGame_Reward::Hide() { Object().SetActive(false); }

void MiniGame::OnEnabled() {
  if (_SetupGameOnEnable) SetupGame();
}

void MiniGame::SetupGame() {
  ApplyLayout();
  if (_OnStart) _OnStart();
}

void MiniGame::ApplyLayout() {
  mRewards.clear();
  if (SceneObject* parent = _Rewards.Get()) {
    for (MiniGame_Reward* reward : parent->GetComponentsInChildren<MiniGame_Reward>(true)) {
      mRewards.emplace_back(reward);
    }
  }
  FilterRewards();
}

void MiniGame::FilterRewards() {
  std::erase_if(mRewards, [](const Handle<MiniGame_Reward>& reward) {
    return reward.Get() == nullptr || !reward->Object().ActiveSelf();
  });
}

void MiniGame::TryPlayingRound() {
  if (MiniGame_Controller* controller = _Controller.Get()) {
    controller->ValidateRound();
  } else {
    StartRound();
  }
}

// Walks the list, taking each weight off r until it drops below zero. With weights 1 and 3 and
// draw 0.5, r goes 2, 1, -2 and the second prize is chosen. The strict test passes over a weight
// of 0; when all weights are 0, r stays at 0 and the last prize is taken.
MiniGame_Reward* MiniGame::GetRandomReward(float draw) {
  std::erase_if(mRewards, [](const Handle<MiniGame_Reward>& reward) { return reward.Get() == nullptr; });
  if (mRewards.empty()) return nullptr;
  float total = 0;
  for (const auto& reward : mRewards) total += reward->Probability;
  float r = total * draw;
  size_t chosen = mRewards.size() - 1;  // rounding can leave r at the total
  for (size_t i = 0; i < mRewards.size(); ++i) {
    r -= mRewards[i]->Probability;
    if (r < 0) {
      chosen = i;
      break;
    }
  }
  MiniGame_Reward* reward = mRewards[chosen].Get();
  mRewards.erase(mRewards.begin() + static_cast<std::ptrdiff_t>(chosen));
  return reward;
}

MiniGame_Reward* MiniGame::GetRandomReward() {
  // Value() may give exactly 1: kept below it, so the draw stays inside the total.
  return GetRandomReward(std::min(Random::Value(), 0.9999999f));
}

// Reaches only prizes still in mRewards, and all of them that share the name. The value is written
// to the component, so it outlasts the next SetupGame.
void MiniGame::SetRewardPriority(std::string_view name, float probability) {
  for (const auto& reward : mRewards) {
    if (reward && reward->Object().Name() == name) reward->Probability = probability;
  }
}

const MethodTable* MiniGame::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("SetupGame", &MiniGame::SetupGame)
                                       .Add("TryPlayingRound", &MiniGame::TryPlayingRound);
  return &table;
}

void MiniGame::ShowObject(SceneObject* object) {
  if (object != nullptr) object->SetActive(true);
}

void MiniGame::HideObject(SceneObject* object) {
  if (object != nullptr) object->SetActive(false);
}

}  // namespace velmora
