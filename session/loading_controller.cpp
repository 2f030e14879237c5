#include "session/loading_controller.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/scenes.h"
#include "ui/alert_dialog.h"

namespace velmora {

LoadingController* LoadingController::Instance() {
  if (LoadingController* live = instance.Get()) return live;
  Runtime& runtime = Runtime::Current();
  SceneObject* copy = runtime.Instantiate(kTemplatePath);
  LoadingController* made = copy != nullptr ? copy->GetComponentInChildren<LoadingController>(true) : nullptr;
  if (made == nullptr) {
    Log::Debug("null");
    return nullptr;
  }
  // An inactive template's copy has not woken yet, so it is claimed here.
  instance = Handle<LoadingController>(made);
  return made;
}

void LoadingController::IsLoad(bool value) {
  if (loadingBg) loadingBg->SetActive(value);
}

void LoadingController::OnWake() {
  // Every copy survives scene changes; a second one goes at once.
  GetRuntime().MarkPersistent(&Object());
  GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst);
  AlertDialog::hideLoading = [] {
    if (LoadingController* loading = Instance()) loading->IsLoad(false);
  };
}

void LoadingController::LoadScene(const std::string& nameLevel) {
  Log::Info(nameLevel);
  IsLoad(true);
  GetRuntime().LoadScene(nameLevel);
  // Scene loads complete at the end of the frame; the backdrop goes with the next one.
  StartRoutine(HideAfterLoad(), "HideAfterLoad");
}

Routine LoadingController::HideAfterLoad() {
  co_await NextFrame();
  IsLoad(false);
}

Routine LoadingController::IELoadScene(std::string nameLevel) {
  IsLoad(true);
  Scenes::PREV_SCENES.clear();
  Scenes::LOADSCENE(nameLevel);
  std::shared_ptr<SceneLoad> load = GetRuntime().LoadSceneInBackground(nameLevel);
  co_await WaitFor(load);
  IsLoad(false);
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
