/*
 * Drives presses, moves, drags and back-key presses through UiInput and compares what reaches the
 * handlers with an expected ordered list. Box builds a touch target carrying a Recorder, and each
 * Recorder appends to a Journal the test owns, so one vector shows the order of calls across
 * several objects. The Recorder's flags choose whether it accepts a press or a drag, or destroys
 * its object when clicked. A TestRuntime has to exist before Box or UiInput::Current is used.
 */
#include "platform/widgets/ui_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;
using Journal = std::vector<std::string>;

// Notes every pointer event it gets as "<object>.<event>".
class Recorder : public Component, public PointerHandler {
 public:
  // The journal is borrowed, not owned. Recorders of one test share it so that their entries
  // interleave in the order of the calls.
  explicit Recorder(Journal* journal) : journal_(journal) {}
  bool accept_down = true;
  bool accept_drag = false;
  bool destroy_on_click = false;
  Vec2 dragged;  // sum of drag deltas

  bool OnPointerDown(PointerEvent&) override { return Note("down", accept_down); }
  bool OnPointerUp(PointerEvent&) override { return Note("up", true); }
  bool OnPointerClick(PointerEvent&) override {
    Note("click", true);
    // The note comes first because it reads the object's name and the journal; no member is
    // touched after the object is destroyed.
    if (destroy_on_click) GetRuntime().DestroyNow(&Object());
    return true;
  }
  bool OnPointerEnter(PointerEvent&) override { return Note("enter", true); }
  bool OnPointerExit(PointerEvent&) override { return Note("exit", true); }
  bool OnDragBegin(PointerEvent&) override { return Note("drag-begin", accept_drag); }
  bool OnDrag(PointerEvent& e) override {
    dragged = dragged + e.delta;
    return Note("drag", true);
  }
  bool OnDragEnd(PointerEvent&) override { return Note("drag-end", true); }

 private:
  bool Note(const char* what, bool result) {
    // The entry is written whatever the result, so a refused event is visible too. That is how a
    // test can follow a press from a child that refuses it to the parent.
    journal_->push_back(Object().Name() + "." + what);
    return result;
  }
  Journal* journal_;
};

// A touchable square of `size` centred at `at`, drawn at `depth`.
Recorder* Box(TestRuntime& t, Journal* j, const char* name, Vec2 at, int depth, SceneObject* parent = nullptr,
              int size = 100) {
  SceneObject* o = t->CreateObject(name, parent);
  // The position is the centre under the default pivot, so a box of 100 at {100, 100} covers 50 to
  // 150 on both axes.
  o->SetPosition({at.x, at.y, 0});
  auto* sprite = o->AddComponent<Sprite>();
  sprite->SetSize(size, size);
  sprite->SetDepth(depth);
  o->AddComponent<TouchArea>();
  return o->AddComponent<Recorder>(j);
}

TEST(HitTest, DepthThenTreeOrderThenPanelDepth) {
  struct Case {
    const char* name;
    int depth_a, depth_b, panel_a, panel_b;
    const char* want;
  };
  // A is created first (earlier in tree order), B second; both cover the point.
  for (const Case& c : {Case{"higher depth wins", 5, 1, 0, 0, "A"}, Case{"equal depth: later object", 3, 3, 0, 0, "B"},
                        Case{"panel depth outranks widget depth", 900, 1, 0, 1, "B"},
                        Case{"same panel depth: widget depth", 1, 2, 2, 2, "B"}}) {
    // A fresh runtime for each case keeps the boxes of the previous case from lying under the
    // pointer.
    TestRuntime t;
    Journal j;
    SceneObject* pa = t->CreateObject("PanelA");
    pa->AddComponent<Panel>()->SetDepth(c.panel_a);
    SceneObject* pb = t->CreateObject("PanelB");
    pb->AddComponent<Panel>()->SetDepth(c.panel_b);
    Box(t, &j, "A", {100, 100}, c.depth_a, pa);
    Box(t, &j, "B", {120, 120}, c.depth_b, pb);
    // A covers 50 to 150 and B covers 70 to 170 on both axes, so this point lies in both and only
    // the ordering can decide.
    UiInput::Current().Click({110, 110});
    EXPECT_EQ(j, (Journal{std::string(c.want) + ".down", std::string(c.want) + ".up", std::string(c.want) + ".click"}))
        << c.name;
  }
}

TEST(HitTest, RefusedPressBubblesToTheParentNotToWhatLiesBeneath) {
  TestRuntime t;
  Journal j;
  // Covers the same point but is no ancestor of Icon, so it must stay silent in all three rounds
  // below, even when the whole path refuses.
  Box(t, &j, "Beneath", {100, 100}, 0, nullptr, 400);
  Recorder* parent = Box(t, &j, "Row", {100, 100}, 1, nullptr, 300);
  Recorder* child = Box(t, &j, "Icon", {100, 100}, 2, &parent->Object(), 50);
  // After the refusal, the up and the click go to Row, which accepted the press; Icon hears
  // nothing more.
  child->accept_down = false;
  UiInput::Current().Click({100, 100});
  EXPECT_EQ(j, (Journal{"Icon.down", "Row.down", "Row.up", "Row.click"}));

  j.clear();
  child->accept_down = true;
  UiInput::Current().Click({100, 100});
  EXPECT_EQ(j, (Journal{"Icon.down", "Icon.up", "Icon.click"})) << "an accepted press stops there";

  j.clear();
  // With no taker there is no pressed target, so the release brings neither an up nor a click.
  parent->accept_down = false;
  child->accept_down = false;
  UiInput::Current().Click({100, 100});
  EXPECT_EQ(j, (Journal{"Icon.down", "Row.down"})) << "nobody on the path took it: dropped";
}

TEST(Click, NeedsPressAndReleaseOnTheSameTarget) {
  TestRuntime t;
  Journal j;
  Box(t, &j, "A", {100, 100}, 0);
  Box(t, &j, "B", {300, 100}, 0);
  UiInput& in = UiInput::Current();
  // A spans 50 to 150 and B spans 250 to 350, so the release lands on B. B gets no event at all,
  // because it never took the press.
  in.Press({100, 100});
  in.Release({300, 100});
  // Leaving A is past the drag threshold; nobody takes the drag, so A only sees it go.
  EXPECT_EQ(j, (Journal{"A.down", "A.drag-begin", "A.exit", "A.up"}));

  j.clear();
  in.Press({100, 100});
  // 160 is 10 pixels beyond A's right edge. The drag this starts is refused, so the press stays
  // with A and coming back to 110 before the release still makes a click.
  in.Move({160, 100});  // off A
  in.Move({110, 100});  // and back
  in.Release({110, 100});
  EXPECT_EQ(j, (Journal{"A.down", "A.drag-begin", "A.exit", "A.enter", "A.up", "A.click"}));
}

TEST(Drag, BeginsPastTheThresholdAndItsDeltasAddUp) {
  TestRuntime t;
  Journal j;
  Recorder* a = Box(t, &j, "A", {100, 100}, 0, nullptr, 400);
  a->accept_drag = true;
  UiInput& in = UiInput::Current();
  in.Press({100, 100});
  in.Move({103, 100});
  EXPECT_EQ(j, (Journal{"A.down"})) << "within the threshold";
  // The step from the press is now (30, -20), past the threshold, so the drag begins and its first
  // delta arrives in the same move.
  in.Move({130, 80});
  in.Move({150, 60});
  // The release is at a new point, so it delivers a third drag before the up; the two moves alone
  // would give two.
  in.Release({160, 40});
  EXPECT_EQ(j, (Journal{"A.down", "A.drag-begin", "A.drag", "A.drag", "A.drag", "A.up", "A.drag-end"}))
      << "no click after a drag";
  // From (100, 100) to (160, 40) is (60, -60). The exact sum shows that the 3 pixels moved inside
  // the threshold are not lost.
  EXPECT_EQ(a->dragged, (Vec2{60, -60}));
}

TEST(Drag, ABubbledDragTakesThePressAwayFromTheButton) {
  TestRuntime t;
  Journal j;
  Recorder* list = Box(t, &j, "List", {200, 200}, 0, nullptr, 400);
  list->accept_drag = true;
  Box(t, &j, "Item", {200, 200}, 1, &list->Object(), 80);
  // Item leaves accept_drag false, so the drag-begin climbs to its parent List, which takes it.
  // Item still gets its up but no click, and the whole 60 pixels go to List.
  UiInput::Current().Drag({200, 200}, {200, 260}, 3);
  EXPECT_EQ(j, (Journal{"Item.down", "Item.drag-begin", "List.drag-begin", "List.drag", "Item.exit", "List.drag",
                        "List.drag", "Item.up", "List.drag-end"}));
  EXPECT_EQ(list->dragged, (Vec2{0, 60}));
}

TEST(Targets, DisabledOrHiddenGetNothingAndLoseTheirPress) {
  TestRuntime t;
  Journal j;
  Recorder* a = Box(t, &j, "A", {100, 100}, 0);
  UiInput& in = UiInput::Current();

  // A disabled area is passed over by a click at its position, and ClickObject reports the failure
  // by returning false.
  a->GetComponent<TouchArea>()->SetEnabled(false);
  in.Click({100, 100});
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(in.ClickObject(&a->Object()));
  a->GetComponent<TouchArea>()->SetEnabled(true);

  in.Press({100, 100});
  EXPECT_EQ(in.PressedTarget(), a->GetComponent<TouchArea>());
  // Hiding drops the press at once, with no up sent. Showing the object again does not bring the
  // press back, so the release below finds no target.
  a->Object().SetActive(false);
  EXPECT_EQ(in.PressedTarget(), nullptr);
  a->Object().SetActive(true);
  in.Release({100, 100});
  EXPECT_EQ(j, (Journal{"A.down"})) << "the press ended with the hiding";

  j.clear();
  a->SetEnabled(false);  // the handler, not the area: the area is still there but nobody takes the press
  in.Click({100, 100});
  EXPECT_TRUE(j.empty());
}

TEST(Targets, StayValidThroughTheirOwnCallback) {
  TestRuntime t;
  Journal j;
  Recorder* a = Box(t, &j, "A", {100, 100}, 0);
  // The lower depth keeps this box out of reach for as long as A exists.
  Box(t, &j, "Under", {100, 100}, -1);
  a->destroy_on_click = true;
  UiInput& in = UiInput::Current();
  // A is destroyed inside its own click handler, so the input code has to finish this call with a
  // target that has just gone.
  in.Click({100, 100});
  EXPECT_EQ(j, (Journal{"A.down", "A.up", "A.click"}));
  j.clear();
  in.Click({100, 100});  // same frame: A is gone, what was under it is reached
  EXPECT_EQ(j, (Journal{"Under.down", "Under.up", "Under.click"}));
  t.Step();
  EXPECT_EQ(t->FindObject("A"), nullptr);
}

TEST(Targets, ClipsOfPanelsAboveLimitWhereTheyCanBeTouched) {
  TestRuntime t;
  Journal j;
  SceneObject* view = t->CreateObject("View");
  // The view ends at y = 200, while Outside spans 350 to 450, so no part of it can be touched.
  view->AddComponent<Panel>()->SetClip({0, 0, 200, 200});
  Box(t, &j, "Inside", {100, 100}, 0, view);
  Recorder* out = Box(t, &j, "Outside", {100, 400}, 0, view);
  UiInput& in = UiInput::Current();
  in.Click({100, 400});
  EXPECT_TRUE(j.empty());
  // ClickObject obeys the same clip as a click by position; naming the object directly does not
  // get round it.
  EXPECT_FALSE(in.ClickObject(&out->Object()));
  EXPECT_TRUE(in.ClickObject(t->FindObject("Inside")));
  EXPECT_EQ(j.back(), "Inside.click");
}

TEST(ClickObject, FailsForCoveredInactiveOrAbsentTargets) {
  TestRuntime t;
  Journal j;
  Recorder* a = Box(t, &j, "A", {100, 100}, 0);
  SceneObject* plain = t->CreateObject("Plain");
  UiInput& in = UiInput::Current();
  // An object without a touch area and a null pointer both give false.
  EXPECT_FALSE(in.ClickObject(plain));
  EXPECT_FALSE(in.ClickObject(nullptr));
  // Lies over the whole of A at a higher depth. ClickObject refuses a target that a real touch at
  // that place would not reach.
  Recorder* cover = Box(t, &j, "Cover", {100, 100}, 5, nullptr, 300);
  EXPECT_FALSE(in.ClickObject(&a->Object()));
  cover->Object().SetActive(false);
  EXPECT_TRUE(in.ClickObject(&a->Object()));
  a->Object().SetActive(false);
  EXPECT_FALSE(in.ClickObject(&a->Object()));
  // A's single click is the only thing recorded, so the failed calls sent no events to A or to
  // Cover.
  EXPECT_EQ(j, (Journal{"A.down", "A.up", "A.click"}));
}

TEST(BackKey, OnlyTheNewestListenerHearsItAndTheNextOneOnceItIsGone) {
  TestRuntime t;
  UiInput& in = UiInput::Current();
  Journal j;
  int first = in.AddBackListener([&] { j.push_back("first"); });
  int second = in.AddBackListener([&] { j.push_back("second"); });
  // Declared before the listener because the lambda captures it by reference. The id is assigned
  // once AddBackListener returns, which is before any key press can run the callback and read it.
  int third = 0;
  third = in.AddBackListener([&] {
    j.push_back("third");
    in.RemoveBackListener(third);  // a view that hides on the back key
  });
  in.PressBack();
  EXPECT_EQ(j, (Journal{"third"}));
  // The third listener removed itself during the first press, so the second is now the newest; the
  // first still hears nothing.
  in.PressBack();
  EXPECT_EQ(j, (Journal{"third", "second"}));
  in.RemoveBackListener(second);
  in.RemoveBackListener(first);
  // With no listeners left, the key press does nothing.
  in.PressBack();
  EXPECT_EQ(j, (Journal{"third", "second"}));
}

TEST(UiInputLifetime, EachRuntimeGetsItsOwn) {
  // Declared outside the block so that it outlives the first runtime and can show whether anything
  // reaches the old box afterwards.
  Journal j;
  {
    TestRuntime t;
    Box(t, &j, "A", {100, 100}, 0);
    UiInput::Current().Press({100, 100});  // left down when the runtime goes
    EXPECT_NE(UiInput::Existing(), nullptr);
  }
  TestRuntime t;
  // Existing has to be asked before Current, since Current is what brings the new runtime's
  // instance into being.
  EXPECT_EQ(UiInput::Existing(), nullptr);
  EXPECT_EQ(UiInput::Current().TargetAt({100, 100}), nullptr);
  EXPECT_FALSE(UiInput::Current().IsDown());
  // The press belonged to the first runtime. Releasing here must send no up or click, so the
  // journal still ends at A.down.
  UiInput::Current().Release({100, 100});
  EXPECT_EQ(j, (Journal{"A.down"}));
}

}  // namespace
}  // namespace velmora
