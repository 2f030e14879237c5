// The canvas controls driven end to end through the shared input path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/image.h"
#include "platform/canvas/pointer_relay.h"
#include "platform/canvas/toggle.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/ui_input.h"
#include "testing/ui_driver.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

// An "Ok" button 120 x 48 at the screen centre (x 260..380, y 456..504).
struct InputScene : CanvasScene {
  InputScene() {
    RectArea* area = AddBox("Ok", {0.5f, 0.5f}, {0, 0}, {120, 48});
    image = area->Object().AddComponent<Image>();
    button = area->Object().AddComponent<Button>();
    // Counts clicks that really reach the action; the tests compare this number after each
    // gesture.
    button->Clicked().Add([this] { ++clicks; });
  }
  UiInput& input() { return UiInput::Current(); }
  Image* image;
  Button* button;
  int clicks = 0;
};

TEST(CanvasInput, ClicksReachTheButtonByPointAndByObject) {
  InputScene s;
  s.input().Click({300, 470});
  EXPECT_EQ(s.clicks, 1);
  // The button's right edge is at x 380, so this point misses by 10.
  s.input().Click({390, 470});  // beside it
  EXPECT_EQ(s.clicks, 1);

  velmora::testing::UiDriver ui(s.t().rt());
  // The driver finds the button by its object path, with no coordinates given.
  EXPECT_TRUE(ui.Click("Canvas/Ok"));
  EXPECT_EQ(s.clicks, 2);
  s.button->SetInteractable(false);
  // The result is not checked: what matters is that the count stays at 2 while the button is
  // disabled.
  ui.Click("Canvas/Ok");
  EXPECT_EQ(s.clicks, 2);
}

TEST(CanvasInput, PressShowsWhileOverAndOnlyAReleaseOverClicks) {
  InputScene s;
  s.input().Press({300, 470});
  EXPECT_EQ(s.button->State(), PressState::Pressed);
  // The button's top edge is at y 504, so 520 is 16 above it and 50 away from the press.
  s.input().Move({300, 520});  // off it: a drag nobody takes, so the button hears the pointer leave
  EXPECT_EQ(s.button->State(), PressState::Normal);
  EXPECT_EQ(s.image->StateTint(), s.button->Tints().normal);
  s.input().Release({300, 520});
  EXPECT_EQ(s.clicks, 0) << "released away from it";

  // Within the drag threshold the press stays a press, leaving and coming back.
  s.input().Press({379, 470});
  // Two pixels past the right edge at 380 but just three from the press point, so the pointer is
  // off the button without having become a drag.
  s.input().Move({382, 470});
  EXPECT_EQ(s.button->State(), PressState::Normal);
  s.input().Move({378, 470});
  EXPECT_EQ(s.button->State(), PressState::Pressed);
  // The release comes back over the button, so this gesture counts as the first click of the test.
  s.input().Release({378, 470});
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(s.button->State(), PressState::Normal);
}

TEST(CanvasInput, DragEventsArriveInOrderWithPositions) {
  CanvasScene s;
  RectArea* strip = s.AddBox("Strip", {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto* relay = strip->Object().AddComponent<PointerRelay>();
  std::vector<std::string> phases;
  std::vector<Vec2> positions;
  Vec2 moved;
  auto note = [&](const char* name) {
    // `name` is captured by value because the returned handler outlives the call to `note`; the
    // vectors belong to the test and are shared by reference.
    return [&, name](const PointerEvent& e) {
      phases.push_back(name);
      positions.push_back(e.position);
    };
  };
  relay->SetHandler(PointerPhase::Down, note("down"));
  relay->SetHandler(PointerPhase::DragBegin, note("begin"));
  // Drag has its own handler because it also sums the deltas, which are checked against the whole
  // movement below.
  relay->SetHandler(PointerPhase::Drag, [&](const PointerEvent& e) {
    phases.push_back("drag");
    positions.push_back(e.position);
    moved = moved + e.delta;
  });
  relay->SetHandler(PointerPhase::DragEnd, note("end"));
  relay->SetHandler(PointerPhase::Up, note("up"));
  relay->SetHandler(PointerPhase::Click, note("click"));

  // The 160 pixels are split into four moves of 40, to x 240, 280, 320 and 360. The first move
  // yields both "begin" and a "drag" at 240, which is why there are four drags. Up arrives before
  // the drag's end, and no click follows.
  UiInput::Current().Drag({200, 480}, {360, 480}, 4);
  EXPECT_EQ(phases, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag", "drag", "up", "end"}));
  ASSERT_EQ(positions.size(), phases.size());
  EXPECT_EQ(positions.front(), (Vec2{200, 480}));
  EXPECT_EQ(positions[1], (Vec2{240, 480}));
  // Index 5 is the last of the four drags, after down, begin and three earlier drags.
  EXPECT_EQ(positions[5], (Vec2{360, 480}));
  EXPECT_EQ(moved, (Vec2{160, 0})) << "drag deltas add up to the movement";
  // The strip is centred at (320, 480) and its local origin is the pivot in the middle, so x 360
  // becomes 40.
  EXPECT_EQ(relay->ToLocal(positions[5]), (Vec2{40, 0}));
}

TEST(CanvasInput, HigherDrawOrderWinsAndTogglesFlip) {
  InputScene s;
  SceneObject* top_root = s.t()->CreateObject("Popup");
  Canvas* popup = top_root->AddComponent<Canvas>();
  // The first canvas keeps the default order 0, so 1 puts the popup on top and -1, set later, puts
  // it underneath.
  popup->SetDrawOrder(1);
  RectArea* area = s.t()->CreateObject("Sound", top_root)->AddComponent<RectArea>();
  area->SetSize({60, 60});
  Toggle* sound = area->Object().AddComponent<Toggle>();

  s.input().Click({320, 480});
  EXPECT_TRUE(sound->Value());
  EXPECT_EQ(s.clicks, 0) << "the button lies under the popup";
  popup->SetDrawOrder(-1);
  s.input().Click({320, 480});
  EXPECT_EQ(s.clicks, 1);
  // Still on: had the second click reached the toggle as well, it would have flipped back to off.
  EXPECT_TRUE(sound->Value());
}

}  // namespace
}  // namespace velmora::canvas
