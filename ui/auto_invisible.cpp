/*
 * Creates its own opacity track at wake and runs it at once, with linear easing.
 */
#include "ui/auto_invisible.h"

#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"

namespace velmora {

void AutoInvisible::OnWake() {
  auto* fade = Object().AddComponent<OpacityTrack>(1.0f, 0.0f, 0.01);
  fade->SetEase(Ease::Linear);
  fade->RunForward();
}

}  // namespace velmora
