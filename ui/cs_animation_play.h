#pragma once
// csAnimationPlay: a component scenes carry that has no behaviour of its own.

#include "platform/runtime/component.h"

namespace velmora {

class csAnimationPlay : public Component {};

}  // namespace velmora
