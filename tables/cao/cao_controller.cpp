/*
 * Turns presses on the Cào table into requests to the game server, after checking them against the
 * state held in GameCao. The handlers don't change that state themselves. Leaving takes two steps:
 * ShowBoxExit hands over the name of onOKQuit, which then closes the message and leaves.
 */
#include "tables/cao/cao_controller.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "session/leave_table.h"
#include "session/setting_game_card.h"
#include "tables/cao/cao_protocol.h"
#include "tables/cao/game_cao.h"
#include "ui/hud_message.h"

namespace velmora {

const MethodTable* CaoController::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnSettingBtnClick", &CaoController::OnSettingBtnClick)
                                       .Add("Ready", &CaoController::Ready)
                                       .Add("StartGame", &CaoController::StartGame)
                                       .Add("FlipAllCard", &CaoController::FlipAllCard)
                                       .Add("ShowBoxExit", &CaoController::ShowBoxExit)
                                       .Add("onOKQuit", &CaoController::onOKQuit)
                                       .Add("Kick", &CaoController::Kick);
  return &table;
}

void CaoController::OnSettingBtnClick() {
  if (SettingGameCard* dialog = PanelSetting.Get()) dialog->Object().SetActive(true);
}

void CaoController::Ready() {
  GameCao* table = gameCao.Get();
  // Tested before the loading display goes up, so that a press without a table doesn't leave it
  // showing with no request sent.
  if (table == nullptr) return;
  HudMessage::EnableLoadingIfAny(true);
  CaoGSRequest::SendReady(table->myOrder);
}

void CaoController::StartGame() {
  GameCao* table = gameCao.Get();
  if (table == nullptr || table->gameState == GameState::Started) return;
  HudMessage::EnableLoadingIfAny(true);
  CaoGSRequest::SendStartGame();
}

void CaoController::FlipAllCard() {
  GameCao* table = gameCao.Get();
  if (table == nullptr || table->gameState != GameState::Started) return;
  HudMessage::EnableLoadingIfAny(true);
  CaoGSRequest::SendFlipAllCard();
}

void CaoController::ShowBoxExit() {
  GameCao* table = gameCao.Get();
  // A missing table counts as no hand running. The name passed here has to match the entry in
  // Methods().
  ConfirmLeaveTable(table != nullptr && table->gameState == GameState::Started, &Object(), "onOKQuit",
                    "Thoát Game !!", "Bạn có thể sẽ bị trừ tiền !! \n Bạn có muốn thoát khỏi phòng không ???");
}

void CaoController::onOKQuit() {
  // Without a HudMessage only the closing is skipped; the player still leaves.
  if (HudMessage* hub = HudMessage::instance.Get()) hub->onClickCancelBigMessage();
  LeaveTableToHome();
}

void CaoController::Kick() {
  GameCao* table = gameCao.Get();
  if (table == nullptr || table->gameState == GameState::Started || !table->isHost) return;
  for (CaoPlayer* seat : table->playerInRooms.Seats()) {
    // An empty idPlayerInfo matches no seat, not even one whose idUser is empty too. The order
    // test spares the own seat: a host at order 0 who pressed that seat falls through to the log
    // line. The first match sends one request and ends the search.
    if (!idPlayerInfo.empty() && seat->idUser == idPlayerInfo && seat->order != table->myOrder) {
      CaoGSRequest::SendLeaveRoom(idPlayerInfo);
      return;
    }
  }
  Log::Debug("kick: no other player's seat chosen");
}

}  // namespace velmora
