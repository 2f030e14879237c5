#include "session/player.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/chat_controller.h"
#include "session/game_manager.h"
#include "session/out_game_play_manager.h"
#include "session/play_state.h"
#include "session/turn_ring.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr Color kGreyAvatar{0.5f, 0.5f, 0.5f, 1};

}  // namespace

const MethodTable* Player::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onPressPlayer", &Player::onPressPlayer)
                                       .Add("onRealeasePlayer", &Player::onRealeasePlayer)
                                       .Add("onBtnKick", &Player::onBtnKick);
  return &table;
}

void Player::OnWake() {
  if (SceneObject* button = BtnKick.Get()) button->SetActive(false);
}

bool Player::TableIsIdle() const { return PlayState::GAMESTATE == GameState::Idle; }

bool Player::HostMayActOnThisSeat() const {
  return PlayState::IS_HOST && order != PlayState::MY_CURRENT_ORDER && TableIsIdle();
}

void Player::onPressPlayer() {
  if (!HostMayActOnThisSeat()) return;
  OutGamePlayManager* manager = OutGamePlayManager::instance.Get();
  if (manager == nullptr) {
    // Without the in-table manager no panel could ever turn the overlay off again.
    Log::Warning("seat " + std::to_string(order) + ": no player-info panel in this scene");
    return;
  }
  HudMessage::EnableLoadingIfAny(true);
  manager->OPEN_INFO_PLAYER(idUser, order);
}

Routine Player::EmotionShow(std::string sprite) {
  Sprite* avatar = imgAvatar.Get();
  return ChatController::SeatEmotion(EmotionPlace, avatar != nullptr ? &avatar->Object() : nullptr, std::move(sprite));
}

void Player::onRealeasePlayer() {
  if (SceneObject* button = BtnKick.Get()) button->SetActive(false);
}

void Player::onBtnKick() {
  if (!HostMayActOnThisSeat()) return;
  HudMessage::EnableLoadingIfAny(true);
  if (GameManager* table = GameManager::instance.Get()) {
    table->SendKick(order, idUser);
  } else {
    Log::Warning("seat " + std::to_string(order) + ": kick without a table");
  }
  onPressPlayer();
}

void Player::ShowPlayerInfo(const std::string& name, int64_t coins, const std::string& avatarId) {
  nameUser = name;
  if (Label* label = txtUserName.Get()) label->SetText(name);
  if (Label* label = txtUserMoney.Get()) label->SetText(Utility::ConvertMoneyFormat(coins));
  if (avatarId == "0" || avatarId.empty()) return;
  Sprite* avatar = imgAvatar.Get();
  if (avatar == nullptr) return;
  if (auto sprite = GetRuntime().Assets().Sprite("AvatarPicture/" + avatarId)) {
    avatar->SetAtlas(sprite->atlas);
    avatar->SetSpriteName(sprite->name);
  }
}

void Player::ShowAvatarActive(bool active) {
  if (Sprite* avatar = imgAvatar.Get()) avatar->SetColor(active ? Color::White() : kGreyAvatar);
}

void Player::ShowHostMark(const Handle<SceneObject>& hostMark, const Handle<SceneObject>& readyMark) {
  if (SceneObject* ready = readyMark.Get()) ready->SetActive(false);
  if (SceneObject* host = hostMark.Get()) host->SetActive(true);
}

void Player::ShowTurn(TurnRing* ring, bool running, int thinkSeconds, Vec3 markerAt) {
  if (ring != nullptr) {
    if (running) {
      ring->StartCountDown(thinkSeconds);
    } else {
      ring->StopTimeToThink();
    }
  }
  ShowAvatarActive(!running);
  if (OutGamePlayManager* services = OutGamePlayManager::instance.Get()) {
    services->EnableTurn(running, running ? markerAt : Vec3{});
  }
}

}  // namespace velmora
