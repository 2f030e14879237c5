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

}  // namespace velmora::PhomRequest
