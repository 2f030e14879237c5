#pragma once
// CatteController: the Catte table's buttons, bound by name in the scene: ready, start,
// hit, show, the exit button with its confirmation, the leave itself and the host's kick.
// The kick names the player whose info panel is open (the seat the host pressed last), and
// acts only for the host, while no hand runs, on a player still seated.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class GameCatte;

class CatteController : public Component {
 public:
  Handle<GameCatte> gameCatte;
  std::string idPlayerInfo;  // the user id the kick sends: the info panel's, when it is open

  void Ready();
  void StartGame();
  void HitCard();
  void ShowCard();
  void OnClickButtonBack();
  void LeaveRoom();
  void Kick();

  const MethodTable* Methods() const override;

 private:
  // The table while it is the own turn and the think time is above 0; null otherwise.
  GameCatte* OwnTurnTable() const;
};

}  // namespace velmora
