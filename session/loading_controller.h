#pragma once
// LoadingController: a full-screen loading backdrop that lives for the rest of the app,
// and a scene load that shows it while the scene changes (the tables use it when they
// leave to the room list; the dialog hides it through IsLoad). It comes from the resource
// template "Prefab/Loading" (RegisterTemplate); the first controller stays the instance,
// later copies destroy themselves.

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

  Handle<SceneObject> loadingBg;

  static inline Handle<LoadingController> instance;

  // The live controller; without one, a copy of the template is made and its controller
  // becomes the instance. Null (and "null" logged) when the template yields none.
  static LoadingController* Instance();

  // Shows or hides the backdrop.
  void IsLoad(bool value);
  // Shows the backdrop, loads the scene, and hides the backdrop once the scene is there.
  void LoadScene(const std::string& nameLevel);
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
