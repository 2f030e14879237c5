// The kit's animated number and its number patterns.

#include "minigames/rv_number.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene_object.h"
#include "testing/test_runtime.h"

namespace velmora::RV {
namespace {

// The rows cover the edge of grouping (999 and 1000), halves rounded away from zero on both sides,
// patterns without a comma, and a small negative value that loses its sign once it rounds to zero.
TEST(FormatNumberTest, PatternsGroupAndRoundAsTheKitWritesThem) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {0, "#,##0", "0"},
      {999, "#,##0", "999"},
      {1000, "#,##0", "1,000"},
      {1234567.4, "#,##0", "1,234,567"},
      {2.5, "#,##0", "3"},  // half away from zero
      {-1234.5, "#,##0", "-1,235"},
      {5000, "#,##0.00", "5,000.00"},
      {1234.005, "#,##0.00", "1,234.01"},
      {10000000000.0, "#,##0.00", "10,000,000,000.00"},
      {2500, "#0.00", "2500.00"},
      {0.05, "#0.00", "0.05"},
      {300000, "##0,0", "300,000"},
      {12.34, "#,##0.0", "12.3"},
      {-0.001, "#0.00", "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(RVNumberTest, TheTextsOfEachType) {
  struct Case {
    RVNumber::IncType type;
    double current;
    const char* text;
  };
  using T = RVNumber::IncType;
  const Case cases[] = {
      {T::VALUE, 1500, "1,500"},        {T::VALUEwithMAX, 40, "40 / 100"}, {T::NONE, 40, ""},
      {T::TIME, 59.9, "59S"},           {T::TIME, 61, "1M 1S"},            {T::TIME, 3600, "1H 0M"},
      {T::TIME, 3600 * 5 + 125, "5H 2M"}, {T::TIME, 86400 + 7200 + 61, "1D 2H"},
  };
  // The range is 0 to 100, yet the current values go far beyond it: the constructor stores them
  // unclamped, and only ChangeTo applies the limits. The time rows also show that fractions and
  // smaller units are cut off, not rounded.
  for (const Case& c : cases) {
    RVNumber number(c.type, "#,##0", 0, 100, c.current);
    EXPECT_EQ(number.ToString(), c.text) << c.current;
  }
}

// Records how often the end message came and with which parameter.
class Receiver : public Component {
 public:
  int ended = 0;
  int parameter = 0;
  void Ended(int p) {
    ++ended;
    parameter = p;
  }
  const MethodTable* Methods() const override {
    static const MethodTable table = MethodTable(Component::Methods()).Add("Ended", &Receiver::Ended);
    return &table;
  }
};

TEST(RVNumberTest, AChangeRunsToItsTargetFasterEachFrameThenTellsItsReceiver) {
  testing::TestRuntime rt;
  auto* label = rt->CreateObject("Gold")->AddComponent<canvas::Text>();
  auto* receiver = rt->CreateObject("Receiver")->AddComponent<Receiver>();
  RVNumber gold(RVNumber::IncType::VALUE, "#,##0.00", 0, 10000, 100);
  gold.AddUIText(label);
  // Attaching the label writes the text at once, before any step.
  EXPECT_EQ(label->Content(), "100.00");
  gold.SetReceiver(&receiver->Object(), "Ended", 7);

  gold.ChangeTo(20000);  // clamped to the maximum
  EXPECT_EQ(gold.Target(), 10000);
  EXPECT_TRUE(gold.InChange());
  double last = gold.Current();
  double lastStep = 0;
  int frames = 0;
  // The frame limit turns a run that never ends into a failed expectation instead of a hang.
  while (gold.InChange() && frames < 1000) {
    gold.Step(1.0 / 60);
    const double step = gold.Current() - last;
    // The last step is left out because End cuts it short at the target, so it may be smaller than
    // the one before.
    if (gold.InChange()) {
      EXPECT_GT(step, lastStep) << "each frame moves further than the one before";
    }
    EXPECT_LE(gold.Current(), 10000);
    lastStep = step;
    last = gold.Current();
    ++frames;
  }
  EXPECT_LT(frames, 60) << "a large change ends within a second";
  EXPECT_EQ(gold.Current(), 10000);
  EXPECT_EQ(label->Content(), "10,000.00");
  // The run ends once, so the receiver hears of it once, however many frames it took.
  EXPECT_EQ(receiver->ended, 1);
  EXPECT_EQ(receiver->parameter, 7);
  EXPECT_DOUBLE_EQ(gold.Ratio(), 1);

  // Down, below the minimum; a new target while one runs keeps the running step.
  gold.ChangeTo(5000);
  // One step puts the run under way, so the next call redirects it rather than starting another.
  gold.Step(1.0 / 60);
  // The delta counts from the target, not from the current value: 5000 - 9000 is -4000, which is
  // clamped to 0.
  gold.ChangeDelta(-9000);
  EXPECT_EQ(gold.Target(), 0);
  while (gold.InChange()) gold.Step(1.0 / 60);
  EXPECT_EQ(label->Content(), "0.00");
  // The redirected run sends a single message, which takes the count from 1 to 2.
  EXPECT_EQ(receiver->ended, 2);

  // A change to where it stands ends at the next step.
  gold.ChangeTo(0);
  gold.Step(1.0 / 60);
  EXPECT_FALSE(gold.InChange());
}

}  // namespace
}  // namespace velmora::RV
