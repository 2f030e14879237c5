/*
 * Runs the emptying image through one full 10 s countdown, then hides and shows its object to
 * check that each enable starts again from full with a single repeating step.
 */
#include "ui/effect_time_down.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(EffectTimeDown, EmptiesInTenSecondsAndStartsOverWhenEnabledAgain) {
  TestRuntime t;
  SceneObject* ring = t->CreateObject("Ring");
  auto* image = ring->AddComponent<canvas::Image>();
  image->SetFill(canvas::FillMode::Radial);
  auto* effect = ring->AddComponent<EffectTimeDown>();
  EXPECT_EQ(image->FillAmount(), 1.0f);

  t.RunFor(5);
  EXPECT_NEAR(image->FillAmount(), 0.5f, 0.01f);
  // At 9.9 s about four of the 400 steps are left, so the image is nearly but not quite empty.
  t.RunFor(4.9);
  EXPECT_GT(image->FillAmount(), 0.0f);
  t.RunFor(0.2);
  EXPECT_EQ(image->FillAmount(), 0.0f);
  EXPECT_FALSE(effect->IsCallPending("TimeDownInvoke")) << "the step cancels itself when empty";

  // Hidden half-way and shown again: full again, one step at a time.
  t.RunFor(1);
  ring->SetActive(false);
  ring->SetActive(true);
  EXPECT_EQ(image->FillAmount(), 1.0f);
  t.RunFor(3);
  ring->SetActive(false);
  t.RunFor(1);
  ring->SetActive(true);
  // 5 s are 200 steps of 0.0025, half the fill; two steps running together would have emptied it.
  t.RunFor(5);
  EXPECT_NEAR(image->FillAmount(), 0.5f, 0.01f) << "restarted, not running twice";
}

}  // namespace
}  // namespace velmora
