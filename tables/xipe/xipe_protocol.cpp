/*
 * Turns table actions into server requests and checked server messages into table calls. On the
 * way out, each sender fills a KeyValueObject and hands it over with its XiPeCommand name; the
 * kick goes through PhomRequest instead. On the way in, Apply receives a message that is already
 * decoded and picks the GameXiPe method by its type. Apart from GameXiPe, the two directions share
 * only MainMenu's static fields.
 */
#include "tables/xipe/xipe_protocol.h"

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "session/game_server_connection.h"
#include "session/key_gs_object.h"
#include "session/overloaded.h"
#include "session/phom_request.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_command.h"

namespace velmora {

namespace XiPeSendMessageGS {

namespace {
using K = KeyGSObject;
namespace X = XiPeCommand;
}  // namespace

void SendReady(int order, bool isReady) {
  KeyValueObject params;
  params.PutInt(K::ORDER, order);
  params.PutBool(X::isReady, isReady);
  GameServerConnection::SendReadyMsg(params, X::CMD_READY);
}

void SendOpenTwoFirstCard(int indexCard, int orderPlayer) {
  KeyValueObject params;
  params.PutInt(X::firstTwoCard, indexCard);
  params.PutInt(K::ORDER_PLAYER, orderPlayer);
  GameServerConnection::SendReadyMsg(params, X::CMD_FIRST_TWO_CARD);
}

void SendTo(int typeTo, int orderPlayer) {
  KeyValueObject params;
  params.PutInt(X::typeTo, typeTo);
  params.PutInt(K::ORDER_PLAYER, orderPlayer);
  GameServerConnection::SendReadyMsg(params, X::CMD_TO);
}

void SendLeaveRoom() { GameServerConnection::SendReadyMsg(KeyValueObject(), X::CMD_LEAVE_ROOM); }

void SendKickPlayer(int orderPlayer) { PhomRequest::SendOrder(X::CMD_KICK, orderPlayer); }

// Takes the order from the live table when there is one and otherwise from
// MainMenu::MY_CURRENT_ORDER, so the request can be built without a GameXiPe instance.
void SendOpenCard(int indexCard) {
  GameXiPe* table = GameXiPe::Instance();
  KeyValueObject params;
  params.PutInt(K::ORDER_PLAYER, table != nullptr ? table->myOrder : MainMenu::MY_CURRENT_ORDER);
  params.PutInt(X::indexCard, indexCard);
  GameServerConnection::SendReadyMsg(params, X::CMD_OPEN_CARD);
}

}  // namespace XiPeSendMessageGS

namespace M = XiPeMessage;

void XiPeGSResponse::Apply(const XiPeMessage::Any& message, GameXiPe& t) {
  // std::visit needs a handler for each alternative of XiPeMessage::Any, so a new message type
  // does not compile until it gets a lambda here.
  std::visit(Overloaded{
                 [&](const M::Join& m) { t.PlayerJoinRoom(m.idUser, m.order); },
                 [&](const M::State& m) { t.StatePlayer(m.orders, m.states); },
                 [&](const M::Start& m) { t.StartGame(m.orders, m.idCards); },
                 [&](const M::FirstCard& m) { t.FirstCard(m.order, m.idCards, m.indexCard); },
                 [&](const M::DealCard& m) { t.DealCard(m.orders, m.idCards, m.indexCard); },
                 [&](const M::Turn& m) { t.TurnPlayer(m.order, m.isFirstTurn, m.isTo, m.isTheo); },
                 [&](const M::To& m) {
                   t.PlayerTo(m.order, m.typeTo, m.moneyTo, m.moneyTheo, m.moneyAllPlayerTo, false);
                 },
                 [&](const M::Repay& m) { t.Repay(m.order, m.money); },
                 [&](const M::Result& m) { t.Result(m.orders, m.orderWin, m.money, m.ordersOpenCard); },
                 [&](const M::LeaveRoom& m) {
                   // The departure is applied first, then the host flag is worked out from the
                   // table's myOrder as it stands afterwards. With m.host 2 and myOrder 2 this
                   // client becomes host; any other host order clears the flag.
                   t.PlayerLeaveRoom(m.order, m.host);
                   MainMenu::IS_HOST = m.host == t.myOrder;
                 },
                 [&](const M::Kick& m) { t.KickPlayer(m.order); },
                 [&](const M::SettingRoom& m) { t.SetttingRoom(m.money, m.indexLock, m.time, true); },
             },
             message);
}

}  // namespace velmora
