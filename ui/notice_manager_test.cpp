/*
 * Runs NoticeManager in a test runtime whose clock the tests move forward by hand, then inspects
 * the scene tree. Rig supplies the service, a canvas and a seat for the objects under test. Waits
 * end a little before or after a deadline, so a check does not depend on the exact frame in which
 * a timer fires. Where an object may be destroyed during a wait, a Handle is kept to ask whether
 * it still exists.
 */
#include "ui/notice_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_area.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"
#include "ui/ui_services_builder.h"

namespace velmora {
namespace {

using testing::kFrame;
using testing::TestRuntime;

// The service, a canvas and a seat at world (100, 200) under it.
struct Rig {
  Rig() {
    // An empty scene to switch to, so that what is left after the load is what survived it.
    t->RegisterScene("Next", [](Runtime&) {});
    notices = BuildNoticeManager(t.rt());
    SceneObject* root = t->CreateObject("Canvas");
    canvasRoot = root->AddComponent<canvas::Canvas>();
    seat = t->CreateObject("Seat", root);
    seat->SetPosition({100, 200, 0});
  }
  // Looks only at direct children, or at the scene roots when `parent` is null. Objects already
  // being destroyed are left out, as they may still be listed.
  std::vector<SceneObject*> Named(SceneObject* parent, const std::string& name) const {
    std::vector<SceneObject*> out;
    const auto& pool = parent != nullptr ? parent->Children() : t.rt().Roots();
    for (SceneObject* o : pool) {
      if (o->Name() == name && !o->IsDestroying()) out.push_back(o);
    }
    return out;
  }
  // An inactive bet label under the seat, showing an amount.
  SceneObject* BetLabel() {
    SceneObject* label = t->CreateObject("BetLabel", seat, false);
    label->SetLocalPosition({0, 30, 0});
    // Deliberately not 1, so a copy found at scale 1 proves that the move resets the scale.
    label->SetLocalScale({2, 2, 1});
    label->AddComponent<canvas::RectArea>();
    label->AddComponent<canvas::Text>()->SetContent("5.000");
    // The child that the text form of Move looks up by name; the plain form leaves it alone.
    t->CreateObject("Text", label)->AddComponent<canvas::Text>();
    return label;
  }

  // Mutable because Named is const but still needs the runtime from it.
  mutable TestRuntime t;
  NoticeManager* notices = nullptr;
  canvas::Canvas* canvasRoot = nullptr;
  SceneObject* seat = nullptr;
};

TEST(NoticeManager, AnEffectUnderASeatStaysForItsTimeOrUntilItsSceneEnds) {
  Rig r;
  const Vec3 p{100, 200, 0};
  r.notices->ShowEffect(3, p, r.seat, false, 2);
  auto copies = r.Named(r.seat, "Sparkle3");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->Position(), p);
  EXPECT_EQ(copies[0]->LocalScale(), Vec3::One());
  // Stops at 1.95 s, just short of the 2 s timer; the next wait ends at 2.05 s, just past it.
  r.t.RunFor(1.95);
  EXPECT_EQ(r.Named(r.seat, "Sparkle3").size(), 1u);
  r.t.RunFor(0.1);
  EXPECT_TRUE(r.Named(r.seat, "Sparkle3").empty());

  // With `isActive` true the time of 2 arms nothing, so the copy is still there after 10 s.
  r.notices->ShowEffect(3, p, r.seat, true, 2);
  r.notices->ShowEffect(1, {5, 6, 0}, true, 0);  // at a world point, as a root of the scene
  r.t.RunFor(10);
  EXPECT_EQ(r.Named(r.seat, "Sparkle3").size(), 1u);
  ASSERT_EQ(r.Named(nullptr, "Sparkle1").size(), 1u);
  EXPECT_EQ(r.Named(nullptr, "Sparkle1")[0]->Position(), (Vec3{5, 6, 0}));
  // The sparkle at the root belongs to the scene being left and goes with it, while the persistent
  // service crosses over.
  r.t->LoadScene("Next");
  r.t.Step();
  EXPECT_TRUE(r.Named(nullptr, "Sparkle1").empty());
  EXPECT_EQ(NoticeManager::instance, r.notices) << "the service itself stays";
}

TEST(NoticeManager, AnEffectIndexOutsideTheListShowsNothing) {
  Rig r;
  // An effect without a parent would appear as a new root, so an unchanged count shows that none
  // was made.
  const size_t roots = r.t->Roots().size();
  // The list has four templates, so 4 is the first index past the end and -1 lies just below the
  // start; each form of ShowEffect gets one of them.
  r.notices->ShowEffect(4, {}, false, 1);
  r.notices->ShowEffect(-1, {}, r.seat, false, 1);
  EXPECT_EQ(r.t->Roots().size(), roots);
  EXPECT_EQ(r.seat->ChildCount(), 0u);
  EXPECT_EQ(r.t.log().Count(LogLevel::Warning, "no effect template"), 2u);
}

TEST(NoticeManager, ARegisteredEffectTemplateIsUsed) {
  TestRuntime t;
  // Registered before the service is built. Its object name "Stars" differs from the "Sparkle3"
  // seen in the other tests, so finding it proves that this template was used.
  t->Assets().AddTemplate(TemplateAsset{.path = "Effects/Sparkle3", .name = "Stars", .active = true,
                                        .build = [](SceneObject&) {}});
  NoticeManager* notices = BuildNoticeManager(t.rt());
  notices->ShowEffect(3, {}, true, 0);
  EXPECT_NE(t->FindObject("Stars"), nullptr);
}

TEST(NoticeManager, AFloatingCopyRisesAtConstantSpeedAndGoesOnArrival) {
  Rig r;
  SceneObject* label = r.BetLabel();
  const Vec3 p{150, 260, 0};
  r.notices->Move(label, 200, 2, true, p, true);

  EXPECT_FALSE(label->ActiveSelf()) << "the template stays untouched";
  EXPECT_EQ(label->LocalPosition(), (Vec3{0, 30, 0}));
  auto copies = r.Named(r.seat, "BetLabel");
  // The inactive original has the same name and is counted too; the copy was added later and so
  // comes second.
  ASSERT_EQ(copies.size(), 2u);
  SceneObject* copy = copies[1];
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->Position(), p);
  EXPECT_EQ(copy->LocalScale(), Vec3::One());
  EXPECT_EQ(copy->GetComponent<canvas::Text>()->Content(), "5.000") << "a copy of what the label shows";
  const float startY = copy->LocalPosition().y;

  // The slide covers 200 units in 2 s, or 100 a second: 50 are expected after 0.5 s and 100 after
  // 1 s.
  Handle<SceneObject> floating(copy);
  r.t.RunFor(0.5);
  EXPECT_NEAR(floating->LocalPosition().y, startY + 50, 1);
  r.t.RunFor(0.5);
  EXPECT_NEAR(floating->LocalPosition().y, startY + 100, 1);
  EXPECT_EQ(floating->LocalPosition().x, copy->LocalPosition().x);
  // Brings the clock to two frames before the 2 s arrival, where the copy must still exist; three
  // more frames carry it one past the end.
  r.t.RunFor(1 - 2 * kFrame);
  ASSERT_TRUE(floating);
  r.t.RunFor(3 * kFrame);
  EXPECT_FALSE(floating) << "destroyed on arrival";
  EXPECT_TRUE(label->IsAlive());
}

TEST(NoticeManager, TheTextFormStartsAtALocalPositionWithItsText) {
  Rig r;
  SceneObject* label = r.BetLabel();
  // The negative distance moves it left: from local x 10 by -40 to -30, with y staying at 20.
  r.notices->Move(label, "+ 5.000", -40, 1, false, {10, 20, 0}, false);
  SceneObject* copy = r.Named(r.seat, "BetLabel").back();
  EXPECT_EQ(copy->LocalPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(copy->FindChild("Text")->GetComponent<canvas::Text>()->Content(), "+ 5.000");
  r.t.RunFor(1.2);
  EXPECT_EQ(copy->LocalPosition(), (Vec3{-30, 20, 0})) << "slid by the signed distance and stays";
  EXPECT_FALSE(copy->IsDestroying());
}

TEST(NoticeManager, StraightMovesGoToTheirTargets) {
  Rig r;
  SceneObject* card = r.t->CreateObject("Card", r.seat);
  card->SetLocalPosition({15, 40, 0});
  // The card starts at y 40, so an offset of 0 would leave it there; ending at y 0 shows that the
  // value is a target.
  r.notices->MoveUpDown(card, 0, 0.5, false);
  r.t.RunFor(0.6);
  EXPECT_EQ(card->LocalPosition(), (Vec3{15, 0, 0})) << "the distance is the target y";

  r.notices->MoveToObject(card, {-5, 7, 0}, 0.5);
  r.t.RunFor(0.6);
  EXPECT_EQ(card->LocalPosition(), (Vec3{-5, 7, 0}));

  // The next move destroys the card on arrival, so from here on it is watched through a handle.
  Handle<SceneObject> kept(card);
  r.notices->MoveLeftRight(card, 30, 0.5, true);
  // The slide takes 0.5 s: the card must exist at 0.45 s and be gone at 0.55 s.
  r.t.RunFor(0.45);
  ASSERT_TRUE(kept);
  r.t.RunFor(0.1);
  EXPECT_FALSE(kept) << "HideAfterComplete destroys it";
}

TEST(NoticeManager, AppearShowsAnObjectAndHidesItAfterItsTime) {
  // One row for each overload of Appear that takes an object; `placed` marks the forms that also
  // move it.
  struct Case {
    const char* form;
    std::function<void(NoticeManager&, SceneObject*, bool, float)> appear;
    bool placed;
  };
  // Captured by reference in one of the lambdas below, so it has to outlive `cases`.
  const SpriteAsset star{"Icons/star", "Icons", "star", 16, 16};
  const std::vector<Case> cases = {
      {"object", [](NoticeManager& n, SceneObject* o, bool a, float s) { n.Appear(o, a, s); }, false},
      {"sprite and position",
       [&star](NoticeManager& n, SceneObject* o, bool a, float s) { n.Appear(o, star, {40, 50, 0}, a, s); }, true},
      {"position", [](NoticeManager& n, SceneObject* o, bool a, float s) { n.Appear(o, {40, 50, 0}, a, s); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // A new rig for each form, so no timer or sprite carries over from the one before.
    Rig r;
    SceneObject* badge = r.t->CreateObject("Badge", r.seat, false);
    auto* image = badge->AddComponent<canvas::Image>();

    c.appear(*r.notices, badge, false, 0);
    EXPECT_TRUE(badge->ActiveSelf());
    if (c.placed) {
      EXPECT_EQ(badge->Position(), (Vec3{40, 50, 0}));
    }
    // `form` is a char pointer, so one side is made a std::string to compare the text and not the
    // addresses.
    EXPECT_EQ(image->SpriteName(), c.form == std::string("sprite and position") ? "star" : "");
    r.t.Step();
    EXPECT_FALSE(badge->ActiveSelf()) << "a time of 0 hides it on the next frame";

    c.appear(*r.notices, badge, true, 0);
    r.t.RunFor(2);
    EXPECT_TRUE(badge->ActiveSelf()) << "isActive leaves it shown";
  }
}

// Each show arms its own timer and the last one to fire decides: an earlier hide ends a
// newer show, and a lasting show does not stop a hide already armed.
TEST(NoticeManager, TimersOnOneObjectAreIndependentAndTheLastToFireDecides) {
  Rig r;
  SceneObject* badge = r.t->CreateObject("Badge", r.seat, false);
  SceneObject* other = r.t->CreateObject("Other", r.seat, false);
  r.notices->Appear(badge, false, 2);
  r.notices->Appear(other, false, 3);
  r.t.RunFor(1);
  // This hide is due at 3 s on the test's clock and the first at 2 s, so the check at 2.05 s falls
  // between the two.
  r.notices->Appear(badge, false, 2);
  r.t.RunFor(1.05);  // past the first hide
  EXPECT_FALSE(badge->ActiveSelf()) << "the first timer hid it";
  EXPECT_TRUE(other->ActiveSelf()) << "another object's hide is its own";
  r.notices->Appear(badge, true, 0);
  EXPECT_TRUE(badge->ActiveSelf());
  r.t.RunFor(1);  // the second timer fires
  EXPECT_FALSE(badge->ActiveSelf());

  auto* notice = r.t->CreateObject("Notice", r.seat, false)->AddComponent<canvas::Text>();
  r.notices->ShowTextNotice(notice, "Mời bạn", false, 2);
  EXPECT_TRUE(notice->Object().ActiveSelf());
  EXPECT_EQ(notice->Content(), "Mời bạn");
  r.t.RunFor(1);
  // Armed at 1 s for 3 s, so it fires at 4 s, while the first text's timer is due at 2 s.
  r.notices->ShowTextNotice(notice, "Đã mời", false, 3);
  r.t.RunFor(1.05);
  EXPECT_FALSE(notice->Object().ActiveSelf()) << "the first text's timer fired";
  EXPECT_EQ(notice->Content(), "Đã mời");
  r.notices->ShowTextNotice(notice, "Luôn hiện", true, 0);
  r.t.RunFor(2);
  EXPECT_FALSE(notice->Object().ActiveSelf()) << "the second text's timer still fires";
  // Both timers have fired by now, so nothing is left that could hide the text again.
  r.notices->ShowTextNotice(notice, "Luôn hiện", true, 0);
  r.t.RunFor(3);
  EXPECT_TRUE(notice->Object().ActiveSelf());
}

TEST(NoticeManager, HideObjEndsWithItsCallerAndDestroyObjDestroys) {
  Rig r;
  SceneObject* list = r.t->CreateObject("InviteList");
  // A plain Component is enough to run routines, and it plays the part of the calling screen.
  Component* caller = list->AddComponent<Component>();
  SceneObject* shown = r.t->CreateObject("Notice", r.seat);
  SceneObject* kept = r.t->CreateObject("Kept", r.seat);
  SceneObject* doomed = r.t->CreateObject("Doomed", r.seat);
  Handle<SceneObject> doomedHandle(doomed);

  caller->StartRoutine(r.notices->HideObj(shown, 0.3f));
  r.t.RunFor(0.35);
  EXPECT_FALSE(shown->ActiveSelf());

  caller->StartRoutine(r.notices->HideObj(kept, 0.3f));
  caller->StartRoutine(r.notices->DestroyObj(doomed, 0.5f));
  // Both routines run on a component of `list` and stop with it. The wait of 1 s is past both
  // delays, so an object that is still unchanged proves they never finished.
  r.t->Destroy(list);  // the caller's screen goes first
  r.t.RunFor(1);
  EXPECT_TRUE(kept->ActiveSelf());
  EXPECT_TRUE(doomedHandle);

  // The first caller is gone, so a new one runs the same kind of routine to the end: alive at 0.45
  // s, destroyed by 0.55 s.
  Component* host = r.t->CreateObject("Table")->AddComponent<Component>();
  host->StartRoutine(r.notices->DestroyObj(doomed, 0.5f));
  r.t.RunFor(0.45);
  EXPECT_TRUE(doomedHandle);
  r.t.RunFor(0.1);
  EXPECT_FALSE(doomedHandle);
}

TEST(NoticeManager, FadesRunOnTheServiceAndOutliveTheScreen) {
  Rig r;
  SceneObject* banner = r.t->CreateObject("Banner", r.seat);
  auto* in = banner->AddComponent<canvas::Image>();
  // Starts red, so ending white shows that the fade sets the whole colour and not just the alpha.
  in->SetColor({1, 0, 0, 1});
  auto* out = r.t->CreateObject("Shade", r.seat)->AddComponent<canvas::Image>();
  r.notices->FadeIn(in);
  r.notices->FadeOut(out);
  r.t.RunFor(1.5);
  EXPECT_EQ(in->BaseColor(), Color::White());
  EXPECT_EQ(out->BaseColor(), (Color{1, 1, 1, 0}));
}

TEST(NoticeManager, TheFirstServiceStaysAndALaterCopyDestroysItself) {
  Rig r;
  EXPECT_EQ(NoticeManager::instance, r.notices);
  EXPECT_TRUE(r.notices->Object().IsPersistent());
  NoticeManager* second = BuildNoticeManager(r.t.rt());
  // Read before the clock moves, while the object that is marked for destruction can still be
  // asked.
  EXPECT_TRUE(second->Object().IsDestroying()) << "at once";
  EXPECT_EQ(NoticeManager::instance, r.notices);
  r.t->LoadScene("Next");
  r.t.Step();
  EXPECT_EQ(NoticeManager::instance, r.notices);
  // The surviving service keeps its templates across the scene change.
  EXPECT_EQ(r.notices->sparkleTemplates.size(), 4u);
}

}  // namespace
}  // namespace velmora
