#pragma once
// EventSpinner: the twelve-segment prize wheel of an in-game event. The segment to land on
// is handed to StartGame (bound on the scene object); the award goes to the game server
// at once as "EventInGame" (no answer is awaited), then the wheel turns ever slower and
// stops a few degrees inside that segment, shows the prize for a while and hides itself.
// The turn is counted per frame, so its length follows the frame rate.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"

namespace velmora {

class Button;
class Label;
class SceneObject;

class EventSpinner : public Component {
 public:
  static constexpr int kSegments = 12;
  static constexpr float kSegmentDegrees = 30;

  int eventId = 0;
  std::string gameKey;
  int eventType = 0;
  int degree = 1;     // the segment to stop in
  float speed = 0;    // degrees per frame; 0 at rest
  static inline float maxSpeed = 0;  // kept for the scene; the spin does not read it
  int random = 0;     // degrees the wheel must be inside the segment before it stops
  int awardSpinner = 0;
  Handle<SceneObject> boxSpinner;
  Handle<SceneObject> boxFail;
  Handle<SceneObject> circleMain;    // the turning wheel
  Handle<SceneObject> circleParent;  // its holder
  Handle<Button> spinButton;
  Handle<Label> txtMoneySpinner;
  Handle<Label> txtMoneyHome;  // the scene's; nothing writes it

  // Spins to segment `part` (0..11). Any other value shows the failure box and sends
  // nothing.
  void StartGame(int part);
  void SendSpinAward(int partCircle);
  // The prize of element (segment + 1) in thousands of coins, as decimal text; "0" for
  // any other element.
  static std::string ShowMoney(int element);
  [[nodiscard]] Routine ShowBoxSpinner();
  [[nodiscard]] Routine ShowBoxFail();
  void ShowGameSpinner();
  void OnClickCloseEvent();
  // A segment from the event's fixed weighting (the spin itself does not use it).
  static int RandomNumber();
  // The segment of a draw u in [0, 300) under that weighting.
  static int SegmentOfDraw(int u);

  const MethodTable* Methods() const override;

 protected:
  void OnFrame() override;

 private:
  static int Thousands(int element);
};

}  // namespace velmora
