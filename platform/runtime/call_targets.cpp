#include "platform/runtime/call_targets.h"

#include "platform/runtime/runtime.h"

namespace velmora {

void CallTargets::Add(SceneObject* object, std::string method) {
  targets_.push_back({Handle<SceneObject>(object), std::move(method)});
}

void CallTargets::Set(SceneObject* object, std::string method) {
  targets_.clear();
  Add(object, std::move(method));
}

void CallTargets::Fire(const MethodArg& arg) const {
  // A target may change this list while it runs; fire the list as it stood.
  std::vector<CallTarget> snapshot = targets_;
  Runtime* rt = Runtime::CurrentOrNull();
  if (rt == nullptr) return;
  for (const CallTarget& t : snapshot) rt->SendMessage(t.object, t.method, arg);
}

}  // namespace velmora
