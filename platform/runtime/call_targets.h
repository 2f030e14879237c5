#pragma once
// A configured event: a list of (object, method name) targets, as a scene wires a
// button or a tween's finish to whatever should react. Fire sends the method to each
// target object in order; a gone target is skipped.

#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/method_table.h"

namespace velmora {

class SceneObject;

struct CallTarget {
  Handle<SceneObject> object;
  std::string method;
};

class CallTargets {
 public:
  void Add(SceneObject* object, std::string method);
  // Replaces every target with this one.
  void Set(SceneObject* object, std::string method);
  void Clear() { targets_.clear(); }
  bool Empty() const { return targets_.empty(); }
  const std::vector<CallTarget>& Targets() const { return targets_; }
  void Fire(const MethodArg& arg = {}) const;

 private:
  std::vector<CallTarget> targets_;
};

}  // namespace velmora
