/*
 * Runs the settings dialog: it zooms the panel open, remembers the chosen number of players and
 * sends the settings on OK. Presses arrive through the method table, under the names the scene
 * gives its buttons. Choose keeps numPlayer and the three button faces in step, and ClickBtnOk
 * reads that number together with the two input fields at the moment of the press.
 */
#include "tables/maubinh/maubinh_setting.h"

#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/sprite.h"
#include "tables/maubinh/maubinh_request.h"

namespace velmora {

namespace {

// Atlas and name are set together, since a sprite name only has meaning within its atlas. A
// missing button or picture leaves the old look.
void Show(const Handle<Sprite>& button, const std::optional<SpriteAsset>& sprite) {
  Sprite* s = button.Get();
  if (s == nullptr || !sprite) return;
  s->SetAtlas(sprite->atlas);
  s->SetSpriteName(sprite->name);
}

}  // namespace

void SettingControler::ClictBtnSetting() {
  SceneObject* panel = objStetting.Get();
  if (panel == nullptr) return;
  panel->SetActive(true);
  // Starting from zero scale lets the zoom play in full at each opening.
  panel->SetLocalScale(Vec3{0, 0, 0});
  Tweens::ZoomTo(panel, Vec3{1, 1, 1}, kTweenSeconds);
}

void SettingControler::Choose(int players) {
  numPlayer = players;
  Show(btnNum2, players == 2 ? imgSellect : imgNonSellect);
  Show(btnNum3, players == 3 ? imgSellect : imgNonSellect);
  Show(bntNum4, players == 4 ? imgSellect : imgNonSellect);
}

void SettingControler::ClickBtnOk() {
  const std::string text = inputTextMoney ? inputTextMoney->text() : std::string();
  Expected<std::int32_t> stake = ParseInt32(text);
  if (!stake) {
    Log::Warning("setting: the stake \"" + text + "\" is not a whole number of 32 bits; nothing sent");
    return;
  }
  SendMessageGS::SendSetting(*stake, inputTextPass ? inputTextPass->text() : std::string(), numPlayer);
  // Reached only after a send, so a rejected stake keeps the dialog open with its text.
  ClickBtnCancel();
}

void SettingControler::ClickBtnCancel() {
  // Nothing is reset here: the typed text and numPlayer are still there at the next opening.
  if (SceneObject* panel = objStetting.Get()) Tweens::ZoomTo(panel, Vec3{0, 0, 0}, kTweenSeconds);
}

// The table is built on the first call, starting from the base component's methods, and then
// shared by all instances.
const MethodTable* SettingControler::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ClictBtnSetting", &SettingControler::ClictBtnSetting)
                                       .Add("ClickBtnNum2", &SettingControler::ClickBtnNum2)
                                       .Add("ClickBtnNum3", &SettingControler::ClickBtnNum3)
                                       .Add("ClickBtnNum4", &SettingControler::ClickBtnNum4)
                                       .Add("ClickBtnOk", &SettingControler::ClickBtnOk)
                                       .Add("ClickBtnCancel", &SettingControler::ClickBtnCancel);
  return &table;
}

}  // namespace velmora
