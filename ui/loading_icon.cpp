#include "ui/loading_icon.h"

#include "platform/runtime/scene_object.h"

namespace velmora {

void LoadingIcon::OnEnabled() { CallRepeating("RotateLoading", speed, speed); }

void LoadingIcon::OnDisabled() { CancelCall("RotateLoading"); }

void LoadingIcon::RotateLoading() {
  SceneObject* turning = icon.Get();
  if (turning == nullptr) return;
  // Euler angles apply z first, so a turn about the object's own z axis adds to z.
  Vec3 euler = turning->LocalRotation();
  euler.z -= 45;
  turning->SetLocalRotation(euler);
}

const MethodTable* LoadingIcon::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods()).Add("RotateLoading", &LoadingIcon::RotateLoading);
  return &table;
}

}  // namespace velmora
