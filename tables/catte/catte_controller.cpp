/*
 * Turns the Catte table's button presses into server requests. Each handler checks the table's
 * state first, and most then show the loading overlay and send; the table itself is not changed
 * here. HitCard and ShowCard share the turn check in OwnTurnTable and take their card from
 * GameCatte::cardReadyHits, which the card views fill. Buttons reach the handlers by name through
 * Methods.
 */
#include "tables/catte/catte_controller.h"

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/leave_table.h"
#include "session/out_game_play_manager.h"
#include "session/player_info_ingame.h"
#include "session/room_requests.h"
#include "tables/catte/catte_player.h"
#include "tables/catte/catte_protocol.h"
#include "tables/catte/game_catte.h"
#include "ui/hud_message.h"
#include "ui/toast.h"

namespace velmora {

namespace {

void Loading() { HudMessage::EnableLoadingIfAny(true); }

}  // namespace

// Gives the table only while the own order is to play and time remains, so one null check covers a
// missing table, another player's turn and a turn that has run out.
GameCatte* CatteController::OwnTurnTable() const {
  GameCatte* table = gameCatte.Get();
  if (table == nullptr || table->orderPlayerGo != table->myOrder || table->timeRemain <= 0) return nullptr;
  return table;
}

void CatteController::Ready() {
  GameCatte* table = gameCatte.Get();
  if (table == nullptr) return;
  Loading();
  CatteGSRequest::SendReady(table->myOrder);
}

void CatteController::StartGame() {
  GameCatte* table = gameCatte.Get();
  // A start during a running hand is dropped before the overlay appears, so nothing waits for an
  // answer.
  if (table == nullptr || table->gameState == GameState::Started) return;
  Loading();
  CatteGSRequest::SendStartGame();
}

void CatteController::HitCard() {
  GameCatte* table = OwnTurnTable();
  if (table == nullptr) return;
  Log::Debug("HitCard");
  if (GameCatte::cardReadyHits.empty()) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Vui lòng chọn bài để đánh!");
    return;
  }
  Loading();
  // One card goes out per request, the first selected: with ids 7 and then 12 lifted, 7 is sent.
  CatteGSRequest::SendHitCard(table->myOrder, GameCatte::cardReadyHits.front());
}

// Same checks and same choice of card as HitCard, but sent as a different request; a missing
// selection brings a toast instead of an alert.
void CatteController::ShowCard() {
  GameCatte* table = OwnTurnTable();
  if (table == nullptr) return;
  Log::Debug("ShowCard");
  if (GameCatte::cardReadyHits.empty()) {
    if (Toast* toast = Toast::instance.Get()) toast->ShowToast("Vui lòng chọn bài để Dâng!");
    return;
  }
  Loading();
  CatteGSRequest::SendShowCard(table->myOrder, GameCatte::cardReadyHits.front());
}

void CatteController::OnClickButtonBack() {
  GameCatte* table = gameCatte.Get();
  const bool started = table != nullptr && table->gameState == GameState::Started;
  if (!started) ZQAdsController::ZQshowInterstitial();
  // The dialog is given the handler's name, so "LeaveRoom" must stay registered in Methods.
  ConfirmLeaveTable(started, &Object(), "LeaveRoom", "Thoát game", "Bạn có muốn thoát không?");
}

// Closes the confirmation first, then sends the request before loading the menu scene.
void CatteController::LeaveRoom() {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->onClickCancelBigMessage();
  CatteGSRequest::SendLeaveRoom(PlayerId());
  GetRuntime().LoadScene(HudMessage::MAINMENU);
}

// Works only for the host and only between hands.
void CatteController::Kick() {
  GameCatte* table = gameCatte.Get();
  if (table == nullptr || table->gameState == GameState::Started || !table->isHost) return;
  // The player whose info panel is open.
  OutGamePlayManager* services = OutGamePlayManager::instance.Get();
  PlayerInfoIngame* panel = services != nullptr ? services->Info_Player.Get() : nullptr;
  // Without an open panel idPlayerInfo keeps its earlier value, which is why the loop below
  // compares it with the players seated now.
  if (panel != nullptr && panel->Object().ActiveSelf()) idPlayerInfo = panel->ShownId();
  // Only a player still seated at another seat.
  for (CattePlayer* seat : table->playerInRooms.Seats()) {
    if (!idPlayerInfo.empty() && seat->idUser == idPlayerInfo && seat->order != table->myOrder) {
      CatteGSRequest::SendLeaveRoom(idPlayerInfo);
      return;
    }
  }
}

// Built once, on the first call, on top of the base component's table so that inherited names
// still resolve. A handler missing here cannot be found by its name.
const MethodTable* CatteController::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("Ready", &CatteController::Ready)
                                       .Add("StartGame", &CatteController::StartGame)
                                       .Add("HitCard", &CatteController::HitCard)
                                       .Add("ShowCard", &CatteController::ShowCard)
                                       .Add("OnClickButtonBack", &CatteController::OnClickButtonBack)
                                       .Add("LeaveRoom", &CatteController::LeaveRoom)
                                       .Add("Kick", &CatteController::Kick);
  return &table;
}

}  // namespace velmora
