#pragma once
// GameServerConnection: the process-wide holder of the one game-server client and the
// request path every screen sends through. Only the request path is here so far; the
// holder component, the room snapshot and the Connection property join it with the
// session.

#include <memory>
#include <string_view>

#include "platform/gameclient/game_client.h"
#include "platform/gameclient/key_value_object.h"

namespace velmora {

class GameServerConnection {
 public:
  GameServerConnection() = delete;

  // The shared client: empty until a zone login succeeds.
  static inline std::shared_ptr<GameClient> gameServer;

  // Sends `sCommand` with its parameters to the zone (no room) and logs the command name.
  // Nothing is checked or acknowledged; answers come back as extension responses. Without
  // a shared client nothing is sent.
  static void SendReadyMsg(const KeyValueObject& mParams, std::string_view sCommand);
};

}  // namespace velmora
