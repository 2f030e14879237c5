#pragma once
// LoadingController: the persistent full-screen loading backdrop, made from the template
// "Prefab/Loading" on first use. The dialog hides it through IsLoad. Only the members the
// dialog needs live here so far; the scene load the tables use joins them with the boot.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class SceneObject;

class LoadingController : public Component {
 public:
  static constexpr const char* kTemplatePath = "Prefab/Loading";

  Handle<SceneObject> loadingBg;

  static inline Handle<LoadingController> instance;

  // The live controller; without one, a copy of the template is made and its controller
  // becomes the instance. Null (and "null" logged) when the template yields none.
  static LoadingController* Instance();

  // Shows or hides the backdrop.
  void IsLoad(bool value);

 protected:
  void OnWake() override;
};

}  // namespace velmora
