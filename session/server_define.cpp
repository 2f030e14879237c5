/*
 * Keeps the game server's host, port and zone in one process-wide record; the first read through
 * an accessor fills it from the current settings, and Reload() overwrites it in place.
 */
#include "session/server_define.h"

#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace velmora {
namespace {

struct Endpoint {
  bool loaded = false;
  std::string host;
  uint16_t port = ServerDefine::kDefaultPort;
  std::string zone;
};

Endpoint& Loaded() {
  static Endpoint endpoint;
  if (!endpoint.loaded) {
    // Set before the call because Reload() comes back through Loaded(); with the flag still false
    // the two would call each other without end.
    endpoint.loaded = true;
    ServerDefine::Reload();
  }
  return endpoint;
}

}  // namespace

const std::string& ServerDefine::SERVER_NAME() { return Loaded().host; }
uint16_t ServerDefine::SERVER_PORT() { return Loaded().port; }
const std::string& ServerDefine::ZONE() { return Loaded().zone; }

void ServerDefine::Reload() {
  const Settings& settings = CurrentSettings();
  Endpoint& e = Loaded();
  e.host = settings.Get("gameserver.host");
  int port = settings.GetInt("gameserver.port", kDefaultPort);
  if (port < 1 || port > 65535) {
    Log::Error("gameserver.port " + std::to_string(port) + " is not a port; using 9933");
    port = kDefaultPort;
  }
  e.port = static_cast<uint16_t>(port);
  e.zone = settings.Get("gameserver.zone", kDefaultZone);
}

}  // namespace velmora
