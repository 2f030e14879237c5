#pragma once
// OnlineTimeCount: the component of the hub's online-reward panel (HudMessage::TimeCounting).
// Its amounts, its progress bar and the timers that feed it join it with the online-time
// rewards.

#include "platform/runtime/component.h"

namespace velmora {

class OnlineTimeCount : public Component {};

}  // namespace velmora
