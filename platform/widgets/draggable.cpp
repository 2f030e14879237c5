/*
 * Moves an object with the touch that holds it, keeps it inside the clip of a panel above it, and
 * lets it glide after release. A press claims the touch and stops earlier motion, drag events move
 * the object and build up momentum, and OnFrame spends that momentum once the drag is over. Drags
 * and glides both go through MoveRestricted, which moves first, corrects by RestrictOffset and
 * reports the distance really covered.
 */
#include "platform/widgets/draggable.h"

#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/spring_panel.h"
#include "platform/widgets/touch_area.h"

namespace velmora {
namespace {

// The movement that brings `inner` inside `outer` (to its left/top when it is larger).
float Inside(float lo, float size, float outer_lo, float outer_size, bool larger_keeps_high) {
  // For example, a 60 wide object at 570 against an outer range of 100 to 500 gives 500 - 630 =
  // -130.
  if (size > outer_size) return larger_keeps_high ? (outer_lo + outer_size) - (lo + size) : outer_lo - lo;
  if (lo < outer_lo) return outer_lo - lo;
  if (lo + size > outer_lo + outer_size) return (outer_lo + outer_size) - (lo + size);
  return 0;
}

bool Tiny(float v) { return std::fabs(v) < 1e-3f; }

}  // namespace

void Draggable::OnWake() { Object().GetOrAddComponent<TouchArea>(); }

void Draggable::OnDisabled() {
  dragging_ = false;
  touch_id_ = -1;
  momentum_ = {};
}

void Draggable::SetMomentumEnabled(bool on) {
  momentum_enabled_ = on;
  if (!on) momentum_ = {};
}

Vec2 Draggable::RestrictOffset() const {
  const SceneObject* parent = Object().Parent();
  const Panel* panel = parent != nullptr ? ClippingPanel(*parent) : nullptr;
  if (panel == nullptr) return {};
  Rect clip = panel->clip();
  Rect b = WidgetBounds(Object());
  return {Inside(b.x, b.width, clip.x, clip.width, false), Inside(b.y, b.height, clip.y, clip.height, true)};
}

bool Draggable::RestrictWithinPanel(bool instant) {
  Vec2 off = RestrictOffset();
  if (Tiny(off.x) && Tiny(off.y)) return false;
  momentum_ = {};
  if (instant) {
    // A spring still running would pull the object away from the place it is about to be put.
    if (auto* spring = GetComponent<SpringPanel>()) spring->Stop();
    MoveBy(off);
    return true;
  }
  SceneObject& o = Object();
  // The offset is in world units, but the spring's target is in the parent's space, so it is
  // converted when there is a parent.
  Vec3 world = o.Position() + Vec3{off.x, off.y, 0};
  SpringPanel::Begin(&o, o.Parent() != nullptr ? o.Parent()->InverseTransformPoint(world) : world, spring_strength_);
  return true;
}

void Draggable::MoveBy(Vec2 world_delta) {
  SceneObject& o = Object();
  o.SetPosition(o.Position() + Vec3{world_delta.x, world_delta.y, 0});
}

Vec2 Draggable::MoveRestricted(Vec2 world_delta) {
  Vec3 before = Object().Position();
  MoveBy(world_delta);
  if (restrict_) {
    Vec2 off = RestrictOffset();
    if (!Tiny(off.x) || !Tiny(off.y)) MoveBy(off);
  }
  Vec3 after = Object().Position();
  return {after.x - before.x, after.y - before.y};
}

bool Draggable::OnPointerDown(PointerEvent& e) {
  if (touch_id_ >= 0 && touch_id_ != e.touch_id) return false;  // held by another finger
  touch_id_ = e.touch_id;
  momentum_ = {};
  if (auto* spring = GetComponent<SpringPanel>()) spring->Stop();
  // The press targets may destroy this object, so the handle is checked before on_press_ is used.
  // The handler is copied because it may replace itself while running.
  Handle<Draggable> self(this);
  press_targets_.Fire(e.touch_id);
  if (on_press_ && self) {
    auto handler = on_press_;
    handler(e.touch_id);
  }
  return true;
}

bool Draggable::OnPointerUp(PointerEvent& e) {
  if (e.touch_id != touch_id_) return false;
  // Cleared before the calls, so listeners already see the object as free.
  touch_id_ = -1;
  Handle<Draggable> self(this);
  release_targets_.Fire(e.touch_id);
  if (on_release_ && self) {
    auto handler = on_release_;
    handler(e.touch_id);
  }
  return true;
}

bool Draggable::OnDragBegin(PointerEvent& e) {
  if (e.touch_id != touch_id_) return false;
  dragging_ = true;
  return true;
}

bool Draggable::OnDrag(PointerEvent& e) {
  if (!dragging_) return false;
  Vec2 moved = MoveRestricted(e.delta);
  // Half the old speed plus half the new: steady moves of 5 pixels give 150, then 225, closing in
  // on 300 pixels per second. Using the distance covered keeps pushing against an edge from
  // building up speed.
  if (momentum_enabled_) momentum_ = momentum_ * 0.5f + moved * (kEventsPerSecond * 0.5f);
  return true;
}

bool Draggable::OnDragEnd(PointerEvent&) {
  dragging_ = false;
  return true;
}

void Draggable::OnFrame() {
  if (Tiny(momentum_.x) && Tiny(momentum_.y)) return;
  float dt = static_cast<float>(Time::UnscaledDelta());
  // The exponential makes the slowdown independent of frame length. It also runs during a drag, so
  // holding still before letting go takes the glide away.
  momentum_ = momentum_ * std::exp(-decay_ * dt);
  if (!dragging_) {
    Vec2 want = momentum_ * dt;
    Vec2 moved = MoveRestricted(want);
    // Stopped by an edge: no more glide that way.
    if (std::fabs(moved.x) + 1e-4f < std::fabs(want.x)) momentum_.x = 0;
    if (std::fabs(moved.y) + 1e-4f < std::fabs(want.y)) momentum_.y = 0;
  }
  // Exponential decay does not reach zero by itself, so slow remainders are cut off here.
  if (std::hypot(momentum_.x, momentum_.y) < kMomentumStop) momentum_ = {};
}

}  // namespace velmora
