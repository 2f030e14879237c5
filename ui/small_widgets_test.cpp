// Restart_Position, AutoInvisible, Rotator, MoveObj and ui::ScrollView.
#include <gtest/gtest.h>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/rect_area.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/ui_input.h"
#include "testing/test_runtime.h"
#include "ui/auto_invisible.h"
#include "ui/display_size.h"
#include "ui/move_obj.h"
#include "ui/restart_position.h"
#include "ui/rotator.h"
#include "ui/scroll_view.h"

namespace velmora {
namespace {

using canvas::RectArea;
using canvas::testing::CanvasScene;
using testing::TestRuntime;

// A panel with its three toolkit tracks, each stopped halfway through its run.
struct Replayed {
  // Linear easing and half of a one-second run leave each track at about 0.5, far enough from both
  // ends to tell a track that starts over from one that goes on. Disabling the tracks keeps them
  // at that point.
  Replayed() {
    object = t->CreateObject("Panel");
    object->AddComponent<Sprite>();
    position = object->AddComponent<PositionTrack>(Vec3{}, Vec3{100, 0, 0}, 1.0);
    scale = object->AddComponent<ScaleTrack>(Vec3{}, Vec3{2, 2, 2}, 1.0);
    fade = object->AddComponent<OpacityTrack>(0.0f, 1.0f, 1.0);
    for (TweenTrack* track : {static_cast<TweenTrack*>(position), static_cast<TweenTrack*>(scale),
                              static_cast<TweenTrack*>(fade)}) {
      track->SetEase(Ease::Linear);
    }
    t.RunFor(0.5);
    for (TweenTrack* track : {static_cast<TweenTrack*>(position), static_cast<TweenTrack*>(scale),
                              static_cast<TweenTrack*>(fade)}) {
      track->SetEnabled(false);
    }
    restart = object->AddComponent<Restart_Position>();
    restart->TIME = 0.3f;
  }

  TestRuntime t;
  SceneObject* object = nullptr;
  PositionTrack* position = nullptr;
  ScaleTrack* scale = nullptr;
  OpacityTrack* fade = nullptr;
  Restart_Position* restart = nullptr;
};

TEST(Restart_Position, ReplaysPositionAndScaleFromTheirBeginningAfterTheDelay) {
  Replayed r;
  r.restart->IS_POSTION = true;
  r.restart->IS_SCALE = true;
  const double halfway = r.position->factor();
  r.t->SendMessage(r.object, "RestartTween");
  // Each routine logs before it waits, so two lines show that both have started although nothing
  // moves yet.
  EXPECT_EQ(r.t.log().Count(LogLevel::Debug, "VO DAY "), 2u);
  r.t.RunFor(0.25);
  EXPECT_FALSE(r.position->IsPlaying()) << "waits TIME first";
  EXPECT_EQ(r.position->factor(), halfway);
  // This makes 0.35 s against a wait of 0.3 s, so a rewound track has played about 0.05 of its
  // run. One that went on from halfway would be above 0.5.
  r.t.RunFor(0.1);
  EXPECT_TRUE(r.position->IsPlaying());
  EXPECT_TRUE(r.scale->IsPlaying());
  EXPECT_LT(r.position->factor(), 0.1) << "from the beginning";
  EXPECT_FALSE(r.fade->IsPlaying());
  r.t.RunFor(1.1);
  EXPECT_EQ(r.object->LocalPosition(), (Vec3{100, 0, 0}));
  EXPECT_EQ(r.object->LocalScale(), (Vec3{2, 2, 2}));
}

TEST(Restart_Position, AlphaAlonePlaysOnAtOnceWithoutALine) {
  Replayed r;
  r.restart->IS_ALPHA = true;
  const double halfway = r.fade->factor();
  r.restart->RestartTween();
  EXPECT_TRUE(r.fade->IsPlaying());
  EXPECT_EQ(r.fade->factor(), halfway) << "not rewound";
  EXPECT_FALSE(r.t.log().Contains("VO DAY "));
  EXPECT_FALSE(r.position->IsPlaying());
  // From halfway the fade needs about 0.5 s more, so 0.55 s brings it to full opacity; a rewound
  // fade would only be near 0.55.
  r.t.RunFor(0.55);
  EXPECT_EQ(r.object->GetComponent<Sprite>()->alpha(), 1.0f);
}

// The object is switched off after 0.1 s of the 0.3 s wait. The 0.5 s after it is active again
// would be enough for a surviving routine to start the track, so a position still near 50, the
// halfway point, shows that the wait ended for good.
TEST(Restart_Position, DeactivatedBeforeTheDelayEndsNothingReplays) {
  Replayed r;
  r.restart->IS_POSTION = true;
  r.restart->RestartTween();
  r.t.RunFor(0.1);
  r.object->SetActive(false);
  r.t.RunFor(0.5);
  r.object->SetActive(true);
  r.t.RunFor(0.5);
  EXPECT_FALSE(r.position->IsPlaying());
  EXPECT_NEAR(r.object->LocalPosition().x, 50, 1);
}

TEST(AutoInvisible, MakesItsObjectTransparentAtOnceWhenItWakes) {
  TestRuntime t;
  SceneObject* object = t->CreateObject("Card", nullptr, false);
  Sprite* sprite = object->AddComponent<Sprite>();
  object->AddComponent<AutoInvisible>();
  EXPECT_EQ(object->GetComponent<OpacityTrack>(), nullptr) << "not before the wake";
  object->SetActive(true);
  auto* fade = object->GetComponent<OpacityTrack>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->from(), 1.0f);
  EXPECT_EQ(fade->to(), 0.0f);
  EXPECT_DOUBLE_EQ(fade->duration(), 0.01);
  t.Step(1);
  EXPECT_EQ(sprite->alpha(), 0.0f);
  fade->RunBackward();  // the track stays for the scene to fade it back in
  // Far longer than the 0.01 s of the track, so the fade back has finished.
  t.RunFor(0.05);
  EXPECT_EQ(sprite->alpha(), 1.0f);
}

// The wheel starts at a world angle of 30 + 5 = 35. The curve gives 0.5, 1 and 1 in the three
// frames, which at speed 10 adds 5, 10 and 10 and ends at 60; less the parent's 30, the local
// angle is 30. The starting x and z angles of 10 and 20 must be gone after the first frame.
TEST(Rotator, TurnsAboutTheVerticalAxisByTheCurveEachFrameAndClearsXAndZ) {
  TestRuntime t;
  SceneObject* parent = t->CreateObject("Stand");
  parent->SetLocalRotation({0, 30, 0});
  SceneObject* wheel = t->CreateObject("Wheel", parent);
  wheel->SetLocalRotation({10, 5, 20});
  auto* rotator = wheel->AddComponent<Rotator>();
  rotator->curve = FloatCurve({{0, 0}, {1, 1}});
  rotator->speed = 10;
  t.Step(1, 0.5);  // a = 0.5
  EXPECT_FLOAT_EQ(rotator->time, 0.5f);
  EXPECT_EQ(wheel->WorldRotation(), (Vec3{0, 35 + 5, 0}));
  t.Step(2, 0.5);  // a = 1, then 1 (held after the last key)
  EXPECT_EQ(wheel->WorldRotation(), (Vec3{0, 60, 0}));
  EXPECT_EQ(wheel->LocalRotation(), (Vec3{0, 30, 0}));
}

// A 1920 x 1080 screen with a canvas over it and one 200 x 200 rectangle in the middle.
struct DragScene {
  // The screen size is held in two places, DisplaySize and the canvas, and both must agree for
  // finger positions and layout to match.
  DragScene() {
    DisplaySize::Set({1920, 1080});
    s.canvas()->SetScreenSize({1920, 1080});
    area = s.AddBox("Dragged", {0.5f, 0.5f}, {0, 0}, {200, 200});
  }
  CanvasScene s;
  RectArea* area = nullptr;
};

// Positions are scaled by 1280 / 1080. Across, they count from the middle of the screen, so 960
// gives 0 and 1060 gives about 118.5. Upwards they count from the edge, less 70: 540 becomes 640 -
// 70 = 570.
TEST(MoveObj, FollowsTheFingerOnACanvas1280High) {
  DragScene d;
  auto* move = d.area->Object().AddComponent<MoveObj>();
  UiInput& input = UiInput::Current();
  input.Press({960, 540});
  input.Move({1060, 700});
  EXPECT_EQ(move->endPoint, (Vec2{1060, 700}));
  EXPECT_NEAR(d.area->Object().LocalPosition().x, 100 * 1280 / 1080.f, 1e-3f);
  EXPECT_NEAR(d.area->Object().LocalPosition().y, 700 * 1280 / 1080.f - 70, 1e-3f);
  input.Move({960, 540});
  EXPECT_EQ(d.area->Object().LocalPosition(), (Vec3{0, 570, 0}));
  input.Release({960, 540});
  EXPECT_EQ(d.area->Object().LocalPosition(), (Vec3{0, 570, 0})) << "the end of the drag moves nothing";
}

// A screen height of 1280 makes the scale 1, so y is simply 500 - 70 = 430 and x shows the halving
// alone: 960 - 960 is 0, where an uncut half would give -0.5.
TEST(MoveObj, HalfAnOddScreenWidthIsCutToWholePixels) {
  DragScene d;
  DisplaySize::Set({1921, 1280});
  d.area->Object().AddComponent<MoveObj>();
  UiInput::Current().Drag({960, 540}, {960, 500});
  EXPECT_EQ(d.area->Object().LocalPosition(), (Vec3{0, 430, 0})) << "half of 1921 is 960";
}

TEST(ScrollView, MovesItsContentAlongTheAllowedAxesOnly) {
  struct Case {
    const char* name;
    bool hori, ver;
    Vec2 moved;
  };
  // The drag is measured from (910, 560), where it begins, to (970, 520), which makes (60, -40).
  // Counting from the press at 900 would give 70 across.
  const Case cases[] = {
      {"horizontal only ignores vertical movement", true, false, {60, 0}},
      {"vertical only", false, true, {0, -40}},
      {"both axes: diagonally", true, true, {60, -40}},
      {"neither: stays", false, false, {0, 0}},
  };
  for (const Case& c : cases) {
    DragScene d;
    RectArea* content = d.s.AddBox("Content", {0.5f, 0.5f}, {10, 20}, {400, 400}, d.area);
    auto* scroll = d.area->Object().AddComponent<ui::ScrollView>();
    scroll->content = content;
    scroll->isHori = c.hori;
    scroll->isVer = c.ver;
    const Vec3 start = content->Object().Position();
    // The drag begins at the first move past the threshold; the content follows from there.
    UiInput& input = UiInput::Current();
    input.Press({900, 560});
    input.Move({910, 560});
    input.Move({940, 540});
    input.Move({970, 520});
    input.Release({970, 520});
    const Vec3 moved = content->Object().Position() - start;
    EXPECT_NEAR(moved.x, c.moved.x, 1e-3f) << c.name;
    EXPECT_NEAR(moved.y, c.moved.y, 1e-3f) << c.name;
    EXPECT_EQ(moved.z, 0.0f) << c.name;
    EXPECT_EQ(scroll->posContentStart, start) << c.name;
    EXPECT_EQ(d.s.t().log().Count(LogLevel::Debug, "begin grag"), 1u) << c.name;
    // Three moves give three drag events: the first move both begins the drag and counts as a drag
    // step, with no distance covered yet.
    EXPECT_EQ(d.s.t().log().Count(LogLevel::Debug, "OnDrag"), 3u) << c.name;
  }
}

// The first drag moves the content by 40 and the second by 30, so it ends at 70. If the second
// drag still used the content position stored by the first, it would end at 30.
TEST(ScrollView, ASecondDragStartsFromWhereTheContentWasLeft) {
  DragScene d;
  RectArea* content = d.s.AddBox("Content", {0.5f, 0.5f}, {0, 0}, {400, 400}, d.area);
  auto* scroll = d.area->Object().AddComponent<ui::ScrollView>();
  scroll->content = content;
  scroll->isHori = true;
  UiInput& input = UiInput::Current();
  for (float to : {1000.f, 990.f}) {  // each drag begins at (960, 540)
    input.Press({950, 540});
    input.Move({960, 540});
    input.Move({to, 540});
    input.Release({to, 540});
  }
  EXPECT_NEAR(content->AnchorOffset().x, 70, 1e-3f) << "no bounds, no spring back";
}

}  // namespace
}  // namespace velmora
