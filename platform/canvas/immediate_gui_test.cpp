/*
 * Drives a component that draws labels from its GUI pass, steps the runtime and reads the list
 * back. Stepping several frames before counting is what tells a list emptied each frame from one
 * that grows. A last test calls Label with no runtime at all.
 */
#include "platform/canvas/immediate_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/scene_object.h"
#include "testing/log_capture.h"
#include "testing/test_runtime.h"

namespace velmora::canvas {
namespace {

using velmora::testing::TestRuntime;

// Draws a frame counter label in its GUI pass.
class FrameLabel : public Component {
 public:
  int lines = 1;

 protected:
  void OnGuiPass() override {
    for (int i = 0; i < lines; ++i) {
      ImmediateGui::Label({10, 900 - 30.f * i, 200, 30}, "line " + std::to_string(i));
    }
  }
};

TEST(ImmediateLabels, HoldOnlyThisFramesCalls) {
  TestRuntime t;
  FrameLabel* label = t->CreateObject("Debug")->AddComponent<FrameLabel>();
  EXPECT_TRUE(ImmediateGui::Labels().empty());

  t.Step();
  EXPECT_EQ(ImmediateGui::Labels(), (std::vector<LabelDraw>{{{10, 900, 200, 30}, "line 0"}}));

  label->lines = 2;
  // Three frames of 2 labels would leave at least 6 if the list were not emptied.
  t.Step(3);
  ASSERT_EQ(ImmediateGui::Labels().size(), 2u) << "drawn every frame, never piling up";
  EXPECT_EQ(ImmediateGui::Labels()[1].text, "line 1");

  label->SetEnabled(false);
  t.Step();
  EXPECT_TRUE(ImmediateGui::Labels().empty()) << "not drawn this frame: gone";
}

TEST(ImmediateLabels, ANewRuntimeStartsClean) {
  {
    // Ends with the block, so the first runtime is gone before the second is made and its label
    // must not carry over.
    TestRuntime first;
    first->CreateObject("Debug")->AddComponent<FrameLabel>();
    first.Step();
    ASSERT_EQ(ImmediateGui::Labels().size(), 1u);
  }
  TestRuntime second;
  EXPECT_TRUE(ImmediateGui::Labels().empty());
  second->CreateObject("Debug")->AddComponent<FrameLabel>()->lines = 3;
  second.Step(2);
  EXPECT_EQ(ImmediateGui::Labels().size(), 3u);
}

TEST(ImmediateLabels, WithoutARuntimeTheCallIsDropped) {
  velmora::testing::LogCapture log;
  // No TestRuntime exists here, so the log is captured directly.
  ImmediateGui::Label({0, 0, 10, 10}, "nowhere");
  EXPECT_TRUE(ImmediateGui::Labels().empty());
  EXPECT_TRUE(log.Contains("without a runtime"));
}

}  // namespace
}  // namespace velmora::canvas
