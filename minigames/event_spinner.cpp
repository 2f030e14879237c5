/*
 * Turns a prize wheel to a segment chosen beforehand and then shows the prize. StartGame stores
 * and reports the segment, resets the angle and sets the speed; OnFrame does the turning until the
 * angle fits degree and random, then starts ShowBoxSpinner. The speed field links the two: above
 * zero OnFrame works, at zero it returns at once. A refused segment goes to ShowBoxFail and leaves
 * the speed alone.
 */
#include "minigames/event_spinner.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "session/game_server_connection.h"
#include "session/room_requests.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr float kStartSpeed = 10;
constexpr float kSlowSpeed = 1;
// Taken off each frame: slowing from 10 to 1 lasts 9 / 0.008 = 1125 frames.
constexpr float kSpeedLoss = 0.008f;

void Show(const Handle<SceneObject>& object, bool on) {
  if (SceneObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void EventSpinner::StartGame(int part) {
  if (Button* button = spinButton.Get()) button->SetClickable(false);
  // A segment the wheel does not have is a failure like -1: the wheel could never stop
  // in it, and no award may be reported for it.
  if (part < 0 || part >= kSegments) {
    // -1 is the plain failure value, so other bad numbers alone are logged.
    if (part != -1) Log::Warning(fmt::format("EventSpinner: no segment {}", part));
    StartRoutine(ShowBoxFail(), "ShowBoxFail");
    return;
  }
  awardSpinner = part;
  SendSpinAward(part);
  degree = part;
  if (SceneObject* holder = circleParent.Get()) holder->SetLocalRotation({0, 0, -45});
  if (SceneObject* wheel = circleMain.Get()) wheel->SetLocalRotation({});
  speed = kStartSpeed;
  // The upper bound is left out: 3 to 21 keeps the stop within the 30 degrees.
  random = Random::Range(3, 22);
  Log::Debug(fmt::format("{} {}\t{}", part, ShowMoney(part + 1), random));
}

void EventSpinner::SendSpinAward(int partCircle) {
  KeyValueObject params;
  params.PutText("IdUser", PlayerId());
  params.PutInt("EventID", eventId);
  params.PutInt("EventType", eventType);
  params.PutText("GameKey", gameKey);
  params.PutInt("EventWard", partCircle);
  params.PutText("NameUser", PlayerName());
  GameServerConnection::SendReadyMsg(params, "EventInGame");
}

int EventSpinner::Thousands(int element) {
  static constexpr int kThousands[kSegments] = {50, 20, 10, 200, 50, 20, 1000, 10, 50, 500, 10, 100};
  return element < 1 || element > kSegments ? 0 : kThousands[element - 1];
}

std::string EventSpinner::ShowMoney(int element) { return std::to_string(Thousands(element)); }

void EventSpinner::OnFrame() {
  if (speed <= 0) return;
  SceneObject* wheel = circleMain.Get();
  if (wheel == nullptr) return;
  float z = std::fmod(wheel->LocalRotation().z + speed, 360.f);
  if (z < 0) z += 360;
  wheel->SetLocalRotation({0, 0, z});
  // The clamp lands on exactly kSlowSpeed, so the test below lets the stop check run, at one
  // degree a frame, too slow to jump over the window.
  if (speed > kSlowSpeed) speed = std::max(speed - kSpeedLoss, kSlowSpeed);
  if (speed > kSlowSpeed) return;
  const int segment = static_cast<int>(z / kSegmentDegrees);
  const int inside = static_cast<int>(std::fmod(z, kSegmentDegrees));
  // With degree 4 and random 21 the wheel passes 141.5 (inside is 21) and stops from 142 on
  // (inside is 22).
  if (segment == degree && random < inside) {
    // Zero ends the work per frame, so the prize routine starts once per spin.
    speed = 0;
    StartRoutine(ShowBoxSpinner(), "ShowBoxSpinner");
  }
}

Routine EventSpinner::ShowBoxSpinner() {
  co_await Seconds(1);
  if (Label* text = txtMoneySpinner.Get()) {
    // The table holds thousands, so the last zeros are added as text: segment 6 is element 7,
    // 1000, shown as "1.000.000 Tcoin".
    text->SetText(Utility::ConvertMoneyFormat(Thousands(awardSpinner + 1)) + ".000 Tcoin");
  }
  Show(boxSpinner, true);
  co_await Seconds(2);
  co_await Seconds(2);
  Show(boxSpinner, false);
  co_await Seconds(2);
  Object().SetActive(false);
}

Routine EventSpinner::ShowBoxFail() {
  co_await Seconds(1);
  Show(boxFail, true);
  co_await Seconds(3);
  Show(boxFail, false);
}

void EventSpinner::ShowGameSpinner() {
  Show(boxSpinner, false);
  Show(boxFail, false);
}

void EventSpinner::OnClickCloseEvent() { Object().SetActive(false); }

int EventSpinner::SegmentOfDraw(int u) {
  struct Step {
    int below;
    int segment;
  };
  // The bounds add up, so a segment's weight is its bound less the one before: segment 9 has 295 -
  // 290 = 5 of 300.
  static constexpr Step kSteps[] = {{70, 11}, {120, 0}, {170, 4}, {220, 8}, {240, 1}, {260, 5},
                                    {270, 2}, {280, 7}, {290, 10}, {295, 9}, {297, 3}};
  for (const Step& step : kSteps) {
    if (u < step.below) return step.segment;
  }
  // Draws 297 to 299 are left for segment 6, a weight of 3.
  return 6;
}

int EventSpinner::RandomNumber() { return SegmentOfDraw(Random::Range(0, 300)); }

const MethodTable* EventSpinner::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("StartGame", &EventSpinner::StartGame)
                                       .Add("ShowGameSpinner", &EventSpinner::ShowGameSpinner)
                                       .Add("OnClickCloseEvent", &EventSpinner::OnClickCloseEvent);
  return &table;
}

}  // namespace velmora
