#pragma once
// Player: the base of the card tables' seat views. Pressing a seat, or its kick button,
// acts only for the host, on another player's seat, while the table is idle (Idle, or
// Ready: the state some tables return to after a hand). Its chat
// bubble is the shared ChatController::SeatEmotion, flying from the avatar to EmotionPlace.

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"
#include "session/emotion_seat.h"
#include "session/player_state.h"

namespace velmora {

class Label;
class SceneObject;
class Sprite;
class TurnRing;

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

  // The seat basics every table's seat view shares.
  // Player info: `nameUser` and the name label, the money label in the money format, and,
  // when `avatarId` is not "0" (nor empty), the avatar the sprite "AvatarPicture/<avatarId>"
  // once the resources hold it.
  void ShowPlayerInfo(const std::string& name, int64_t coins, const std::string& avatarId);
  // The avatar in full colour, or greyed (a seat that waits, or not in the hand).
  void ShowAvatarActive(bool active);
  // The host and ready marks: the host is always ready, so its ready mark is hidden.
  static void ShowHostMark(const Handle<SceneObject>& hostMark, const Handle<SceneObject>& readyMark);
  // The turn ring: started with the think time and the table's turn marker on `markerAt`
  // (world position), or stopped and the marker hidden; the avatar greyed while it runs.
  void ShowTurn(TurnRing* ring, bool running, int thinkSeconds, Vec3 markerAt);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  // Whether the table is between hands, when the host may act on a seat: Idle. A table
  // that rests in another state after a hand says so.
  virtual bool TableIsIdle() const;
};

}  // namespace velmora
