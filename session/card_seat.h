#pragma once
// CardSeat: the seat basics that most card tables' seat views share, on top of Player
// (player info, money label, emotion place): the seat's body `objUI`, the host and ready
// marks, the ready flag, the think-time ring with its TurnRing, and the parent of the
// seat's money alerts. A table's seat view derives from it and adds its game's pieces
// (a table whose marks behave otherwise overrides the two mark operations);
// TableSceneBuilder::AddCardSeat lays the basics out.

#include <string>

#include "platform/runtime/handle.h"
#include "session/player.h"

namespace velmora {

class SceneObject;
class Sprite;
class TurnRing;

class CardSeat : public Player {
 public:
  Handle<SceneObject> objUI;     // the seat's body, shown while a player sits there
  Handle<SceneObject> objHost;   // host mark
  Handle<SceneObject> objReady;  // ready mark
  Handle<Sprite> imgTime;        // the think-time ring
  Handle<TurnRing> turnRing;     // drains imgTime
  Handle<SceneObject> flyingMoney;  // parent of money alerts
  bool ready = false;               // the host counts as ready

  // What every table's SetPlayer does first: the think-time ring stopped (hidden, for a
  // seat without a TurnRing), the host and ready marks hidden, `idUser` and `order` kept.
  void TakeSeat(const std::string& id, int seatOrder);
  // ready = true, the ready mark hidden and the host mark shown.
  virtual void SetPlayerIsHost();
  // ready = `state`; the ready mark shown exactly when true.
  virtual void SetPlayerState(bool state);
};

}  // namespace velmora
