#pragma once
// GSConnection: the lobby's game-server connection component, held by the UI hub
// (HudMessage::gsConnect) so that it lives as long as the hub. Connecting, the zone login
// and the connection handlers join it with the session.

#include "platform/runtime/component.h"

namespace velmora {

class GSConnection : public Component {};

}  // namespace velmora
