/*
 * Sends drags, wheel moves and clicks to a ten-row list and checks where its content ends up, then
 * tests SpringPanel by itself. The list rig records row clicks and finished drags, so the tests
 * can tell a scroll from a click. Its content starts at local y 0 with its top at the clip's top,
 * so local y reads directly as the distance scrolled. Tests that involve momentum or a spring run
 * the clock until both are at rest.
 */
#include "platform/widgets/scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "platform/widgets/spring_panel.h"
#include "platform/widgets/sprite.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// A vertical list: the clip is x 170..470, y 280..680; ten rows of 100 px hang from its
// top, so the content is 1000 px high and may scroll up by 600.
struct ListRig {
  TestRuntime t;
  ScrollView* view = nullptr;
  SceneObject* content = nullptr;
  std::vector<std::string> clicks;
  int drag_finished = 0;

  ListRig() {
    SceneObject* o = t->CreateObject("Friends");
    o->SetLocalPosition({320, 480, 0});
    // The clip is relative to the object: 320 - 150 = 170 and 480 - 200 = 280.
    o->AddComponent<Panel>()->SetLocalClip({-150, -200, 300, 400});
    view = o->AddComponent<ScrollView>();
    content = t->CreateObject("Content", o);
    for (int i = 0; i < 10; ++i) {
      SceneObject* row = t->CreateObject("Row" + std::to_string(i), content);
      // Row 0 is centred at world y 480 + 150 = 630, so its top edge is 680, the clip's top.
      row->SetLocalPosition({0, 150.f - 100.f * static_cast<float>(i), 0});
      row->AddComponent<Sprite>()->SetSize(300, 100);
      row->AddComponent<Button>()->SetOnClick([this, i] { clicks.push_back("Row" + std::to_string(i)); });
    }
    view->SetOnDragFinished([this] { ++drag_finished; });
  }
  float Top() const { return view->ContentBounds().y + view->ContentBounds().height; }
  float Bottom() const { return view->ContentBounds().y; }
  bool Settled() {
    // The spring component may not exist yet: the view begins one only when content has to be
    // brought back.
    auto* spring = content->GetComponent<SpringPanel>();
    return view->momentum() == Vec2{} && (spring == nullptr || !spring->IsMoving());
  }
};

TEST(ScrollView, DraggedPastTheEdgeItSpringsBackAndReportsTheDragOnce) {
  ListRig r;
  ASSERT_FLOAT_EQ(r.Top(), 680);
  // Followed at full speed, these 100 px would take the top to 580.
  UiInput::Current().Drag({320, 480}, {320, 380}, 8);  // pull down: the top leaves the clip's top
  EXPECT_LT(r.Top(), 680);
  EXPECT_GT(r.Top(), 580) << "beyond the edge it follows at half speed";
  EXPECT_EQ(r.drag_finished, 1);
  EXPECT_TRUE(r.clicks.empty()) << "a drag is no click";
  ASSERT_TRUE(r.t.RunUntil([&] { return r.Settled(); }, 5));
  EXPECT_FLOAT_EQ(r.Top(), 680);
  EXPECT_EQ(r.content->LocalPosition(), (Vec3{}));
  // Springing back must not report a second drag.
  EXPECT_EQ(r.drag_finished, 1);

  Vec3 corners[4];
  r.view->ClipCorners(corners);
  // Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_EQ(corners[0], (Vec3{170, 280, 0}));
  EXPECT_EQ(corners[2], (Vec3{470, 680, 0}));
}

TEST(ScrollView, TheWheelMovesTheContentWithinTheClipAndClicksNothing) {
  ListRig r;
  UiInput& ui = UiInput::Current();
  ui.Scroll({320, 480}, {0, 250});  // over a row: it bubbles up to the view
  EXPECT_FLOAT_EQ(r.content->LocalPosition().y, 250);
  // 250 + 1000 would be 1250, but only 600 px can be scrolled.
  ui.Scroll({320, 480}, {0, 1000});
  EXPECT_FLOAT_EQ(r.content->LocalPosition().y, 600) << "held at the bottom edge";
  ui.Scroll({320, 480}, {0, -2000});
  EXPECT_FLOAT_EQ(r.content->LocalPosition().y, 0) << "held at the top edge";
  // The vertical axis masks x to zero, so the view leaves this event alone.
  ui.Scroll({320, 480}, {40, 0});  // a sideways wheel over a vertical list
  EXPECT_EQ(r.content->LocalPosition(), (Vec3{}));
  ui.Scroll({20, 20}, {0, 100});  // outside the clip
  EXPECT_EQ(r.content->LocalPosition(), (Vec3{}));
  EXPECT_TRUE(r.clicks.empty());
  EXPECT_EQ(r.drag_finished, 0) << "a wheel is no drag";

  r.view->SetAxes(ScrollAxes::Horizontal);  // a carousel takes the vertical wheel sideways
  // The content is exactly as wide as the clip, so the restriction would undo the sideways move at
  // once.
  r.view->SetRestrictWithinPanel(false);
  ui.Scroll({320, 480}, {0, 30});
  EXPECT_EQ(r.content->LocalPosition(), (Vec3{-30, 0, 0}));
}

TEST(ScrollView, MomentumCarriesOnAndDecays) {
  ListRig r;
  // These 200 px stay within the 600 available, so no part is halved.
  UiInput::Current().Drag({320, 400}, {320, 600}, 8);
  EXPECT_FLOAT_EQ(r.content->LocalPosition().y, 200) << "inside the bounds the drag is followed exactly";
  float speed = r.view->momentum().y;
  ASSERT_GT(speed, 0);
  for (int i = 0; i < 10; ++i) {
    r.t.Step();
    EXPECT_LT(r.view->momentum().y, speed);
    speed = r.view->momentum().y;
  }
  ASSERT_TRUE(r.t.RunUntil([&] { return r.Settled(); }, 5));
  float rest = r.content->LocalPosition().y;
  EXPECT_GT(rest, 200);
  EXPECT_LE(rest, 600);
  // More steps after settling show that no leftover motion remains.
  r.t.Step(30);
  EXPECT_FLOAT_EQ(r.content->LocalPosition().y, rest);
}

TEST(ScrollView, MomentumPastTheEndSpringsBackToTheEnd) {
  ListRig r;
  // The flick leaves the content at 380, so the extra 200 puts it at 580 of 600 and the glide must
  // overrun the end.
  UiInput::Current().Drag({320, 290}, {320, 670}, 4);  // a fast flick up, 380 px
  r.view->MoveContent({0, 200});                          // now 20 px from the end, still gliding
  ASSERT_GT(r.view->momentum().y, 0);
  ASSERT_TRUE(r.t.RunUntil([&] { return r.Settled(); }, 5));
  EXPECT_FLOAT_EQ(r.Bottom(), 280);
  EXPECT_FLOAT_EQ(r.content->LocalPosition().y, 600);
}

TEST(ScrollView, RowsAreClickableUnlessTheTouchBecomesAScroll) {
  ListRig r;
  UiInput& in = UiInput::Current();
  in.Click({320, 430});  // row 2: 380..480
  EXPECT_EQ(r.clicks, (std::vector<std::string>{"Row2"}));
  // The drag starts on row 2 as the click did, but must scroll without adding a click.
  in.Drag({320, 430}, {320, 530}, 5);
  EXPECT_EQ(r.clicks.size(), 1u);
  EXPECT_EQ(r.drag_finished, 1);
  // Row 0 spanned 580..680, so this move puts it at 680..780, past the clip's top.
  EXPECT_FLOAT_EQ(r.content->LocalPosition().y, 100);
  // Row 0 is now above the clip: what is clipped cannot be touched.
  EXPECT_FALSE(in.ClickObject(r.t->FindObject("Row0")));
}

TEST(ScrollView, ScrollToAndRestrict) {
  ListRig r;
  r.view->ScrollTo({0, 1});
  EXPECT_FLOAT_EQ(r.Bottom(), 280);
  // Half of the 600 px slack.
  r.view->ScrollTo({0, 0.5f});
  EXPECT_FLOAT_EQ(r.content->LocalPosition().y, 300);
  r.view->ResetPosition();
  EXPECT_FLOAT_EQ(r.Top(), 680);
  // The top drops to 630, so the way back is +50.
  r.view->MoveContent({0, -50});
  EXPECT_EQ(r.view->RestrictOffset(), (Vec2{0, 50}));
  EXPECT_TRUE(r.view->RestrictWithinBounds(true));
  EXPECT_FLOAT_EQ(r.Top(), 680);
  // The first call left no offset to correct, so this one reports false.
  EXPECT_FALSE(r.view->RestrictWithinBounds(true));
}

TEST(SpringPanel, ReachesTheTargetExactlyAndCallsFinishedOnce) {
  TestRuntime t;
  class Listener : public Component {
   public:
    int done = 0;
    void OnSpringDone() { ++done; }
    const MethodTable* Methods() const override {
      // Extends the base class's table with the name under which the finished targets find this
      // method.
      static const MethodTable table = MethodTable(Component::Methods()).Add("OnSpringDone", &Listener::OnSpringDone);
      return &table;
    }
  };
  auto* listener = t->CreateObject("Screen")->AddComponent<Listener>();
  SceneObject* page = t->CreateObject("Page");
  page->SetLocalPosition({-640, 0, 0});
  t->MutableClock().time_scale = 0;  // the UI keeps moving while the game is paused
  int handled = 0;
  SpringPanel* spring = SpringPanel::Begin(page, {0, 0, 0}, 8, [&] { ++handled; });
  spring->finished_targets().Add(&listener->Object(), "OnSpringDone");
  t.Step();
  float x1 = page->LocalPosition().x;
  EXPECT_GT(x1, -640);
  t.Step();
  EXPECT_GT(page->LocalPosition().x - x1, 0);
  ASSERT_TRUE(t.RunUntil([&] { return !spring->IsMoving(); }, 5));
  EXPECT_EQ(page->LocalPosition(), (Vec3{}));
  t.Step(30);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(listener->done, 1);

  // No handler is passed this time, so only the listener, still among the finished targets, is
  // called again.
  EXPECT_EQ(SpringPanel::Begin(page, {10, 0, 0}, 8), spring) << "the same component, re-aimed";
  ASSERT_TRUE(t.RunUntil([&] { return !spring->IsMoving(); }, 5));
  EXPECT_EQ(handled, 1) << "the handler belonged to the first start";
  EXPECT_EQ(listener->done, 2);
}

TEST(SpringPanel, StopLeavesItWhereItIsWithoutFinishing) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("O");
  int handled = 0;
  SpringPanel* spring = SpringPanel::Begin(o, {100, 0, 0}, 5, [&] { ++handled; });
  t.Step(3);
  // Stopped well before x 100; the 60 steps that follow must neither move the object nor call the
  // handler.
  spring->Stop();
  Vec3 at = o->LocalPosition();
  t.Step(60);
  EXPECT_EQ(o->LocalPosition(), at);
  EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace velmora
