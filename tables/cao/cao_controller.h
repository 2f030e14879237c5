#pragma once
// CaoController: the Cào table's buttons. Ready, start (host, no hand running), flip all
// (during a hand), settings, the exit (asked during a hand) and the host's kick of the
// seat last pressed (no hand running; nothing without a pressed seat).

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class GameCao;
class SettingGameCard;

class CaoController : public Component {
 public:
  Handle<GameCao> gameCao;
  Handle<SettingGameCard> PanelSetting;
  std::string idPlayerInfo;  // the player of the seat the host pressed last

  void OnSettingBtnClick();
  void Ready();
  void StartGame();
  void FlipAllCard();
  void ShowBoxExit();
  void onOKQuit();
  void Kick();

  const MethodTable* Methods() const override;
};

}  // namespace velmora
