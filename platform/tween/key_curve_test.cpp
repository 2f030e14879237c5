/*
 * Reads number and colour curves before, on, between and past their keys, including keys that are
 * unsorted, missing, single or at one time.
 */
#include "platform/tween/key_curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

TEST(KeyCurve, BlendsBetweenKeysAndHoldsTheEndsOutside) {
  FloatCurve curve({{2, 10}, {0, 0}, {1, 4}});  // given out of order
  struct Case {
    float time;
    float value;
  } cases[] = {{-1, 0}, {0, 0}, {0.5f, 2}, {1, 4}, {1.5f, 7}, {2, 10}, {100, 10}, {NAN, 0}};
  // 1.5 lies halfway between the keys at 1 and 2, so 4 and 10 blend to 7; NaN fails the first
  // comparison and reads the first key.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
}

TEST(KeyCurve, EmptyAndSingleKeyCurvesAreConstant) {
  EXPECT_EQ(FloatCurve().Evaluate(3), 0.0f);
  EXPECT_EQ(ColorGradient().Evaluate(0.5f), Color::White());
  FloatCurve one({{5, 7}});
  EXPECT_EQ(one.Evaluate(0), 7.0f);
  EXPECT_EQ(one.Evaluate(9), 7.0f);
}

TEST(KeyCurve, TwoKeysAtOneTimeStepFromTheFirstToTheSecond) {
  // The stable sort keeps 1 ahead of 5 at time 1, so times below 1 blend towards 1 and later ones
  // start from 5.
  FloatCurve step({{0, 0}, {1, 1}, {1, 5}, {2, 5}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 5.0f);
}

TEST(KeyCurve, GradientBlendsEveryChannel) {
  ColorGradient fade({{0, Color::White()}, {1, Color{0, 0, 0, 0}}});
  Color mid = fade.Evaluate(0.25f);
  EXPECT_FLOAT_EQ(mid.r, 0.75f);
  EXPECT_FLOAT_EQ(mid.a, 0.75f);
  EXPECT_EQ(fade.Evaluate(1), (Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace velmora
