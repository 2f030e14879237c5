#include "ui/effect_scale.h"

#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"

namespace velmora {

void EffectScale::OnEnabled() {
  for (SceneObject* child : Object().Children()) child->SetLocalScale({0, 0, 0});
  // Start over: a pop-in still running from an earlier enable would race this one.
  StopRoutine(popping_);
  popping_ = StartRoutine(PopIn(), "EffectScale");
}

Routine EffectScale::PopIn() {
  // The child count is read at every turn, so a child added meanwhile is reached too.
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    Tweens::ZoomTo(Object().Child(i), 1, speedScale, {.ease = Ease::BackOut, .delay = timeDelayBoforeStart});
    co_await Seconds(speedDelayEveryItem);
  }
}

}  // namespace velmora
