/*
 * Checks calls by method name on components: sent at once, fired from a configured target list, or
 * delayed on game time. Popup and BigPopup record what reaches them, so a test sends or schedules
 * calls, steps a virtual runtime with chosen frame lengths, then compares the record. Delayed
 * calls fire as frames are stepped, so the expected numbers follow from the step lengths and not
 * from real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

class Popup : public Component {
 public:
  std::vector<std::string> calls;

  void OnOk() { calls.push_back("OnOk"); }
  void ShowCount(int n) { calls.push_back("ShowCount " + std::to_string(n)); }
  void SetTitle(const std::string& s) { calls.push_back("SetTitle " + s); }
  void Target(SceneObject* o) { calls.push_back(std::string("Target ") + (o ? o->Name() : "none")); }
  void Tick() { calls.push_back("Tick@" + std::to_string(Time::FrameCount())); }
  void Ping() { ++pings; }
  int pings = 0;

  const MethodTable* Methods() const override {
    // Built on the first call and shared by every Popup, so the returned pointer stays good after
    // the call. Component::Methods() returns null, so this table starts from a null parent.
    static const MethodTable table = MethodTable(Component::Methods())
                                         .Add("OnOk", &Popup::OnOk)
                                         .Add("ShowCount", &Popup::ShowCount)
                                         .Add("SetTitle", &Popup::SetTitle)
                                         .Add("Target", &Popup::Target)
                                         .Add("Tick", &Popup::Tick)
                                         .Add("Ping", &Popup::Ping);
    return &table;
  }
};

// Inherits its parent's table and adds one.
class BigPopup : public Popup {
 public:
  void OnClose() { calls.push_back("OnClose"); }
  const MethodTable* Methods() const override {
    // The qualified Popup::Methods() bypasses virtual dispatch; an unqualified call would re-enter
    // this function while its static is still being built.
    static const MethodTable table = MethodTable(Popup::Methods()).Add("OnClose", &BigPopup::OnClose);
    return &table;
  }
};

TEST(CallsByName, ArgumentsAndMissingMethods) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Popup");
  auto* p = o->AddComponent<BigPopup>();
  auto* plain = o->AddComponent<Component>();  // has no table: ignored
  (void)plain;
  SceneObject* other = t->CreateObject("Other");
  t->SendMessage(o, "OnOk", 5);  // a method without parameter ignores the argument
  t->SendMessage(o, "ShowCount", 3);
  t->SendMessage(o, "SetTitle", std::string("Lỗi"));
  t->SendMessage(o, "Target", Handle<SceneObject>(other));
  t->SendMessage(o, "OnClose");
  t->SendMessage(o, "NoSuchMethod");
  t->SendMessage(o, "ShowCount", std::string("x"));  // mismatch: not run, logged
  // Seven sends leave five records: the unknown name and the text given to an int parameter add
  // nothing.
  EXPECT_EQ(p->calls, (std::vector<std::string>{"OnOk", "ShowCount 3", "SetTitle Lỗi", "Target Other", "OnClose"}));
  EXPECT_TRUE(t.log().Contains("ShowCount takes int, was given text"));
}

TEST(CallsByName, GoneOrInactiveTargetsGetNothing) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Popup");
  auto* p = o->AddComponent<Popup>();
  Handle<SceneObject> h(o);
  o->SetActive(false);
  t->SendMessage(h, "OnOk");
  EXPECT_TRUE(p->calls.empty());
  o->SetActive(true);
  p->SetEnabled(false);
  t->SendMessage(h, "OnOk");
  EXPECT_EQ(p->calls.size(), 1u) << "a disabled component on an active object still answers";
  t->Destroy(o);
  t.Step();
  t->SendMessage(h, "OnOk");  // gone: nothing happens, no crash
  t->SendMessage(static_cast<SceneObject*>(nullptr), "OnOk");
}

TEST(CallsByName, ConfiguredTargetsFireInOrder) {
  TestRuntime t;
  auto* a = t->CreateObject("A")->AddComponent<Popup>();
  SceneObject* bo = t->CreateObject("B");
  auto* b = bo->AddComponent<Popup>();
  CallTargets targets;
  targets.Add(&a->Object(), "ShowCount");
  targets.Add(bo, "ShowCount");
  // Destroy only marks the object; the step frees it, so the second target's handle is empty when
  // the list fires.
  t->Destroy(bo);
  t.Step();
  targets.Fire(7);
  EXPECT_EQ(a->calls, std::vector<std::string>{"ShowCount 7"});
  (void)b;
}

TEST(DelayedCalls, OneShotRepeatingCatchUpAndCancel) {
  TestRuntime t;
  auto* p = t->CreateObject("P")->AddComponent<Popup>();
  p->CallLater("Tick", 0.5);
  EXPECT_TRUE(p->IsCallPending("Tick"));
  t.Step(1, 0.25);
  t.Step(1, 0.25);
  // 0.25 + 0.25 reaches the 0.5 s delay on the second frame, hence Tick@2.
  EXPECT_EQ(p->calls, std::vector<std::string>{"Tick@2"});
  EXPECT_FALSE(p->IsCallPending("Tick"));

  p->CallRepeating("Ping", 1, 1);
  t.Step(1, 3.5);  // one long frame: three periods have elapsed
  EXPECT_EQ(p->pings, 3);
  // The fourth call is due at 4 s and 3.5 s have passed, so half a second completes it: the
  // remainder of the long frame is not lost.
  t.Step(1, 0.5);
  EXPECT_EQ(p->pings, 4);
  p->CancelCall("Ping");
  t.Step(1, 5);
  EXPECT_EQ(p->pings, 4);

  p->CallRepeating("Ping", 0, 1);
  p->CallLater("OnOk", 1);
  p->CancelAllCalls();
  EXPECT_FALSE(p->IsAnyCallPending());
  t.Step(1, 2);
  EXPECT_EQ(p->pings, 4);
}

TEST(DelayedCalls, PauseWhileInactiveAndEndWithOwner) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("P");
  auto* p = o->AddComponent<Popup>();
  p->CallRepeating("Ping", 1, 1);
  t.Step(1, 0.5);
  o->SetActive(false);
  // Ten inactive seconds must not count: 0.5 s before the pause and 0.5 s after it make up the 1 s
  // delay.
  t.Step(10, 1);
  EXPECT_EQ(p->pings, 0);
  o->SetActive(true);
  t.Step(1, 0.5);
  EXPECT_EQ(p->pings, 1);
  t->Destroy(o);
  t.Step();
  EXPECT_EQ(t->PendingCallCount(), 0u);
}

TEST(DelayedCalls, MissingMethodIsLoggedAndTwoHoursOfTimersKeepTrueTime) {
  TestRuntime t;
  auto* p = t->CreateObject("P")->AddComponent<Popup>();
  p->CallLater("QUA5P", 0.1);
  t.Step(1, 0.2);
  EXPECT_TRUE(t.log().Contains("has no method QUA5P"));

  p->CallRepeating("Ping", 1, 1);
  // About 216,000 frames. A call that slipped one frame each period would come every 31 frames,
  // giving only about 6,967 calls instead of 7,200.
  t.RunFor(7200, 1.0 / 30);
  EXPECT_EQ(p->pings, 7200);
}

}  // namespace
}  // namespace velmora
