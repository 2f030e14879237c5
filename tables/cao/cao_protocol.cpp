/*
 * Sends the player's requests and applies the decoded answers to the table. The senders change no
 * table state; what a request leads to arrives later as a message, and Apply picks the handler for
 * its type. Both directions rely on the table's myOrder, which names the own seat in flip requests
 * and tells an own leave from another player's.
 */
#include "tables/cao/cao_protocol.h"

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "session/game_config.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/loading_controller.h"
#include "session/message_check.h"
#include "session/overloaded.h"
#include "session/phom_request.h"
#include "session/scenes.h"
#include "tables/cao/cao_player.h"
#include "tables/cao/game_cao.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace CaoGSRequest {

namespace {

using K = KeyGSObject;
using C = GSCommands;

// Falls back to the order kept in MainMenu, so a flip request can also be sent while no table
// exists.
int OwnOrder() {
  GameCao* table = GameCao::Instance();
  return table != nullptr ? table->myOrder : MainMenu::MY_CURRENT_ORDER;
}

}  // namespace

void SendReady(int order) {
  Log::Debug("Ready: " + std::to_string(order));
  PhomRequest::SendOrder(C::PLAYER_READY, order);
}

void SendStartGame() { GameServerConnection::SendReadyMsg(KeyValueObject(), C::START_GAME); }

void SendFlipCard(int index) {
  KeyValueObject params;
  params.PutInt(K::ORDER_PLAYER, OwnOrder());
  params.PutInt(K::INDEX, index);
  GameServerConnection::SendReadyMsg(params, C::CAO_FLIP_CARD);
}

void SendFlipAllCard() { PhomRequest::SendOrder(C::CAO_FLIP_ALL_CARD, OwnOrder()); }

void SendLeaveRoom(const std::string& idUser) { PhomRequest::SendLeaveRoom(idUser); }

}  // namespace CaoGSRequest

namespace M = CaoMessage;

void CaoGSResponse::Apply(const CaoMessage::Any& message, GameCao& t) {
  const int me = t.myOrder;
  // std::visit needs a handler for each alternative, so a type added to CaoMessage::Any does not
  // compile until it gets one here.
  std::visit(Overloaded{
                 [&](const M::Join& m) { t.PlayerJoinRoom(m.order, m.idUser); },
                 [&](const M::Ready& m) {
                   TableMessage::ApplyReady(t, m, HudMessage::READY, HudMessage::NOT_ENOUGHT_MONEY, &SmallMessage);
                 },
                 [&](const M::Start& m) {
                   if (m.success) {
                     t.StartGame(m.orders);
                   } else {
                     // An alertContent of 1 selects the money text; any other value, 0 included,
                     // selects the not-ready text.
                     SmallMessage(HudMessage::READY,
                                  m.alertContent == 1 ? HudMessage::NOT_ENOUGHT_MONEY : HudMessage::NOT_READY);
                   }
                 },
                 [&](const M::Deal&) { t.StartDealCard(); },
                 [&](const M::Flip& m) {
                   // A refusal changes nothing on the table: the card stays closed.
                   if (m.success) t.FlipCard(m.index, m.idCard, m.order);
                 },
                 [&](const M::FlipAll& m) {
                   if (m.success) t.FlipAllCard(m.idCards, m.order);
                 },
                 [&](const M::Result& m) { t.StartRoutine(t.ShowResult(m.orders, m.cards, m.results, m.moneys)); },
                 [&](const M::Win& m) { t.ShowWin(m.order, m.money); },
                 [&](const M::LeaveRoom& m) {
                   // An own leave ends the table for this player: the room list is loaded,
                   // directly if there is no loading controller, and the handler returns before
                   // any seat is changed.
                   if (m.order == me) {
                     GameConfig::isBeKick = true;
                     if (LoadingController* loading = LoadingController::Instance()) {
                       loading->LoadScene(std::string(Scenes::LIST_ROOM));
                     } else {
                       t.GetRuntime().LoadScene(Scenes::LIST_ROOM);
                     }
                     return;
                   }
                   // Taken before PlayerLeaveRoom, so the comparison uses the host as it was when
                   // the message came.
                   const bool hostLeft = m.order == t.orderHost;
                   t.PlayerLeaveRoom(m.order);
                   // The role moves on only if the host left and a successor is named. With
                   // orderHost 2, a leave of order 2 and host 0 marks seat 0, sets orderHost to 0
                   // and makes IS_HOST true just for the player whose own order is 0.
                   if (hostLeft && m.host != MessageCheck::kNoOrder) {
                     if (CaoPlayer* seat = t.GetPlayerInRoomBy(m.host)) seat->SetPlayerIsHost();
                     t.SetOrderHost(m.host);
                     MainMenu::IS_HOST = m.host == me;
                   }
                   // Comes after the host change so that a new host is judged by the new
                   // orderHost; during a started game the permission is left alone.
                   if (t.gameState != GameState::Started) t.SetPermision(me == t.orderHost);
                 },
                 [&](const M::SettingRoom& m) {
                   // The notices are for the other players, as the host knows the settings. Each
                   // one appears only if its value differs from the table's current one.
                   if (me != t.orderHost) {
                     if (t.countLock() != static_cast<int>(m.indexLock.size())) {
                       SmallMessage("Setting", "Chủ phòng thay đổi số lượng người chơi!");
                     }
                     if (m.time != t.roomTime) {
                       SmallMessage("Setting", "Chủ phòng thay đổi thời gian " + std::to_string(m.time) + "s!");
                     }
                     if (m.money != t.roomMoney) {
                       SmallMessage("Setting",
                                    "Chủ phòng thay đổi tiền cược " + Utility::ConvertMoneyFormat(m.money) + "!");
                     }
                   }
                   // Has to come last: the comparisons above need the table's values from before
                   // this message.
                   TableMessage::ApplySettingRoom(t, m);
                 },
             },
             message);
}

}  // namespace velmora
