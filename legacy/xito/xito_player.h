#pragma once
// The scene components around the Xì Tố table: the seat view XiToPlayer, the button
// handlers XitoButton, the tap target on the own fifth card FinalCardClick and the
// floating win/loss text TextNotify.

#include <cstdint>
#include <string>

#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/ui_input.h"
#include "session/card_seat.h"

namespace velmora {

class GameXiTo;
class Label;
class SceneObject;
class Sprite;

class XiToPlayer : public CardSeat {
 public:
  std::string externalId;
  std::string userName;
  int avatarId = 0;
  int64_t plCoins = 0;  // the coins last shown
  std::string idAvatar;
  // `ready` (ready, or hosting) is counted by the start button; the seat's own countdown
  // drains imgTime (no TurnRing).
  // The parts the table's seat accessors reach.
  Handle<SceneObject> cardHolder;  // the seat's cards, in deal order
  Handle<SceneObject> infoPanel;   // child 1: the panel image the first deal greys
  Handle<Label> actionText;        // the last betting action

  bool Ready() const { return ready; }
  bool Seated() const { return !idUser.empty(); }

  void SetPlayer(const std::string& id, int seatOrder);
  void ActivePlayer(bool active);
  void UpdatePlayerInfo(const std::string& name, int64_t coins, const std::string& avatar);
  // Empties the seat: cards gone, texts and marks cleared.
  void ClearSeat();
  void StopTimeToThink();
  // Shows the ring full and drains it over `thinkSeconds` ("CountDown" every 0.02 s).
  void StartTimeToThink(int thinkSeconds = 15);
  void CountDown();

  const MethodTable* Methods() const override;

 private:
  float drain_ = 0;
};

class XitoButton : public Component {
 public:
  Handle<GameXiTo> gameXito;

  void OnClickReady();
  void OnClickStartGame();
  void OnClickSelectHiddenCard();
  void OnToButtonClick() {}
  void OnClickOutZone() {}
  void OnCancelButtonClick() {}
  void OnClickKickPlayer() {}
  void OnClickExitRoom() {}
  void OnOKButtonClick() {}

  const MethodTable* Methods() const override;

 private:
  // The own money (the coins model of the own seat) covers ten stakes; else the alert.
  bool CanAfford(const GameXiTo& table) const;
};

// On every card copy; only the own fifth card gets the collider (a TouchArea) it needs.
class FinalCardClick : public Component, public PointerHandler {
 public:
  Handle<GameXiTo> gameManager;
  bool OnPointerDown(PointerEvent& e) override;
};

class TextNotify : public Component {
 public:
  Handle<Label> text;
  float time = 1;    // seconds of one phase
  Vec3 pos;          // the movement of one phase
  int frame = 10;    // steps of one phase
  float scale = 1;   // the scale factor reached
  Handle<SceneObject> objBackGround;

  void SetNotify(const std::string& content, Color colour, Vec3 movement, float toScale);
  void StartNotify();
  void ShowNotify(const std::string& content, Color colour, Vec3 movement, float toScale);

 protected:
  void OnStart() override;

 private:
  [[nodiscard]] Routine Rise();
  [[nodiscard]] Routine MoveUp();
};

}  // namespace velmora
