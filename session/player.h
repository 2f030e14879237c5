#pragma once
// Player: the base of the card tables' seat views. Pressing a seat, or its kick button,
// acts only for the host, on another player's seat, while the table is idle (Idle, or
// Ready: the state some tables return to after a hand). Its chat
// bubble is the shared ChatController::SeatEmotion, flying from the avatar to EmotionPlace.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "session/emotion_seat.h"
#include "session/player_state.h"

namespace velmora {

class Label;
class SceneObject;
class Sprite;

class Player : public Component, public EmotionSeat {
 public:
  PlayerState state = PlayerState::None;
  int order = 0;  // the seated player's server seat order
  std::string idUser;
  std::string nameUser;
  Handle<Sprite> imgAvatar;
  Handle<Label> txtUserName;
  Handle<Label> txtUserMoney;
  Handle<SceneObject> BtnKick;  // the host's kick button on this seat
  Handle<SceneObject> HasTurnImage;
  bool isOpenKick = false;  // not used
  Handle<SceneObject> EmotionPlace;  // the seat's anchor for chat bubbles

  PlayerState State() const { return state; }
  void SetState(PlayerState value) { state = value; }
  int Order() const { return order; }
  void SetOrder(int value) { order = value; }
  const std::string& IdUser() const { return idUser; }
  void SetIdUser(std::string value) { idUser = std::move(value); }
  const std::string& NameUser() const { return nameUser; }
  void SetNameUser(std::string value) { nameUser = std::move(value); }

  [[nodiscard]] Routine EmotionShow(std::string sprite) override;

  // Bound to the seat's press, release and kick button.
  void onPressPlayer();
  void onRealeasePlayer();
  void onBtnKick();

  // The own player is host, this is another player's seat, and no hand runs.
  bool HostMayActOnThisSeat() const;

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
};

}  // namespace velmora
