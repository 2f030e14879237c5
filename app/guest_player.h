#pragma once
// Plays the main road when nobody can press the buttons (the headless front-end run against
// the local peers): on the login screen it opens the guest panel, types the name (unless a
// stored one is shown) and starts; on the home screen it lets the screen settle (its side
// panels slide shut) and presses Play once the button takes a press; then it waits to be seated at a table, and at the Tiến lên table presses
// Ready, so that the local game server deals it in. It acts only through the UI input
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

  // At a table (ready at the Tiến lên one), or given up (back at the login screen after Play).
  bool Done() const { return step_ == Step::Done; }

 private:
  enum class Step { OpenGuestPanel, StartAsGuest, Play, AwaitSeat, Ready, Done };

  void Act();
  bool Click(const char* path);
  void Next(Step step);

  Runtime& runtime_;
  std::string name_;
  FrameHookId hook_;
  Step step_ = Step::OpenGuestPanel;
  double next_action_at_ = 0;  // game time
  double home_shown_at_ = -1;  // game time the home screen was first seen; -1 before
};

}  // namespace velmora
