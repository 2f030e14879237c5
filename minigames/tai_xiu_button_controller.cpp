/*
 * Turns presses in the room into changes of the chosen chip and requests through
 * GameTaiXiuManager. The chosen chip is not kept here: it is the manager's betValue, which
 * ScaleChipType reads to shrink the old chip and then overwrites. Bet, withdrawal and leave play
 * the click sound first and then send, if there is a room.
 */
#include "minigames/tai_xiu_button_controller.h"

#include <optional>
#include <string>

#include "minigames/game_tai_xiu_manager.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "ui/sound_manager.h"

namespace velmora {

namespace {

// A whole decimal name, or none.
std::optional<int> IndexOf(const SceneObject* object) {
  if (object == nullptr) return std::nullopt;
  const Expected<int32_t> index = ParseInt32(object->Name());
  return index ? std::optional<int>(*index) : std::nullopt;
}

void RunScale(SceneObject* chip, bool forward) {
  if (chip == nullptr) return;
  if (auto* track = chip->GetComponent<ScaleTrack>()) forward ? track->RunForward() : track->RunBackward();
}

}  // namespace

void TaiXiuButtonController::Click() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySingle(audioClickBtn, 0);
}

// With betValue 1 and chip "3" pressed, child 1 scales back, chip 3 scales up and betValue becomes
// 3. Pressing the chosen chip again does nothing, so its animation does not restart.
void TaiXiuButtonController::ScaleChipType(Handle<SceneObject> chip) {
  GameTaiXiuManager* room = GameTaiXiuManager::Instance();
  const std::optional<int> index = IndexOf(chip.Get());
  if (room == nullptr || !index) return;
  if (chip->Name() == std::to_string(room->betValue)) return;
  // Must come before betValue is assigned, because the old chip is found through it.
  ReScaleOldChip();
  RunScale(chip.Get(), true);
  room->betValue = *index;
}

void TaiXiuButtonController::ReScaleOldChip() {
  GameTaiXiuManager* room = GameTaiXiuManager::Instance();
  SceneObject* row = objListChipType.Get();
  if (room == nullptr || row == nullptr) return;
  // betValue is used as a child position, so the row's children must stand in the order of their
  // names. The range check also covers a negative value, which the cast to size_t would turn into
  // a huge one.
  if (room->betValue >= 0 && room->betValue < static_cast<int>(row->ChildCount())) {
    RunScale(row->Child(static_cast<size_t>(room->betValue)), false);
  }
}

void TaiXiuButtonController::OnClickBetType(int cell) {
  Click();
  if (GameTaiXiuManager* room = GameTaiXiuManager::Instance()) room->SendBetValueToGS(cell);
}

// Plays no click itself, since OnClickBetType does. A cell whose name is not a number gives
// neither sound nor bet.
void TaiXiuButtonController::OnClickBetCell(Handle<SceneObject> cell) {
  if (const std::optional<int> index = IndexOf(cell.Get())) OnClickBetType(*index);
}

void TaiXiuButtonController::OnClickDeleteBet() {
  Click();
  if (GameTaiXiuManager* room = GameTaiXiuManager::Instance()) room->SendDeleteAllBet();
}

void TaiXiuButtonController::OnClickLeaveRoom() {
  Click();
  if (GameTaiXiuManager* room = GameTaiXiuManager::Instance()) room->SendLeaveRoom();
}

const MethodTable* TaiXiuButtonController::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ScaleChipType", &TaiXiuButtonController::ScaleChipType)
                                       .Add("OnClickBetType", &TaiXiuButtonController::OnClickBetType)
                                       .Add("OnClickBetCell", &TaiXiuButtonController::OnClickBetCell)
                                       .Add("OnClickDeleteBet", &TaiXiuButtonController::OnClickDeleteBet)
                                       .Add("OnClickLeaveRoom", &TaiXiuButtonController::OnClickLeaveRoom);
  return &table;
}

}  // namespace velmora
