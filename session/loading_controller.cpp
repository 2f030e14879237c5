#include "session/loading_controller.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora {

LoadingController* LoadingController::Instance() {
  if (LoadingController* live = instance.Get()) return live;
  Runtime& runtime = Runtime::Current();
  SceneObject* copy = runtime.Instantiate(kTemplatePath);
  LoadingController* made = copy != nullptr ? copy->GetComponentInChildren<LoadingController>(true) : nullptr;
  if (made == nullptr) {
    Log::Info("null");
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
}

}  // namespace velmora
