/*
 * Drives complete runtimes through a test wrapper and checks which calls reach components, in what
 * order and in which frame. Most lifecycle tests attach a Recorder that appends to a journal,
 * clear the journal once setup is done, step a frame and compare the exact list, so one extra or
 * missing call fails. Requests such as destroys and scene loads are made between steps or from
 * inside a frame, and take effect when a step reaches the matching phase. Other tests read
 * handles, counts, placements or the captured log instead. Objects hold pointers to journals and
 * flags in the test body, so these must live as long as the components that write to them.
 */
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// Records every lifecycle call as "<name>.<call>" in a shared journal.
class Recorder : public Component {
 public:
  // An empty name means the entries carry the object's name. Pass one when two recorders share an
  // object, as "Fresh" does beside X's first recorder, or their entries could not be told apart.
  explicit Recorder(std::vector<std::string>* journal, std::string name = "")
      : journal_(journal), name_(std::move(name)) {}

  // The object is looked up at the time of the call, not in the constructor, so the label follows
  // the object the component was attached to.
  std::string Label() const { return name_.empty() ? Object().Name() : name_; }
  void Note(const char* call) { journal_->push_back(Label() + "." + call); }

 protected:
  void OnWake() override { Note("wake"); }
  void OnEnabled() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override {
    if (record_frames) Note("frame");
  }
  void OnFixedStep() override {
    if (record_fixed) Note("fixed");
  }
  void OnGuiPass() override {
    if (record_frames) Note("gui");
  }
  void OnDisabled() override { Note("disable"); }
  void OnDestroyed() override { Note("destroy"); }
  void OnQuit() override { Note("quit"); }

 public:
  // Off by default, so tests that compare whole journals see no per-frame entries unless they ask
  // for them. This flag covers both the frame step and the GUI pass; fixed steps have their own.
  bool record_frames = false;
  bool record_fixed = false;

 private:
  // Not owned. Destroy calls made while the runtime is torn down still write here, so the journal
  // has to be declared before the runtime.
  std::vector<std::string>* journal_;
  std::string name_;
};

TEST(Lifecycle, OrderForActiveAndInactiveObjects) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still records
  TestRuntime t;
  SceneObject* a = t->CreateObject("A");
  a->AddComponent<Recorder>(&j);
  SceneObject* b = t->CreateObject("B", nullptr, /*active=*/false);
  b->AddComponent<Recorder>(&j);
  // Wake and enable have already run inside AddComponent, before any step. Start is held back for
  // the next frame's start pass.
  EXPECT_EQ(j, (std::vector<std::string>{"A.wake", "A.enable"}));  // B sleeps until activated

  t.Step();
  EXPECT_EQ(j.back(), "A.start");

  j.clear();
  b->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"B.wake", "B.enable"}));
  t.Step();
  EXPECT_EQ(j.back(), "B.start");

  j.clear();
  // The component is already started and live, so turning the object off and on gives just one
  // disable and one enable.
  b->SetActive(false);
  b->SetActive(true);  // wake and start run once only
  EXPECT_EQ(j, (std::vector<std::string>{"B.disable", "B.enable"}));

  j.clear();
  t->Destroy(a);
  EXPECT_TRUE(j.empty()) << "destroy takes effect at the end of the frame";
  t.Step();
  EXPECT_EQ(j, (std::vector<std::string>{"A.disable", "A.destroy"}));
}

TEST(Lifecycle, OnlyAComponentThatWokeGetsItsDestroyCall) {
  struct Case {
    const char* name;
    bool created_active;
    std::function<void(SceneObject&)> before;  // what happens to the object before it goes
    std::vector<std::string> calls;           // its component's calls at the destroy
  };
  const Case cases[] = {
      {"never active", false, [](SceneObject&) {}, {}},
      {"active", true, [](SceneObject&) {}, {"O.disable", "O.destroy"}},
      {"woke, then deactivated", true, [](SceneObject& o) { o.SetActive(false); }, {"O.destroy"}},
      {"woke under a parent deactivated since", true,
       [](SceneObject& o) { o.Parent()->SetActive(false); }, {"O.destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> j;  // outlives the runtime, whose teardown still records
    TestRuntime t;
    SceneObject* parent = t->CreateObject("P");
    SceneObject* o = t->CreateObject("O", parent, c.created_active);
    o->AddComponent<Recorder>(&j);
    t.Step();
    c.before(*o);
    // Drops the setup entries and also the "O.disable" that two of the cases cause in their
    // `before` step. What remains was recorded by the destroy itself, so those cases expect
    // "O.destroy" alone: a component that is already disabled is not disabled again.
    j.clear();
    // The parent is destroyed, not the object under test, so the calls have to reach it through
    // the subtree.
    t->Destroy(parent);
    t.Step();
    EXPECT_EQ(j, c.calls);
  }
}

TEST(Lifecycle, ChildOfInactiveParentWakesWhenParentActivates) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still records
  TestRuntime t;
  SceneObject* parent = t->CreateObject("P", nullptr, false);
  // The child's own flag is true, but its parent is inactive, so it is inactive in the hierarchy.
  // Waking depends on the second state, which is why adding the recorder journals nothing.
  SceneObject* child = t->CreateObject("C", parent);
  child->AddComponent<Recorder>(&j);
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(j.empty());
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"C.wake", "C.enable"}));
}

TEST(Lifecycle, FrameOrderIsPinned) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still records
  TestRuntime t;
  struct Caller : Component {
    std::vector<std::string>* journal = nullptr;
    void Call() { journal->push_back("call"); }
    const MethodTable* Methods() const override {
      // Delayed calls and messages find a method by its string name through this table. It starts
      // as a copy of the base class's table so inherited entries stay reachable, and being static
      // it is built once for the class.
      static const MethodTable table = MethodTable(Component::Methods()).Add("Call", &Caller::Call);
      return &table;
    }
  };
  // These objects must survive the load of "Next". Old is left unmarked, so it is the one object
  // that goes because of the load itself.
  auto persistent = [&](const char* name) {
    SceneObject* o = t->CreateObject(name);
    t->MarkPersistent(o);
    return o;
  };
  SceneObject* x = persistent("X");
  auto* r = x->AddComponent<Recorder>(&j);
  r->record_frames = true;
  r->record_fixed = true;
  SceneObject* delayed = persistent("Delayed");
  delayed->AddComponent<Recorder>(&j)->record_frames = true;
  SceneObject* victim = persistent("Victim");
  victim->AddComponent<Recorder>(&j);
  t->CreateObject("Old")->AddComponent<Recorder>(&j);
  auto* caller = x->AddComponent<Caller>();
  caller->journal = &j;
  t->RegisterScene("Next", [&](Runtime& rt) {
    j.push_back("scene.build");
    rt.Destroy(victim);  // marked during the load: goes at the final flush
  });
  // Without this step the starts of the objects above would fall in the measured frame and mix
  // with the entry for "Fresh.start".
  t.Step();  // everything above has started

  const int64_t frame = t->Clock().frame_count;
  t->MainQueue().Post([&] {
    // "clock" is journaled only if the frame count and game time have already moved on when the
    // queue is drained, which pins the clock update ahead of the queue.
    if (Time::FrameCount() == frame + 1 && Time::GameTime() > 0.02 * 1.5) j.push_back("clock");
    j.push_back("queue");
  });
  t->AddFrameHook(FramePhase::Early, [&] { j.push_back("hook.early"); });
  t->AddFrameHook(FramePhase::Late, [&] { j.push_back("hook.late"); });
  // Added after the warm-up step, so its start is still due and falls in the measured frame.
  x->AddComponent<Recorder>(&j, "Fresh");
  // The journal is passed as a parameter because a coroutine keeps its parameters in its own
  // frame, while captures live in the lambda object, a temporary that is gone after this
  // statement. The note follows the wait, so the entry marks the moment the routine is resumed.
  r->StartRoutine([](std::vector<std::string>* j) -> Routine {
    for (;;) {
      co_await NextFixedStep();
      j->push_back("routine.fixed");
    }
  }(&j));
  r->StartRoutine([](std::vector<std::string>* j) -> Routine {
    for (;;) {
      co_await NextFrame();
      j->push_back("routine.frame");
    }
  }(&j));
  caller->CallLater("Call", 0);
  // The delay of 0.001 s runs out within the 0.02 s frame. Delayed is persistent, so it leaves in
  // the load's flush because it was marked, not because of the load.
  t->Destroy(delayed, 0.001);  // marked with the delayed calls: gets its frame step, not its gui pass
  t->LoadScene("Next");
  // Adding Fresh has just journaled its wake and enable. Clearing here, after the last piece of
  // setup, leaves the list to the measured frame alone.
  j.clear();
  t.Step(1, 0.02);
  EXPECT_EQ(j, (std::vector<std::string>{
                   "clock", "queue", "hook.early",                        // 1-3
                   "Fresh.start",                                         // 4
                   "X.fixed", "routine.fixed",                            // 5
                   "X.frame", "Delayed.frame",                            // 6
                   "routine.frame",                                       // 7
                   "call",                                                // 8
                   "hook.late",                                           // 9
                   "X.gui",                                               // 10
                   "Delayed.disable", "Delayed.destroy", "Old.disable",  // 11: the load's flush
                   "Old.destroy", "scene.build",                          //     then the build
                   "Victim.disable", "Victim.destroy",                    // 12
               }));
}

TEST(Lifecycle, SceneBuildWakesAfterTheWholeTreeExists) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still records
  TestRuntime t;
  bool saw_sibling = false;
  struct Seeker : Component {
    bool* saw;
    explicit Seeker(bool* s) : saw(s) {}
    // Woken inside AddComponent, this search would run before "Later" is created and find nothing.
    // It succeeds only because the build holds wakes back until the builder has returned.
    void OnWake() override { *saw = GetRuntime().FindObject("Later") != nullptr; }
  };
  t->RegisterScene("Lobby", [&](Runtime& rt) {
    rt.CreateObject("First")->AddComponent<Seeker>(&saw_sibling);
    rt.CreateObject("Later")->AddComponent<Recorder>(&j);
  });
  t->LoadScene("Lobby");
  EXPECT_EQ(t->CurrentSceneName(), "");
  t.Step();
  EXPECT_EQ(t->CurrentSceneName(), "Lobby");
  EXPECT_TRUE(saw_sibling);
  EXPECT_EQ(j, (std::vector<std::string>{"Later.wake", "Later.enable"}));
  // The scene was built at the end of the previous frame, after that frame's start pass, so its
  // components start one frame later.
  t.Step();
  EXPECT_EQ(j.back(), "Later.start");
}

TEST(Scenes, MidFrameLoadFinishesFrameOnOldTreeAndKeepsPersistentObjects) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still records
  TestRuntime t;
  t->RegisterScene("Login", [&](Runtime& rt) { rt.CreateObject("LoginRoot")->AddComponent<Recorder>(&j); });
  t->RegisterScene("GameTLMN", [&](Runtime& rt) { rt.CreateObject("TableRoot")->AddComponent<Recorder>(&j); },
                   {"TLMN"});
  t->LoadScene("Login");
  t.Step();
  SceneObject* hub = t->CreateObject("Hub");
  hub->AddComponent<Recorder>(&j);
  t->MarkPersistent(hub);

  // A component that asks for a load in the middle of its frame step; a later component
  // still gets its step this frame.
  struct Loader : Component {
    void OnFrame() override {
      // Frame 1 ends by building Login and frame 2 starts the components added after it, so the
      // request lands in frame 3, the first one the journal keeps.
      if (Time::FrameCount() == 3) GetRuntime().LoadScene("TLMN");
    }
  };
  t.Require("LoginRoot")->AddComponent<Loader>();
  // Created after the Loader, so it comes later in the frame pass. Its frame and GUI entries show
  // that a load request does not cut the current frame short.
  auto* late = t->CreateObject("Late")->AddComponent<Recorder>(&j, "Late");
  late->record_frames = true;
  t.Step();  // frame 2: starts
  j.clear();
  t.Step();  // frame 3: load requested mid-frame
  EXPECT_EQ(j, (std::vector<std::string>{"Late.frame", "Late.gui", "LoginRoot.disable", "LoginRoot.destroy",
                                         "Late.disable", "Late.destroy", "TableRoot.wake", "TableRoot.enable"}));
  EXPECT_EQ(t->CurrentSceneName(), "GameTLMN");  // the alias opens the same scene
  EXPECT_NE(t->FindObject("Hub"), nullptr);
  EXPECT_EQ(t->FindObject("LoginRoot"), nullptr);
}

TEST(Scenes, SecondRequestInOneFrameWinsAndUnknownIsIgnored) {
  TestRuntime t;
  t->RegisterScene("A", [](Runtime& rt) { rt.CreateObject("InA"); });
  t->RegisterScene("B", [](Runtime& rt) { rt.CreateObject("InB"); });
  t->LoadScene("A");
  t->LoadScene("B");
  // An unknown name must leave the pending request for B in place, not clear or replace it.
  t->LoadScene("Nope");
  t.Step();
  EXPECT_EQ(t->CurrentSceneName(), "B");
  EXPECT_EQ(t->FindObject("InA"), nullptr);
  EXPECT_TRUE(t.log().Contains("'Nope' is not registered"));
}

TEST(Scenes, BackgroundLoadCanBeAwaitedByAPersistentRoutine) {
  TestRuntime t;
  t->RegisterScene("Menu", [](Runtime& rt) { rt.CreateObject("MenuRoot"); });
  SceneObject* boot = t->CreateObject("Boot");
  // The routine belongs to a component on this object. If the load destroyed the object, the
  // routine would stop with it and could not see the load finish.
  t->MarkPersistent(boot);
  auto* host = boot->AddComponent<Component>();
  std::shared_ptr<SceneLoad> op = t->LoadSceneInBackground("Menu");
  bool resumed = false;
  host->StartRoutine([](std::shared_ptr<SceneLoad> op, bool* resumed) -> Routine {
    co_await WaitFor(op);
    *resumed = true;
  }(op, &resumed));
  EXPECT_FALSE(op->IsDone());
  t.Step();  // the next frame completes it at its end
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(t->CurrentSceneName(), "Menu");
  // The load completes after this frame's routine phase, so the waiting routine first finds it
  // done in the next frame.
  EXPECT_FALSE(resumed);
  t.Step();
  EXPECT_TRUE(resumed);
}

TEST(Scenes, TheLatestRequestWinsOverABackgroundLoad) {
  for (bool background_first : {true, false}) {
    SCOPED_TRACE(background_first ? "background load, then load" : "load, then background load");
    TestRuntime t;
    t->RegisterScene("A", [](Runtime& rt) { rt.CreateObject("InA"); });
    t->RegisterScene("B", [](Runtime& rt) { rt.CreateObject("InB"); });
    std::shared_ptr<SceneLoad> a;
    if (background_first) {
      a = t->LoadSceneInBackground("A");  // ready at the end of the next frame, like B
      t->LoadScene("B");
      t.Step();
      // The replaced load still reports done although its scene was not opened; otherwise a
      // routine waiting for it would wait forever.
      EXPECT_TRUE(a->IsDone()) << "replaced by the later request";
      // Two more frames show that the replaced load does not come through late and push B out.
      t.Step(2);
      EXPECT_EQ(t->CurrentSceneName(), "B");
    } else {
      t->LoadScene("B");
      a = t->LoadSceneInBackground("A");  // ready in the same frame as B
      t.Step();
      EXPECT_EQ(t->CurrentSceneName(), "A") << "asked for last, so it wins";
      EXPECT_TRUE(a->IsDone());
      EXPECT_EQ(t->FindObject("InB"), nullptr);
    }
  }
}

TEST(Objects, HandlesReadEmptyAfterDestroy) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("O");
  SceneObject* child = t->CreateObject("Child", o);
  auto* c = child->AddComponent<Component>();
  Handle<SceneObject> ho(o), hchild(child);
  Handle<Component> hc(c);
  // Only the top object is named here, yet the handles to its child and to the child's component
  // must also read empty after the flush.
  t->Destroy(o);
  EXPECT_TRUE(ho) << "still there until the end of the frame";
  EXPECT_TRUE(o->IsDestroying());
  t.Step();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hchild);
  EXPECT_FALSE(hc);
  EXPECT_EQ(t->ObjectCount(), 0u);

  SceneObject* now = t->CreateObject("Now");
  Handle<SceneObject> hnow(now);
  t->DestroyNow(now);
  EXPECT_FALSE(hnow) << "destroy-now empties handles at once";
  // Reading through the raw pointer is valid here because no step has run since DestroyNow. After
  // the step below, the pointer must not be used.
  EXPECT_EQ(now->Name(), "Now") << "memory stays valid until the end of the frame";
  t.Step();
}

TEST(Objects, DestroyCallsRunChildrenFirstFromTheLast) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still records
  TestRuntime t;
  SceneObject* root = t->CreateObject("Root");
  root->AddComponent<Recorder>(&j);
  for (const char* n : {"C1", "C2"}) {
    SceneObject* c = t->CreateObject(n, root);
    c->AddComponent<Recorder>(&j);
    t->CreateObject(std::string(n) + "a", c)->AddComponent<Recorder>(&j);
  }
  j.clear();
  t->Destroy(root);
  t.Step();
  // The walk takes the last child first and finishes a subtree before its parent: C2a, C2, C1a,
  // C1, then Root. Disable and destroy run as a pair on one object before the walk moves on.
  EXPECT_EQ(j, (std::vector<std::string>{"C2a.disable", "C2a.destroy", "C2.disable", "C2.destroy", "C1a.disable",
                                         "C1a.destroy", "C1.disable", "C1.destroy", "Root.disable", "Root.destroy"}));
}

TEST(Objects, DelayedDestroyAndDestroyChildren) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("O");
  SceneObject* kid1 = t->CreateObject("K1", o);
  t->CreateObject("K2", o);
  Handle<SceneObject> h(o), hk(kid1);
  t->DestroyChildren(o);
  t.Step();
  EXPECT_FALSE(hk);
  EXPECT_EQ(o->ChildCount(), 0u);
  t->Destroy(o, 0.5);
  // The two checks fall at about 0.45 s and 0.55 s, on either side of the 0.5 s delay, so rounding
  // to whole frames does not decide the result.
  t.RunFor(0.45);
  EXPECT_TRUE(h);
  t.RunFor(0.1);
  EXPECT_FALSE(h);
}

TEST(Objects, HierarchyQueries) {
  TestRuntime t;
  SceneObject* main = t->CreateObject("Main");
  SceneObject* input = t->CreateObject("CodeInput", main);
  SceneObject* label = t->CreateObject("Label", input);
  SceneObject* hidden = t->CreateObject("Hidden", main, false);
  hidden->SetTag("Card");
  label->SetTag("Card");
  EXPECT_EQ(main->Find("CodeInput/Label"), label);
  EXPECT_EQ(main->Find("CodeInput/Nope"), nullptr);
  EXPECT_EQ(main->Find("Hidden"), hidden) << "paths reach inactive objects";
  EXPECT_EQ(t->FindObject("Main/CodeInput/Label"), label);
  EXPECT_EQ(t->FindObject("Label"), label);
  EXPECT_EQ(t->FindObject("Hidden"), nullptr) << "find by name sees active objects only";
  // Hidden carries the same tag but is inactive, so the search by tag leaves it out.
  EXPECT_EQ(t->FindAllWithTag("Card"), std::vector<SceneObject*>{label});
  EXPECT_EQ(main->Child(1), hidden);
  EXPECT_EQ(main->Child(5), nullptr);
  // Input was at index 0 and hidden at 1. Moving hidden to the front shifts input to 1 without
  // removing it.
  hidden->SetAsFirstSibling();
  EXPECT_EQ(hidden->SiblingIndex(), 0);
  EXPECT_EQ(input->SiblingIndex(), 1);
}

TEST(Objects, ReparentKeepsWorldPositionOrLocalPlacement) {
  TestRuntime t;
  SceneObject* a = t->CreateObject("A");
  a->SetLocalPosition({100, 50, 0});
  a->SetLocalScale({2, 2, 1});
  SceneObject* b = t->CreateObject("B");
  b->SetLocalPosition({10, 10, 0});
  b->SetParent(a, /*keep_world_position=*/true);
  EXPECT_NEAR(b->Position().x, 10, 1e-4);
  EXPECT_NEAR(b->Position().y, 10, 1e-4);
  // Keeping the world position means undoing the parent's offset and scale: (10 - 100) / 2 = -45.
  // The local scale is halved in the same way, so the world scale stays 1.
  EXPECT_NEAR(b->LocalPosition().x, -45, 1e-4);
  EXPECT_NEAR(b->LossyScale().x, 1, 1e-4);

  SceneObject* c = t->CreateObject("C");
  c->SetLocalPosition({1, 2, 0});
  c->SetParent(a, /*keep_world_position=*/false);
  EXPECT_EQ(c->LocalPosition(), (Vec3{1, 2, 0}));
  // The local placement is kept, so the parent's transform now applies to it: 100 + 1 * 2 = 102.
  EXPECT_NEAR(c->Position().x, 102, 1e-4);

  a->SetLocalRotation({0, 0, 90});
  // Scale comes first, then rotation, then offset: (1, 0) becomes (2, 0), a quarter turn makes it
  // (0, 2), and adding (100, 50) gives (100, 52). The inverse undoes these in the opposite order.
  Vec3 p = a->TransformPoint({1, 0, 0});
  EXPECT_NEAR(p.x, 100, 1e-4);
  EXPECT_NEAR(p.y, 52, 1e-4);
  Vec3 back = a->InverseTransformPoint(p);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(Objects, ComponentQueries) {
  TestRuntime t;
  struct Marker : Component {};
  struct Other : Component {};
  SceneObject* root = t->CreateObject("Root");
  SceneObject* kid = t->CreateObject("Kid", root);
  SceneObject* off = t->CreateObject("Off", root, false);
  auto* m = kid->AddComponent<Marker>();
  off->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  // The search upward begins at the object itself: the marker sits on Kid, and Root has none.
  EXPECT_EQ(kid->GetComponentInParent<Marker>(), m);
  EXPECT_EQ(kid->GetComponent<Other>(), nullptr);
  auto* o = kid->GetOrAddComponent<Other>();
  EXPECT_EQ(kid->GetOrAddComponent<Other>(), o);
  // Destroying one component leaves its object and the marker beside it in place, hence one
  // component left after the flush.
  t->Destroy(o);
  t.Step();
  EXPECT_EQ(kid->GetComponent<Other>(), nullptr);
  EXPECT_EQ(kid->Components().size(), 1u);
}

struct Service : Component {
  static Handle<Service> instance;
  SingletonPolicy policy;
  explicit Service(SingletonPolicy p) : policy(p) {}
  // Runs inside AddComponent, so the second service makes its claim while the first is still
  // alive. The losing object is marked then and leaves at the next flush.
  void OnWake() override { GetRuntime().ClaimSingleton(instance, this, policy); }
};
Handle<Service> Service::instance;

TEST(Objects, SingletonPolicies) {
  for (SingletonPolicy policy : {SingletonPolicy::KeepFirst, SingletonPolicy::KeepNewest}) {
    TestRuntime t;
    // The handle is static and outlives each runtime, so it is emptied before every pass to let
    // the first service claim a free slot.
    Service::instance.Reset();
    auto* first = t->CreateObject("First")->AddComponent<Service>(policy);
    auto* second = t->CreateObject("Second")->AddComponent<Service>(policy);
    t.Step();
    Service* expected = policy == SingletonPolicy::KeepFirst ? first : second;
    EXPECT_EQ(Service::instance.Get(), expected);
    EXPECT_EQ(t->ObjectCount(), 1u);
  }
  Service::instance.Reset();
}

TEST(Objects, TemplatesCopyInactiveStateAndPlacement) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still records
  TestRuntime t;
  t->Assets().AddTemplate({"Prefabs/Chip", "Chip", false, [&](SceneObject& root) {
                             root.SetLocalPosition({5, 5, 0});
                             root.AddComponent<Recorder>(&j);
                           }});
  SceneObject* table = t->CreateObject("Table");
  table->SetLocalPosition({100, 0, 0});
  // Under a parent the template's local placement is kept, giving a world x of 100 + 5 = 105. The
  // template is inactive, so the copy's recorder does not wake.
  SceneObject* chip = t->Instantiate("Prefabs/Chip", table);
  ASSERT_NE(chip, nullptr);
  EXPECT_FALSE(chip->ActiveSelf());
  EXPECT_TRUE(j.empty());
  EXPECT_NEAR(chip->Position().x, 105, 1e-4);
  auto tmpl = t->Assets().Template("Prefabs/Chip");
  // An explicit world position replaces the template's own (5, 5), so y reads 8.
  SceneObject* placed = t->Instantiate(*tmpl, Vec3{7, 8, 0});
  EXPECT_NEAR(placed->Position().y, 8, 1e-4);
  EXPECT_EQ(t->Instantiate("Prefabs/Missing"), nullptr);
  EXPECT_FALSE(t->Assets().Sprite("Cards/none").has_value());
}

TEST(Errors, ExceptionsAreContainedPerCall) {
  std::vector<std::string> j;
  TestRuntime t;
  struct Thrower : Component {
    int frames = 0;
    void OnStart() override { throw std::runtime_error("boom at start"); }
    void OnFrame() override {
      ++frames;
      throw std::runtime_error("boom in frame");
    }
  };
  auto* bad = t->CreateObject("Bad")->AddComponent<Thrower>();
  auto* good = t->CreateObject("Good")->AddComponent<Recorder>(&j);
  good->record_frames = true;
  t.Step(3);
  // A throw from OnStart does not disable the component or make start run again: it is logged
  // once, and the three frame steps still follow.
  EXPECT_EQ(bad->frames, 3);
  // Good was created after Bad, so its step would be skipped in each frame if the exception
  // escaped the pass.
  EXPECT_EQ(std::count(j.begin(), j.end(), "Good.frame"), 3);
  EXPECT_EQ(t.log().Count(LogLevel::Error, "Thrower.OnStart on 'Bad' threw: boom at start"), 1u);
  EXPECT_EQ(t.log().Count(LogLevel::Error, "Thrower.OnFrame on 'Bad' threw: boom in frame"), 3u);
}

TEST(Errors, NonStandardExceptionsAreContainedAtEveryEntryPoint) {
  TestRuntime t;
  struct Thrower : Component {
    // An int does not derive from std::exception, so a handler for that type alone would let it
    // through.
    void Throw() { throw 7; }
    const MethodTable* Methods() const override {
      static const MethodTable table = MethodTable(Component::Methods()).Add("Throw", &Thrower::Throw);
      return &table;
    }
  };
  auto* thrower = t->CreateObject("Bad")->AddComponent<Thrower>();
  t->SendMessage(&thrower->Object(), "Throw");
  thrower->CallLater("Throw", 0);
  t->AddFrameHook(FramePhase::Early, [] { throw 7; });
  t->MainQueue().Post([] { throw 7; });
  auto condition = [] () -> bool { throw 7; };
  thrower->StartRoutine([](decltype(condition)& cond) -> Routine { co_await Until(cond); }(condition), "Waits");
  int frames = 0;
  t->AddFrameHook(FramePhase::Late, [&] { ++frames; });
  t.Step(2);
  EXPECT_EQ(frames, 2) << "every frame ran to its end";
  // The two reports are the direct message and the delayed call. The early hook stays registered
  // and throws in both frames, while the queue entry runs once. The failed wait condition ends its
  // routine, so it is reported once and no routine remains.
  EXPECT_EQ(t.log().Count(LogLevel::Error, "Thrower.Throw on 'Bad' threw a non-standard exception"), 2u);
  EXPECT_EQ(t.log().Count(LogLevel::Error, "frame hook threw a non-standard exception"), 2u);
  EXPECT_EQ(t.log().Count(LogLevel::Error, "main-thread queue: entry threw a non-standard exception"), 1u);
  EXPECT_EQ(t.log().Count(LogLevel::Error, "routine 'Waits' wait condition threw a non-standard exception"), 1u);
  EXPECT_EQ(thrower->GetRuntime().RoutineCount(), 0u);
}

TEST(Frame, LongFrameCapsFixedStepsButTimersKeepTrueTime) {
  TestRuntime t;
  struct Stepper : Component {
    int fixed = 0, ticks = 0;
    void OnFixedStep() override { ++fixed; }
    void Tick() { ++ticks; }
    const MethodTable* Methods() const override {
      static const MethodTable table = MethodTable(Component::Methods()).Add("Tick", &Stepper::Tick);
      return &table;
    }
  };
  auto* s = t->CreateObject("S")->AddComponent<Stepper>();
  s->CallRepeating("Tick", 1, 1);
  t.Step();
  // Only the fixed steps are reset, so the cap is measured on the long frame alone. The first tick
  // is due one second after the call, so the 3600 ticks counted at the end come from the long
  // frame.
  s->fixed = 0;
  t.Step(1, 3600);
  // The range of 12 to 13 leaves room for time carried over from the earlier step.
  EXPECT_LE(s->fixed, 13) << "0.25 s of fixed steps at most";
  EXPECT_GE(s->fixed, 12);
  EXPECT_EQ(s->ticks, 3600);
}

TEST(Frame, RepeatingCallWithABadPeriodIsRefused) {
  TestRuntime t;
  auto* c = t->CreateObject("C")->AddComponent<Component>();
  // NaN needs its own case because comparisons with it are false, so a plain test for zero or less
  // would let it pass. Each period must be refused with its own error, four in all, and leave no
  // call pending.
  for (double period : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(period);
    c->CallRepeating("Tick", 0, period);
    EXPECT_FALSE(c->IsAnyCallPending());
  }
  EXPECT_EQ(t.log().Count(LogLevel::Error, "the period must be a positive number of seconds"), 4u);
}

TEST(Frame, RunForReturnsWhileTheGameIsPaused) {
  TestRuntime t;
  // With a time scale of 0 game time stands still, so RunFor has to measure real time or it would
  // not return. It advances in whole frames, hence the tolerance of one frame.
  t->MutableClock().time_scale = 0;
  const double real = t->Clock().real_time;
  t.RunFor(0.5);
  EXPECT_NEAR(t->Clock().real_time - real, 0.5, testing::kFrame);
  EXPECT_EQ(t->Clock().game_time, 0);
}

TEST(Lifecycle, QuitRunsOnQuitThenDestroys) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still records
  TestRuntime t;
  t->CreateObject("A")->AddComponent<Recorder>(&j);
  t.Step();
  j.clear();
  // Quit just raises a flag for the app to read. The calls come from Shutdown, which runs OnQuit
  // while the object is still enabled and then destroys it.
  t->Quit();
  EXPECT_TRUE(t->QuitRequested());
  t->Shutdown();
  EXPECT_EQ(j, (std::vector<std::string>{"A.quit", "A.disable", "A.destroy"}));
}

}  // namespace
}  // namespace velmora
