#include "session/loading_controller.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/scenes.h"

namespace velmora {

LoadingController* LoadingController::Instance() {
  if (LoadingController* controller = instance.Get()) return controller;
  if (Runtime* runtime = Runtime::CurrentOrNull()) {
    SceneObject* copy = runtime->Instantiate(kTemplatePath);
    LoadingController* controller = copy != nullptr ? copy->GetComponent<LoadingController>() : nullptr;
    if (controller != nullptr) {
      instance = controller;
      return controller;
    }
  }
  Log::Info("null");
  return nullptr;
}

void LoadingController::OnWake() {
  if (GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst)) {
    GetRuntime().MarkPersistent(&Object());
  }
}

void LoadingController::SetIsLoad(bool shown) {
  if (SceneObject* bg = loadingBg.Get()) bg->SetActive(shown);
}

void LoadingController::LoadScene(const std::string& nameLevel) {
  Log::Info(nameLevel);
  SetIsLoad(true);
  GetRuntime().LoadScene(nameLevel);
  // Scene loads complete at the end of the frame; the backdrop goes with the next one.
  StartRoutine(HideAfterLoad(), "HideAfterLoad");
}

Routine LoadingController::HideAfterLoad() {
  co_await NextFrame();
  SetIsLoad(false);
}

Routine LoadingController::IELoadScene(std::string nameLevel) {
  SetIsLoad(true);
  Scenes::PREV_SCENES.clear();
  Scenes::LOADSCENE(nameLevel);
  std::shared_ptr<SceneLoad> load = GetRuntime().LoadSceneInBackground(nameLevel);
  co_await WaitFor(load);
  SetIsLoad(false);
}

void LoadingController::RegisterTemplate(Runtime& runtime) {
  runtime.Assets().AddTemplate(TemplateAsset{
      .path = kTemplatePath,
      .name = "Loading",
      .active = true,
      .build = [](SceneObject& root) {
        SceneObject* bg = root.GetRuntime().CreateObject("LoadingBg", &root, false);
        root.AddComponent<LoadingController>()->loadingBg = bg;
      }});
}

}  // namespace velmora
