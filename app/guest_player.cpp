#include "app/guest_player.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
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
constexpr const char* kTLMNReadyButton = "GameTLMN/Buttons/BtnReady";

}  // namespace

GuestPlayer::GuestPlayer(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {
  hook_ = runtime_.AddFrameHook(FramePhase::Late, [this] { Act(); });
}

GuestPlayer::~GuestPlayer() { runtime_.RemoveFrameHook(hook_); }

bool GuestPlayer::Click(const char* path) {
  SceneObject* object = runtime_.FindObject(path);
  return object != nullptr && UiInput::Current().ClickObject(object);
}

void GuestPlayer::Next(Step step) {
  step_ = step;
  next_action_at_ = runtime_.Clock().game_time + kPauseSeconds;
}

void GuestPlayer::Act() {
  if (step_ == Step::Done || runtime_.Clock().game_time < next_action_at_) return;
  const std::string& scene = runtime_.CurrentSceneName();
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
    case Step::Play:
      if (scene != HudMessage::MAINMENU) break;
      if (home_shown_at_ < 0) home_shown_at_ = runtime_.Clock().game_time;
      if (runtime_.Clock().game_time - home_shown_at_ >= kHomeSettleSeconds && Click(kPlayButton)) {
        Log::Info("player: presses Play");
        Next(Step::AwaitSeat);
      }
      break;
    case Step::AwaitSeat:
      if (scene == HudMessage::LOGIN) {
        Log::Warning("player: back at the login screen before a seat; stopping");
        Next(Step::Done);
      } else if (scene != HudMessage::MAINMENU) {
        Log::Info("player: seated at " + scene);
        Next(scene == HudMessage::TIENLENMIENNAM ? Step::Ready : Step::Done);
      }
      break;
    case Step::Ready:
      if (scene != HudMessage::TIENLENMIENNAM) {
        Next(Step::Done);
      } else if (Click(kTLMNReadyButton)) {
        Log::Info("player: ready");
        Next(Step::Done);
      }
      break;
    case Step::Done: break;
  }
}

}  // namespace velmora
