#pragma once
// LoadingController: a full-screen loading backdrop that lives for the rest of the app,
// and a scene load that shows it while the scene changes. It comes from the resource
// template "Prefab/Loading" (RegisterTemplate); the first controller stays the
// instance, later copies destroy themselves.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"

namespace velmora {

class Runtime;
class SceneObject;

class LoadingController : public Component {
 public:
  static constexpr const char* kTemplatePath = "Prefab/Loading";

  static inline Handle<LoadingController> instance;
  Handle<SceneObject> loadingBg;

  // The controller, made from the template when there is none; null when the template
  // yields none (logged "null").
  static LoadingController* Instance();

  // Shows the backdrop, loads the scene, and hides the backdrop once the scene is there.
  void LoadScene(const std::string& nameLevel);
  void SetIsLoad(bool shown);
  // Shows the backdrop, records the scene in Scenes' history, loads it in the
  // background, waits for it and hides the backdrop. Nothing starts it.
  Routine IELoadScene(std::string nameLevel);

  // Registers "Prefab/Loading": a root with a controller and its hidden backdrop child.
  static void RegisterTemplate(Runtime& runtime);

 protected:
  void OnWake() override;

 private:
  Routine HideAfterLoad();
};

}  // namespace velmora
