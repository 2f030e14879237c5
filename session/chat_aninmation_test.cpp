/*
 * Checks the timing of one frame set on a test runtime whose clock moves only when the test runs
 * it, and that the image hides after the last pass or at once when there is none.
 */
#include "session/chat_aninmation.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

TEST(ChatAninmation, FramesShowInTurnForTheirShareOfThePassThenTheImageHides) {
  testing::TestRuntime rt;
  SceneObject* root = rt->CreateObject("Anim");
  auto* anim = root->AddComponent<ChatAninmation>();
  anim->SetEnabled(false);  // no demonstration here
  anim->imgChat = rt->CreateObject("Image", root, false)->AddComponent<Sprite>();
  auto* item = rt->CreateObject("Frames", root)->AddComponent<AnimationItem>();
  item->listImageItemp = {{"", "Chat", "f0"}, {"", "Chat", "f1"}};
  item->time = 1;
  item->loop = 2;
  item->rotation = 30;
  anim->itemChat = {item};
  anim->SetEnabled(true);
  rt.Step();
  // The step lets the component start, and stopping its routines then ends the demonstration,
  // which would otherwise draw on the same image.
  anim->StopAllRoutines();

  anim->StartAnimationChat(0);
  Sprite* image = anim->imgChat.Get();
  EXPECT_TRUE(image->Object().ActiveSelf());
  EXPECT_EQ(image->Object().LocalRotation().z, 30.f);
  EXPECT_EQ(image->sprite_name(), "f0");
  // Two frames share a 1 s pass, so f1 is due at 0.5 s, the second f0 at 1 s and the end at 2 s;
  // the checks fall just after, at 0.55, 1.05 and 2.05 s.
  rt.RunFor(0.55);
  EXPECT_EQ(image->sprite_name(), "f1");
  rt.RunFor(0.5);
  EXPECT_EQ(image->sprite_name(), "f0") << "the second pass";
  rt.RunFor(1.0);
  EXPECT_FALSE(image->Object().ActiveSelf());

  item->loop = 0;
  anim->StartAnimationChat(0);
  EXPECT_FALSE(image->Object().ActiveSelf()) << "no pass: hidden at once";
  anim->StartAnimationChat(3);  // no such frame set
}

}  // namespace
}  // namespace velmora
