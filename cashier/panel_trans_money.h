#pragma once
// PanelTransMoney: the coin-transfer panel. The home screen only opens it so far.

#include "platform/runtime/component.h"

namespace velmora {

class PanelTransMoney : public Component {};

}  // namespace velmora
