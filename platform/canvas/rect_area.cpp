/*
 * Converts between a rectangle's anchors, offset, extra size and pivot and the local position of
 * its object. The offset is not stored: AnchorOffset derives it from the local position and
 * PlaceAt writes it back, both measuring from ReferencePoint. Setters that change the shape go
 * through Reshape, which notes the offsets before the change and restores them after it. Sizes
 * resolve upward, from Size through ParentRect to the parent's LocalRect, so a parent's new shape
 * shows at the next call.
 */
#include "platform/canvas/rect_area.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

// Every rectangle below `object` (inactive ones too), parents before children.
void CollectBelow(const SceneObject& object, std::vector<std::pair<RectArea*, Vec2>>& out) {
  for (SceneObject* child : object.Children()) {
    if (child->IsDestroying()) continue;
    // The offset is read while the old shape still holds; after the change the same local position
    // would give another one.
    if (RectArea* area = child->GetComponent<RectArea>()) out.emplace_back(area, area->AnchorOffset());
    CollectBelow(*child, out);
  }
}

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

// Say a 200 x 100 parent has a centred pivot and a child anchored at (1, 1) with offset (-5, -5),
// so the child sits at (95, 45). Growing the parent to 400 x 300 moves the reference point to
// (200, 150), and the child is re-placed at (195, 145).
void RectArea::Reshape(const std::function<void()>& change) {
  std::vector<std::pair<RectArea*, Vec2>> kept;
  kept.emplace_back(this, AnchorOffset());
  CollectBelow(Object(), kept);
  change();
  // A child's reference point depends on its parent's size and pivot only, never on the
  // parent's position, so the order of re-placing does not matter.
  for (auto& [area, offset] : kept) area->PlaceAt(offset);
}

void RectArea::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchor_min_ && max == anchor_max_) return;
  Reshape([&] {
    anchor_min_ = min;
    anchor_max_ = max;
  });
}

Vec2 RectArea::AnchorOffset() const {
  Vec3 p = Object().LocalPosition();
  return Vec2{p.x, p.y} - ReferencePoint();
}

void RectArea::SetAnchorOffset(Vec2 offset) { PlaceAt(offset); }

void RectArea::SetExtraSize(Vec2 extra) {
  if (extra == extra_size_) return;
  Reshape([&] { extra_size_ = extra; });
}

// The anchor span does not change here, so the missing size goes into the extra size: at 620 wide
// with extra -20, asking for 600 gives -40.
void RectArea::SetSize(Vec2 size) { SetExtraSize(extra_size_ + (size - Size())); }

void RectArea::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  Reshape([&] { pivot_ = pivot; });
}

RectPlacement RectArea::Placement() const { return {anchor_min_, anchor_max_, AnchorOffset(), extra_size_}; }

void RectArea::SetPlacement(const RectPlacement& p) {
  if (p == Placement()) return;
  Reshape([&] {
    anchor_min_ = p.anchor_min;
    anchor_max_ = p.anchor_max;
    extra_size_ = p.extra_size;
  });
  // Reshape has just restored the old offset against the new anchors; this puts the requested one
  // in its place.
  PlaceAt(p.anchor_offset);
}

Vec2 RectArea::Size() const {
  Rect parent = ParentRect();
  return {(anchor_max_.x - anchor_min_.x) * parent.width + extra_size_.x,
          (anchor_max_.y - anchor_min_.y) * parent.height + extra_size_.y};
}

Rect RectArea::LocalRect() const {
  Vec2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectArea::WorldCorners() const {
  Rect r = LocalRect();
  const SceneObject& o = Object();
  return {o.TransformPoint({r.x, r.y, 0}), o.TransformPoint({r.x, r.y + r.height, 0}),
          o.TransformPoint({r.x + r.width, r.y + r.height, 0}), o.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectArea::WorldRect() const {
  std::array<Vec3, 4> c = WorldCorners();
  float min_x = c[0].x, max_x = c[0].x, min_y = c[0].y, max_y = c[0].y;
  for (const Vec3& p : c) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

std::optional<Vec2> RectArea::ScreenToLocal(Vec2 screen) const {
  const SceneObject& o = Object();
  Vec3 origin = o.TransformPoint({0, 0, 0});
  Vec3 normal = Cross(o.TransformPoint({1, 0, 0}) - origin, o.TransformPoint({0, 1, 0}) - origin);
  float length = normal.Length();
  // A zero scale on x or y leaves no normal at all. The second test is relative to the length, so
  // the scale does not affect what counts as edge-on, and it keeps the division below away from
  // zero.
  if (length < 1e-12f || std::fabs(normal.z) < 1e-6f * length) return std::nullopt;
  // The point (screen.x, screen.y, z) on the plane through `origin`.
  float z = (Dot(normal, origin) - normal.x * screen.x - normal.y * screen.y) / normal.z;
  Vec3 local = o.InverseTransformPoint({screen.x, screen.y, z});
  return Vec2{local.x, local.y};
}

bool RectArea::ContainsScreenPoint(Vec2 screen) const {
  std::optional<Vec2> local = ScreenToLocal(screen);
  return local && LocalRect().Contains(*local);
}

RectArea* RectArea::ParentArea() const {
  SceneObject* parent = Object().Parent();
  // Looks one level up only: a plain object in between cuts the rectangle off from those above it.
  return parent != nullptr ? parent->GetComponent<RectArea>() : nullptr;
}

void RectArea::PlaceAt(Vec2 offset) {
  Vec2 p = ReferencePoint() + offset;
  Vec3 local = Object().LocalPosition();
  Object().SetLocalPosition({p.x, p.y, local.z});
}

Vec2 RectArea::ReferencePoint() const {
  Rect parent = ParentRect();
  // Anchors 0.25 to 0.75 with pivot 0.5 give 0.25 + 0.5 * 0.5 = 0.5, the middle of the parent.
  float fx = anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x;
  float fy = anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y;
  return {parent.x + fx * parent.width, parent.y + fy * parent.height};
}

Rect RectArea::ParentRect() const {
  // A rectangle with nothing above it is anchored in an empty rectangle at the parent's
  // origin: anchors then do nothing and the offset is the local position.
  RectArea* parent = ParentArea();
  return parent != nullptr ? parent->LocalRect() : Rect{};
}

}  // namespace velmora::canvas
