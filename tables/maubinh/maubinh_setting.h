#pragma once
// SettingControler: the Mậu Binh host's settings dialog: a stake, a room password and the
// number of players (2, 3 or 4), sent as "MauBinh_Setting". The table applies a change
// only when the server answers "SettingRoom". The stake must be a whole number that fits
// 32 bits; any other text sends nothing and leaves the dialog open.

#include <optional>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class InputField;
class SceneObject;
class Sprite;

class SettingControler : public Component {
 public:
  static constexpr double kTweenSeconds = 1;

  Handle<SceneObject> objStetting;
  Handle<InputField> inputTextMoney, inputTextPass;
  Handle<Sprite> btnNum2, btnNum3, bntNum4;
  int numPlayer = 4;
  std::optional<SpriteAsset> imgSellect, imgNonSellect;

  void ClictBtnSetting();
  void ClickBtnNum2() { Choose(2); }
  void ClickBtnNum3() { Choose(3); }
  void ClickBtnNum4() { Choose(4); }
  void ClickBtnOk();
  void ClickBtnCancel();

  const MethodTable* Methods() const override;

 private:
  void Choose(int players);
};

}  // namespace velmora
