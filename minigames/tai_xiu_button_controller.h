#pragma once
// TaiXiuButtonController: the Tài Xỉu room's buttons: the chip row (children named by
// chip index, "0", "1", ...), the bet cells, withdrawal and leave.

#include <optional>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class SceneObject;

class TaiXiuButtonController : public Component {
 public:
  std::optional<ClipAsset> audioClickBtn;
  Handle<SceneObject> objListChipType;

  // Chip buttons and bet cells call these with themselves: a chip is named by its chip
  // index, a cell by its cell index.
  void ScaleChipType(Handle<SceneObject> chip);
  void ReScaleOldChip();
  void OnClickBetType(int cell);
  void OnClickBetCell(Handle<SceneObject> cell);
  void OnClickDeleteBet();
  void OnClickLeaveRoom();

  const MethodTable* Methods() const override;

 private:
  void Click();
};

}  // namespace velmora
