#pragma once
// FacebookController: a component of the login scene without behaviour.

#include "platform/runtime/component.h"

namespace velmora {

class FacebookController : public Component {};

}  // namespace velmora
