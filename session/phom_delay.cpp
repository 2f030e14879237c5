/*
 * Waits in a coroutine, then hands a scene object to a callback if that object still exists.
 */
#include "session/phom_delay.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

namespace {

// The parameters are taken by value so that the coroutine frame owns them across the wait. The
// handle is resolved afterwards, and an empty `call` is skipped because invoking it would throw.
Routine AfterDelay(std::function<void(SceneObject*)> call, double time, Handle<SceneObject> obj) {
  co_await Seconds(time);
  if (SceneObject* live = obj.Get(); live != nullptr && call) call(live);
}

}  // namespace

Routine DelayToDestroy(PhomDelayToDestroy call, double time, SceneObject* obj) {
  return AfterDelay(std::move(call), time, Handle<SceneObject>(obj));
}

Routine DelayToHide(PhomDelayToHide call, double time, SceneObject* obj) {
  return AfterDelay(std::move(call), time, Handle<SceneObject>(obj));
}

void DestroyObject(SceneObject* obj) {
  if (obj != nullptr) obj->GetRuntime().Destroy(obj);
}

void HideObject(SceneObject* obj) {
  if (obj != nullptr) obj->SetActive(false);
}

}  // namespace velmora
