/*
 * Steps the overlay in frames of known length and reads the drawn text back from the immediate
 * GUI, so every expected rate can be worked out by hand. The first tests follow one sample and
 * then a whole window of eleven; the others cover a slowed clock, the odd rule of SetTimePassed,
 * and a second overlay replacing the first. Each test has its own runtime and therefore its own
 * counters.
 */
#include "ui/fps_display_script.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/immediate_gui.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using canvas::ImmediateGui;
using testing::TestRuntime;

// Frames of one fixed step each, so six frames (0.12 s of fixed steps in single
// precision, the first sum to reach 0.1) make one sample.
constexpr double kStepFrame = 0.02;

// With other than one label the result is a text such as "2 labels", which matches no expected
// line and shows the count in the failure.
std::string Shown() {
  auto labels = ImmediateGui::Labels();
  if (labels.size() == 1) return labels[0].text;
  std::string count = std::to_string(labels.size());
  return count.append(" labels");
}

TEST(FPSDisplayScript, ReadsZeroUntilTheFirstSampleThenTheRateInItsRectangle) {
  TestRuntime t;
  t->CreateObject("FPS")->AddComponent<FPSDisplayScript>();
  t.Step(5, kStepFrame);
  EXPECT_EQ(Shown(), "0 _  MinFPS = 0 - MaxFPS = 0 - MidFPS = 0");
  // The rectangle's y is measured from the bottom, so 960 - 100 puts its 100 px against the top
  // edge.
  EXPECT_EQ(ImmediateGui::Labels()[0].screen_rect, (Rect{100, 960 - 100, 300, 100})) << "at the top of the screen";

  t.Step(1, kStepFrame);
  EXPECT_EQ(Shown(), "50 _  MinFPS = 50 - MaxFPS = 50 - MidFPS = 0") << "6 frames in 0.12 s";
  EXPECT_EQ(XGUI::Current().count, 1);
  // Calling it directly stands for another GUI pass: the time was just cleared, so the text
  // repeats and the count stays at 1.
  EXPECT_EQ(XGUI::calculateFPS(), "50 _  MinFPS = 50 - MaxFPS = 50 - MidFPS = 0");
  EXPECT_EQ(XGUI::Current().count, 1) << "a second pass in the same frame takes no sample";
  EXPECT_EQ(XGUI::Current()._interval, 0.1f);
}

TEST(FPSDisplayScript, AWindowOfElevenSamplesGivesTheMeanAndTheNextStartsAfresh) {
  TestRuntime t;
  t.Step(94, kStepFrame);  // the overlay comes late: its first sample counts every frame so far
  t->CreateObject("FPS")->AddComponent<FPSDisplayScript>();
  t.Step(6, kStepFrame);
  EXPECT_EQ(Shown(), "833 _  MinFPS = 833 - MaxFPS = 833 - MidFPS = 0") << "100 frames over 0.12 s";

  // Nine more samples of six frames make ten, which is not yet more than 1 / 0.1.
  t.Step(9 * 6, kStepFrame);
  EXPECT_EQ(Shown(), "50 _  MinFPS = 50 - MaxFPS = 833 - MidFPS = 0") << "ten samples: the window is open";
  t.Step(6, kStepFrame);
  // The eleventh sample resets the count but leaves the list full, as the next sample is what
  // clears it.
  EXPECT_EQ(XGUI::Current().count, 0);
  EXPECT_EQ(XGUI::Current().ListFPS.size(), 11u);
  EXPECT_EQ(Shown(), "50 _  MinFPS = 50 - MaxFPS = 833 - MidFPS = 121") << "(833.3 + 10 x 50) / 11";

  t.Step(6, kStepFrame);
  // The 833 has gone from the maximum, since the first sample of a window sets both extremes to
  // itself.
  EXPECT_EQ(Shown(), "50 _  MinFPS = 50 - MaxFPS = 50 - MidFPS = 121") << "a new window; the mean stays";
  EXPECT_EQ(XGUI::Current().ListFPS.size(), 1u);
}

TEST(FPSDisplayScript, TimeIsCountedInFixedStepsNotFrames) {
  TestRuntime t;
  t->CreateObject("FPS")->AddComponent<FPSDisplayScript>();
  Time::SetScale(0.5);  // a fixed step every second frame
  // Eleven frames at half speed make five fixed steps, one short of a sample. The twelfth brings
  // the sixth step: 12 frames / 0.12 s = 100.
  t.Step(11, kStepFrame);
  EXPECT_EQ(Shown(), "0 _  MinFPS = 0 - MaxFPS = 0 - MidFPS = 0");
  t.Step(1, kStepFrame);
  EXPECT_EQ(Shown(), "100 _  MinFPS = 100 - MaxFPS = 100 - MidFPS = 0") << "12 frames in 6 fixed steps";
}

TEST(FPSDisplayScript, TimePassedClearsOnZeroAndOtherwiseAddsOneStep) {
  TestRuntime t;
  EXPECT_EQ(XGUIAbstract::fixedDeltaTime(), 0.02f);
  XGUIAbstract::SetTimePassed(7);
  XGUIAbstract::SetTimePassed(-3);
  // Neither the size nor the sign of 7 and -3 counts; each call adds 0.02.
  EXPECT_EQ(XGUIAbstract::timePassed(), 0.02f + 0.02f);
  XGUIAbstract::SetTimePassed(0);
  EXPECT_EQ(XGUIAbstract::timePassed(), 0.0f);

  // The step was stored by the first read above, so changing the clock afterwards has no effect.
  t->MutableClock().fixed_step = 0.05;
  EXPECT_EQ(XGUIAbstract::fixedDeltaTime(), 0.02f) << "read once, then kept";
}

TEST(FPSDisplayScript, TheNewestOverlayStaysAndOnlyOneLabelIsDrawn) {
  TestRuntime t;
  t->RegisterScene("Next", [](Runtime&) {});
  SceneObject* first = t->CreateObject("FPS1");
  first->AddComponent<FPSDisplayScript>();
  t.Step(2, kStepFrame);
  SceneObject* second = t->CreateObject("FPS2");
  auto* newest = second->AddComponent<FPSDisplayScript>();
  EXPECT_EQ(FPSDisplayScript::instance.Get(), newest);
  // Two steps counted by the first overlay and four by the second make the six of one sample, as
  // the time outlives the component that added it. Had the older one kept counting, the sample
  // would have come sooner and with another rate.
  t.Step(4, kStepFrame);
  EXPECT_EQ(first->GetComponent<FPSDisplayScript>(), nullptr) << "the older overlay component is gone";
  EXPECT_EQ(Shown(), "50 _  MinFPS = 50 - MaxFPS = 50 - MidFPS = 0") << "one label; one overlay counts the steps";

  t->LoadScene("Next");
  t.Step(1, kStepFrame);
  // Both objects were marked persistent when their overlays woke; only the first overlay component
  // was destroyed.
  EXPECT_NE(t->FindObject("FPS1"), nullptr) << "its object still survives scene changes";
  EXPECT_NE(t->FindObject("FPS2"), nullptr);
  EXPECT_EQ(ImmediateGui::Labels().size(), 1u);
}

}  // namespace
}  // namespace velmora
