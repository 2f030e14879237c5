#pragma once
// RVObjectPool: reuse of the slot kit's display objects (symbols, full-column overlays).
// One per process, made on first use as an object of its own that outlives scene loads.
// Free copies wait inactive under the pool's object, one list per template; a copy handed
// out carries a PooledCopy naming its template, so Unspawn knows where it goes back.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"

namespace velmora::RV {

// Marks a copy that came from the pool.
class PooledCopy : public Component {
 public:
  std::string templatePath;
};

class RVObjectPool : public Component {
 public:
  static inline Handle<RVObjectPool> instance;
  // The pool of the current runtime, made when there is none.
  static RVObjectPool& Instance();

  // Copies made ahead, per template: at start, and by MakePools for entries added later.
  std::vector<std::pair<std::shared_ptr<const TemplateAsset>, int>> Pools;
  void MakePools();

  // An inactive copy of the template (a new one when none is free), placed under `parent`
  // at the local position and rotation, and shown.
  SceneObject* Spawn(const TemplateAsset& tmpl, SceneObject* parent = nullptr, Vec3 position = {},
                     Vec3 rotation = {});
  // Hides a pooled copy and returns it to its list; any other object is left as it is.
  void Unspawn(SceneObject* copy);

  size_t FreeCount(const std::string& templatePath) const;
  size_t MadeCount() const { return made_; }

 protected:
  void OnStart() override;

 private:
  SceneObject* Make(const TemplateAsset& tmpl);

  std::map<std::string, std::vector<Handle<SceneObject>>, std::less<>> free_;
  size_t made_ = 0;
  size_t poolsMade_ = 0;  // entries of Pools made so far
};

}  // namespace velmora::RV
