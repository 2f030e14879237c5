#pragma once
// SceneObject: a node of the scene tree. It has a name, a tag, its own active flag and an
// active-in-hierarchy state, a parent and ordered children, a transform and components.
// Objects are created and destroyed through the Runtime; keep a Handle<SceneObject>
// across frames, a raw pointer only within one call.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"

namespace velmora {

class Runtime;

class SceneObject : public Lifetime {
 public:
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // The runtime it lives in: the current one (objects go with their runtime).
  Runtime& GetRuntime() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  bool IsPersistent() const;
  // Marked for destruction (it goes at the end of the frame).
  bool IsDestroying() const { return destroying_; }

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t index) const;  // null when out of range
  SceneObject* FindChild(std::string_view name) const;  // direct child, inactive ones too
  // Descendant by path ("Main/CodeInput/Label"), inactive ones too; null when absent.
  SceneObject* Find(std::string_view path) const;
  bool IsDescendantOf(const SceneObject* ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Re-parents under `parent` (null: a root). With keep_world_position the world position
  // (and, approximately, scale and z rotation) stay; otherwise the local placement stays.
  // A destroyed parent is refused (nothing changes).
  void SetParent(SceneObject* parent, bool keep_world_position = true);

  // Transform. Rotation is Euler angles in degrees, applied z, then x, then y.
  Vec3 LocalPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 p) { local_position_ = p; }
  Vec3 LocalRotation() const { return local_rotation_; }
  void SetLocalRotation(Vec3 euler_degrees) { local_rotation_ = euler_degrees; }
  Vec3 LocalScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; }
  Vec3 Position() const;  // world
  void SetPosition(Vec3 world);
  Vec3 LossyScale() const;  // product of the scales up the chain
  Vec3 WorldRotation() const;  // sum of the Euler angles up the chain (exact for z-only)
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, include_inactive);
    return out;
  }
  using ComponentVector = std::vector<std::unique_ptr<Component>, block_pool::Allocator<std::unique_ptr<Component>>>;
  const ComponentVector& Components() const { return components_; }

 private:
  friend class Runtime;
  friend class Component;
  explicit SceneObject(std::string name);

  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (SceneObject* child : children_) child->CollectInChildren(out, include_inactive);
  }

  // 192 bytes, so that in the block pool an object starts on a cache line. The first line
  // holds what a frame and the destroy walks read of every object: the flags, the parent
  // and the children; the second the components and the transform; the names last.
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;  // marked, itself or with an ancestor
  bool dying_ = false;       // its destroy calls have begun: a second destroy does nothing
  bool persistent_ = false;
  bool children_dirty_ = false;    // holds destroyed children until the flush drops them
  bool components_dirty_ = false;  // the same for destroyed components
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  ComponentVector components_;  // its storage from the block pool too
  Vec3 local_position_;
  Vec3 local_rotation_;
  Vec3 local_scale_ = Vec3::One();
  uint32_t slot_ = 0;  // index in the runtime's list of objects
  std::string name_;
  std::string tag_;
};

// A vector turned by Euler angles in degrees, in the transform's order (z, then x, then y).
Vec3 RotateByEuler(Vec3 v, Vec3 euler_degrees);

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace velmora
