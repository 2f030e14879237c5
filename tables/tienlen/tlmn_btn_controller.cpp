/*
 * Turns button presses at the table into server requests or small local changes. Each handler
 * takes the table or the own seat from its handle on every press and does without what is missing.
 * Sending a pass or a play also calls the table's DeactiveInGameObject at once, while the cards
 * and the turn are left for the server's answer. A play is judged against the table's CurrentHand
 * and goFirstCard, and leaving runs in two steps, the second reached by its method name.
 */
#include "tables/tienlen/tlmn_btn_controller.h"

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "session/leave_table.h"
#include "session/setting_game_card.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_player.h"
#include "tables/tienlen/tlmn_protocol.h"
#include "ui/hud_message.h"

namespace velmora {

const MethodTable* TLMNBtnController::Methods() const {
  // Built once, on the first call, on top of the base class's entries. The strings are what
  // callers use: "OnClickButtonBackOK" has to match the name handed to ConfirmLeaveTable below, so
  // a rename must change both.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnReadyBtnClick", &TLMNBtnController::OnReadyBtnClick)
                                       .Add("OnBoReadyBtnClick", &TLMNBtnController::OnBoReadyBtnClick)
                                       .Add("OnStartBtnClick", &TLMNBtnController::OnStartBtnClick)
                                       .Add("OnSettingBtnClick", &TLMNBtnController::OnSettingBtnClick)
                                       .Add("OnPassBtnClick", &TLMNBtnController::OnPassBtnClick)
                                       .Add("OnPutBtnClick", &TLMNBtnController::OnPutBtnClick)
                                       .Add("OnClickBoChon", &TLMNBtnController::OnClickBoChon)
                                       .Add("OnClickButtonBack", &TLMNBtnController::OnClickButtonBack)
                                       .Add("OnClickButtonBackOK", &TLMNBtnController::OnClickButtonBackOK)
                                       .Add("OnAddFriendClick", &TLMNBtnController::OnAddFriendClick)
                                       .Add("OnDeleteFriendClick", &TLMNBtnController::OnDeleteFriendClick)
                                       .Add("OnKickBtnClick", &TLMNBtnController::OnKickBtnClick);
  return &table;
}

// The order is read at each press and not kept, so a request carries the seat's present order; -1
// means there is no own seat view.
int TLMNBtnController::OwnOrder() const {
  TLMNMyPlayer* me = player.Get();
  return me != nullptr ? me->order : -1;
}

void TLMNBtnController::OnReadyBtnClick() {
  HudMessage::EnableLoadingIfAny(true);
  TLMNRequestManager::SendReady(OwnOrder());
}

void TLMNBtnController::OnBoReadyBtnClick() {
  HudMessage::EnableLoadingIfAny(true);
  TLMNRequestManager::SendBoReady(OwnOrder());
}

void TLMNBtnController::OnStartBtnClick() {
  HudMessage::EnableLoadingIfAny(true);
  TLMNRequestManager::SendStart(OwnOrder());
}

void TLMNBtnController::OnSettingBtnClick() {
  GameTLMN* table = gameTLMN.Get();
  if (SettingGameCard* dialog = table != nullptr ? table->PanelSetting.Get() : nullptr) dialog->Object().SetActive(true);
}

void TLMNBtnController::OnPassBtnClick() {
  HudMessage::EnableLoadingIfAny(true);
  TLMNRequestManager::SendPass(OwnOrder());
  if (GameTLMN* table = gameTLMN.Get()) table->DeactiveInGameObject();
}

void TLMNBtnController::OnPutBtnClick() {
  GameTLMN* table = gameTLMN.Get();
  TLMNMyPlayer* me = player.Get();
  if (table == nullptr || me == nullptr) return;
  // The hand is built from the cards the player has raised, not from all the cards held.
  TLMNHand hand(me->GetOnHandCard());
  // CurrentHand is None at a round's start, and goFirstCard is -1 when no particular card is
  // demanded, so one check covers opening and answering plays.
  if (CheckPlay(hand, table->CurrentHand, table->goFirstCard)) {
    HudMessage::EnableLoadingIfAny(true);
    TLMNRequestManager::SendHand(hand, me->order);
    table->DeactiveInGameObject();
    return;
  }
  // A refused play sends nothing: the player sees the message and the selection is dropped, so the
  // next try starts from no raised cards.
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLSMALLMESSAGE("ĐI SAI", HudMessage::UNLEGAL_CARD);
  me->SetAllCardIdle();
}

void TLMNBtnController::OnClickBoChon() {
  if (TLMNMyPlayer* me = player.Get()) me->SetAllCardIdle();
}

void TLMNBtnController::OnClickButtonBack() {
  GameTLMN* table = gameTLMN.Get();
  // Without a table the first argument is false, the same as when no hand is running. This object
  // and the method name tell the helper where to continue.
  ConfirmLeaveTable(table != nullptr && table->gameState == GameState::Started, &Object(), "OnClickButtonBackOK",
                    "Thoát game", "Bạn có muốn thoát game");
}

void TLMNBtnController::OnClickButtonBackOK() {
  GameTLMN* table = gameTLMN.Get();
  TLMNPlayer* own = table != nullptr ? table->SeatAt(0) : nullptr;
  // Set before the request goes out, so the flag already stands when the server's leave notice
  // arrives.
  if (table != nullptr) table->isUserLeft = true;
  // The order and user id come from local seat 0 of the table, not from the player handle the
  // other buttons use.
  if (own != nullptr) TLMNRequestManager::SendLeaveRoom(own->order, own->idUser);
  ZQAdsController::ZQshowInterstitial();
}

// The friend and kick buttons act on clickedPlayer, which the table never sets.
void TLMNBtnController::OnAddFriendClick() {
  if (TLMNPlayer* clicked = clickedPlayer.Get()) Log::Debug("add friend " + clicked->idUser);
}

void TLMNBtnController::OnDeleteFriendClick() {
  if (TLMNPlayer* clicked = clickedPlayer.Get()) Log::Debug("remove friend " + clicked->idUser);
}

void TLMNBtnController::OnKickBtnClick() {
  GameTLMN* table = gameTLMN.Get();
  TLMNPlayer* clicked = clickedPlayer.Get();
  if (table == nullptr || clicked == nullptr || table->gameState != GameState::Idle) return;
  table->OnClickButtonBack(clicked->order, clicked->idUser);
}

}  // namespace velmora
