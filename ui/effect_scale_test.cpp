#include "ui/effect_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::kFrame;
using testing::TestRuntime;

// Items under a list that starts inactive; enabling it runs the pop-in.
struct List {
  explicit List(int items) {
    for (int i = 0; i < items; ++i) t->CreateObject("Item" + std::to_string(i), list);
    list->AddComponent<EffectScale>();
  }
  float ScaleOf(size_t i) const { return list->Child(i)->LocalScale().x; }

  TestRuntime t;
  SceneObject* list = t->CreateObject("List", nullptr, false);
};

TEST(EffectScale, ChildrenPopInOneAfterTheOtherEachTimeTheObjectIsEnabled) {
  List l(3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    l.list->SetActive(true);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(l.ScaleOf(i), 0.0f) << i;

    l.t.RunFor(0.99);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(l.ScaleOf(i), 0.0f) << "still waiting out its delay " << i;
    l.t.RunFor(0.3);  // 1.29 s: each child is 0.05 s behind the one before
    EXPECT_GT(l.ScaleOf(0), l.ScaleOf(1));
    EXPECT_GT(l.ScaleOf(1), l.ScaleOf(2));
    EXPECT_GT(l.ScaleOf(2), 0.0f);

    // Child i is full size 1 + 0.05 i + 0.5 s after the enable.
    l.t.RunFor(0.5 + 0.1 + 3 * kFrame - 0.29);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(l.list->Child(i)->LocalScale(), Vec3::One()) << i;
    l.list->SetActive(false);
  }
}

TEST(EffectScale, NoChildrenDoNothing) {
  List empty(0);
  empty.list->SetActive(true);
  empty.t.RunFor(2);
  EXPECT_EQ(empty.t.log().Count(LogLevel::Error), 0u);
}

TEST(EffectScale, AChildAddedWhileItRunsIsReached) {
  List l(2);
  l.list->SetActive(true);
  l.t.Step();
  SceneObject* late = l.t->CreateObject("Late", l.list);  // index 2, not reached yet
  l.t.RunFor(2);
  EXPECT_EQ(late->LocalScale(), Vec3::One());
  EXPECT_EQ(l.ScaleOf(1), 1.0f);
}

}  // namespace
}  // namespace velmora
