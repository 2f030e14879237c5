#include "ui/rotator.h"

#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

void Rotator::OnFrame() {
  time += static_cast<float>(Time::Delta());
  const float a = curve.Evaluate(time);
  SceneObject& o = Object();
  const Vec3 world{0, o.WorldRotation().y + a * speed, 0};
  // World rotation is the sum of the angles up the chain, so the local one is the rest.
  o.SetLocalRotation(world - (o.Parent() != nullptr ? o.Parent()->WorldRotation() : Vec3{}));
}

}  // namespace velmora
