#pragma once
// Plays the main road when nobody can press the buttons (the headless front-end run against
// the local peers): on the login screen it opens the guest panel, types the name (unless a
// stored one is shown) and starts; on the home screen it lets the screen settle (its side
// panels slide shut), drags the game carousel until the chosen game is centred and presses
// Play (Create for a game without quick games) once the button takes a press; a game whose
// table only an invitation opens (kInvitedGames) it reaches by accepting the invitation
// instead, and any other invitation it declines. Then it waits to be seated at a table, and
// plays its own turns there (TablePlayer). It acts only through the UI input path, as a
// player's touches do, and pauses between actions as a player would.

#include <memory>
#include <string>

#include "app/table_player.h"
#include "platform/runtime/runtime.h"

namespace velmora {

// What the service's data opens at the home screen's start (the important notice, the
// daily bonus), each with its close button at "<popup>/Main/BtnClose". Each is modal, so a
// person closes it first.
inline constexpr const char* kHomeStartPopups[] = {"MainMenu/PanelThongBao", "MainMenu/DailyBonusPanel"};

// The carousel games whose table an accepted invitation opens (quick games and the room
// list open another table for the same kind).
inline constexpr const char* kInvitedGames[] = {"XITO"};

class GuestPlayer {
 public:
  // `game`: the carousel item to play (kCarouselItems), or kSlotMachine: the guest opens the
  // lobby's slot machine from the mini-game menu and is done.
  GuestPlayer(Runtime& runtime, std::string name, std::string game = "TLMN");
  ~GuestPlayer();
  GuestPlayer(const GuestPlayer&) = delete;
  GuestPlayer& operator=(const GuestPlayer&) = delete;

  // Seated at a table (and playing there), or given up (back at the login screen after Play).
  bool Done() const { return step_ == Step::Done || step_ == Step::AtTable; }
  // The hands that ended at the table.
  int HandsOver() const { return table_ ? table_->HandsOver() : 0; }

 private:
  enum class Step { OpenGuestPanel, StartAsGuest, Play, OpenSlot, AwaitSeat, AtTable, Done };

  void Act();
  bool Click(const char* path);
  // Closes a popup the home screen opened at its start; false when none is open.
  bool ClosePopup();
  // Accepts an invitation on show when the chosen game is reached by one, else declines it;
  // false when none shows.
  bool AnswerInvitation();
  bool ByInvitation() const;
  // One drag of the carousel towards the chosen game; false once it is centred.
  bool MoveCarousel();
  void Next(Step step);

  Runtime& runtime_;
  std::string name_;
  std::string game_;
  std::unique_ptr<TablePlayer> table_;
  std::string table_scene_;
  FrameHookId hook_;
  Step step_ = Step::OpenGuestPanel;
  double next_action_at_ = 0;  // game time
  double home_shown_at_ = -1;  // game time the home screen was first seen; -1 before
};

}  // namespace velmora
