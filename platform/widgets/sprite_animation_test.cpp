/*
 * Runs a SpriteAnimation with chosen time steps and checks the sprite names it sets, its end calls
 * and the sizes it takes. The rig puts the sprite, the animation and a recorder of end calls on
 * one object. Its "roll" state plays three frames of 0.1 s once, and "idle" loops two frames of
 * 0.25 s.
 */
#include "platform/widgets/sprite_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/sprite.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

class Dice : public Component {
 public:
  std::vector<std::string> ended;
  void OnRollEnd(std::string state) { ended.push_back(state); }
  const MethodTable* Methods() const override {
    // The end targets find the method by this string, so it must match the one the rig registers.
    static const MethodTable table = MethodTable(Component::Methods()).Add("OnRollEnd", &Dice::OnRollEnd);
    return &table;
  }
};

struct DiceRig {
  TestRuntime t;
  Sprite* sprite = nullptr;
  SpriteAnimation* anim = nullptr;
  Dice* dice = nullptr;
  DiceRig() {
    SceneObject* o = t->CreateObject("Dice");
    sprite = o->AddComponent<Sprite>();
    sprite->SetAtlas("TaiXiu");
    anim = o->AddComponent<SpriteAnimation>();
    dice = o->AddComponent<Dice>();
    anim->AddState({"roll", {"r1", "r2", "r3"}, 0.1, false});
    anim->AddState({"idle", {"i1", "i2"}, 0.25, true});
    anim->end_targets().Add(o, "OnRollEnd");
  }
};

TEST(SpriteAnimation, PlaysFramesInTimeAndCallsTheEndOnce) {
  DiceRig r;
  std::vector<std::string> handled;
  r.anim->SetOnEnd([&](const std::string& s) { handled.push_back(s); });
  ASSERT_TRUE(r.anim->Play("roll"));
  EXPECT_EQ(r.sprite->sprite_name(), "r1") << "the first frame shows at once";
  std::vector<std::string> shown;
  // Thirty steps make 1.5 s, well past the 0.3 s the roll lasts, so a repeated end call would be
  // recorded too.
  for (int i = 0; i < 30; ++i) {
    r.t.Step(1, 0.05);
    shown.push_back(r.sprite->sprite_name());
  }
  // The first entry is taken at 0.05 s. r2 appears at 0.10 s and r3 at 0.20 s; at 0.30 s the last
  // frame has had its full time and the state ends.
  EXPECT_EQ((std::vector<std::string>(shown.begin(), shown.begin() + 6)),
            (std::vector<std::string>{"r1", "r2", "r2", "r3", "r3", "r3"}));
  EXPECT_FALSE(r.anim->IsPlaying());
  EXPECT_EQ(r.sprite->sprite_name(), "r3") << "a state that does not loop stays on its last frame";
  EXPECT_EQ(r.dice->ended, (std::vector<std::string>{"roll"}));
  EXPECT_EQ(handled, (std::vector<std::string>{"roll"}));
}

TEST(SpriteAnimation, LoopsCatchUpOnLongFramesAndNeverEnd) {
  DiceRig r;
  r.anim->Play("idle");
  r.t.Step(1, 0.25);
  EXPECT_EQ(r.sprite->sprite_name(), "i2");
  r.t.Step(1, 0.75);  // three frames at once: i1, i2, i1
  EXPECT_EQ(r.sprite->sprite_name(), "i1");
  // No time is left over from the steps before, so this is 4001 steps of 0.25 s, and an odd count
  // turns i1 into i2.
  r.t.Step(1, 1000.25);  // a very long frame
  EXPECT_EQ(r.sprite->sprite_name(), "i2");
  EXPECT_TRUE(r.anim->IsPlaying());
  EXPECT_TRUE(r.dice->ended.empty());

  r.anim->Stop();
  r.t.Step(10, 0.25);
  EXPECT_EQ(r.sprite->sprite_name(), "i2");
}

TEST(SpriteAnimation, UnknownStatesAndPlayByName) {
  DiceRig r;
  EXPECT_FALSE(r.anim->Play("jump"));
  EXPECT_TRUE(r.t.log().Contains("no state 'jump'"));
  EXPECT_FALSE(r.anim->IsPlaying());
  // Goes through the method table, where "Play" is bound to PlayByName, which takes the
  // std::string sent here.
  r.t->SendMessage(&r.anim->Object(), "Play", std::string("roll"));
  EXPECT_TRUE(r.anim->IsPlaying());
  EXPECT_EQ(r.anim->current_state(), "roll");
  // Moves to the second frame first, so that the restart has an index to reset.
  r.t.Step(1, 0.1);
  r.anim->Play("roll");  // starts over
  EXPECT_EQ(r.anim->current_frame(), 0u);
}

TEST(SpriteAnimation, PixelPerfectFramesTakeTheirOwnSize) {
  DiceRig r;
  // The first field is the path Sprite builds from the rig's atlas and the frame name; the lookup
  // depends on that match.
  r.t->Assets().AddSprite({"TaiXiu/r1", "TaiXiu", "r1", 30, 30});
  r.t->Assets().AddSprite({"TaiXiu/r2", "TaiXiu", "r2", 40, 44});
  r.anim->SetPixelPerfect(true);
  r.anim->Play("roll");
  EXPECT_EQ(r.sprite->width(), 30);
  r.t.Step(1, 0.1);
  EXPECT_EQ(r.sprite->height(), 44);
}

}  // namespace
}  // namespace velmora
