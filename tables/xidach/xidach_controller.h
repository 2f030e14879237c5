#pragma once
// XiZachButtonController: the handlers of the Xì Dách table's buttons, bound by name. Each
// sends one request; the take-dealer button first checks that the own money covers four
// stakes and the draw button that the phase lets the user draw, and otherwise only shows a
// floating message.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class GameXiZachManager;
class XiZachPlayer;

class XiZachButtonController : public Component {
 public:
  static inline Handle<XiZachButtonController> instance;

  Handle<GameXiZachManager> gameXidach;
  Handle<XiZachPlayer> clickedPlayer;  // nothing sets it

  XiZachPlayer* ClickedPlayer() const { return clickedPlayer.Get(); }
  void SetClickedPlayer(XiZachPlayer* player) { clickedPlayer = player; }

  void OnReadyBtnClick();
  void OnBoReadyBtnClick();
  void OnStartBtnClick();
  void OnClick_Lencai();
  void OnClick_Xuongcai();
  void OnClick_RutCard();
  void Onlick_DanBai();
  void OnClickButtonBack();
  void LeaveRoom();

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;
};

}  // namespace velmora
