/*
 * Turns taps on the table's buttons into requests; the visible change comes later, when the
 * server's answer reaches the handlers of GameXiZachManager. Ready, draw and stand work through
 * the gameXidach handle and do nothing while it is empty, whereas taking the dealer seat looks up
 * the running table. Leaving goes through a confirmation first, and LeaveRoom does the actual
 * exit.
 */
#include "tables/xidach/xidach_controller.h"

#include "platform/runtime/scene_object.h"
#include "session/leave_table.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_constants.h"
#include "tables/xidach/xidach_protocol.h"

namespace velmora {

void XiZachButtonController::OnStart() { instance = this; }

void XiZachButtonController::OnReadyBtnClick() {
  GameXiZachManager* table = gameXidach.Get();
  XZMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  if (me == nullptr) return;
  // The stake is the one held by the own player at the moment of the tap, so a later change of
  // `bet` isn't part of this request.
  XZRequestManager::SendReady(me->bet);
}

void XiZachButtonController::OnBoReadyBtnClick() { XZRequestManager::SendBoReady(); }
void XiZachButtonController::OnStartBtnClick() { XZRequestManager::SendStart(); }

void XiZachButtonController::OnClick_Lencai() {
  GameXiZachManager* table = GameXiZachManager::Instance();
  if (table == nullptr) return;
  // Must come before the test, which reads CanbeCai; without this call the button would act on an
  // earlier result.
  table->Host_condition();
  if (!table->CanbeCai) {
    GameXiZachManager::ShowAlertInGame(std::string(XZConstant::HOST_MONEY));
    return;
  }
  XZRequestManager::Send_Up_Host();
}

void XiZachButtonController::OnClick_Xuongcai() { XZRequestManager::Send_Down_Host(); }

void XiZachButtonController::OnClick_RutCard() {
  GameXiZachManager* table = gameXidach.Get();
  if (table == nullptr) return;
  // A tap outside the drawing phase is answered here with a message and costs no request.
  if (!table->CAN_DEAL_CARD) {
    GameXiZachManager::ShowAlertInGame(std::string(XZConstant::CANT_DRAW));
    return;
  }
  XZRequestManager::Send_Get_Card(table->myOrder);
}

void XiZachButtonController::Onlick_DanBai() {
  if (GameXiZachManager* table = gameXidach.Get()) XZRequestManager::Send_Dan(table->myOrder);
}

void XiZachButtonController::OnClickButtonBack() {
  GameXiZachManager* table = gameXidach.Get();
  // The first argument tells whether a hand is running; without a table it is false, so the
  // question is still asked. "LeaveRoom" names the method to run on this object and must match its
  // entry in Methods.
  ConfirmLeaveTable(table != nullptr && table->gameState == GameState::Started, &Object(), "LeaveRoom", "Rời bàn",
                    "Bạn có muốn rời bàn không?");
}

void XiZachButtonController::LeaveRoom() { LeaveTableToHome(); }

const MethodTable* XiZachButtonController::Methods() const {
  // Built once, on the first call. Buttons find their handler by these texts, so a new handler
  // needs an entry here, and an existing text, "Onlick_DanBai" included, can't change without
  // changing what is bound to it.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnReadyBtnClick", &XiZachButtonController::OnReadyBtnClick)
                                       .Add("OnBoReadyBtnClick", &XiZachButtonController::OnBoReadyBtnClick)
                                       .Add("OnStartBtnClick", &XiZachButtonController::OnStartBtnClick)
                                       .Add("OnClick_Lencai", &XiZachButtonController::OnClick_Lencai)
                                       .Add("OnClick_Xuongcai", &XiZachButtonController::OnClick_Xuongcai)
                                       .Add("OnClick_RutCard", &XiZachButtonController::OnClick_RutCard)
                                       .Add("Onlick_DanBai", &XiZachButtonController::Onlick_DanBai)
                                       .Add("OnClickButtonBack", &XiZachButtonController::OnClickButtonBack)
                                       .Add("LeaveRoom", &XiZachButtonController::LeaveRoom);
  return &table;
}

}  // namespace velmora
