/*
 * Fans the mini-game buttons out along an arc, folds them back and switches the game panels.
 * ShowMinGame works as a toggle on isOpen. Closing takes two steps: HiddenMiniGame runs the
 * buttons back, then HideButtons switches them off after kArcSeconds. isOpen stays true until that
 * second step.
 */
#include "minigames/show_mini_game.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "ui/hud_message.h"
#include "minigames/tai_xiu_mini.h"

namespace velmora {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

// Spreads n buttons evenly from angleMax down to angleMin, in degrees. Three buttons between 0 and
// 90 sit at 90, 45 and 0; with a radius of 100 the first is at (0, 100) and the last at (100, 0).
// A single button takes angleMax, which avoids dividing by n - 1 = 0.
Vec3 ShowMiniGame::ArcPosition(int i, int n, float angleMin, float angleMax, float radius) {
  const float degrees = n > 1 ? angleMax - (angleMax - angleMin) / static_cast<float>(n - 1) * static_cast<float>(i) : angleMax;
  const float radians = degrees * kPi / 180.f;
  return {radius * std::cos(radians), radius * std::sin(radians), 0};
}

void ShowMiniGame::ShowMinGame() {
  if (isOpen) {
    HiddenMiniGame();
    return;
  }
  const int n = static_cast<int>(listGame.size());
  if (n == 0) return;
  // HiddenMiniGame can also be called while the fan is closed; its pending HideButtons would
  // switch off the buttons opened here.
  CancelCall("HideButtons");
  isOpen = true;
  for (int i = 0; i < n; ++i) {
    SceneObject* button = listGame[i].Get();
    if (button == nullptr) continue;
    const Vec3 to = ArcPosition(i, n, angleMin, angleMax, radius);
    Log::Debug(fmt::format("mini-game {} at {:.1f}, {:.1f}", i, to.x, to.y));
    button->SetActive(true);
    if (auto* track = button->GetComponent<PositionTrack>()) {
      track->SetFrom(Vec3{});
      track->SetTo(to);
      track->SetDuration(kArcSeconds);
      track->Rewind();
      track->RunForward();
    } else {
      // A button without a track is put straight at its place on the arc.
      button->SetLocalPosition(to);
    }
  }
}

void ShowMiniGame::HiddenMiniGame() {
  for (const Handle<SceneObject>& button : listGame) {
    if (SceneObject* b = button.Get()) {
      if (auto* track = b->GetComponent<PositionTrack>()) track->RunBackward();
    }
  }
  // The buttons stay active while they run back. Cancelling first keeps one timer, so a repeated
  // close starts the wait again.
  CancelCall("HideButtons");
  CallLater("HideButtons", kArcSeconds);
}

void ShowMiniGame::HideButtons() {
  for (const Handle<SceneObject>& button : listGame) {
    if (SceneObject* b = button.Get()) b->SetActive(false);
  }
  isOpen = false;
}

void ShowMiniGame::CloseAllGame() {
  HudMessage* hub = HudMessage::instance.Get();
  if (hub == nullptr) return;
  if (SceneObject* slot = hub->SlotPanel.Get()) slot->SetActive(false);
  if (TaiXiuMini* taiXiu = hub->TaiXiuPanel.Get()) taiXiu->Object().SetActive(false);
}

void ShowMiniGame::OnOpenSlot() {
  // An open slot panel is switched off and then on again.
  CloseAllGame();
  if (HudMessage* hub = HudMessage::instance.Get()) {
    if (SceneObject* slot = hub->SlotPanel.Get()) slot->SetActive(true);
  }
  HiddenMiniGame();
}

void ShowMiniGame::OnOpenWheel() {
  HiddenMiniGame();
  if (HudMessage* hub = HudMessage::instance.Get()) hub->OpenWheel();
}

// Only shows a notice ("Coming soon"); no panel is opened and the fan stays as it is.
void ShowMiniGame::OnTaiXiuClick() {
  CloseAllGame();
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Sắp ra mắt");
}

// "HideButtons" must match the string given to CallLater and CancelCall.
const MethodTable* ShowMiniGame::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ShowMinGame", &ShowMiniGame::ShowMinGame)
                                       .Add("HiddenMiniGame", &ShowMiniGame::HiddenMiniGame)
                                       .Add("HideButtons", &ShowMiniGame::HideButtons)
                                       .Add("CloseAllGame", &ShowMiniGame::CloseAllGame)
                                       .Add("OnTaiXiuClick", &ShowMiniGame::OnTaiXiuClick)
                                       .Add("OnOpenSlot", &ShowMiniGame::OnOpenSlot)
                                       .Add("OnOpenWheel", &ShowMiniGame::OnOpenWheel);
  return &table;
}

}  // namespace velmora
