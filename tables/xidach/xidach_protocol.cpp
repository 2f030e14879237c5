/*
 * Carries the table's actions to the game server and the server's checked messages back to the
 * table. A sender packs its keys, or none, into a KeyValueObject and passes it to
 * GameServerConnection, directly or through PhomRequest for the shapes shared with other tables.
 * On the way back Apply visits the message variant and calls the table; where a message reports a
 * failure, the seat concerned may get an alert instead. No state is kept here: the own seat order
 * is read from the table when it is needed.
 */
#include "tables/xidach/xidach_protocol.h"

#include "platform/runtime/log.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/overloaded.h"
#include "session/phom_request.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_constants.h"
#include "ui/hud_message.h"

namespace velmora {

namespace XZRequestManager {

namespace {

using K = KeyGSObject;
using C = GSCommands;

// A command without keys still goes out with an object, an empty one.
void SendNoKeys(std::string_view command) { GameServerConnection::SendReadyMsg(KeyValueObject(), command); }

using PhomRequest::SendOrder;

}  // namespace

void SendReady(int64_t bet) {
  KeyValueObject params;
  // The bet travels as a long: 5,000,000,000 would not fit an int.
  params.PutLong(XZConstant::XZ_MONEY, bet);
  GameServerConnection::SendReadyMsg(params, C::XIDACH_READY);
}

void SendBoReady() { SendNoKeys(C::XIDACH_CANCEL_READY); }
void SendStart() { SendNoKeys(C::XIDACH_START); }
void Send_Get_Card(int order) { SendOrder(C::XIDACH_GET_CARD, order); }
void Send_Dan(int order) { SendOrder(C::XIDACH_STOP_GET_CARD, order); }
void Send_Up_Host() { SendNoKeys(C::XIDACH_UP_CAI); }
void Send_Down_Host() { SendNoKeys(C::XIDACH_DOWN_CAI); }
void Send_Xet_Bai(int order) { SendOrder(C::XIDACH_XET_BAI, order); }

void SendFlipCard(int index) {
  GameXiZachManager* table = GameXiZachManager::Instance();
  KeyValueObject params;
  // Without a table the request is still sent, with order -1 in place of a seat.
  params.PutInt(K::ORDER_PLAYER, table != nullptr ? table->myOrder : -1);
  params.PutInt("Index", index);
  GameServerConnection::SendReadyMsg(params, C::XIDACH_FLIP_CARD);
}

void SendJoinRoom() { SendNoKeys(XZConstant::XZ_JOIN_ROOM); }
void SendLeaveRoom(const std::string& id) { PhomRequest::SendLeaveRoom(id); }
void Send_Get_2_Cards() { SendNoKeys(C::XIDACH_GET_2_CARDS); }

}  // namespace XZRequestManager

namespace {

namespace M = XiDachMessage;

// The server's refusal, shown to the player it concerns only.
void Refused(int order, int me, const std::string& text) {
  // Both conditions must hold: a refusal meant for another seat, or one without a text, shows
  // nothing.
  if (order == me && !text.empty()) GameXiZachManager::ShowAlertInGame(text);
}

}  // namespace

void XiZachGSResponse::Apply(const XiDachMessage::Any& message, GameXiZachManager& t) {
  // Read once before the visit, so a callback that changes the table cannot change which seat this
  // message is compared with.
  const int me = t.myOrder;
  // std::visit accepts this set only if it can take every alternative of the variant, so a new
  // message type needs its own handler here before the file compiles.
  std::visit(Overloaded{
                 [&](const M::Join& m) { t.PLAYER_JOIN_ROOM_CALLBACK(m.order, m.idUser); },
                 [&](const M::SettingRoom& m) { t.SettingRoom(m.time, m.money); },
                 [&](const M::Ready& m) {
                   if (m.success) {
                     t.READY_CALLBACK(m.order, m.money);
                   } else {
                     Refused(m.order, me, m.description);
                   }
                 },
                 [&](const M::CancelReady& m) {
                   if (m.success) {
                     t.CANCEL_READY_CALLBACK(m.order);
                   } else {
                     Refused(m.order, me, m.description);
                   }
                 },
                 [&](const M::UpCai& m) {
                   if (m.success) {
                     t.UP_HOST_CALLBACK(m.order);
                   } else {
                     Refused(m.order, me, m.description);
                   }
                 },
                 [&](const M::DownCai& m) {
                   if (m.success) {
                     t.DOWN_HOST_CALLBACK(m.order);
                   } else {
                     Refused(m.order, me, m.description);
                   }
                 },
                 [&](const M::Start& m) {
                   if (m.success) {
                     t.STARTING_GAME_CALLBACK(m.orderCai, m.orders);
                   } else {
                     // The message names no other single seat, so the refusal goes to the one in
                     // orderCai.
                     Refused(m.orderCai, me, m.description);
                   }
                 },
                 [&](const M::Cards& m) {
                   // One message drives both calls: the deal is started first, then the own card
                   // ids are handed over.
                   t.Start_Deal_Cards();
                   t.GET_2_CARDS_CALLBACK(m.ids);
                 },
                 [&](const M::TimeToGet& m) { t.TIME_TO_GET_CARD_CALLBACK(m.playersPhase, m.seconds); },
                 [&](const M::GetCard& m) {
                   // Another seat's draw shows its flying card and count, refused or not.
                   if (m.order != me) t.DEAL_1_CARD_CALLBACK(m.order, m.numCards);
                 },
                 [&](const M::GetCardResult& m) {
                   // Own draws are handled only here, since GetCard above skips the own seat. With
                   // me = 2, a successful result for order 3 goes to the HOST callback, and a
                   // refused one for order 3 does nothing.
                   if (m.order == me) {
                     if (m.success) {
                       t.MYPLAYER_DEAL_1_CARD_CALLBACK(m.ids);
                     } else {
                       Refused(m.order, me, m.description);
                     }
                   } else if (m.success) {
                     t.HOST_DEAL_1_CARD_CALL_BACK(m.order, m.ids);
                   }
                 },
                 [&](const M::StopGetCard& m) { t.DAN_CALLBACK(m.success, m.order, m.description); },
                 [&](const M::OpenCardsCai& m) { t.FLIP_HOST_CARDS(m.orderCai, m.ids); },
                 [&](const M::XetBai& m) {
                   if (m.success) {
                     // The checked seat comes first, then the checking seat, each as order, cards,
                     // money. Both groups have the same shape, so swapping them would still
                     // compile and show each hand at the wrong seat.
                     t.CREATE_RESULT_CARDS_ON_OTHERPLAYER(m.orderBiXet, m.cardsBiXet, m.moneyBiXet, m.orderXet,
                                                          m.cardsXet, m.moneyXet);
                   } else {
                     Refused(m.orderXet, me, m.description);
                   }
                 },
                 [&](const M::Reset&) { t.RESETGAME(); },
                 [&](const M::IdleOut& m) { t.OUT_ROOM_IDLE(m.isCai, m.order); },
                 [&](const M::StartedOut& m) {
                   // The decoder lets this list through at any length, so an entry for every seat
                   // is not guaranteed.
                   t.OUT_ROOM_STARTED_OUT(m.isCai, m.orderCai, m.order, m.moneyAfterPlus);
                 },
             },
             message);
}

}  // namespace velmora
