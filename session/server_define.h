#pragma once
// ServerDefine: where the game server is. Host, port and zone are the settings
// "gameserver.host", "gameserver.port" and "gameserver.zone" (9933 and "GameExtension"
// unless set otherwise), read when the class is first used.

#include <cstdint>
#include <string>

namespace velmora {

class ServerDefine {
 public:
  ServerDefine() = delete;

  static const std::string& SERVER_NAME();
  static uint16_t SERVER_PORT();
  static const std::string& ZONE();

  static constexpr uint16_t kDefaultPort = 9933;
  static constexpr const char* kDefaultZone = "GameExtension";

  // Reads the settings again (they were changed, as tests do).
  static void Reload();
};

}  // namespace velmora
