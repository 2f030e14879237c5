#pragma once
// ChatAninmation: a small frame animation for chat pictures, with its frame sets
// AnimationItem. When it starts it plays a demonstration: ten passes over every frame set.

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class Sprite;

class AnimationItem : public Component {
 public:
  std::vector<SpriteAsset> listImageItemp;
  float time = 1;   // seconds per pass through the frames
  int loop = 1;     // passes
  int rotation = 0;  // degrees about the view axis
};

class ChatAninmation : public Component {
 public:
  static constexpr int kDemoPasses = 10;

  std::vector<Handle<AnimationItem>> itemChat;
  Handle<Sprite> imgChat;

  // Runs the frames of itemChat[indexChat]; nothing for an index outside the list.
  void StartAnimationChat(int indexChat);

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;

 private:
  static Routine Play(Handle<ChatAninmation> self, Handle<AnimationItem> item);
  static Routine Demonstrate(Handle<ChatAninmation> self);
};

}  // namespace velmora
