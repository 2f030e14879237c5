/*
 * Keeps named states and times the current one: playing a state resets the clock, and each frame
 * adds the game's delta until the length is reached and the end method is sent once.
 */
#include "platform/tween/state_animation.h"

#include <algorithm>

#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

void StateAnimation::AddState(State state) {
  auto same = [&](const State& s) { return s.name == state.name; };
  // The current state is held by name, so replacing it while it plays keeps its elapsed time and
  // the next frame uses the new length.
  if (auto it = std::find_if(states_.begin(), states_.end(), same); it != states_.end()) {
    *it = std::move(state);
  } else {
    states_.push_back(std::move(state));
  }
}

const StateAnimation::State* StateAnimation::Find(std::string_view name) const {
  for (const State& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void StateAnimation::Play(std::string_view name) {
  if (Find(name) == nullptr) {
    Log::Warning("StateAnimation: no state \"" + std::string(name) + "\" on " + Object().Name());
    return;
  }
  current_ = std::string(name);
  elapsed_ = 0;
  ended_ = false;
}

void StateAnimation::OnFrame() {
  const State* state = Find(current_);
  if (state == nullptr || ended_) return;
  elapsed_ += Time::Delta();
  if (state->length <= 0 || elapsed_ < state->length) return;
  // Set before the message: an end method that plays a state clears this flag, and setting it
  // afterwards would stop that new state.
  ended_ = true;
  // The end call may play another state; it starts afresh.
  if (!state->end_method.empty()) GetRuntime().SendMessage(&Object(), state->end_method);
}

}  // namespace velmora
