/*
 * Blinks a lamp through five periods, hides it, and does the same again, checking that spr1 leads
 * in both rounds and that nothing changes while hidden.
 */
#include "ui/effect_two_image.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(EffectTwoImage, BlinksFirstSpriteFirstEveryPeriodWhileEnabled) {
  TestRuntime t;
  // Created inactive, so both sprites are in place before the first enable starts the blinking.
  SceneObject* lamp = t->CreateObject("Lamp", nullptr, false);
  auto* image = lamp->AddComponent<canvas::Image>();
  auto* effect = lamp->AddComponent<EffectTwoImage>();
  effect->spr1 = SpriteAsset{"Lamp/on", "Lamp", "on", 32, 32};
  effect->spr2 = SpriteAsset{"Lamp/off", "Lamp", "off", 32, 32};

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    lamp->SetActive(true);
    // spr1 at 0, 0.6, 1.2 s; spr2 at 0.3, 0.9 s: sampled in the middle of each period.
    const char* expected[] = {"on", "off", "on", "off", "on"};
    double at = t->Clock().game_time;
    for (const char* name : expected) {
      // Runs only up to the middle of the period as counted from the round's start, so frame
      // overruns do not add up over the five samples.
      t.RunFor(at + 0.15 - t->Clock().game_time);
      EXPECT_EQ(image->SpriteName(), name) << at;
      t.RunFor(0.15);
      at += 0.3;
    }
    lamp->SetActive(false);
    const std::string frozen = image->SpriteName();
    t.RunFor(1);
    EXPECT_EQ(image->SpriteName(), frozen) << "stops with its object";
  }
}

}  // namespace
}  // namespace velmora
