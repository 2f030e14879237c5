#pragma once
// AutoInvisible: when its object wakes, fades it from opacity 1 to 0 in 0.01 s with a
// toolkit opacity track, so it is transparent at once and its look can be faded back in.

#include "platform/runtime/component.h"

namespace velmora {

class AutoInvisible : public Component {
 protected:
  void OnWake() override;
};

}  // namespace velmora
