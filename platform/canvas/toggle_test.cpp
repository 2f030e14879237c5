/*
 * Drives toggles by simulated clicks and by code, and compares the journal their Changed actions
 * write with the expected order of events. The cases cover a lone toggle, moving within a group,
 * refusing to switch off, and joining, leaving or destroying members. Clearing the journal between
 * steps limits a check to the events of the step just made.
 */
#include "platform/canvas/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/image.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

// Toggles "T0".."Tn" in one group; every change is journalled as "<name>:<0|1>".
struct ToggleScene : CanvasScene {
  explicit ToggleScene(int count, bool in_group = true) {
    group = t()->CreateObject("Tabs", &canvas()->Object())->AddComponent<RadioGroup>();
    for (int i = 0; i < count; ++i) {
      std::string name = std::string("T").append(std::to_string(i));
      RectArea* area = AddBox(name, {0.5f, 0.5f}, {0, 0}, {40, 40});
      // This local hides the scene accessor t() for the rest of the loop body.
      Toggle* t = area->Object().AddComponent<Toggle>();
      // The name is copied because the loop variable ends with each turn. The scene itself is
      // captured by address, so it must stay where it is while its toggles can still change.
      t->Changed().Add([this, name](bool on) { journal.push_back(name + ":" + (on ? "1" : "0")); });
      // New toggles are off, so joining here switches nothing and the journal starts empty.
      if (in_group) t->SetGroup(group);
      toggles.push_back(t);
    }
  }
  // Hands down, up and click straight to the toggle, so no hit testing takes part.
  void Click(int i) {
    PointerEvent e;
    toggles[i]->OnPointerDown(e);
    toggles[i]->OnPointerUp(e);
    toggles[i]->OnPointerClick(e);
  }
  RadioGroup* group;
  std::vector<Toggle*> toggles;
  std::vector<std::string> journal;
};

TEST(ToggleValue, ClickFlipsChangedRunsOnRealChangesAndStateObjectsFollow) {
  ToggleScene s(1, /*in_group=*/false);
  Toggle* t = s.toggles[0];
  SceneObject* on_mark = s.t()->CreateObject("Checked", &t->Object());
  SceneObject* off_mark = s.t()->CreateObject("Unchecked", &t->Object());
  t->SetStateObjects(on_mark, off_mark);
  // SetStateObjects applies the current value at once, so both marks are right before the first
  // change.
  EXPECT_FALSE(on_mark->ActiveSelf());
  EXPECT_TRUE(off_mark->ActiveSelf());

  s.Click(0);
  EXPECT_TRUE(t->Value());
  EXPECT_TRUE(on_mark->ActiveSelf());
  EXPECT_FALSE(off_mark->ActiveSelf());
  t->SetValue(true);  // unchanged: no event
  s.Click(0);         // no group: may switch off
  EXPECT_FALSE(t->Value());
  t->SetValueSilently(true);
  EXPECT_TRUE(on_mark->ActiveSelf()) << "silent changes still show";
  // The two clicks are the whole journal: SetValue(true) repeated the value, and the silent change
  // skipped the actions.
  EXPECT_EQ(s.journal, (std::vector<std::string>{"T0:1", "T0:0"}));

  t->SetInteractable(false);
  s.Click(0);
  EXPECT_TRUE(t->Value()) << "not interactable: clicks do nothing";
}

TEST(RadioGroupRules, OneOnAtATimeAndTheOldOneHearsFirst) {
  ToggleScene s(3);
  s.Click(0);
  s.Click(1);
  EXPECT_EQ(s.journal, (std::vector<std::string>{"T0:1", "T0:0", "T1:1"}));
  s.journal.clear();
  s.toggles[2]->SetValue(true);
  EXPECT_EQ(s.journal, (std::vector<std::string>{"T1:0", "T2:1"}));
  EXPECT_EQ(s.group->OnMember(), s.toggles[2]);
  EXPECT_FALSE(s.toggles[0]->Value());
  EXPECT_FALSE(s.toggles[1]->Value());

  s.journal.clear();
  s.toggles[0]->SetValueSilently(true);
  EXPECT_TRUE(s.journal.empty()) << "silent for everyone it switches";
  EXPECT_FALSE(s.toggles[2]->Value());
}

TEST(RadioGroupRules, SwitchOffRules) {
  struct Row {
    bool allow_all_off;
    bool by_click;
    bool want_on;
  };
  // T0 is on before the attempt. When all off is not allowed, Change returns false before Store
  // runs, so the value stays and the journal is empty; when it is allowed, the single entry is
  // "T0:0".
  for (Row r : {Row{false, true, true}, Row{false, false, true}, Row{true, true, false}, Row{true, false, false}}) {
    SCOPED_TRACE(std::string("allow all off ") + (r.allow_all_off ? "yes" : "no") + (r.by_click ? ", click" : ", code"));
    ToggleScene s(2);
    s.group->SetAllowAllOff(r.allow_all_off);
    s.toggles[0]->SetValue(true);
    s.journal.clear();
    if (r.by_click) {
      s.Click(0);
    } else {
      EXPECT_EQ(s.toggles[0]->SetValue(false), !r.want_on) << "refusal is reported";
    }
    EXPECT_EQ(s.toggles[0]->Value(), r.want_on);
    EXPECT_EQ(s.group->OnMember(), r.want_on ? s.toggles[0] : nullptr);
    EXPECT_EQ(s.journal.size(), r.want_on ? 0u : 1u);
  }
}

TEST(RadioGroupRules, JoiningOnSwitchesOthersOffAndDestroyedMembersLeave) {
  ToggleScene s(2);
  s.toggles[0]->SetValue(true);
  RectArea* area = s.AddBox("Late", {0.5f, 0.5f}, {0, 0}, {40, 40});
  Toggle* late = area->Object().AddComponent<Toggle>();
  // The late toggle is on before it joins, so SetGroup itself has to switch T0 off. It stays on
  // and becomes the third member.
  late->SetValue(true);
  late->SetGroup(s.group);
  EXPECT_FALSE(s.toggles[0]->Value());
  EXPECT_EQ(s.group->Members().size(), 3u);

  s.t()->Destroy(&area->Object());
  // Membership is checked after a step, which gives the destruction time to take effect. The
  // destroyed toggle was the one that was on, so afterwards no member is.
  s.t().Step();
  EXPECT_EQ(s.group->Members().size(), 2u);
  EXPECT_EQ(s.group->OnMember(), nullptr);
  s.toggles[1]->SetValue(true);  // the gone member does not stand in the way
  EXPECT_EQ(s.group->OnMember(), s.toggles[1]);

  // Leaving does not touch the value: T1 is still on here, so the next call is a real change and
  // not a repeat.
  s.toggles[1]->SetGroup(nullptr);
  EXPECT_TRUE(s.toggles[1]->SetValue(false)) << "outside the group it may switch off";
}

}  // namespace
}  // namespace velmora::canvas
