/*
 * Checks the tween calls end to end: each test builds its own TestRuntime, starts tweens on scene
 * objects, steps frames of chosen lengths and compares the resulting state with worked-out values.
 * Start and finish notices are watched on two paths, through captured counters and through
 * Listener, which logs calls sent by name. Short frames probe values on the way, while single
 * frames longer than a whole tween show that the end state does not depend on how time is cut up.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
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

// Records the calls by name a tween sends.
class Listener : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<double> values;

  void Started() { calls.push_back("Started"); }
  void Finished(int n) { calls.push_back("Finished:" + std::to_string(n)); }
  void Step(double v) { values.push_back(v); }

  const MethodTable* Methods() const override {
    static const MethodTable table = MethodTable(Component::Methods())
                                         .Add("Started", &Listener::Started)
                                         .Add("Finished", &Listener::Finished)
                                         .Add("Step", &Listener::Step);
    return &table;
  }
};

// A canvas-style graphic that is not a Widget.
class Glyph : public Component, public FadeTarget {
 public:
  float FadeAlpha() const override { return alpha; }
  void SetFadeAlpha(float a) override { alpha = a; }
  float alpha = 0.6f;
};

// Runs frames of the given lengths, in turn, for `seconds` of game time.
void RunPattern(TestRuntime& t, const std::vector<double>& frames, double seconds) {
  // Frame times add up with rounding: ten frames of 0.1 sum to slightly under 1, and without the
  // margin an eleventh would run. The last frame may carry the clock past `until`, and each call
  // begins again at frames[0].
  double until = t->Clock().game_time + seconds - 1e-9;
  for (size_t i = 0; t->Clock().game_time < until; ++i) t->RunFrame(frames[i % frames.size()]);
}

// Runs each case under each frame pattern in a fresh runtime and compares the end with EXPECT_EQ
// and no tolerance. The run goes well past the 1 s duration, so a tween that kept moving or
// finished twice would show.
TEST(Tweens, EveryKindLandsExactlyOnItsEndAndFinishesOnce) {
  struct Case {
    const char* name;
    std::function<void(SceneObject*, TweenOptions)> start;
    std::function<void(SceneObject*, TestRuntime&)> expect_end;
  };
  const Vec3 start_local{0.1f, 0.2f, 0.3f};
  // Filled by the sweep case through a reference capture, so it is cleared before each run;
  // otherwise an earlier run's last value could satisfy the check.
  std::vector<double> swept;
  const Case cases[] = {
      {"slide to, world", [](SceneObject* o, TweenOptions op) { Tweens::SlideTo(o->Parent(), {3.3f, -7.1f, 0.7f}, 1, op); },
       [](SceneObject* o, TestRuntime&) { EXPECT_EQ(o->Parent()->Position(), (Vec3{3.3f, -7.1f, 0.7f})); }},
      {"slide to, local",
       [](SceneObject* o, TweenOptions op) {
         op.space = Space::Local;
         Tweens::SlideTo(o, {9.9f, 0.7f, -1.3f}, 1, op);
       },
       [](SceneObject* o, TestRuntime&) { EXPECT_EQ(o->LocalPosition(), (Vec3{9.9f, 0.7f, -1.3f})); }},
      {"slide by",
       [](SceneObject* o, TweenOptions op) {
         op.space = Space::Local;
         Tweens::SlideBy(o, {1.1f, 2.2f, 0}, 1, op);
       },
       [&](SceneObject* o, TestRuntime&) { EXPECT_EQ(o->LocalPosition(), (start_local + Vec3{1.1f, 2.2f, 0})); }},
      {"slide from",
       [&](SceneObject* o, TweenOptions op) {
         op.space = Space::Local;
         Tweens::SlideFrom(o, {-50, 0, 0}, 1, op);
         EXPECT_EQ(o->LocalPosition(), (Vec3{-50, 0, 0})) << "jumps to the start at once";
       },
       [&](SceneObject* o, TestRuntime&) { EXPECT_EQ(o->LocalPosition(), start_local); }},
      {"zoom to", [](SceneObject* o, TweenOptions op) { Tweens::ZoomTo(o, 1.7f, 1, op); },
       [](SceneObject* o, TestRuntime&) { EXPECT_EQ(o->LocalScale(), (Vec3{1.7f, 1.7f, 1.7f})); }},
      {"zoom from nothing", [](SceneObject* o, TweenOptions op) { Tweens::ZoomFrom(o, 0.0f, 1, op); },
       [](SceneObject* o, TestRuntime&) { EXPECT_EQ(o->LocalScale(), Vec3::One()); }},
      {"turn to",
       [](SceneObject* o, TweenOptions op) {
         op.space = Space::Local;
         Tweens::TurnTo(o, {0, 180, 33.3f}, 1, op);
       },
       [](SceneObject* o, TestRuntime&) { EXPECT_EQ(o->LocalRotation(), (Vec3{0, 180, 33.3f})); }},
      {"fade", [](SceneObject* o, TweenOptions op) { Tweens::Fade(o, 0.35f, 1, op); },
       [](SceneObject* o, TestRuntime&) { EXPECT_EQ(o->GetComponent<Widget>()->alpha(), 0.35f); }},
      {"sweep",
       [&](SceneObject* o, TweenOptions op) {
         Tweens::Sweep(o, 3, 1234.5, 1, [&](double v) { swept.push_back(v); }, op);
       },
       [&](SceneObject*, TestRuntime&) {
         ASSERT_FALSE(swept.empty());
         EXPECT_EQ(swept.back(), 1234.5);
       }},
  };
  // A steady frame, an uneven pair, and one frame ten times the tween's length that has to start
  // and finish it in a single step. The uneven pair reaches 0.9 s after ten rounds of 0.083 and
  // one more 0.07.
  const std::vector<std::vector<double>> patterns = {{kFrame}, {0.07, 0.013}, {10.0}};

  for (const Case& c : cases) {
    for (const auto& pattern : patterns) {
      SCOPED_TRACE(std::string(c.name) + ", first frame " + std::to_string(pattern[0]));
      swept.clear();
      TestRuntime t;
      SceneObject* holder = t->CreateObject("Holder");
      // An offset parent keeps world and local apart: the card's local x of 0.1 is 5.1 in the
      // world, so a mix-up of the two spaces shows.
      holder->SetLocalPosition({5, 5, 0});
      SceneObject* o = t->CreateObject("Card", holder);
      o->SetLocalPosition(start_local);
      o->AddComponent<Widget>();
      auto* listener = o->AddComponent<Listener>();
      holder->AddComponent<Listener>();
      int finished = 0;
      // BackOut swings past the goal before it settles, so reaching the end value once is not
      // enough. A null call target stands for the tweened object, which brings "Finished" to the
      // card's own listener.
      TweenOptions options{.ease = Ease::BackOut, .finish_call = {nullptr, "Finished", 7}, .on_finish = [&] { ++finished; }};
      // Here the tweened object is the holder, whose listener is not checked, so the card is named
      // as the target to keep the expectation on `listener` the same for every case.
      if (std::string(c.name) == "slide to, world") options.finish_call.target = o;  // tweens the holder
      c.start(o, options);

      if (pattern[0] < 1) {
        RunPattern(t, pattern, 0.9);
        EXPECT_EQ(finished, 0) << "finished early";
      }
      RunPattern(t, pattern, 1.2);
      c.expect_end(o, t);
      EXPECT_EQ(finished, 1);
      EXPECT_EQ(listener->calls, (std::vector<std::string>{"Finished:7"}));
      t.Step(5);
      EXPECT_EQ(finished, 1) << "a finished tween stays finished";
      c.expect_end(o, t);
      EXPECT_EQ(Tweens::Count(), 0u);
    }
  }
}

// The delay runs from 0 to 0.5 s and the slide from 0.5 to 1.5 s, so x should be 0 at 0.5, 5 at
// 1.0 and 10 at 1.5.
TEST(Tweens, DelayHoldsTheStartAndTheTotalTimeIsDelayPlusDuration) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Chip");
  SceneObject* observer = t->CreateObject("Observer");
  auto* listener = observer->AddComponent<Listener>();
  int started = 0, finished = 0;
  Tweens::SlideTo(o, {10, 0, 0}, 1,
                  {.ease = Ease::Linear,
                   .delay = 0.5,
                   .start_call = {observer, "Started", {}},
                   .on_start = [&] { ++started; },
                   .on_finish = [&] { ++finished; }});
  EXPECT_TRUE(Tweens::IsBusy(o)) << "waiting out its delay counts as busy";
  t.RunFor(0.4, 0.1);
  EXPECT_EQ(o->Position(), Vec3{});
  EXPECT_EQ(started, 0);
  t.RunFor(0.1, 0.1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Started"}));
  EXPECT_NEAR(o->Position().x, 0, 1e-4);
  t.RunFor(0.5, 0.1);
  EXPECT_NEAR(o->Position().x, 5, 1e-4);
  t.RunFor(0.4, 0.1);
  EXPECT_EQ(finished, 0);
  t.RunFor(0.1, 0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(o->Position(), (Vec3{10, 0, 0}));
}

// Starts a slide from inside its own frame step, as a screen's handler would.
class Dealer : public Component {
 public:
  bool deal = false;
  void OnFrame() override {
    if (!deal) return;
    // Cleared before the slide is made so that one request starts one slide; left set, each frame
    // would start another from the current position.
    deal = false;
    Tweens::SlideTo(&Object(), {10, 0, 0}, 0.5, {.ease = Ease::Linear});
  }
};

TEST(Tweens, MadeDuringAFrameItCountsTimeFromTheNextFrame) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Dealer");
  auto* dealer = o->AddComponent<Dealer>();
  t.Step();
  dealer->deal = true;
  // Had this frame counted, the slide would already show x = 2, since 0.1 s is a fifth of its 0.5
  // s.
  t.Step(1, 0.1);
  EXPECT_EQ(o->Position().x, 0) << "the frame it was made in does not count";
  // Four counted frames make 0.4 of 0.5 s, hence 8; the fifth completes it.
  t.Step(4, 0.1);
  EXPECT_NEAR(o->Position().x, 8, 1e-4);
  t.Step(1, 0.1);
  EXPECT_EQ(o->Position().x, 10);
  EXPECT_FALSE(Tweens::IsBusy(o));
}

TEST(Tweens, LoopAndPingPongRunTheirCountThenFinishOnTheRightEnd) {
  struct Case {
    Repeat repeat;
    int runs;
    // Counts single passes, not round trips: two PingPong runs go out and back and end at 0, three
    // end at 10.
    double probe_at;  // a time before the end, and the x expected there (linear 0 -> 10)
    float probe_x;
    double ends_at;
    float end_x;
  };
  // Loop at 1.25 s is a quarter into its second run, so x is 2.5. PingPong at 1.75 s has covered
  // three quarters of the way back from 10, which also gives 2.5.
  const Case cases[] = {
      {Repeat::Loop, 3, 1.25, 2.5f, 3.0, 10},
      {Repeat::PingPong, 2, 1.25, 7.5f, 2.0, 0},  // a quarter of the way back
      {Repeat::PingPong, 3, 1.75, 2.5f, 3.0, 10},
      {Repeat::PingPong, 1, 0.5, 5, 1.0, 10},
  };
  for (const Case& c : cases) {
    for (double frame : {0.05, 100.0}) {
      SCOPED_TRACE(::testing::Message() << "repeat " << int(c.repeat) << " runs " << c.runs << " frame " << frame);
      TestRuntime t;
      SceneObject* o = t->CreateObject("Light");
      int finished = 0;
      Tweens::SlideTo(o, {10, 0, 0}, 1,
                      {.ease = Ease::Linear, .repeat = c.repeat, .runs = c.runs, .on_finish = [&] { ++finished; }});
      if (frame < 1) {
        t.RunFor(c.probe_at, frame);
        EXPECT_NEAR(o->Position().x, c.probe_x, 1e-3);
        // Stops one frame short of the end: for the first row 3.0 - 1.25 - 0.05 = 1.7 s more,
        // leaving the clock at 2.95. The next single step must then be the one that finishes.
        t.RunFor(c.ends_at - c.probe_at - frame, frame);
        EXPECT_EQ(finished, 0);
        t.Step(1, frame);
      } else {
        t.Step(1, frame);
      }
      EXPECT_EQ(finished, 1);
      EXPECT_EQ(o->Position(), (Vec3{c.end_x, 0, 0}));
      t.Step(3, frame);
      EXPECT_EQ(finished, 1);
    }
  }

  // Without a count it never finishes, not even over a very long frame.
  TestRuntime t;
  SceneObject* o = t->CreateObject("Beacon");
  int finished = 0;
  TweenId id = Tweens::SlideTo(o, {10, 0, 0}, 0.3,
                               {.ease = Ease::Linear, .repeat = Repeat::PingPong, .on_finish = [&] { ++finished; }});
  t.RunFor(30);
  // At 0.3 s a pass this frame spans over 33,000 passes, and x still has to fold back into the 0
  // to 10 range.
  t.Step(1, 1e4);
  EXPECT_TRUE(Tweens::IsRunning(id));
  EXPECT_EQ(finished, 0);
  EXPECT_GE(o->Position().x, 0);
  EXPECT_LE(o->Position().x, 10);
}

TEST(Tweens, ObjectDestroyedMidTweenStopsWithoutAnyCall) {
  struct Case {
    const char* name;
    std::function<void(TestRuntime&, SceneObject* object)> destroy;
  };
  const Case cases[] = {
      {"destroy", [](TestRuntime& t, SceneObject* o) { t->Destroy(o); }},
      {"destroy now", [](TestRuntime& t, SceneObject* o) { t->DestroyNow(o); }},
      {"destroy the parent", [](TestRuntime& t, SceneObject* o) { t->Destroy(o->Parent()); }},
      {"scene load", [](TestRuntime& t, SceneObject*) { t->LoadScene("Empty"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    t->RegisterScene("Empty", [](Runtime&) {});
    SceneObject* observer = t->CreateObject("Observer");
    // The observer has to outlive the scene load: `listener` is read afterwards, and it must still
    // be there to record a stray call.
    t->MarkPersistent(observer);
    auto* listener = observer->AddComponent<Listener>();
    SceneObject* o = t->CreateObject("Card", t->CreateObject("Hand"));
    o->AddComponent<Widget>();
    int calls = 0;
    TweenOptions options{.finish_call = {observer, "Finished", 1}, .on_finish = [&] { ++calls; }};
    Tweens::SlideTo(o, {100, 0, 0}, 1, options);
    Tweens::Fade(o, 0, 1, options);
    Tweens::Sweep(o, 0, 1, 1, "Step", options);
    t.RunFor(0.5);
    c.destroy(t, o);
    t.RunFor(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_EQ(Tweens::Count(), 0u);
  }

  // The owner destroyed from inside its own step call, and on the last step.
  for (double when : {0.5, 1.0}) {
    TestRuntime t;
    SceneObject* o = t->CreateObject("Counter");
    int finished = 0;
    Tweens::Sweep(o, 0, 1, 1, [&](double v) { if (v >= when) t->Destroy(o); },
                  {.ease = Ease::Linear, .on_finish = [&] { ++finished; }});
    t.RunFor(2);
    EXPECT_EQ(finished, 0) << when;
  }

  // Only the finish target gone: the object's own callback still runs.
  TestRuntime t;
  SceneObject* target = t->CreateObject("Target");
  target->AddComponent<Listener>();
  SceneObject* o = t->CreateObject("Card");
  int finished = 0;
  Tweens::SlideTo(o, {1, 0, 0}, 1, {.finish_call = {target, "Finished", 1}, .on_finish = [&] { ++finished; }});
  t->Destroy(target);
  t.RunFor(1.5);
  EXPECT_EQ(finished, 1);
}

TEST(Tweens, KeepRunningOnAnInactiveObject) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Card");
  auto* listener = o->AddComponent<Listener>();
  int finished = 0;
  // The null target means the card itself, which is hidden before the slide ends; on_finish does
  // not go through the object's method table and still runs.
  Tweens::SlideTo(o, {4, 0, 0}, 1, {.finish_call = {nullptr, "Finished", 1}, .on_finish = [&] { ++finished; }});
  o->SetActive(false);
  t.RunFor(1.5);
  EXPECT_EQ(o->Position(), (Vec3{4, 0, 0})) << "a hidden card still arrives";
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(listener->calls.empty()) << "calls by name do not reach inactive objects";
}

TEST(Tweens, NewTweenTakesOverWhatItDrivesFromTheCurrentValue) {
  TweenOptions linear{.ease = Ease::Linear};
  {  // Same kind, same axes: the first is replaced and never finishes.
    TestRuntime t;
    SceneObject* o = t->CreateObject("Card");
    int first = 0, second = 0;
    TweenOptions a = linear, b = linear;
    a.on_finish = [&] { ++first; };
    b.on_finish = [&] { ++second; };
    Tweens::SlideTo(o, {100, 0, 0}, 1, a);
    t.RunFor(0.5, 0.1);
    Vec3 mid = o->Position();
    EXPECT_NEAR(mid.x, 50, 1e-3);
    // A tenth of the way from (50, 0) to (0, 40) is (45, 4), which the checks after the next frame
    // expect.
    Tweens::SlideTo(o, {0, 40, 0}, 1, b);
    t.Step(1, 0.1);
    EXPECT_NEAR(o->Position().x, 45, 1e-3) << "starts from where the first left it";
    EXPECT_NEAR(o->Position().y, 4, 1e-3);
    t.RunFor(2, 0.1);
    EXPECT_EQ(o->Position(), (Vec3{0, 40, 0}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
  }
  {  // Axes apart: both run to their ends; an all-axes tween keeps the axes it still owns.
    TestRuntime t;
    SceneObject* o = t->CreateObject("Card");
    int finished = 0;
    TweenOptions all = linear;
    all.on_finish = [&] { ++finished; };
    Tweens::SlideTo(o, {100, 100, 100}, 1, all);
    t.RunFor(0.5, 0.1);
    TweenOptions x_only = linear;
    // Only x is claimed, so the zeros for y and z in the new goal are ignored. x turns from 50 to
    // -10 while the older slide takes y and z from 50 on to 100, and both finish.
    x_only.axes = Axes::X;
    x_only.on_finish = [&] { ++finished; };
    Tweens::SlideTo(o, {-10, 0, 0}, 0.5, x_only);
    t.RunFor(1, 0.1);
    EXPECT_EQ(o->Position(), (Vec3{-10, 100, 100}));
    EXPECT_EQ(finished, 2);
  }
  {  // Other kinds and sweeps run side by side.
    TestRuntime t;
    SceneObject* o = t->CreateObject("Card");
    o->AddComponent<Widget>();
    int finished = 0;
    TweenOptions count = linear;
    count.on_finish = [&] { ++finished; };
    Tweens::SlideTo(o, {5, 0, 0}, 1, count);
    Tweens::Fade(o, 0, 1, count);
    Tweens::ZoomTo(o, 2.0f, 1, count);
    Tweens::TurnTo(o, {0, 0, 90}, 1, count);
    // Two sweeps on one object do not displace each other, unlike two slides; with the four
    // property tweens that makes six finishes.
    Tweens::Sweep(o, 0, 1, 1, [](double) {}, count);
    Tweens::Sweep(o, 0, 1, 1, [](double) {}, count);
    t.RunFor(1.5);
    EXPECT_EQ(finished, 6);
  }
  {  // A delayed tween takes over when it is made: the first stops at once.
    TestRuntime t;
    SceneObject* o = t->CreateObject("Card");
    Tweens::SlideTo(o, {100, 0, 0}, 1, linear);
    t.RunFor(0.5, 0.1);
    TweenOptions later = linear;
    later.delay = 1;
    Tweens::SlideTo(o, {0, 0, 0}, 1, later);
    // Taken right after the delayed slide is made. Half a second later that slide is still
    // waiting, so a change in x would mean the first one had kept moving.
    float held = o->Position().x;
    t.RunFor(0.5, 0.1);
    EXPECT_EQ(o->Position().x, held);
    t.RunFor(2, 0.1);
    EXPECT_EQ(o->Position().x, 0);
  }
  {  // A tween started from a finish call of the same kind runs to its own end.
    TestRuntime t;
    SceneObject* o = t->CreateObject("Card");
    int second = 0;
    TweenOptions then = linear;
    then.on_finish = [&] {
      TweenOptions b = {.ease = Ease::Linear, .on_finish = [&] { ++second; }};
      // Started while the old slide is still closing: the new one must not be cleared along with
      // it, which the busy check here and the later arrival at 0 confirm.
      Tweens::SlideTo(o, {0, 0, 0}, 0.5, b);
      EXPECT_TRUE(Tweens::IsBusy(o, TweenKind::Position));
    };
    Tweens::SlideTo(o, {10, 0, 0}, 0.5, then);
    t.RunFor(2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(o->Position(), Vec3{});
  }
}

TEST(Tweens, PulseReturnsToTheScaleItStartedFrom) {
  for (double frame : {kFrame, 5.0}) {
    TestRuntime t;
    SceneObject* o = t->CreateObject("Button");
    o->SetLocalScale({2, 2, 1});
    float largest = 0;
    Tweens::Pulse(o, 0.5f, 0.6, {.axes = Axes::XY});
    for (int i = 0; i < 20 && frame < 1; ++i) {
      t.Step(1, frame);
      largest = std::max(largest, o->LocalScale().x);
    }
    if (frame < 1) {
      EXPECT_GT(largest, 2.3f) << "it swings out";
      // A pulse that took the scale found here as its resting one would settle at the wrong size,
      // and repeated taps would make the button drift away from (2, 2, 1).
      Tweens::Pulse(o, 0.5f, 0.6, {.axes = Axes::XY});  // a second tap mid-pulse
    }
    t.Step(1, frame);
    t.RunFor(1, frame);
    EXPECT_EQ(o->LocalScale(), (Vec3{2, 2, 1}));
  }
}

TEST(Tweens, FadeReachesChildrenOnlyWhenAsked) {
  for (bool children : {false, true}) {
    SCOPED_TRACE(children ? "with children" : "object only");
    TestRuntime t;
    SceneObject* root = t->CreateObject("Popup");
    auto* frame = root->AddComponent<Widget>();
    SceneObject* row = t->CreateObject("Row", root);
    auto* label = row->AddComponent<Widget>();
    label->SetAlpha(0.8f);
    // A second Widget on the same object with a different alpha: halfway, 0.8 becomes 0.4 and 0.5
    // becomes 0.25, so one start value shared by the whole fade would fail.
    auto* icon = row->AddComponent<Widget>();
    icon->SetAlpha(0.5f);
    SceneObject* deep = t->CreateObject("Deep", row, /*active=*/false);
    auto* glyph = deep->AddComponent<Glyph>();

    Tweens::Fade(root, 0, 1, {.ease = Ease::Linear, .include_children = children});
    t.RunFor(0.5, 0.1);
    EXPECT_NEAR(frame->alpha(), 0.5f, 1e-5);
    EXPECT_NEAR(label->alpha(), children ? 0.4f : 0.8f, 1e-5) << "each fades from its own alpha";
    EXPECT_NEAR(icon->alpha(), children ? 0.25f : 0.5f, 1e-5);
    t.RunFor(1, 0.1);
    EXPECT_EQ(frame->alpha(), 0);
    EXPECT_EQ(label->alpha(), children ? 0 : 0.8f);
    EXPECT_EQ(icon->alpha(), children ? 0 : 0.5f);
    EXPECT_EQ(glyph->alpha, children ? 0 : 0.6f) << "fade targets, hidden ones too";
  }
}

TEST(Tweens, SweepHandsEveryStepToTheFunctionAndByName) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Coins");
  auto* listener = o->AddComponent<Listener>();
  std::vector<double> seen;
  // Twin sweeps with the same range and curve, one per delivery path, must hand over identical
  // series.
  Tweens::Sweep(o, 100, 200, 1, [&](double v) { seen.push_back(v); }, {.ease = Ease::QuadIn});
  Tweens::Sweep(o, 100, 200, 1, "Step", {.ease = Ease::QuadIn});
  t.RunFor(2, 0.1);
  ASSERT_EQ(seen.size(), 10u) << "one call per frame while it runs";
  EXPECT_EQ(listener->values, seen);
  // seen[4] is the fifth frame, at half time: QuadIn gives 0.5 * 0.5 = 0.25, so the value is 100 +
  // 0.25 * 100 = 125.
  EXPECT_NEAR(seen[4], 125, 1e-3) << "eased";
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_EQ(seen.back(), 200);

  // Stopped by its id, it calls no more.
  seen.clear();
  TweenId id = Tweens::Sweep(o, 0, 1, 1, [&](double v) { seen.push_back(v); });
  t.Step(3);
  Tweens::Halt(id);
  EXPECT_FALSE(Tweens::IsRunning(id));
  t.RunFor(2);
  EXPECT_EQ(seen.size(), 3u);
}

// Three tweens share one counter. The two on the card are halted, first by kind and then by
// object, and a halt sends no finish, so the counter ends at 1 from the other object's slide.
TEST(Tweens, HaltAndBusyQueriesByObjectAndKind) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Card");
  o->AddComponent<Widget>();
  SceneObject* other = t->CreateObject("Other");
  int finished = 0;
  TweenOptions options{.ease = Ease::Linear, .on_finish = [&] { ++finished; }};
  Tweens::SlideTo(o, {10, 0, 0}, 1, options);
  Tweens::Fade(o, 0, 1, options);
  Tweens::SlideTo(other, {10, 0, 0}, 1, options);
  EXPECT_TRUE(Tweens::IsBusy(o, TweenKind::Position));
  EXPECT_TRUE(Tweens::IsBusy(o, TweenKind::Alpha));
  EXPECT_FALSE(Tweens::IsBusy(o, TweenKind::Scale));
  t.RunFor(0.5, 0.1);

  Tweens::Halt(o, TweenKind::Position);
  float x = o->Position().x;
  t.RunFor(0.2, 0.1);
  EXPECT_EQ(o->Position().x, x) << "halted where it stood";
  EXPECT_FALSE(Tweens::IsBusy(o, TweenKind::Position));
  EXPECT_TRUE(Tweens::IsBusy(o));

  Tweens::Halt(o);
  EXPECT_FALSE(Tweens::IsBusy(o));
  EXPECT_TRUE(Tweens::IsBusy(other));
  t.RunFor(1);
  EXPECT_EQ(finished, 1) << "only the untouched tween finished";
  // A null object is accepted: it is not busy, and starting a slide on it yields the default id.
  EXPECT_FALSE(Tweens::IsBusy(nullptr));
  EXPECT_EQ(Tweens::SlideTo(nullptr, {}, 1), TweenId{});
}

TEST(Tweens, RunOnScaledGameTime) {
  TestRuntime t;
  // Halves game time: 110 frames of 0.01 s advance it by 0.55 s, short of the 1 s slide, and 100
  // more bring it to 1.05 s.
  Time::SetScale(0.5);
  SceneObject* o = t->CreateObject("Card");
  int finished = 0;
  Tweens::SlideTo(o, {1, 0, 0}, 1, {.on_finish = [&] { ++finished; }});
  t.Step(110, 0.01);
  EXPECT_EQ(finished, 0);
  t.Step(100, 0.01);
  EXPECT_EQ(finished, 1);
}

TEST(Tweens, WorldSpaceUnderAMovedParent) {
  TestRuntime t;
  SceneObject* table = t->CreateObject("Table");
  table->SetLocalPosition({100, 200, 0});
  table->SetLocalScale({2, 2, 1});
  table->SetLocalRotation({0, 0, 30});
  SceneObject* card = t->CreateObject("Card", table);
  // No space is given, so the goals are in world terms. The card's local turn ends at 60 because
  // the table already contributes 30 of the 90 degrees, and the tolerances allow for rounding in
  // the conversion.
  Tweens::SlideTo(card, {320, 480, 0}, 0.5);
  Tweens::TurnTo(card, {0, 0, 90}, 0.5);
  t.RunFor(1);
  EXPECT_NEAR(card->Position().x, 320, 1e-3);
  EXPECT_NEAR(card->Position().y, 480, 1e-3);
  EXPECT_NEAR(card->WorldRotation().z, 90, 1e-4);
  EXPECT_NEAR(card->LocalRotation().z, 60, 1e-4);
}

TEST(Tweens, CallbackErrorsAreLoggedAndOtherTweensGoOn) {
  TestRuntime t;
  SceneObject* a = t->CreateObject("A");
  SceneObject* b = t->CreateObject("B");
  int finished = 0;
  // Both slides end in the same frame and the throwing one was made first, so its exception must
  // not cut off the other's finish. One log entry shows the callback is not tried again.
  Tweens::SlideTo(a, {1, 0, 0}, 0.5, {.on_finish = [] { throw std::runtime_error("boom"); }});
  Tweens::SlideTo(b, {1, 0, 0}, 0.5, {.on_finish = [&] { ++finished; }});
  t.RunFor(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(t.log().Count(LogLevel::Error, "boom"), 1u);
}

TEST(Tweens, EachRuntimeHasItsOwnPlayer) {
  {
    TestRuntime first;
    SceneObject* o = first->CreateObject("Card");
    // Long enough to be still running when the scope closes and its runtime goes away; the tween
    // calls take no runtime, so a list shared between runtimes would carry it into the second one.
    Tweens::SlideTo(o, {1, 0, 0}, 10);
    first.Step();
    EXPECT_EQ(Tweens::Count(), 1u);
  }
  TestRuntime second;
  EXPECT_EQ(Tweens::Count(), 0u) << "nothing left over from the first runtime";
  SceneObject* o = second->CreateObject("Card");
  Tweens::SlideTo(o, {1, 0, 0}, 0.5);
  second.RunFor(1);
  EXPECT_EQ(o->Position(), (Vec3{1, 0, 0}));
}

}  // namespace
}  // namespace velmora
