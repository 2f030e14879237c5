/*
 * Checks what a button does with its click actions and how its press state shows on an image. The
 * fixture stacks a box, an image and a button on one object and calls the pointer handlers
 * directly, so no hit-testing is involved. One group of tests edits the action list between and
 * during clicks and compares the order in which actions ran. The other follows the state through
 * press, exit, disabling and hiding, reading the tint from the image.
 */
#include "platform/canvas/button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/image.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

struct ButtonScene : CanvasScene {
  ButtonScene() {
    area = AddBox("Ok", {0.5f, 0.5f}, {0, 0}, {120, 48});
    // No test but the last calls SetTarget, yet they expect this image to be tinted, so the button
    // must find it by itself.
    image = area->Object().AddComponent<Image>();
    button = area->Object().AddComponent<Button>();
  }
  // A click as the input path delivers it: down, up, click.
  void Click() {
    PointerEvent e;
    // The centre of the default 640 x 960 screen, which is also the centre of the box.
    e.position = {320, 480};
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
  }
  RectArea* area;
  Image* image;
  Button* button;
};

TEST(ButtonActions, AddRemoveOneAndRemoveAll) {
  ButtonScene s;
  std::vector<std::string> ran;
  ActionId a = s.button->Clicked().Add([&] { ran.push_back("a"); });
  ActionId b = s.button->Clicked().Add([&] { ran.push_back("b"); });
  s.button->Clicked().Add([&] { ran.push_back("c"); });
  EXPECT_FALSE(s.button->Clicked().Add({})) << "an empty action is not added";
  EXPECT_NE(a, b);

  s.Click();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));

  EXPECT_TRUE(s.button->Clicked().Remove(b));
  // Removing the same id twice reports false the second time and leaves the other actions alone.
  EXPECT_FALSE(s.button->Clicked().Remove(b));
  ran.clear();
  s.Click();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));

  s.button->Clicked().Clear();
  ran.clear();
  s.Click();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(s.button->Clicked().Count(), 0u);
}

TEST(ButtonActions, ChangesDuringAClickTakeEffectOnTheNextClick) {
  ButtonScene s;
  std::vector<std::string> ran;
  ActionId first;
  // The lambda captures `first` by reference because the id is assigned only once Add has
  // returned; the action reads it later, during the click.
  first = s.button->Clicked().Add([&] {
    ran.push_back("first");
    s.button->Clicked().Remove(first);  // removes itself while running
    // This runs after the action has removed itself and still uses its captures, so the list must
    // keep a running action alive until it returns.
    s.button->Clicked().Add([&] { ran.push_back("replacement"); });
  });
  s.button->Clicked().Add([&] { ran.push_back("second"); });

  s.Click();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  ran.clear();
  s.Click();
  // The replacement was added behind "second", so it runs last and does not inherit the removed
  // action's place.
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "replacement"}));

  // Remove-all from inside a click: the rest of this click still runs, the next has only
  // what was added after the clear.
  s.button->Clicked().Clear();
  s.button->Clicked().Add([&] {
    ran.push_back("clearer");
    s.button->Clicked().Clear();
    s.button->Clicked().Add([&] { ran.push_back("after"); });
  });
  s.button->Clicked().Add([&] { ran.push_back("late"); });
  ran.clear();
  s.Click();
  EXPECT_EQ(ran, (std::vector<std::string>{"clearer", "late"}));
  ran.clear();
  s.Click();
  EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
}

TEST(ButtonActions, AThrowingActionIsLoggedAndTheNextStillRuns) {
  ButtonScene s;
  bool next_ran = false;
  s.button->Clicked().Add([] { throw std::runtime_error("no table"); });
  s.button->Clicked().Add([&] { next_ran = true; });
  s.Click();
  EXPECT_TRUE(next_ran);
  EXPECT_TRUE(s.t().log().Contains("no table"));
}

TEST(ButtonState, PressTintsAndInteractableGate) {
  ButtonScene s;
  int clicks = 0;
  s.button->Clicked().Add([&] { ++clicks; });
  StateTints tints = s.button->Tints();
  // The position stays at its default: handlers called directly react without checking where the
  // pointer is.
  PointerEvent e;

  EXPECT_TRUE(s.button->OnPointerDown(e));
  EXPECT_EQ(s.button->State(), PressState::Pressed);
  EXPECT_EQ(s.image->StateTint(), tints.pressed);
  s.button->OnPointerExit(e);
  EXPECT_EQ(s.button->State(), PressState::Normal) << "leaving the button lifts the press";
  EXPECT_EQ(s.image->StateTint(), tints.normal);

  s.button->SetInteractable(false);
  EXPECT_EQ(s.image->StateTint(), tints.disabled);
  EXPECT_TRUE(s.button->OnPointerDown(e)) << "still takes the pointer, so nothing behind reacts";
  EXPECT_EQ(s.button->State(), PressState::Disabled);
  // A full down, up and click sequence on a disabled button must leave the count at 0, as must
  // Trigger.
  s.Click();
  EXPECT_FALSE(s.button->Trigger());
  EXPECT_EQ(clicks, 0);

  s.button->SetInteractable(true);
  s.button->OnPointerDown(e);
  s.area->Object().SetActive(false);  // hiding clears the press
  EXPECT_FALSE(s.button->Trigger());
  s.area->Object().SetActive(true);
  // The press made before hiding must not come back with the object; the button returns as Normal.
  EXPECT_EQ(s.button->State(), PressState::Normal);
  EXPECT_TRUE(s.button->Trigger());
  // The count is 1 because the refused Trigger calls, while disabled and while hidden, ran
  // nothing.
  EXPECT_EQ(clicks, 1);
}

TEST(ButtonState, TintGoesToTheChosenTargetOnly) {
  ButtonScene s;
  RectArea* icon_area = s.AddBox("Icon", {0.5f, 0.5f}, {0, 0}, {20, 20}, s.area);
  Image* icon = icon_area->Object().AddComponent<Image>();
  s.button->SetTarget(icon);
  PointerEvent e;
  s.button->OnPointerDown(e);
  EXPECT_EQ(icon->StateTint(), s.button->Tints().pressed);
  // White means that the button's own image was left untinted once another target was chosen.
  EXPECT_EQ(s.image->StateTint(), Color::White());
}

}  // namespace
}  // namespace velmora::canvas
