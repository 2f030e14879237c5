#pragma once
// The delayed callbacks of the card tables' seats: PhomDelayToDo runs when a deal is done,
// PhomDelayToDestroy and PhomDelayToHide get a scene object after a wait (a flying card
// destroyed 1 s after it left the pile).

#include <functional>

#include "platform/runtime/routine.h"

namespace velmora {

class SceneObject;

using PhomDelayToDo = std::function<void()>;
using PhomDelayToDestroy = std::function<void(SceneObject*)>;
using PhomDelayToHide = std::function<void(SceneObject*)>;

// Routines for the caller to run on one of its components: wait `time` seconds, then hand
// `obj` to `call`. An object that is gone by then is not handed over.
[[nodiscard]] Routine DelayToDestroy(PhomDelayToDestroy call, double time, SceneObject* obj);
[[nodiscard]] Routine DelayToHide(PhomDelayToHide call, double time, SceneObject* obj);

// What the seats bind to them.
void DestroyObject(SceneObject* obj);
void HideObject(SceneObject* obj);

}  // namespace velmora
