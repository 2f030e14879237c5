/*
 * Checks the easing curves for exact ends, clamping, continuity, known values and shape, and
 * PingPong for its folding. The first two tests loop over the whole table, so a new curve is
 * covered there at once; values and shapes are listed by hand.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

TEST(Easing, EveryCurveIsExactAtItsEndsAndClampsOutside) {
  // Linear plus seven families of three: 1 + 7 * 3 = 22. A new family raises this by 3.
  ASSERT_EQ(EaseCurves().size(), 22u);
  for (const EaseCurve& c : EaseCurves()) {
    SCOPED_TRACE(std::string(c.name));
    // Compared exactly, not nearly, so that a tween ending on progress 1 lands on its end value.
    EXPECT_EQ(c.function(0.0f), 0.0f);
    EXPECT_EQ(c.function(1.0f), 1.0f);
    EXPECT_EQ(c.function(-0.5f), 0.0f);
    EXPECT_EQ(c.function(7.0f), 1.0f);
    EXPECT_EQ(c.function(std::nanf("")), 0.0f);
    EXPECT_EQ(Eased(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseName(c.ease), c.name);
  }
  EXPECT_EQ(kDefaultEase, Ease::ExpoOut);
}

// Catches a wrong formula or a jump where a piecewise curve changes piece.
TEST(Easing, CurvesAreContinuousAndInOutCurvesPassTheMiddle) {
  for (const EaseCurve& c : EaseCurves()) {
    SCOPED_TRACE(std::string(c.name));
    float previous = c.function(0);
    for (int i = 1; i <= 2000; ++i) {
      float v = c.function(static_cast<float>(i) / 2000);
      // A step is 1/2000, so 0.03 allows a slope of up to 60, while a jump of 0.05 between two
      // pieces fails.
      ASSERT_LT(std::fabs(v - previous), 0.03f) << "at " << i / 2000.0;
      previous = v;
    }
    if (c.name.ends_with("InOut") || c.ease == Ease::Linear) {
      EXPECT_NEAR(c.function(0.5f), 0.5f, 1e-6f);
    }
  }
}

TEST(Easing, KnownValuesAndShapes) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // QuadInOut at 0.25 is QuadIn(0.5) / 2 = 0.125. ExpoIn at 0.5 is (2^5 - 1) / 1023. BounceOut at
  // 0.5 is in its second parabola: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625, and BounceIn
  // is 1 minus that.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::QuadIn, 0.5f, 0.25f},
      {Ease::QuadOut, 0.5f, 0.75f},
      {Ease::QuadInOut, 0.25f, 0.125f},
      {Ease::CubicIn, 0.5f, 0.125f},
      {Ease::CubicOut, 0.5f, 0.875f},
      {Ease::CubicInOut, 0.75f, 0.9375f},
      {Ease::SineIn, 0.5f, 1 - std::cos(3.14159265f / 4)},
      {Ease::SineOut, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::ExpoIn, 0.5f, 31.0f / 1023},
      {Ease::ExpoOut, 0.5f, 1 - 31.0f / 1023},
      {Ease::BounceOut, 0.5f, 0.765625f},
      {Ease::BounceOut, 1 / 2.75f, 1.0f},  // the first landing
      {Ease::BounceIn, 0.5f, 0.234375f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
  }

  auto sample = [](Ease e) {
    std::vector<float> v;
    for (int i = 0; i <= 1000; ++i) v.push_back(Eased(e, i / 1000.0f));
    return v;
  };
  for (Ease e : {Ease::QuadIn, Ease::CubicOut, Ease::SineInOut, Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut}) {
    auto v = sample(e);
    // Sorted samples that run from 0 to 1 cannot leave that range.
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << EaseName(e) << " must not overshoot";
  }
  auto back_in = sample(Ease::BackIn);
  EXPECT_LT(*std::min_element(back_in.begin(), back_in.end()), -0.05f) << "back pulls back first";
  auto back_out = sample(Ease::BackOut);
  EXPECT_GT(*std::max_element(back_out.begin(), back_out.end()), 1.05f);
  auto elastic = sample(Ease::ElasticOut);
  EXPECT_GT(*std::max_element(elastic.begin(), elastic.end()), 1.2f);
  // Bounces turn back on the way, so only their range is checked, not their order.
  for (Ease e : {Ease::BounceIn, Ease::BounceOut, Ease::BounceInOut}) {
    auto v = sample(e);
    EXPECT_GE(*std::min_element(v.begin(), v.end()), 0.0f) << EaseName(e);
    EXPECT_LE(*std::max_element(v.begin(), v.end()), 1.0f) << EaseName(e);
  }
}

TEST(PingPongTest, GoesUpToTheLengthAndBackAgain) {
  struct Case {
    float t, length, value;
  };
  // 1.5 over 1 is past the top: 2 - 1.5 = 0.5. 3 over 2 gives 4 - 3 = 1, and 2.25 over 1 wraps to
  // 0.25.
  const Case cases[] = {{0, 1, 0},      {0.25f, 1, 0.25f}, {1, 1, 1},   {1.5f, 1, 0.5f}, {2, 1, 0},
                        {2.25f, 1, 0.25f}, {-0.5f, 1, 0.5f}, {3, 2, 1}, {1, 0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(PingPong(c.t, c.length), c.value, 1e-6) << c.t << " over " << c.length;
}

}  // namespace
}  // namespace velmora
