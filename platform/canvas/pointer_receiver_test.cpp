/*
 * Uses a Button as a concrete receiver to check hits, depth and registration. Points are screen
 * positions around the screen's centre at (320, 480).
 */
#include "platform/canvas/pointer_receiver.h"

#include <gtest/gtest.h>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/image.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/ui_input.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

TEST(PointerReceiverHits, RectangleHitTestFlagAndCanvasOrder) {
  CanvasScene s;
  RectArea* area = s.AddBox("Ok", {0.5f, 0.5f}, {0, 0}, {100, 40});
  Image* image = area->Object().AddComponent<Image>();
  Button* button = area->Object().AddComponent<Button>();
  // The 100 x 40 box spans x 270 to 370 and y 460 to 500, so (360, 470) is inside and x 371 is
  // out.
  EXPECT_TRUE(button->HitTest({360, 470}));
  EXPECT_FALSE(button->HitTest({371, 480})) << "just right of the rectangle";
  image->SetHitTestable(false);
  EXPECT_FALSE(button->HitTest({360, 470}));

  s.canvas()->SetDrawOrder(5);
  EXPECT_EQ(button->HitDepth(), 5);
}

TEST(PointerReceiverHits, RegisteredWithTheInputPathWhileActiveAndEnabled) {
  CanvasScene s;
  RectArea* area = s.AddBox("Ok", {0.5f, 0.5f}, {0, 0}, {100, 40});
  Button* button = area->Object().AddComponent<Button>();
  UiInput& input = UiInput::Current();
  EXPECT_EQ(input.TargetAt({320, 480}), button);

  area->Object().SetActive(false);
  EXPECT_EQ(input.TargetAt({320, 480}), nullptr);
  area->Object().SetActive(true);
  EXPECT_EQ(input.TargetAt({320, 480}), button);
  button->SetEnabled(false);
  EXPECT_EQ(input.TargetAt({320, 480}), nullptr);
  // Enabled again first, so that destroying the object is what has to take the button off the
  // input path; a disabled one would be off it already.
  button->SetEnabled(true);

  s.t()->Destroy(&area->Object());
  s.t().Step();
  EXPECT_EQ(input.TargetAt({320, 480}), nullptr);
}

}  // namespace
}  // namespace velmora::canvas
