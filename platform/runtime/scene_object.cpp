/*
 * Places scene objects in the world and edits the tree that holds them. Each object stores only
 * its local position, rotation and scale. World values are worked out on every call by walking the
 * parent links to the root, so setters have nothing to invalidate, but a read costs more the
 * deeper the object sits. Tree edits go through the current runtime, which keeps the list of roots
 * and is told to refresh the active state after a flag or parent changes.
 */
#include "platform/runtime/scene_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

// Affine map: linear part m (row-major 3x3) and translation t.
struct Affine {
  std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
  Vec3 t;

  Vec3 Apply(Vec3 v) const {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z + t.x, m[3] * v.x + m[4] * v.y + m[5] * v.z + t.y,
            m[6] * v.x + m[7] * v.y + m[8] * v.z + t.z};
  }
  // The product applies b first and then a, so a parent's map goes on the left of its child's.
  friend Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        r.m[i * 3 + j] = a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
      }
    }
    // Where b sends the origin is carried through a. If a doubles and shifts x by 10 and b shifts
    // it by 3, the result shifts by 2 * 3 + 10 = 16.
    r.t = a.Apply(b.t);
    return r;
  }
  // Inverse; a singular map (a zero scale) inverts to the identity linear part.
  Affine Inverse() const {
    const auto& a = m;
    float det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
                a[2] * (a[3] * a[7] - a[4] * a[6]);
    Affine r;
    // Dividing by a determinant this small would fill the result with huge or infinite values. The
    // fallback undoes only the translation.
    if (std::fabs(det) < 1e-12f) {
      r.t = t * -1.f;
      return r;
    }
    float inv = 1.f / det;
    r.m = {(a[4] * a[8] - a[5] * a[7]) * inv, (a[2] * a[7] - a[1] * a[8]) * inv, (a[1] * a[5] - a[2] * a[4]) * inv,
           (a[5] * a[6] - a[3] * a[8]) * inv, (a[0] * a[8] - a[2] * a[6]) * inv, (a[2] * a[3] - a[0] * a[5]) * inv,
           (a[3] * a[7] - a[4] * a[6]) * inv, (a[1] * a[6] - a[0] * a[7]) * inv, (a[0] * a[4] - a[1] * a[3]) * inv};
    // Solving p = M*q + t for q gives M⁻¹*p - M⁻¹*t, so the translation must pass through the
    // inverted linear part too. With scale 2 and t.x = 10 the new t.x is -5, and 16 maps back to 8
    // - 5 = 3.
    Vec3 nt = {r.m[0] * t.x + r.m[1] * t.y + r.m[2] * t.z, r.m[3] * t.x + r.m[4] * t.y + r.m[5] * t.z,
               r.m[6] * t.x + r.m[7] * t.y + r.m[8] * t.z};
    r.t = nt * -1.f;
    return r;
  }
};

Affine Rotation(Vec3 euler_degrees) {
  const float k = std::numbers::pi_v<float> / 180.f;
  float cx = std::cos(euler_degrees.x * k), sx = std::sin(euler_degrees.x * k);
  float cy = std::cos(euler_degrees.y * k), sy = std::sin(euler_degrees.y * k);
  float cz = std::cos(euler_degrees.z * k), sz = std::sin(euler_degrees.z * k);
  Affine rx, ry, rz;
  rx.m = {1, 0, 0, 0, cx, -sx, 0, sx, cx};
  ry.m = {cy, 0, sy, 0, 1, 0, -sy, 0, cy};
  rz.m = {cz, -sz, 0, sz, cz, 0, 0, 0, 1};
  return ry * rx * rz;  // z first, then x, then y
}

Affine LocalMatrix(Vec3 position, Vec3 rotation, Vec3 scale) {
  Affine s;
  s.m = {scale.x, 0, 0, 0, scale.y, 0, 0, 0, scale.z};
  // An unrotated object skips the six sine and cosine calls.
  Affine r = (rotation == Vec3{}) ? Affine{} : Rotation(rotation);
  Affine out = r * s;
  // Set after the product, so the object's own scale and rotation do not move its position.
  out.t = position;
  return out;
}

Affine WorldMatrix(const SceneObject* o) {
  Affine local = LocalMatrix(o->LocalPosition(), o->LocalRotation(), o->LocalScale());
  if (o->Parent() == nullptr) return local;
  return WorldMatrix(o->Parent()) * local;
}

// A divisor near zero leaves the value as it is: 6 / 2 gives 3, but 6 / 0 gives 6, not infinity.
float SafeDivide(float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; }

}  // namespace

Vec3 RotateByEuler(Vec3 v, Vec3 euler_degrees) { return Rotation(euler_degrees).Apply(v); }

#if defined(__GLIBCXX__) && UINTPTR_MAX == UINT64_MAX
// Checked only for 64-bit libstdc++, because the sizes of std::string and std::vector differ
// between standard libraries.
static_assert(sizeof(SceneObject) == 192, "an object fills three cache lines of the block pool");
#endif

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

Runtime& SceneObject::GetRuntime() const { return Runtime::Current(); }

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  GetRuntime().RefreshActive(this);
}

// Only the root's flag counts; one set on a child has no effect while it has a parent.
bool SceneObject::IsPersistent() const {
  const SceneObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->persistent_;
}

SceneObject* SceneObject::Child(size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* c : children_) {
    // A child marked for destruction stays in the list for a while, so it is passed over in favour
    // of a live one with the same name.
    if (c->name_ == name && !c->destroying_) return c;
  }
  return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "A//B" and "A/B/" both find B. The walk takes the first child
    // that matches and does not go back to try a later one of the same name.
    if (!part.empty()) at = at->FindChild(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // A path without any names leaves the walk where it began, which counts as not found.
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

int SceneObject::SiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : GetRuntime().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = parent_ != nullptr ? parent_->children_ : GetRuntime().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the erase, so index is the final place: moving A to 2 in A, B, C, D gives B, C,
  // A, D. The huge index from SetAsLastSibling becomes 3 here, the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  ++GetRuntime().attachments_;
}

void SceneObject::SetParent(SceneObject* parent, bool keep_world_position) {
  // Moving under itself or a descendant would close a loop, and the walks up the parent links
  // would never end.
  if (parent == parent_ || parent == this || (parent != nullptr && (!parent->IsAlive() || parent->IsDescendantOf(this)))) {
    return;
  }
  // World values must be read before the detach, while the old ancestors can still be reached.
  Vec3 world = Position();
  Vec3 world_scale = LossyScale();
  Vec3 world_rotation = WorldRotation();
  GetRuntime().DetachFromParent(this);
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(this);
    ++GetRuntime().attachments_;
  } else {
    GetRuntime().roots_.push_back(this);
  }
  // Under an object being destroyed it goes too; moved out from under one, it still goes,
  // now on its own.
  if (parent != nullptr && parent->destroying_) {
    GetRuntime().MarkDestroying(this);
  } else if (destroying_ && !dying_) {
    GetRuntime().marked_objects_.push_back(this);
  }
  if (keep_world_position) {
    // parent_ is already the new parent here, so the conversion goes into its space.
    SetPosition(world);
    Vec3 ps = parent != nullptr ? parent->LossyScale() : Vec3::One();
    local_scale_ = {SafeDivide(world_scale.x, ps.x), SafeDivide(world_scale.y, ps.y), SafeDivide(world_scale.z, ps.z)};
    // Mirrors WorldRotation, which adds angles: 50 degrees about z under a parent at 30 becomes
    // 20.
    local_rotation_ = world_rotation - (parent != nullptr ? parent->WorldRotation() : Vec3{});
  }
  // The new ancestors may differ in active state, so this runs even when the local placement is
  // kept.
  GetRuntime().RefreshActive(this);
}

Vec3 SceneObject::Position() const { return WorldMatrix(this).t; }

void SceneObject::SetPosition(Vec3 world) {
  // Only the parent's map is inverted, since a local position is expressed in the parent's space.
  local_position_ = parent_ == nullptr ? world : WorldMatrix(parent_).Inverse().Apply(world);
}

Vec3 SceneObject::LossyScale() const {
  Vec3 s = local_scale_;
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
    s = {s.x * o->local_scale_.x, s.y * o->local_scale_.y, s.z * o->local_scale_.z};
  }
  return s;
}

Vec3 SceneObject::WorldRotation() const {
  Vec3 r = local_rotation_;
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) r = r + o->local_rotation_;
  return r;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const { return WorldMatrix(this).Apply(local); }

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const { return WorldMatrix(this).Inverse().Apply(world); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
  GetRuntime().AttachComponent(this, std::move(component));
}

}  // namespace velmora
