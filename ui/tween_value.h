#pragma once
// TweenValue: one float driven linearly from a start to an end value in real time, handed
// to a callback at every fixed step; the last call passes the end value exactly. The
// routine is returned unstarted: the caller runs it on a component of its own, so it
// stops (without a last call) when that component goes.

#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace velmora {

class TweenValue : public Component {
 public:
  using Callback = std::function<void(float)>;

  // A `time` of zero or less lands on `_end` at the first step.
  static Routine IEValueFloatTo(float _start, float _end, float time, Callback callback);
};

}  // namespace velmora
