/*
 * Runs each of the four slides in its own runtime and samples the pivot once a frame until the
 * page settles or is destroyed. The samples must be one step apart, and the end state must match
 * the slide's ending.
 */
#include "ui/effect_change_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(EffectChangePage, PagesSlideByTheirPivotAndSettleOrGo) {
  struct Case {
    const char* name;
    std::function<Routine(EffectChangePage&, canvas::RectArea*)> slide;
    float start;
    float step;
    bool destroyed;
  };
  const std::vector<Case> cases = {
      {"FromRight", [](EffectChangePage& e, canvas::RectArea* r) { return e.FromRight(r); }, -0.5f, 0.05f, false},
      {"FromLeft", [](EffectChangePage& e, canvas::RectArea* r) { return e.FromLeft(r); }, 1.5f, -0.05f, false},
      {"ToLeft", [](EffectChangePage& e, canvas::RectArea* r) { return e.ToLeft(r); }, 0.5f, 0.05f, true},
      {"ToRight", [](EffectChangePage& e, canvas::RectArea* r) { return e.ToRight(r); }, 0.5f, -0.05f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    SceneObject* root = t->CreateObject("Canvas");
    root->AddComponent<canvas::Canvas>();
    auto* page = t->CreateObject("Page", root)->AddComponent<canvas::RectArea>();
    // The page is destroyed in two of the cases, so the loop watches it through a handle; the raw
    // pointer is read only before the first frame.
    Handle<canvas::RectArea> kept(page);
    Component* host = root->AddComponent<Component>();
    EffectChangePage effect;
    host->StartRoutine(c.slide(effect, page));

    // The first step is taken as the routine starts.
    EXPECT_FLOAT_EQ(page->PivotPoint().x, c.start + c.step);
    std::vector<float> xs{page->PivotPoint().x};
    int frames = 0;
    // A size of one means the loop has not sampled yet, so it runs at least once.
    auto settled = [&] { return !kept || (kept->PivotPoint().x == 0.5f && xs.size() > 1); };
    while (!settled() && frames < 100) {
      EXPECT_FLOAT_EQ(kept->PivotPoint().y, 0.5f);
      xs.push_back(kept->PivotPoint().x);
      t.Step();
      ++frames;
    }
    EXPECT_LE(frames, 25) << "one step a frame";
    EXPECT_GE(xs.size(), 20u);
    // Starts at 2 because the first two samples are the same reading: one taken before the loop
    // and one before its first Step.
    for (size_t i = 2; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], c.step, 1e-5) << i;
    if (c.destroyed) {
      EXPECT_FALSE(kept);
      // Twenty steps make one full unit: ToLeft ends near 1.5, ToRight near -0.5.
      const float limit = c.start + 20 * c.step;
      EXPECT_TRUE(c.step > 0 ? xs.back() >= limit - 1e-5f : xs.back() <= limit + 1e-5f) << xs.back();
    } else {
      ASSERT_TRUE(kept);
      EXPECT_EQ(kept->PivotPoint(), (Vec2{0.5f, 0.5f}));
    }
    // Compared as std::string, since two C strings would be compared by address. Only FromRight
    // slides with logging on.
    if (c.name == std::string("FromRight")) {
      EXPECT_TRUE(t.log().Contains(LogLevel::Debug, "pivot (-0.5, 0.5)"));
      EXPECT_GE(t.log().Count(LogLevel::Debug, "plus "), 20u);
      EXPECT_TRUE(t.log().Contains(LogLevel::Debug, "destinat pivot (0.5, 0.5)"));
    }
  }
}

}  // namespace
}  // namespace velmora
