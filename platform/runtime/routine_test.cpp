/*
 * Checks when routines start, resume, nest, stop and release their frames, by driving a private
 * runtime one frame at a time. Each test builds a runtime, starts routines on a component and
 * steps frames, usually with a chosen delta. The routines report back through pointers to the
 * test's locals, such as frame numbers, strings, flags or counters, and the test compares these
 * with what the scheduler must have done by then. No clock but the stepped one matters, so the
 * expected frame numbers are exact.
 */
#include "platform/runtime/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

struct Host : Component {};

// Sets a flag when the routine's frame is torn down, so tests see that it really ended.
struct Sentinel {
  // Written from the destructor, so the flag must outlive the routine's frame.
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

Routine WaitThenMark(double seconds, std::vector<int64_t>* marks) {
  co_await Seconds(seconds);
  marks->push_back(Time::FrameCount());
}

TEST(Routines, SecondsEndOnFirstFrameAtLeastThatLate) {
  struct Case {
    double delta, wait;
    int64_t expected_frame;
  };
  // Frames of 0.1 s reach 0.1, 0.2, 0.3, so a wait of 0.25 ends in frame 3. Sixty additions of
  // 1/60 may fall just short of 1.0; the scheduler's small tolerance still ends that wait in frame
  // 60. A wait of 0 takes one frame, because the frame count must pass the one in which the wait
  // began.
  for (Case c : {Case{0.1, 0.25, 3}, Case{0.1, 0.3, 3}, Case{1.0 / 60, 1.0, 60}, Case{0.1, 0.0, 1},
                 Case{2.0, 0.5, 1}}) {
    TestRuntime t;
    auto* host = t->CreateObject("H")->AddComponent<Host>();
    std::vector<int64_t> marks;
    host->StartRoutine(WaitThenMark(c.wait, &marks));
    t.Step(80, c.delta);
    ASSERT_EQ(marks.size(), 1u) << "delta " << c.delta << " wait " << c.wait;
    EXPECT_EQ(marks[0], c.expected_frame) << "delta " << c.delta << " wait " << c.wait;
  }
}

// Starts a routine from its OnFrame in one chosen frame (step 6, before the routines' step 7).
struct StartsInFrame : Component {
  int64_t frame = 0;
  std::function<Routine()> routine;
  void OnFrame() override {
    // The frame count grows by one per frame, so the equality starts the routine exactly once.
    if (Time::FrameCount() == frame) StartRoutine(routine());
  }
};

// OnFrame runs before the routine pass of the same frame, so that pass already sees the new entry.
// Only the frame-count check keeps it from resuming at once, which would give marks 3, 3 instead
// of 3, 4.
TEST(Routines, AWaitOfZeroBegunInAFrameEndsInTheNextOne) {
  enum class Wait { Seconds, RealSeconds, NextFrame };
  for (Wait wait : {Wait::Seconds, Wait::RealSeconds, Wait::NextFrame}) {
    SCOPED_TRACE(static_cast<int>(wait));
    TestRuntime t;
    auto* host = t->CreateObject("H")->AddComponent<StartsInFrame>();
    std::vector<int64_t> marks;
    host->frame = 3;
    host->routine = [wait, &marks]() -> Routine {
      // The coroutine takes its data as parameters, which are copied into its frame, rather than
      // as captures, which would stay in the lambda object.
      return [](Wait wait, std::vector<int64_t>* marks) -> Routine {
        marks->push_back(Time::FrameCount());
        if (wait == Wait::Seconds) co_await Seconds(0);
        if (wait == Wait::RealSeconds) co_await RealSeconds(0);
        if (wait == Wait::NextFrame) co_await NextFrame();
        marks->push_back(Time::FrameCount());
      }(wait, &marks);
    };
    t.Step(6);
    EXPECT_EQ(marks, (std::vector<int64_t>{3, 4}));
  }
}

TEST(Routines, RunAtOnceToFirstWaitAndStepPerFrame) {
  TestRuntime t;
  auto* host = t->CreateObject("H")->AddComponent<Host>();
  std::vector<std::string> j;
  // This lambda is a temporary that dies at the end of the statement while the coroutine lives on.
  // It therefore captures nothing; a capture would dangle after the first wait.
  host->StartRoutine([](std::vector<std::string>* j) -> Routine {
    j->push_back("a");
    co_await NextFrame();
    j->push_back("b");
    co_await NextFrame();
    j->push_back("c");
  }(&j));
  EXPECT_EQ(j, std::vector<std::string>{"a"});
  t.Step();
  EXPECT_EQ(j, (std::vector<std::string>{"a", "b"}));
  t.Step();
  EXPECT_EQ(j.size(), 3u);
  EXPECT_EQ(t->RoutineCount(), 0u);
}

TEST(Routines, EndWithHostDestroyedOrDeactivated) {
  for (bool destroy : {true, false}) {
    TestRuntime t;
    SceneObject* o = t->CreateObject("H");
    auto* host = o->AddComponent<Host>();
    bool torn_down = false, finished = false;
    host->StartRoutine([](bool* torn, bool* fin) -> Routine {
      Sentinel s{torn};
      co_await Seconds(10);
      *fin = true;
    }(&torn_down, &finished));
    t.Step();
    if (destroy) {
      t->Destroy(o);
    } else {
      o->SetActive(false);
    }
    // Destroy only marks the object; the flush at the end of this frame stops its routines and
    // tears down their frames.
    t.Step();
    EXPECT_TRUE(torn_down) << (destroy ? "destroyed" : "deactivated");
    // Activating the host again must not revive the routine, even though the next 11 s outlast its
    // 10 s wait.
    if (!destroy) o->SetActive(true);
    t.RunFor(11);
    EXPECT_FALSE(finished);
    EXPECT_EQ(t->RoutineCount(), 0u);
  }
}

TEST(Routines, StopByNameIdAndAll) {
  TestRuntime t;
  auto* host = t->CreateObject("H")->AddComponent<Host>();
  auto* other = t->CreateObject("O")->AddComponent<Host>();
  auto forever = []() -> Routine {
    // Never ends by itself, so the count can fall only through a stop.
    for (;;) co_await NextFrame();
  };
  host->StartRoutine(forever(), "CountDown");
  host->StartRoutine(forever(), "CountDown");
  RoutineId keep = host->StartRoutine(forever(), "Deal");
  other->StartRoutine(forever(), "CountDown");
  t.Step();
  host->StopRoutine("CountDown");
  t.Step();
  EXPECT_EQ(t->RoutineCount(), 2u) << "both of that name on that host stop, the other host's stays";
  EXPECT_TRUE(host->IsRoutineRunning(keep));
  // Stopping by id shows at once, with no frame in between.
  host->StopRoutine(keep);
  EXPECT_FALSE(host->IsRoutineRunning(keep));
  other->StopAllRoutines();
  t.Step();
  EXPECT_EQ(t->RoutineCount(), 0u);
  EXPECT_FALSE(host->StartRoutine(Routine()));
}

// A frame cannot be destroyed while its own code runs, so stopping a running routine only flags
// its entry. The body goes on to its next co_await, and the scheduler destroys the frame once
// control returns there.
TEST(Routines, StopItselfWhileRunning) {
  TestRuntime t;
  auto* host = t->CreateObject("H")->AddComponent<Host>();
  bool after = false;
  host->StartRoutine([](Host* h, bool* after) -> Routine {
    co_await NextFrame();
    h->StopAllRoutines();
    co_await NextFrame();
    *after = true;
  }(host, &after));
  t.Step(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(t->RoutineCount(), 0u);
}

Routine Child(std::vector<std::string>* j, bool fail) {
  j->push_back("child-start");
  co_await Seconds(0.5);
  if (fail) throw std::runtime_error("child failed");
  j->push_back("child-end");
}

// The scheduler resumes the innermost child. When that finishes, control passes straight to the
// parent, so "child-end" and "parent-after" come in the same frame.
TEST(Routines, AwaitingAnotherRoutineRunsItToItsEnd) {
  TestRuntime t;
  auto* host = t->CreateObject("H")->AddComponent<Host>();
  std::vector<std::string> j;
  host->StartRoutine([](std::vector<std::string>* j) -> Routine {
    co_await Child(j, false);
    j->push_back("parent-after");
  }(&j), "Parent");
  EXPECT_EQ(j, std::vector<std::string>{"child-start"});
  t.RunFor(0.6);
  EXPECT_EQ(j, (std::vector<std::string>{"child-start", "child-end", "parent-after"}));

  j.clear();
  host->StartRoutine([](std::vector<std::string>* j) -> Routine {
    co_await Child(j, true);
    j->push_back("parent-after");
  }(&j), "Failing");
  t.RunFor(0.6);
  EXPECT_EQ(j, std::vector<std::string>{"child-start"});
  // The child's exception is kept in its promise and rethrown at the parent's co_await. The parent
  // does not catch it, so it ends too, and the log carries the name of the outermost routine.
  EXPECT_TRUE(t.log().Contains("routine 'Failing' of Host on 'H' threw: child failed"));
  EXPECT_EQ(t->RoutineCount(), 0u);
}

TEST(Routines, UntilFixedStepAndRealTimeUnderTimeScale) {
  TestRuntime t;
  auto* host = t->CreateObject("H")->AddComponent<Host>();
  bool flag = false, passed_until = false, real_done = false;
  int fixed_resumes = 0;
  host->StartRoutine([](bool* flag, bool* passed) -> Routine {
    co_await Until([flag] { return *flag; });
    *passed = true;
  }(&flag, &passed_until));
  host->StartRoutine([](int* n) -> Routine {
    for (int i = 0; i < 5; ++i) {
      co_await NextFixedStep();
      ++*n;
    }
  }(&fixed_resumes));
  host->StartRoutine([](bool* done) -> Routine {
    co_await RealSeconds(1);
    *done = true;
  }(&real_done));
  Time::SetScale(0);  // game time stands; real time goes on
  // Thirty frames of 0.05 s make 1.5 s of real time, enough for the one-second wait, while the
  // scaled delta of 0 feeds no fixed steps.
  t.Step(30, 0.05);
  EXPECT_EQ(fixed_resumes, 0);
  EXPECT_TRUE(real_done);
  EXPECT_FALSE(passed_until);
  flag = true;
  t.Step();
  EXPECT_TRUE(passed_until);
  Time::SetScale(1);
  // The routine pass runs after each fixed step, so one frame can resume the same routine five
  // times. The 0.1 s stays under the 0.25 s cap on what a frame feeds the fixed steps.
  t.Step(1, 0.1);  // five fixed steps in one long frame
  EXPECT_EQ(fixed_resumes, 5);
}

TEST(Routines, ManyWaitingRoutinesOnLongRuns) {
  TestRuntime t;
  auto* host = t->CreateObject("H")->AddComponent<Host>();
  int ticks = 0;
  for (int i = 0; i < 50; ++i) {
    host->StartRoutine([](int* ticks) -> Routine {
      for (;;) {
        co_await Seconds(1);
        ++*ticks;
      }
    }(&ticks));
  }
  // Each new wait counts from the frame that ended the last one, so any overshoot would add up.
  // Frames of 0.5 s divide one second exactly: two frames a tick, 7200 ticks for each routine.
  t.RunFor(7200, 0.5);
  EXPECT_EQ(ticks, 50 * 7200);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Owning conditions and operations must be named before they are awaited; then nothing
// they own is released early or twice.
TEST(Routines, NamedOwningConditionsKeepWhatTheyOwn) {
  testing::TestRuntime t;
  auto* host = t->CreateObject("H")->AddComponent<Host>();
  auto token = std::make_shared<int>(5);
  std::weak_ptr<int> watch = token;
  bool flag = false;
  long seen = -1;
  // The token is moved into the parameter, so from here on only the routine's frame keeps it
  // alive.
  host->StartRoutine([](std::shared_ptr<int> kept, bool* flag, long* seen) -> Routine {
    auto ready = [kept, flag] { return *flag && *kept == 5; };
    co_await Until(ready);
    auto load = std::make_shared<SceneLoad>();
    auto done = [load] { return load != nullptr; };
    co_await Until(done);
    *seen = kept.use_count();
  }(std::move(token), &flag, &seen));
  t.Step(2);
  EXPECT_EQ(watch.use_count(), 3) << "the routine's, the named condition's and the wait's copy";
  flag = true;
  t.Step(3);
  // The scheduler clears the finished wait before resuming, which drops the condition's copy. Only
  // the parameter and the named lambda still hold the token, and both go with the frame, leaving
  // 0.
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(watch.use_count(), 0);
  EXPECT_EQ(t->RoutineCount(), 0u);
}

}  // namespace
}  // namespace velmora
