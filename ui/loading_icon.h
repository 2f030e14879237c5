#pragma once
// LoadingIcon: a spinner. While its object is enabled, `icon` turns by -45 degrees about
// its own z axis every `speed` seconds (the first turn `speed` seconds after the enable).

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class LoadingIcon : public Component {
 public:
  float speed = 0.1f;
  Handle<SceneObject> icon;

  void RotateLoading();

  const MethodTable* Methods() const override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace velmora
