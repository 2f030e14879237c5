/*
 * Eases an object's local position to a target frame by frame; starting it again on the same
 * object re-aims the one component.
 */
#include "platform/widgets/spring_panel.h"

#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

SpringPanel* SpringPanel::Begin(SceneObject* object, Vec3 target, float strength, std::function<void()> on_finished) {
  if (object == nullptr || !object->IsAlive()) return nullptr;
  auto* spring = object->GetOrAddComponent<SpringPanel>();
  spring->target_ = target;
  spring->strength_ = strength;
  spring->on_finished_ = std::move(on_finished);
  spring->moving_ = true;
  spring->SetEnabled(true);
  return spring;
}

void SpringPanel::OnFrame() {
  if (!moving_) return;
  SceneObject& o = Object();
  Vec3 at = o.LocalPosition();
  // The exponential keeps the pace independent of frame rate: at strength 10, a 0.1 s frame covers
  // about 0.63 of the way left.
  float k = 1.f - std::exp(-strength_ * static_cast<float>(Time::UnscaledDelta()));
  Vec3 next = Lerp(at, target_, k);
  if ((target_ - next).Length() >= kArriveDistance) {
    o.SetLocalPosition(next);
    return;
  }
  o.SetLocalPosition(target_);
  moving_ = false;
  finished_targets_.Fire();
  if (on_finished_) {
    // Moved out before the call, so the handler may itself call Begin and install its successor.
    auto handler = std::move(on_finished_);
    on_finished_ = nullptr;
    handler();
  }
}

}  // namespace velmora
