/*
 * Packs a few fields into a key-value object and passes it with a command to
 * GameServerConnection::SendReadyMsg. The values are not checked here, so callers must pass valid
 * ones.
 */
#include "session/phom_request.h"

#include "platform/gameclient/key_value_object.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"

namespace velmora::PhomRequest {

void SendLeaveRoom(const std::string& idUser) {
  KeyValueObject params;
  params.PutText(KeyGSObject::ID_USER, idUser);
  GameServerConnection::SendReadyMsg(params, GSCommands::PLAYER_LEAVE_ROOM);
}

void SendOrder(std::string_view command, int order) {
  KeyValueObject params;
  params.PutInt(KeyGSObject::ORDER_PLAYER, order);
  GameServerConnection::SendReadyMsg(params, command);
}

// For order 2 and card 17 the object holds "OrderPlayer" 2 and "IdCard" 17.
void SendOrderAndCard(std::string_view command, int order, int idCard) {
  KeyValueObject params;
  params.PutInt(KeyGSObject::ORDER_PLAYER, order);
  params.PutInt(KeyGSObject::ID_CARD, idCard);
  GameServerConnection::SendReadyMsg(params, command);
}

}  // namespace velmora::PhomRequest
