/*
 * Builds the waits that routines co_await, stamping each with the current runtime's clock so the
 * scheduler can tell when it is over.
 */
#include "platform/runtime/routine.h"

#include "platform/runtime/runtime.h"

namespace velmora {

WaitAwaiter NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::NextFrame;
  w.frame = Runtime::Current().Clock().frame_count;
  return WaitAwaiter{std::move(w)};
}

WaitAwaiter Seconds(double seconds) {
  const FrameClock& c = Runtime::Current().Clock();
  RoutineWait w;
  w.kind = RoutineWait::Kind::GameSeconds;
  w.frame = c.frame_count;
  // Fixed at the call, not at the co_await: at game time 2, Seconds(1.5) is due at 3.5.
  w.until = c.game_time + seconds;
  return WaitAwaiter{std::move(w)};
}

WaitAwaiter RealSeconds(double seconds) {
  const FrameClock& c = Runtime::Current().Clock();
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.frame = c.frame_count;
  w.until = c.real_time + seconds;
  return WaitAwaiter{std::move(w)};
}

WaitAwaiter NextFixedStep() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::FixedStep;
  // Counts fixed steps, not frames: a wait begun in step 7 ends in step 8, perhaps within the same
  // frame.
  w.frame = Runtime::Current().Clock().fixed_count;
  return WaitAwaiter{std::move(w)};
}

WaitAwaiter UntilCondition(std::function<bool()> condition) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Condition;
  w.frame = Runtime::Current().Clock().frame_count;
  // An empty function ends the wait at its first check.
  w.condition = std::move(condition);
  return WaitAwaiter{std::move(w)};
}

}  // namespace velmora
