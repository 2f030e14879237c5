// Destroy against changes made by its own calls, long cascades, and what a marked object
// still receives. Run under AddressSanitizer these also catch freed memory being reached.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// Runs the given actions from its destroy calls and counts them.
struct Hooked : Component {
  std::function<void(Hooked&)> on_disabled;
  std::function<void(Hooked&)> on_destroyed;
  int* disabled = nullptr;
  int* destroyed = nullptr;
  void OnDisabled() override {
    if (disabled) ++*disabled;
    if (on_disabled) on_disabled(*this);
  }
  void OnDestroyed() override {
    if (destroyed) ++*destroyed;
    if (on_destroyed) on_destroyed(*this);
  }
};

// Reads its parent every frame step, as layout code does.
struct ReadsParent : Component {
  float seen = 0;
  // A child left behind by a freed parent would read freed memory here, which is why the late
  // children below carry this component.
  void OnFrame() override { seen += Object().Parent() != nullptr ? Object().Parent()->LocalPosition().x : 0; }
};

struct Counter : Component {
  int frames = 0;
  void OnFrame() override { ++frames; }
};

// Components and children attached from inside OnDestroyed arrive after the teardown has begun.
// They must still go with the object, whether it is destroyed at once or marked and flushed.
TEST(DestroySafety, WhatDestroyCallsAttachGoesWithTheObject) {
  struct Case {
    const char* name;
    bool now;  // DestroyNow instead of Destroy
    std::function<void(Hooked&)> on_destroyed;
  };
  const Case cases[] = {
      {"component added", false, [](Hooked& h) { h.Object().AddComponent<Counter>(); }},
      {"child created", false,
       [](Hooked& h) { h.GetRuntime().CreateObject("Late", &h.Object())->AddComponent<ReadsParent>(); }},
      {"component added, destroy now", true, [](Hooked& h) { h.Object().AddComponent<Counter>(); }},
      {"child created, destroy now", true,
       [](Hooked& h) { h.GetRuntime().CreateObject("Late", &h.Object())->AddComponent<ReadsParent>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    SceneObject* o = t->CreateObject("Doomed");
    o->AddComponent<Hooked>()->on_destroyed = c.on_destroyed;
    t.Step();
    if (c.now) {
      t->DestroyNow(o);
    } else {
      t->Destroy(o);
    }
    // Extra frames give anything left over a chance to run its frame step and touch the object
    // that is gone.
    t.Step(3);
    EXPECT_EQ(t->ObjectCount(), 0u);
    EXPECT_EQ(t->FindObject("Late"), nullptr);
  }
}

TEST(DestroySafety, ChildrenReorderedOrMovedInByDestroyCallsGoToo) {
  // The last child goes first; its call moves the first child behind it, past the walk,
  // or brings another object in.
  for (bool move_in : {false, true}) {
    SCOPED_TRACE(move_in ? "moved in" : "reordered");
    TestRuntime t;
    SceneObject* doomed = t->CreateObject("Doomed");
    SceneObject* stray = t->CreateObject("Stray");
    int destroyed[4] = {};
    SceneObject* kids[3];
    for (int i = 0; i < 3; ++i) {
      kids[i] = t->CreateObject("Kid" + std::to_string(i), doomed);
      kids[i]->AddComponent<Hooked>()->destroyed = &destroyed[i];
    }
    stray->AddComponent<Hooked>()->destroyed = &destroyed[3];
    // Kid2 goes first, while Kid0 and Kid1 still wait. A walk counting down by index would then
    // pass by Kid0 at the end, or never reach the stray.
    kids[2]->GetComponent<Hooked>()->on_destroyed = [&](Hooked&) {
      if (move_in) {
        stray->SetParent(doomed);
      } else {
        kids[0]->SetAsLastSibling();
      }
    };
    t.Step();
    t->Destroy(doomed);
    // When only reordering, the stray stays outside the tree and needs its own Destroy for its
    // counter to reach 1 as well.
    if (!move_in) t->Destroy(stray);
    t.Step();
    EXPECT_EQ(t->ObjectCount(), 0u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(destroyed[i], 1) << i;
  }
}

// A destroy call that destroys its own object again, and then its own component, must not start
// the teardown over.
TEST(DestroySafety, DestroyFromItsOwnCallsRunsEachCallOnce) {
  struct Case {
    const char* name;
    bool from_disabled;
    bool now;
  };
  const Case cases[] = {
      {"destroy now from OnDestroyed", false, true},
      {"destroy now from OnDisabled", true, true},
      {"destroy from OnDestroyed", false, false},
      {"destroy from OnDisabled", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    int disabled = 0, destroyed = 0;
    SceneObject* o = t->CreateObject("Doomed");
    auto* h = o->AddComponent<Hooked>();
    h->disabled = &disabled;
    h->destroyed = &destroyed;
    // The flag is captured by value and picks how the nested destroy is made. The outer one is
    // DestroyNow in all four cases.
    auto again = [now = c.now](Hooked& self) {
      if (now) {
        self.GetRuntime().DestroyNow(&self.Object());
      } else {
        self.GetRuntime().Destroy(&self.Object());
      }
      self.GetRuntime().Destroy(&self);
    };
    (c.from_disabled ? h->on_disabled : h->on_destroyed) = again;
    t->DestroyNow(o);
    t.Step();
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(t->ObjectCount(), 0u);
  }
}

TEST(DestroySafety, ReparentedOutOfAMarkedTreeStillGoes) {
  TestRuntime t;
  SceneObject* doomed = t->CreateObject("Doomed");
  SceneObject* kid = t->CreateObject("Kid", doomed);
  Handle<SceneObject> hkid(kid);
  t->Destroy(doomed);
  // The destroy was asked for while Kid was still a child. By the time of the flush it is a root,
  // so walking down from Doomed would no longer reach it.
  kid->SetParent(nullptr);
  t.Step();
  EXPECT_FALSE(hkid);
  EXPECT_EQ(t->ObjectCount(), 0u);
}

TEST(DestroyCascade, AChainSettlesInOneFlush) {
  TestRuntime t;
  constexpr int kChain = 40;
  std::vector<Handle<SceneObject>> chain;
  std::vector<Hooked*> hooks;
  for (int i = 0; i < kChain; ++i) {
    SceneObject* o = t->CreateObject("Link" + std::to_string(i));
    chain.emplace_back(o);
    hooks.push_back(o->AddComponent<Hooked>());
  }
  for (int i = 0; i + 1 < kChain; ++i) {
    Handle<SceneObject> next = chain[i + 1];
    // Each link is marked only while the one before it is being destroyed, so Link39 is reached
    // after 39 further marks. One Step must keep flushing until no new marks appear.
    hooks[i]->on_destroyed = [next](Hooked& self) { self.GetRuntime().Destroy(next.Get()); };
  }
  t->Destroy(chain[0].Get());
  t.Step();
  EXPECT_EQ(t->ObjectCount(), 0u);
}

TEST(DestroyCascade, ARunawayCascadeIsCutOffAndLogged) {
  TestRuntime t;
  // Every destroy makes and destroys a successor: it never settles on its own.
  std::function<void(Hooked&)> spawn = [&spawn](Hooked& self) {
    SceneObject* next = self.GetRuntime().CreateObject("Next");
    // The copy stored here still refers to the local spawn, so spawn must outlive every call made
    // through it.
    next->AddComponent<Hooked>()->on_destroyed = spawn;
    self.GetRuntime().Destroy(next);
  };
  SceneObject* first = t->CreateObject("First");
  first->AddComponent<Hooked>()->on_destroyed = spawn;
  t->Destroy(first);
  t.Step();
  EXPECT_TRUE(t.log().Contains("destroy cascade still marking"));
  // Each round removes one object and creates one, so cutting off the cascade leaves a single
  // successor.
  EXPECT_EQ(t->ObjectCount(), 1u) << "the last one waits for the next frame";
  for (SceneObject* root : std::vector<SceneObject*>(t->Roots())) {
    // Without this the teardown of t would start the cascade again, and through a reference to
    // spawn, which is declared after t and so ends before it.
    root->GetComponent<Hooked>()->on_destroyed = nullptr;  // let the runtime go
  }
}

TEST(DestroyDeep, AHierarchyDeeperThanTheCallStackIsDeactivatedAndDestroyed) {
  TestRuntime t;
  // One stack frame per level would mean 150,000 nested calls, so activation, deactivation and
  // destroy must walk the tree without recursion.
  constexpr int kDepth = 150'000;
  int disabled = 0;
  int destroyed = 0;
  SceneObject* root = t->CreateObject("Link");
  SceneObject* parent = root;
  for (int i = 0; i < kDepth; ++i) {
    Hooked* hook = parent->AddComponent<Hooked>();
    hook->disabled = &disabled;
    hook->destroyed = &destroyed;
    if (i + 1 < kDepth) parent = t->CreateObject("Link", parent);
  }
  SceneObject* deepest = parent;
  t.Step();
  root->SetActive(false);
  EXPECT_EQ(disabled, kDepth);
  EXPECT_FALSE(deepest->ActiveInHierarchy());
  // Switching back on makes every hook live again, so the destroy below runs OnDisabled a second
  // time: 2 * 150,000 = 300,000 in all.
  root->SetActive(true);
  EXPECT_TRUE(deepest->ActiveInHierarchy());
  t->Destroy(root);
  t.Step();
  EXPECT_EQ(destroyed, kDepth);
  EXPECT_EQ(disabled, 2 * kDepth);
  EXPECT_EQ(t->ObjectCount(), 0u);
}

TEST(DestroyShutdown, WhatDestroyCallsCreateGoesToo) {
  TestRuntime t;
  int destroyed = 0;
  Handle<SceneObject> late;
  t->CreateObject("A")->AddComponent<Hooked>()->on_destroyed = [&](Hooked& self) {
    // Late is created while Shutdown is already destroying A. Its counter reaching 1 shows that it
    // got its own OnDestroyed and was not just freed.
    SceneObject* made = self.GetRuntime().CreateObject("Late");
    made->AddComponent<Hooked>()->destroyed = &destroyed;
    late = Handle<SceneObject>(made);
  };
  t.Step();
  t->Shutdown();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(late);
  EXPECT_EQ(t->ObjectCount(), 0u);
}

TEST(DestroyMarked, AMarkedObjectGetsNoRoutinesCallsOrMessages) {
  // Outside the component, which is freed at the end of the frame.
  struct Counts {
    int resumed = 0, called = 0, messaged = 0;
  };
  struct Busy : Component {
    Counts* counts = nullptr;
    void Tick() { ++counts->called; }
    void Hello() { ++counts->messaged; }
    const MethodTable* Methods() const override {
      static const MethodTable table =
          MethodTable(Component::Methods()).Add("Tick", &Busy::Tick).Add("Hello", &Busy::Hello);
      return &table;
    }
  };
  // Destroys its target in its frame step, before the routines, calls and messages of the frame.
  struct Killer : Component {
    Handle<SceneObject> target;
    bool whole_object = true;
    void OnFrame() override {
      // Step(2) runs frames 1 and 2, so the mark falls in the next single step, after the routine
      // and the timer have shown they work.
      if (Time::FrameCount() != 3 || !target) return;
      if (whole_object) {
        GetRuntime().Destroy(target.Get());
      } else {
        GetRuntime().Destroy(target->GetComponent<Busy>());
      }
      // Sent after the mark and before the flush. When only the component is marked its object is
      // still alive, so the refusal has to be made per component.
      GetRuntime().SendMessage(target, "Hello");
    }
  };
  for (bool whole_object : {true, false}) {
    SCOPED_TRACE(whole_object ? "object marked" : "component marked");
    TestRuntime t;
    SceneObject* killer = t->CreateObject("Killer");
    SceneObject* o = t->CreateObject("Busy");
    auto* k = killer->AddComponent<Killer>();
    k->target = o;
    k->whole_object = whole_object;
    Counts counts;
    auto* busy = o->AddComponent<Busy>();
    busy->counts = &counts;
    // The pointer is passed as a parameter, not captured: parameters are copied into the coroutine
    // frame, while the lambda is a temporary that ends with this statement.
    busy->StartRoutine([](Counts* counts) -> Routine {
      for (;;) {
        co_await NextFrame();
        ++counts->resumed;
      }
    }(&counts));
    busy->CallRepeating("Tick", 0, 1.0 / 120);
    t.Step(2);
    Counts before = counts;
    // Both must have run already, or the unchanged counts after frame 3 would prove nothing.
    EXPECT_GT(before.resumed, 0);
    EXPECT_GT(before.called, 0);
    t.Step();  // frame 3: marked in OnFrame
    EXPECT_EQ(counts.resumed, before.resumed);
    EXPECT_EQ(counts.called, before.called);
    EXPECT_EQ(counts.messaged, 0);
  }
}

}  // namespace
}  // namespace velmora
