#pragma once
// TLMNBtnController: the handlers the table scene's buttons call by name. The ready,
// cancel-ready, start, pass and play buttons send their request for the own seat's order
// with the loading overlay on; the play button first runs the play check of the hand
// rules. The back button asks first while a hand runs; the leave itself only sends
// "PlayerLeaveRoom": the scene changes when the server's leave notice comes back.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class GameTLMN;
class TLMNMyPlayer;
class TLMNPlayer;

class TLMNBtnController : public Component {
 public:
  Handle<GameTLMN> gameTLMN;
  Handle<TLMNMyPlayer> player;
  Handle<TLMNPlayer> clickedPlayer;  // nothing in the table sets it

  TLMNPlayer* ClickedPlayer() const { return clickedPlayer.Get(); }

  void OnReadyBtnClick();
  void OnBoReadyBtnClick();
  void OnStartBtnClick();
  void OnSettingBtnClick();
  void OnPassBtnClick();
  void OnPutBtnClick();
  void OnClickBoChon();
  void OnClickButtonBack();
  void OnClickButtonBackOK();
  void OnAddFriendClick();
  void OnDeleteFriendClick();
  void OnKickBtnClick();

  const MethodTable* Methods() const override;

 private:
  int OwnOrder() const;
};

}  // namespace velmora
