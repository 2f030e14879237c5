/*
 * Plays position, scale, opacity and colour tracks on a test runtime with chosen frame lengths,
 * then compares the object's values, the track's factor and the number of finish calls. A Rig
 * builds a fresh runtime, an animated object and a separate screen; Rig::Add puts a track on the
 * object and wires its finish to the screen's Done by name. Time moves when a test steps the
 * runtime, so ease, delay and repeat are set after Add and before the first step. The done count
 * is shared by the tracks of one Rig, so later checks in a test build on earlier finishes.
 */
#include "platform/tween/tween_track.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/tween/fade_target.h"
#include "platform/widgets/widget.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::kFrame;
using testing::TestRuntime;

// Listens for finished tracks. The count goes up before on_done runs, so a handler sees its own
// finish already counted.
class Screen : public Component {
 public:
  int done = 0;
  std::function<void()> on_done;
  void Done() {
    ++done;
    if (on_done) on_done();
  }
  const MethodTable* Methods() const override {
    // The table copies the base table and adds Done, which lets a finish target find the method by
    // its name. Being static, it is built once and the returned pointer stays valid.
    static const MethodTable table = MethodTable(Component::Methods()).Add("Done", &Screen::Done);
    return &table;
  }
};

// Fades without being a Widget, so the opacity case can check that a track also drives the
// FadeTarget interface.
class Glyph : public Component, public FadeTarget {
 public:
  float FadeAlpha() const override { return alpha; }
  void SetFadeAlpha(float a) override { alpha = a; }
  float alpha = 1;
};

// A track under test on a fresh object, with a screen listening for its finish.
struct Rig {
  TestRuntime t;
  // Members initialise in declaration order, so t has to stand before the pointers that use it.
  // The Root parent gives the world space case something to move.
  SceneObject* object = t->CreateObject("Popup", t->CreateObject("Root"));
  Screen* screen = t->CreateObject("Screen")->AddComponent<Screen>();

  template <class Track, class... Args>
  Track* Add(Args&&... args) {
    // A new track is enabled and plays with the frames that follow; the first run needs no
    // RunForward call.
    auto* track = object->AddComponent<Track>(std::forward<Args>(args)...);
    track->FinishTargets().Add(&screen->Object(), "Done");
    return track;
  }
};

TEST(TweenTracks, EveryTrackLandsExactlyForwardAndBackAndFinishesOncePerRun) {
  struct Case {
    const char* name;
    std::function<TweenTrack*(Rig&)> make;
    std::function<void(Rig&, bool at_to)> expect;
  };
  // Values such as 0.1 and -33.3 have no exact float form, so interpolation could miss them by a
  // rounding error. The EXPECT_EQ checks below demand the end values themselves.
  const Vec3 p0{0.1f, 0.7f, 0}, p1{-33.3f, 12.9f, 0.2f};
  const Color c0{0.1f, 0.2f, 0.3f, 0.4f}, c1{0.9f, 0.7f, 0.33f, 1};
  const Case cases[] = {
      {"position", [&](Rig& r) { return r.Add<PositionTrack>(p0, p1, 0.5); },
       [&](Rig& r, bool at_to) { EXPECT_EQ(r.object->LocalPosition(), at_to ? p1 : p0); }},
      {"world position",
       [&](Rig& r) {
         // With the parent moved, local and world positions differ: world y 12.9 is local y -7.1.
         // The round trip through the parent can round, hence EXPECT_NEAR in this case.
         r.object->Parent()->SetLocalPosition({10, 20, 0});
         auto* track = r.Add<PositionTrack>(p0, p1, 0.5);
         track->SetWorldSpace(true);
         return track;
       },
       [&](Rig& r, bool at_to) {
         Vec3 want = at_to ? p1 : p0;
         EXPECT_NEAR(r.object->Position().x, want.x, 1e-5);
         EXPECT_NEAR(r.object->Position().y, want.y, 1e-5);
       }},
      {"scale", [](Rig& r) { return r.Add<ScaleTrack>(Vec3{0, 0, 1}, Vec3{1.3f, 1.3f, 1}, 0.5); },
       [](Rig& r, bool at_to) { EXPECT_EQ(r.object->LocalScale(), at_to ? (Vec3{1.3f, 1.3f, 1}) : (Vec3{0, 0, 1})); }},
      {"opacity of widgets and fade targets",
       [](Rig& r) {
         // Two widgets show that the track drives more than the first one it finds.
         r.object->AddComponent<Widget>();
         r.object->AddComponent<Widget>();
         r.object->AddComponent<Glyph>();
         return r.Add<OpacityTrack>(0.15f, 0.85f, 0.5);
       },
       [](Rig& r, bool at_to) {
         for (Widget* w : r.object->GetComponents<Widget>()) EXPECT_EQ(w->alpha(), at_to ? 0.85f : 0.15f);
         EXPECT_EQ(r.object->GetComponent<Glyph>()->alpha, at_to ? 0.85f : 0.15f);
       }},
      {"opacity of a panel",
       [](Rig& r) {
         r.object->AddComponent<Panel>();
         r.object->AddComponent<Widget>();
         return r.Add<OpacityTrack>(0.0f, 0.7f, 0.5);
       },
       [](Rig& r, bool at_to) {
         EXPECT_EQ(r.object->GetComponent<Panel>()->opacity(), at_to ? 0.7f : 0.0f);
         EXPECT_EQ(r.object->GetComponent<Widget>()->alpha(), 1) << "the panel covers its widgets";
       }},
      {"colour",
       [&](Rig& r) {
         r.object->AddComponent<Widget>();
         return r.Add<ColorTrack>(c0, c1, 0.5);
       },
       [&](Rig& r, bool at_to) { EXPECT_EQ(r.object->GetComponent<Widget>()->color(), at_to ? c1 : c0); }},
  };
  for (const Case& c : cases) {
    // A regular frame, one that does not divide the 0.5 second run evenly, and one so long that a
    // single step jumps past the end.
    for (double frame : {kFrame, 0.037, 30.0}) {
      SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(frame));
      Rig r;
      TweenTrack* track = c.make(r);
      // A back ease overshoots both ends on its way, so the value at the finish must still settle
      // exactly on the end.
      track->SetEase(Ease::BackInOut);
      r.t.RunFor(0.45, frame);
      // A 30 second frame has already passed the end here, so only the short frames can show an
      // unfinished track.
      if (frame < 1) {
        EXPECT_EQ(r.screen->done, 0);
      }
      r.t.RunFor(0.1, frame);
      c.expect(r, true);
      EXPECT_EQ(r.screen->done, 1);
      EXPECT_FALSE(track->Enabled()) << "a finished once track disables itself";
      r.t.Step(3, frame);
      EXPECT_EQ(r.screen->done, 1);

      // The track has disabled itself by now, so this call must also enable it again for the
      // second finish to come.
      track->RunBackward();
      r.t.RunFor(0.6, frame);
      c.expect(r, false);
      EXPECT_EQ(r.screen->done, 2);
      EXPECT_FALSE(track->Enabled());
    }
  }
}

TEST(TweenTracks, ReverseFromMidwayRunsBackFromTheCurrentFactor) {
  Rig r;
  auto* track = r.Add<PositionTrack>(Vec3{}, Vec3{100, 0, 0}, 1.0);
  track->SetEase(Ease::Linear);
  track->SetStartDelay(0.3);  // not waited again when it turns round mid-run
  // The delay uses up 0.3 seconds and 0.4 of the 1 second run follows: factor 0.4, x 40.
  r.t.RunFor(0.3 + 0.4, 0.05);
  EXPECT_NEAR(track->factor(), 0.4, 1e-6);
  EXPECT_NEAR(r.object->LocalPosition().x, 40, 1e-3);

  track->RunBackward();
  r.t.RunFor(0.1, 0.05);
  EXPECT_NEAR(r.object->LocalPosition().x, 30, 1e-3) << "back from where it stood";
  // Going back from 0.4, 0.35 seconds are now used and 0.05 remain, so there is no finish yet. A
  // full length backward run, or a repeated delay, would still be unfinished after the next 0.05.
  r.t.RunFor(0.25, 0.05);
  EXPECT_EQ(r.screen->done, 0);
  r.t.RunFor(0.05, 0.05);
  EXPECT_EQ(r.screen->done, 1) << "the forward run never finished";
  EXPECT_EQ(r.object->LocalPosition(), Vec3{});
  EXPECT_FALSE(track->RunsForward());
}

TEST(TweenTracks, LoopAndPingPongNeverFinish) {
  struct Case {
    Repeat repeat;
    bool backward;
    double at;
    double factor;
  };
  // With a 1 second duration, Loop at 2.25 is a quarter into its third pass: 0.25 forward, 1 -
  // 0.25 = 0.75 backward. PingPong at 1.25 has gone up and come a quarter back, 0.75; at 2.25 it
  // is rising again, 0.25.
  const Case cases[] = {
      {Repeat::Loop, false, 2.25, 0.25},
      {Repeat::Loop, true, 2.25, 0.75},
      {Repeat::PingPong, false, 1.25, 0.75},
      {Repeat::PingPong, false, 2.25, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "repeat " << int(c.repeat) << (c.backward ? " backward" : "") << " at " << c.at);
    Rig r;
    auto* track = r.Add<ScaleTrack>(Vec3{0, 0, 0}, Vec3{4, 4, 4}, 1.0);
    track->SetEase(Ease::Linear);
    track->SetRepeat(c.repeat);
    if (c.backward) track->RunBackward();
    r.t.RunFor(c.at, 0.05);
    EXPECT_NEAR(track->factor(), c.factor, 1e-6);
    EXPECT_NEAR(r.object->LocalScale().x, 4 * c.factor, 1e-5);
    // One frame spanning about a thousand cycles must still leave the factor between 0 and 1,
    // without counting as a finish.
    r.t.Step(1, 1000.3);
    EXPECT_GE(track->factor(), 0);
    EXPECT_LE(track->factor(), 1);
    EXPECT_TRUE(track->Enabled());
    EXPECT_EQ(r.screen->done, 0);
  }
}

TEST(TweenTracks, StartDelayShowsTheStartThenRuns) {
  Rig r;
  // A scale that matches neither end, so the check after one step can tell that the track wrote
  // its start value.
  r.object->SetLocalScale({9, 9, 9});
  auto* track = r.Add<ScaleTrack>(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 0.5);
  track->SetEase(Ease::Linear);
  track->SetStartDelay(1);
  r.t.Step(1, 0.1);
  EXPECT_EQ(r.object->LocalScale(), (Vec3{0, 0, 0})) << "the start shows while the delay runs";
  r.t.RunFor(0.8, 0.1);
  EXPECT_EQ(track->factor(), 0);
  // 1.2 seconds in total, 0.2 of them past the delay; 0.2 of a 0.5 second run is factor 0.4.
  r.t.RunFor(0.3, 0.1);
  EXPECT_NEAR(track->factor(), 0.4, 1e-6);
  r.t.RunFor(1, 0.1);
  EXPECT_EQ(r.screen->done, 1);

  // Played again from rest, it waits its delay again.
  track->Rewind();
  EXPECT_EQ(r.object->LocalScale(), (Vec3{0, 0, 0})) << "rewind shows the start at once";
  track->RunForward();
  r.t.RunFor(0.95, 0.1);
  EXPECT_EQ(track->factor(), 0);
  r.t.RunFor(0.8, 0.1);
  EXPECT_EQ(r.screen->done, 2);
  EXPECT_EQ(r.object->LocalScale(), (Vec3{1, 1, 1}));
}

TEST(TweenTracks, DisablingPausesAndEnablingResumes) {
  Rig r;
  auto* track = r.Add<OpacityTrack>(0.0f, 1.0f, 1.0);
  track->SetEase(Ease::Linear);
  r.object->AddComponent<Widget>();
  r.t.RunFor(0.5, 0.1);
  track->SetEnabled(false);
  float held = r.object->GetComponent<Widget>()->alpha();
  r.t.RunFor(3, 0.1);
  EXPECT_EQ(r.object->GetComponent<Widget>()->alpha(), held);
  EXPECT_EQ(r.screen->done, 0);
  track->SetEnabled(true);
  // Half the run was played before the pause, so 0.55 seconds more completes it. The 3 disabled
  // seconds add nothing.
  r.t.RunFor(0.55, 0.1);
  EXPECT_EQ(r.screen->done, 1);

  // An inactive object holds its tracks too.
  track->Rewind();
  track->RunForward();
  r.object->SetActive(false);
  // Five seconds would finish the 1 second run if an inactive object let its tracks advance.
  r.t.RunFor(5);
  EXPECT_EQ(r.screen->done, 1);
  r.object->SetActive(true);
  r.t.RunFor(1.1);
  EXPECT_EQ(r.screen->done, 2);
}

// Plays a track from its own frame step, ahead of the track's step in the same frame.
class Trigger : public Component {
 public:
  TweenTrack* track = nullptr;
  bool fire = false;
  void OnFrame() override {
    if (fire) track->RunForward();
    // Cleared after the call, so setting fire gives one run, not a restart in each frame.
    fire = false;
  }
};

TEST(TweenTracks, RunAskedDuringAFrameCountsFromTheNextFrame) {
  Rig r;
  auto* trigger = r.t->CreateObject("Button")->AddComponent<Trigger>();
  auto* track = r.Add<PositionTrack>(Vec3{}, Vec3{1, 0, 0}, 0.5);
  r.t.Step(1, 0.1);  // started and stepping, then put away
  track->SetEnabled(false);
  track->Rewind();
  trigger->track = track;
  trigger->fire = true;
  r.t.Step(1, 0.1);
  EXPECT_EQ(track->factor(), 0);
  // Four steps reach 0.4 of the 0.5 seconds and the fifth finishes. Had the frame that asked for
  // the run counted too, the fourth step would have finished it.
  r.t.Step(4, 0.1);
  EXPECT_EQ(r.screen->done, 0);
  r.t.Step(1, 0.1);
  EXPECT_EQ(r.screen->done, 1);
}

TEST(TweenTracks, GroupsAndCallsByName) {
  Rig r;
  auto* in = r.Add<ScaleTrack>(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 0.2);
  auto* glow = r.Add<ColorTrack>(Color::Black(), Color::White(), 0.2);
  auto* slide = r.Add<PositionTrack>(Vec3{}, Vec3{5, 0, 0}, 0.2);
  // The tracks start enabled, so they are switched off first; otherwise slide would play
  // regardless of the group call. The casts give the list one element type.
  for (TweenTrack* track : {static_cast<TweenTrack*>(in), static_cast<TweenTrack*>(glow), static_cast<TweenTrack*>(slide)}) {
    track->SetEnabled(false);
  }
  in->SetGroup(1);
  glow->SetGroup(1);
  slide->SetGroup(2);
  TweenTrack::RunGroup(r.object, 1, /*forward=*/true);
  EXPECT_TRUE(in->IsPlaying());
  EXPECT_TRUE(glow->IsPlaying());
  EXPECT_FALSE(slide->IsPlaying());
  r.t.RunFor(0.5);
  EXPECT_EQ(r.screen->done, 2);

  // A button's target: every track on the object, by name.
  r.t->SendMessage(r.object, "RunBackward");
  EXPECT_TRUE(slide->IsPlaying());
  r.t.RunFor(0.5);
  EXPECT_EQ(r.screen->done, 5);
  EXPECT_EQ(r.object->LocalScale(), (Vec3{0, 0, 0}));
}

TEST(TweenTracks, ChangesWhileRunningAndReplaysFromTheFinishCall) {
  Rig r;
  auto* track = r.Add<PositionTrack>(Vec3{}, Vec3{10, 0, 0}, 1.0);
  track->SetEase(Ease::Linear);
  r.t.RunFor(0.5, 0.1);
  track->SetTo({20, 0, 0});
  track->SetDuration(2);
  // At factor 0.5 the duration becomes 2 seconds, so 0.1 seconds adds 0.05. The new end applies at
  // once: 0.55 * 20 = 11.
  r.t.Step(1, 0.1);
  EXPECT_NEAR(track->factor(), 0.55, 1e-6) << "the factor stays; the remaining time stretches";
  EXPECT_NEAR(r.object->LocalPosition().x, 11, 1e-4);

  // From its finish the screen sends it back: it must play back, not stay disabled.
  int bounces = 0;
  r.screen->on_done = [&] {
    if (++bounces == 1) track->RunBackward();
  };
  // The remaining 0.45 of the factor takes 0.9 seconds, so the forward run finishes inside this
  // stretch and the track is on its way back when it ends. The next 2.5 seconds cover the rest.
  r.t.RunFor(1.5, 0.1);
  EXPECT_EQ(bounces, 1);
  EXPECT_TRUE(track->IsPlaying());
  r.t.RunFor(2.5, 0.1);
  EXPECT_EQ(bounces, 2);
  EXPECT_EQ(r.object->LocalPosition(), Vec3{});
}

}  // namespace
}  // namespace velmora
