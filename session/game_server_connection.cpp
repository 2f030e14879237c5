#include "session/game_server_connection.h"

#include <string>

#include "platform/runtime/log.h"

namespace velmora {

void GameServerConnection::SendReadyMsg(const KeyValueObject& mParams, std::string_view sCommand) {
  if (!gameServer) return;
  gameServer->SendExtensionRequest(sCommand, mParams);
  Log::Info(std::string(sCommand));
}

}  // namespace velmora
