// Timed animation states: the end call comes once, when the state has run its length, and
// a state played again starts over.

#include "platform/tween/state_animation.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene_object.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

// Counts end calls; the method table makes Ended reachable by name, as the animation sends it.
class EndRecorder : public Component {
 public:
  int ends = 0;
  void Ended() { ++ends; }
  const MethodTable* Methods() const override {
    static const MethodTable table = MethodTable(Component::Methods()).Add("Ended", &EndRecorder::Ended);
    return &table;
  }
};

TEST(StateAnimationTest, AStateEndsOnceAfterItsLengthAndRestartsWhenPlayedAgain) {
  testing::TestRuntime t;
  SceneObject* object = t->CreateObject("Animated");
  auto* recorder = object->AddComponent<EndRecorder>();
  auto* animation = object->AddComponent<StateAnimation>();
  animation->AddState({"Move", 0.5, "Ended"});
  animation->AddState({"Hold", 0, "Ended"});
  animation->Play("Move");
  t.RunFor(0.45);
  EXPECT_EQ(recorder->ends, 0);
  // About 0.55 s in total passes the 0.5 s length.
  t.RunFor(0.1);
  EXPECT_EQ(recorder->ends, 1);
  // The ended flag holds the count at one although the state stays current.
  t.RunFor(1);
  EXPECT_EQ(recorder->ends, 1);

  animation->Play("Move");
  t.RunFor(0.3);
  animation->Play("Move");  // starts over
  // Without the restart, 0.3 + 0.3 would pass 0.5 and end here; the further 0.25 brings the second
  // play to about 0.55.
  t.RunFor(0.3);
  EXPECT_EQ(recorder->ends, 1);
  t.RunFor(0.25);
  EXPECT_EQ(recorder->ends, 2);

  // Hold names an end method too, but a length of 0 returns before the call.
  animation->Play("Hold");
  t.RunFor(2);
  EXPECT_EQ(recorder->ends, 2);
  EXPECT_EQ(animation->Current(), "Hold");
  // An unknown name leaves the current state in place.
  animation->Play("Nowhere");
  EXPECT_EQ(animation->Current(), "Hold");
  EXPECT_TRUE(t.log().Contains("no state \"Nowhere\""));
}

}  // namespace
}  // namespace velmora
