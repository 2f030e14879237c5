/*
 * Shows one player's details in two steps. GetInfoAndShow records the seat order and id and starts
 * a web lookup; OnUserInfo later fills the widgets, but only if the answer is for the recorded id,
 * and then turns off the loading overlay. The kick reads the same two fields, so it targets the
 * seat opened last even while an answer is pending.
 */
#include "session/player_info_ingame.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/avatar_picture.h"
#include "session/game_manager.h"
#include "session/play_state.h"
#include "ui/hud_message.h"
#include "web/req_api.h"
#include "web/user_data.h"

namespace velmora {

const MethodTable* PlayerInfoIngame::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onClickKick", &PlayerInfoIngame::onClickKick)
                                       .Add("onClickClose", &PlayerInfoIngame::onClickClose);
  return &table;
}

// Evaluated when the panel opens and again on the click, because the host flag can change in
// between. An empty id means nobody to kick.
bool PlayerInfoIngame::MayKick() const {
  return PlayState::IS_HOST && !shownId_.empty() && Order != PlayState::MY_CURRENT_ORDER;
}

void PlayerInfoIngame::GetInfoAndShow(int order, const std::string& id, bool isHost) {
  Order = order;
  shownId_ = id;
  // The lookup runs on the panel, which must be shown for it.
  Object().SetActive(true);
  // Must follow the assignments above, since MayKick reads Order and shownId_. The caller's
  // `isHost` can only narrow the result.
  if (SceneObject* kick = BtnKick.Get()) kick->SetActive(isHost && MayKick());
  // The answer may arrive after the panel is destroyed. The handle then resolves to null, where a
  // captured `this` would dangle.
  Handle<PlayerInfoIngame> self(this);
  StartRoutine(ReqAPI::Instance().GetUserInfo(id, [self](UserData user) {
    if (PlayerInfoIngame* panel = self.Get()) panel->OnUserInfo(user);
  }));
}

void PlayerInfoIngame::OnUserInfo(const UserData& user) {
  // If u-2 is opened and then u-3, a late answer for u-2 stops here. The overlay stays on until
  // the answer for u-3 arrives.
  if (user.userID != shownId_) {
    Log::Debug("player info for " + user.userID + " while " + shownId_ + " is shown; ignored");
    return;
  }
  if (Label* name = lb_Name.Get()) name->SetText(user.userName);
  if (Label* id = lb_Id.Get()) id->SetText(user.userID);
  if (Label* coins = lb_Coins.Get()) coins->SetText(std::to_string(user.userCoins));
  std::string path = AvatarPicturePath(user.userAvatarId);
  if (Sprite* avatar = mAvatar.Get(); avatar != nullptr && !path.empty()) {
    if (std::optional<SpriteAsset> picture = GetRuntime().Assets().Sprite(path)) {
      avatar->SetAtlas(picture->atlas);
      avatar->SetSpriteName(picture->name);
    }
  }
  HudMessage::EnableLoadingIfAny(false);
}

void PlayerInfoIngame::onClickKick() {
  if (!MayKick()) return;
  // Hiding the panel leaves Order and shownId_ intact, so the request below can still use them.
  Object().SetActive(false);
  GameManager::SendKick(Order, shownId_);
}

void PlayerInfoIngame::onClickClose() { Object().SetActive(false); }

}  // namespace velmora
