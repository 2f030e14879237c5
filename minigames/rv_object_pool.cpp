/*
 * Hands out template copies and takes them back for reuse, keyed by template path. Spawn takes the
 * most recently returned live copy or makes a new one, and Unspawn files a copy under the path its
 * PooledCopy mark carries. MakePools fills the lists ahead by making copies and returning them
 * straight away.
 */
#include "minigames/rv_object_pool.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora::RV {

RVObjectPool& RVObjectPool::Instance() {
  if (RVObjectPool* pool = instance.Get()) return *pool;
  Runtime& rt = Runtime::Current();
  RVObjectPool* pool = nullptr;
  rt.BuildDeferred([&] {
    SceneObject* object = rt.CreateObject("RVObjectPool");
    rt.MarkPersistent(object);
    pool = object->AddComponent<RVObjectPool>();
  });
  instance = pool;
  return *pool;
}

void RVObjectPool::OnStart() { MakePools(); }

void RVObjectPool::MakePools() {
  // The index survives between calls, so a repeated call handles only entries added at the end
  // since; an entry without a template counts as handled.
  for (; poolsMade_ < Pools.size(); ++poolsMade_) {
    const auto& [tmpl, size] = Pools[poolsMade_];
    if (tmpl == nullptr) continue;
    for (int i = 0; i < size; ++i) Unspawn(Make(*tmpl));
  }
}

SceneObject* RVObjectPool::Make(const TemplateAsset& tmpl) {
  SceneObject* copy = GetRuntime().Instantiate(tmpl, &Object());
  if (copy == nullptr) return nullptr;
  copy->GetOrAddComponent<PooledCopy>()->templatePath = tmpl.path;
  ++made_;
  return copy;
}

SceneObject* RVObjectPool::Spawn(const TemplateAsset& tmpl, SceneObject* parent, Vec3 position, Vec3 rotation) {
  SceneObject* copy = nullptr;
  auto& list = free_[tmpl.path];
  // A waiting copy may have been destroyed elsewhere; such dead handles are dropped until a live
  // one turns up.
  while (copy == nullptr && !list.empty()) {
    copy = list.back().Get();
    list.pop_back();
  }
  if (copy == nullptr) copy = Make(tmpl);
  if (copy == nullptr) return nullptr;
  copy->SetParent(parent, false);
  copy->SetLocalPosition(position);
  copy->SetLocalRotation(rotation);
  copy->SetLocalScale(Vec3::One());
  // Shown last, so the copy does not appear at its previous place or scale.
  copy->SetActive(true);
  return copy;
}

void RVObjectPool::Unspawn(SceneObject* copy) {
  if (copy == nullptr) return;
  PooledCopy* mark = copy->GetComponent<PooledCopy>();
  if (mark == nullptr) {
    Log::Warning("RVObjectPool: " + copy->Name() + " is not a pooled copy");
    return;
  }
  copy->SetActive(false);
  copy->SetParent(&Object(), false);
  free_[mark->templatePath].emplace_back(copy);
}

size_t RVObjectPool::FreeCount(const std::string& templatePath) const {
  auto it = free_.find(templatePath);
  return it == free_.end() ? 0 : it->second.size();
}

}  // namespace velmora::RV
