/*
 * Lets the host inspect or kick the player of a seat. A press and the kick button both pass
 * HostMayActOnThisSeat, which compares the static PlayState with this seat's `order`; an accepted
 * press then turns on the loading overlay and opens the info panel through the in-table manager.
 * `order` and `idUser` must describe the seated player by then, since they are what gets sent.
 */
#include "session/player.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"
#include "session/chat_controller.h"
#include "session/game_manager.h"
#include "session/out_game_play_manager.h"
#include "session/play_state.h"
#include "ui/hud_message.h"

namespace velmora {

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

// With the table idle and the own order 0, a host may act on seat 2; with the own order 2 the same
// seat is refused.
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

// The avatar's object is the starting point of the bubble; an empty avatar handle passes null
// instead.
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
  // The lookup makes sure a table is running before the request goes out.
  if (GameManager* table = GameManager::instance.Get()) {
    table->SendKick(order, idUser);
  } else {
    Log::Warning("seat " + std::to_string(order) + ": kick without a table");
  }
  // Opens the panel for the kicked player, whose id the seat still holds. The guard is evaluated a
  // second time there.
  onPressPlayer();
}

}  // namespace velmora
