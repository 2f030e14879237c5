/*
 * Exercises toggles, sliders and progress bars inside a test runtime. The toggle tests click
 * objects by path and record the order of change events; the slider tests feed screen positions to
 * UiInput, with a rig that records changes both from a handler and from a method called by name.
 * Positions and sizes are chosen so that the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/touch_area.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"

namespace velmora {
namespace {

using testing::TestRuntime;
using testing::UiDriver;

// The sprite gives the toggle its touchable size: the touch area added on wake has none of its own
// and follows the widget. At 60 wide, toggles placed 100 apart do not overlap.
Toggle* MakeToggle(TestRuntime& t, SceneObject* parent, const char* name, float x, int group) {
  SceneObject* o = t->CreateObject(name, parent);
  o->SetLocalPosition({x, 100, 0});
  o->AddComponent<Sprite>()->SetSize(60, 60);
  auto* toggle = o->AddComponent<Toggle>();
  toggle->SetGroup(group);
  return toggle;
}

TEST(ToggleGroup, AtMostOneIsOnAndClickingTheOnOneKeepsIt) {
  TestRuntime t;
  UiDriver ui(t.rt());
  SceneObject* tabs = t->CreateObject("Tabs");
  Toggle* a = MakeToggle(t, tabs, "A", 100, 7);
  Toggle* b = MakeToggle(t, tabs, "B", 200, 7);
  Toggle* c = MakeToggle(t, tabs, "C", 300, 7);
  Toggle* lone = MakeToggle(t, tabs, "Sound", 400, 0);
  std::vector<std::string> changes;
  for (Toggle* x : {a, b, c}) {
    x->SetOnChange([&changes, x](bool on) { changes.push_back(x->Object().Name() + (on ? "+" : "-")); });
  }
  c->Object().SetActive(false);  // a hidden member is still part of the group
  c->SetValue(true);
  // Drops the event from switching C on, so that only the clicks below are compared.
  changes.clear();

  ASSERT_TRUE(ui.Click("Tabs/A"));
  EXPECT_TRUE(a->value());
  EXPECT_FALSE(c->value());
  ASSERT_TRUE(ui.Click("Tabs/B"));
  ASSERT_TRUE(ui.Click("Tabs/B"));
  // The toggle going off reports before the one going on. The second click on B adds nothing,
  // because a group keeps its choice.
  EXPECT_EQ(changes, (std::vector<std::string>{"C-", "A+", "A-", "B+"}));
  EXPECT_TRUE(b->value());
  EXPECT_EQ(Toggle::InGroup(7).size(), 3u);

  b->SetAllowNoneInGroup(true);
  ASSERT_TRUE(ui.Click("Tabs/B"));
  EXPECT_FALSE(b->value());

  ASSERT_TRUE(ui.Click("Tabs/Sound"));
  ASSERT_TRUE(ui.Click("Tabs/Sound"));
  EXPECT_FALSE(lone->value()) << "outside a group it flips both ways";
  EXPECT_TRUE(Toggle::InGroup(0).empty());
}

TEST(ToggleGroup, JoiningAGroupWhileOnTurnsTheOthersOffAndChecksShow) {
  TestRuntime t;
  Toggle* a = MakeToggle(t, nullptr, "A", 100, 3);
  Toggle* b = MakeToggle(t, nullptr, "B", 200, 0);
  auto* check = t->CreateObject("Check", &b->Object())->AddComponent<Sprite>();
  b->SetCheckmark(check);
  EXPECT_FLOAT_EQ(check->alpha(), 0);
  // While b is in group 0 the two are independent and both can be on; joining group 3 is what
  // turns a off.
  a->SetValue(true);
  b->SetValue(true);
  EXPECT_FLOAT_EQ(check->alpha(), 1);
  b->SetGroup(3);
  EXPECT_FALSE(a->value());
  EXPECT_TRUE(b->value());
}

struct SliderRig {
  TestRuntime t;
  Slider* slider = nullptr;
  Sprite* fill = nullptr;
  std::vector<float> changes;
  std::vector<double> by_name;

  // Receives the slider's change by method name. Its table starts from the base class's table, so
  // inherited methods stay callable, and OnVolume needs `seen` set before the first change
  // arrives.
  class Settings : public Component {
   public:
    std::vector<double>* seen = nullptr;
    void OnVolume(double v) { seen->push_back(v); }
    const MethodTable* Methods() const override {
      static const MethodTable table = MethodTable(Component::Methods()).Add("OnVolume", &Settings::OnVolume);
      return &table;
    }
  };

  SliderRig() {
    SceneObject* root = t->CreateObject("Settings");
    root->AddComponent<Settings>()->seen = &by_name;
    SceneObject* o = t->CreateObject("Volume", root);
    o->SetLocalPosition({300, 500, 0});
    o->AddComponent<Sprite>()->SetSize(400, 40);  // x 100..500
    slider = o->AddComponent<Slider>();
    fill = t->CreateObject("Fill", o)->AddComponent<Sprite>();
    fill->SetFillDirection(FillDirection::Horizontal);
    slider->SetForeground(fill);
    slider->SetOnChange([this](float v) { changes.push_back(v); });
    slider->change_targets().Add(root, "OnVolume");
  }
};

TEST(Slider, ValueIsClampedAndChangesOnlyWhenItDoes) {
  SliderRig r;
  struct Case {
    float in, want;
  };
  // Each case starts from the value the one before it left, so the order matters: the second 1 is
  // no change, while NaN becomes 0 and does count as one. Five inputs therefore give four events.
  for (const Case& c : {Case{0.25f, 0.25f}, Case{-2, 0}, Case{7, 1}, Case{1, 1}, Case{std::nanf(""), 0}}) {
    r.slider->SetValue(c.in);
    EXPECT_FLOAT_EQ(r.slider->value(), c.want) << c.in;
    EXPECT_FLOAT_EQ(r.fill->fill_amount(), c.want) << c.in;
  }
  EXPECT_EQ(r.changes, (std::vector<float>{0.25f, 0, 1, 0})) << "no event for an unchanged value";
  EXPECT_EQ(r.by_name.size(), 4u);
}

TEST(Slider, PointerPressAndDragSetTheValueAlongItsWidth) {
  SliderRig r;
  UiInput& in = UiInput::Current();
  // The slider spans x 100 to 500, so 200 gives (200 - 100) / 400 = 0.25 and 400 gives 0.75.
  in.Press({200, 500});
  EXPECT_FLOAT_EQ(r.slider->value(), 0.25f);
  in.Move({400, 510});
  EXPECT_FLOAT_EQ(r.slider->value(), 0.75f);
  in.Move({900, 510});  // past the end
  EXPECT_FLOAT_EQ(r.slider->value(), 1);
  in.Release({900, 510});

  // Five steps lie 0.25 apart: 0.405 is nearer to 0.5 than to 0.25, and 0.9 is nearer to 1 than to
  // 0.75.
  r.slider->SetSteps(5);  // 0, .25, .5, .75, 1
  in.Click({262, 500});    // 0.405 -> 0.5
  EXPECT_FLOAT_EQ(r.slider->value(), 0.5f);
  r.slider->SetDirection(SliderDirection::RightToLeft);
  in.Click({140, 500});  // 0.9 from the right -> 1
  EXPECT_FLOAT_EQ(r.slider->value(), 1);
}

// A foreground with no fill direction set is resized instead. Its width when attached, 300, counts
// as full: 0.5 gives 150, and 1.5 is clamped to 1 and gives 300.
TEST(ProgressBar, PlainForegroundGetsAWidthShare) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Loading");
  auto* bar = o->AddComponent<ProgressBar>();
  auto* fg = t->CreateObject("Fg", o)->AddComponent<Sprite>();
  fg->SetSize(300, 20);
  bar->SetForeground(fg);
  EXPECT_EQ(fg->width(), 0);
  bar->SetValue(0.5f);
  EXPECT_EQ(fg->width(), 150);
  bar->SetValue(1.5f);
  EXPECT_EQ(fg->width(), 300);
  EXPECT_EQ(fg->height(), 20);
}

}  // namespace
}  // namespace velmora
