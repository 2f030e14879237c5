#pragma once
// Plays the main road when nobody can press the buttons (the headless front-end run against
// the local peers): on the login screen it opens the guest panel, types the name (unless a
// stored one is shown) and starts; on the home screen it presses Play as soon as the button
// takes a press; then it waits to be seated at a table. It acts only through the UI input
// path, as a player's touches do, and pauses between actions as a player would.

#include <string>

#include "platform/runtime/runtime.h"

namespace velmora {

class GuestPlayer {
 public:
  GuestPlayer(Runtime& runtime, std::string name);
  ~GuestPlayer();
  GuestPlayer(const GuestPlayer&) = delete;
  GuestPlayer& operator=(const GuestPlayer&) = delete;

  // At a table, or given up (back at the login screen after Play).
  bool Done() const { return step_ == Step::Done; }

 private:
  enum class Step { OpenGuestPanel, StartAsGuest, Play, AwaitSeat, Done };

  void Act();
  bool Click(const char* path);
  void Next(Step step);

  Runtime& runtime_;
  std::string name_;
  FrameHookId hook_;
  Step step_ = Step::OpenGuestPanel;
  double next_action_at_ = 0;  // game time
};

}  // namespace velmora
