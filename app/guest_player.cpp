/*
 * Plays the client through its UI as a small state machine. A frame hook calls Act, which does the
 * current step's work once the pause is over; a step moves on through Next when its click is
 * taken, and otherwise stays to be tried again on a later frame. Objects are looked up by path at
 * each attempt, so a screen that is not built yet simply means waiting. Once a table scene is up,
 * the turns are handed to a TablePlayer until the scene changes.
 */
#include "app/guest_player.h"

#include <algorithm>
#include <iterator>

#include "app/app_options.h"
#include "home/carousel_game.h"
#include "home/home_panels_builder.h"
#include "home/menu_game_center.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

constexpr double kPauseSeconds = 0.5;
// The home screen's side panels take a second to slide shut.
constexpr double kHomeSettleSeconds = 1.2;

constexpr const char* kGuestButton = "FBMANAGER/Main/MainFBLogin/BtnGuest";
constexpr const char* kNameInput = "FBMANAGER/Main/MainNormalLogin/InputName";
constexpr const char* kStartButton = "FBMANAGER/Main/MainNormalLogin/BtnStart";
constexpr const char* kPlayButton = "MainMenu/BtnPlay";
constexpr const char* kCreateButton = "MainMenu/BtnCreateRoom";
constexpr const char* kMiniGameButton = "HudMessage/MiniGameButton";
constexpr const char* kSlotEntry = "HudMessage/MiniGameButton/Menu/BtnSlot";
constexpr const char* kCarousel = "MainMenu/Carousel";
constexpr const char* kCarouselGames = "MainMenu/Carousel/Games";
// The hub's big popup, which shows an invitation under its own title.
constexpr const char* kBigPopup = "HudMessage/BigPopup";
constexpr const char* kBigPopupTitle = "HudMessage/BigPopup/Main/Title";
constexpr const char* kInviteOk = "HudMessage/BigPopup/Main/BtnOK";
constexpr const char* kInviteClose = "HudMessage/BigPopup/Main/BtnClose";
constexpr const char* kInvitationTitle = "Mời vào phòng !!";
// The carousel springs to the nearest item after a drag.
constexpr double kCarouselSettleSeconds = 1.2;

}  // namespace

GuestPlayer::GuestPlayer(Runtime& runtime, std::string name, std::string game)
    : runtime_(runtime), name_(std::move(name)), game_(std::move(game)) {
  // The hook captures `this`, so the destructor has to remove it, and the runtime must outlive the
  // player.
  hook_ = runtime_.AddFrameHook(FramePhase::Late, [this] { Act(); });
}

GuestPlayer::~GuestPlayer() { runtime_.RemoveFrameHook(hook_); }

// False when the object does not exist or does not take the click; callers read both as "not yet".
bool GuestPlayer::Click(const char* path) {
  SceneObject* object = runtime_.FindObject(path);
  return object != nullptr && UiInput::Current().ClickObject(object);
}

bool GuestPlayer::ClosePopup() {
  for (const char* popup : kHomeStartPopups) {
    SceneObject* object = runtime_.FindObject(popup);
    if (object == nullptr || !object->ActiveInHierarchy()) continue;
    if (Click((std::string(popup) + "/Main/BtnClose").c_str())) {
      Log::Info(std::string("player: closes ") + object->Name());
      // Longer than the usual pause, so the screen can settle before the next press.
      next_action_at_ = runtime_.Clock().game_time + kHomeSettleSeconds;
      return true;
    }
  }
  return false;
}

bool GuestPlayer::ByInvitation() const {
  return std::any_of(std::begin(kInvitedGames), std::end(kInvitedGames),
                     [this](const char* game) { return game_ == game; });
}

bool GuestPlayer::AnswerInvitation() {
  SceneObject* popup = runtime_.FindObject(kBigPopup);
  SceneObject* title = runtime_.FindObject(kBigPopupTitle);
  Label* text = title != nullptr ? title->GetComponent<Label>() : nullptr;
  // The big popup serves other messages too, so only its title tells an invitation; anything else
  // is left alone.
  if (popup == nullptr || !popup->ActiveInHierarchy() || text == nullptr || text->PlainText() != kInvitationTitle) {
    return false;
  }
  // Accepting is limited to the Play step. While waiting for a seat or playing at a table, even an
  // invitation to the chosen game is declined.
  const bool accept = step_ == Step::Play && ByInvitation();
  if (!Click(accept ? kInviteOk : kInviteClose)) return false;
  Log::Info(std::string("player: ") + (accept ? "accepts the invitation to " + game_ : "declines an invitation"));
  if (accept) {
    Next(Step::AwaitSeat);
  } else {
    // Declining keeps the current step, which resumes after the pause.
    next_action_at_ = runtime_.Clock().game_time + kPauseSeconds;
  }
  return true;
}

bool GuestPlayer::MoveCarousel() {
  SceneObject* games = runtime_.FindObject(kCarouselGames);
  SceneObject* carousel = runtime_.FindObject(kCarousel);
  MenuGameCenter* center = games != nullptr ? games->GetComponent<MenuGameCenter>() : nullptr;
  TouchArea* area = carousel != nullptr ? carousel->GetComponent<TouchArea>() : nullptr;
  SceneObject* centred = center != nullptr ? center->centeredObject() : nullptr;
  // False here as well when the carousel's parts are not found, nothing is centred or the area has
  // no point to touch; Act then goes on to the button.
  if (centred == nullptr || area == nullptr || !area->HitCenter()) return false;
  // Gives the position in kCarouselItems, or the array's length for a name that is not in it.
  auto index = [](const std::string& name) {
    return std::distance(std::begin(kCarouselItems),
                         std::find_if(std::begin(kCarouselItems), std::end(kCarouselItems),
                                      [&name](const char* item) { return name == item; }));
  };
  const auto want = index(game_);
  const auto at = index(centred->Name());
  if (want == at) return false;
  // A slow drag of most of an item's width: the spring takes the carousel one item on.
  const Vec2 from = *area->HitCenter();
  // A later item is reached by dragging left. With the wanted item at 3 and item 1 centred, `by`
  // is -0.7 of an item's width; the next call measures again from the new centre, so two drags are
  // needed if each moves one item.
  const float by = (want > at ? -1.f : 1.f) * kCarouselItemWidth * 0.7f;
  UiInput::Current().Drag(from, {from.x + by, from.y}, 30);
  return true;
}

// Sets the pause along with the step, so the new step does not act in the same moment as the old
// one. Callers wanting a longer wait set next_action_at_ themselves.
void GuestPlayer::Next(Step step) {
  step_ = step;
  next_action_at_ = runtime_.Clock().game_time + kPauseSeconds;
}

void GuestPlayer::Act() {
  // Time is the runtime's game time, so the pauses follow that clock and not the wall clock.
  if (step_ == Step::Done || runtime_.Clock().game_time < next_action_at_) return;
  const std::string& scene = runtime_.CurrentSceneName();
  if (step_ == Step::Play || step_ == Step::AwaitSeat || step_ == Step::AtTable) {
    // An invitation can appear during any of these steps, so it is answered before the step's own
    // action, and an answer uses up the turn.
    if (AnswerInvitation()) return;
  }
  switch (step_) {
    case Step::OpenGuestPanel:
      if (scene == HudMessage::LOGIN && Click(kGuestButton)) {
        Log::Info("player: opens the guest panel");
        Next(Step::StartAsGuest);
      }
      break;
    case Step::StartAsGuest: {
      SceneObject* input = runtime_.FindObject(kNameInput);
      if (input != nullptr) {
        UiInput& ui = UiInput::Current();
        ui.ClickObject(input);
        // Typing goes to the focused field, so the name waits until the click has really given
        // this field the focus. When no name field is found, the start button is pressed directly.
        if (ui.Focused() != input->GetComponent<InputField>()) break;
        ui.Type(name_);
        Log::Info("player: types the name " + name_);
      }
      if (Click(kStartButton)) {
        Log::Info("player: starts as a guest");
        Next(Step::Play);
      }
      break;
    }
    case Step::Play: {
      if (scene != HudMessage::MAINMENU) break;
      // Recorded once, at the first sight of the home screen: if that is at 10.0, the first press
      // comes no earlier than about 11.2.
      if (home_shown_at_ < 0) home_shown_at_ = runtime_.Clock().game_time;
      if (runtime_.Clock().game_time - home_shown_at_ < kHomeSettleSeconds) break;
      if (ClosePopup()) break;
      // Handled before the carousel, since the slot machine is reached through the menu and needs
      // no item centred.
      if (game_ == kSlotMachine) {
        if (Click(kMiniGameButton)) {
          Log::Info("player: opens the mini-game menu");
          Next(Step::OpenSlot);
        }
        break;
      }
      // The invitation comes once the home screen is online.
      if (ByInvitation()) break;
      // One drag at a time: the step stays at Play and the position is judged again after the
      // spring has settled.
      if (MoveCarousel()) {
        next_action_at_ = runtime_.Clock().game_time + kCarouselSettleSeconds;
        break;
      }
      std::optional<CarouselGame> game = FindCarouselGame(game_);
      // A game FindCarouselGame does not know is treated as a quick one and gets Play.
      const bool quick = !game || game->quickGame;
      if (Click(quick ? kPlayButton : kCreateButton)) {
        Log::Info(std::string("player: presses ") + (quick ? "Play" : "Create") + " on " + game_);
        Next(Step::AwaitSeat);
      }
      break;
    }
    case Step::OpenSlot:
      if (Click(kSlotEntry)) {
        Log::Info("player: opens the slot machine");
        Next(Step::Done);
      }
      break;
    case Step::AwaitSeat:
      // Staying on the home screen means the seat is still pending; the login screen ends the
      // attempt.
      if (scene == HudMessage::LOGIN) {
        Log::Warning("player: back at the login screen before a seat; stopping");
        Next(Step::Done);
      } else if (scene != HudMessage::MAINMENU) {
        Log::Info("player: seated at " + scene);
        // Kept so that the next step can notice when the scene changes.
        table_scene_ = scene;
        table_ = MakeTablePlayer(runtime_, scene);
        Next(Step::AtTable);
      }
      break;
    case Step::AtTable:
      if (scene != table_scene_) {
        Log::Info("player: left the table for " + scene);
        // With the table player gone, HandsOver() reads 0 from here on.
        table_.reset();
        Next(Step::Done);
        break;
      }
      // Re-entering the same step only renews the pause after a move. When Step() returns false,
      // it is asked again on the next frame; without a table player the guest just sits there
      // until the scene changes.
      if (table_ && table_->Step()) Next(Step::AtTable);
      break;
    case Step::Done: break;
  }
}

}  // namespace velmora
