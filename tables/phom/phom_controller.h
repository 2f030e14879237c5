#pragma once
// PhomController: the handlers of the Phỏm table's buttons, bound by name. Each checks
// what its button needs on the client, shows "Bài không hợp lệ." when the cards do not
// fit, turns the loading overlay on and sends one request; the next response turns the
// overlay off. A handler whose condition fails (not the player's turn, too few cards
// selected) does nothing.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class GamePhom;

class PhomController : public Component {
 public:
  Handle<GamePhom> gamePhom;
  bool isShowExit = false;  // not read

  void onClickExit();
  void LeaveRoom();
  void Ready();
  void SubmitSetting();
  void StartGame();
  void TakeCard();
  void HitCard();
  void CatchCard();
  void onClickXepBai();
  void CreatePhom();
  void ShowPhom();
  void SendCard();

  const MethodTable* Methods() const override;

 private:
  GamePhom* OwnTurnTable() const;
};

}  // namespace velmora
