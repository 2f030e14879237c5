/*
 * Moves a content object by drag, wheel or momentum and brings it back inside the panel's clip.
 * Drag events build up a momentum that OnFrame spends after the release. RestrictOffset works out
 * the correction in world units; MoveContent applies an offset at once, while SpringBy hands it to
 * a SpringPanel. A press, drag, wheel move or ScrollTo first stops both momentum and spring, so
 * that they don't compete for the content's position.
 */
#include "platform/widgets/scroll_view.h"

#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/spring_panel.h"
#include "platform/widgets/touch_area.h"

namespace velmora {
namespace {

// The world position that moves `o` by `offset`, in its parent's units.
Vec3 LocalTargetAfter(const SceneObject& o, Vec2 offset) {
  // The offset is added in world space and converted back, so a scaled parent still gets the right
  // local position.
  Vec3 world = o.Position() + Vec3{offset.x, offset.y, 0};
  return o.Parent() != nullptr ? o.Parent()->InverseTransformPoint(world) : world;
}

// Keeps float rounding from counting as movement or as being out of bounds.
bool Tiny(float v) { return std::fabs(v) < 1e-3f; }

}  // namespace

void ScrollView::OnWake() { Object().GetOrAddComponent<TouchArea>(); }

void ScrollView::OnDisabled() {
  dragging_ = false;
  momentum_ = {};
}

SceneObject* ScrollView::content() const {
  if (SceneObject* c = content_.Get()) return c;
  return Object().Child(0);
}

void ScrollView::SetMomentumEnabled(bool on) {
  momentum_enabled_ = on;
  if (!on) momentum_ = {};
}

void ScrollView::ClipCorners(Vec3 out[4]) const {
  if (const Panel* p = panel()) {
    p->ClipCorners(out);
    return;
  }
  // Without a panel all four corners collapse to the object's own position.
  Vec3 at = Object().Position();
  for (int i = 0; i < 4; ++i) out[i] = at;
}

Rect ScrollView::ContentBounds() const {
  const SceneObject* c = content();
  return c != nullptr ? WidgetBounds(*c) : Rect{};
}

Vec2 ScrollView::Masked(Vec2 v) const {
  if (axes_ == ScrollAxes::Horizontal) v.y = 0;
  if (axes_ == ScrollAxes::Vertical) v.x = 0;
  return v;
}

// With a clip of y 280..680, tall content whose top is at 630 gets +50, and content whose bottom
// is at 300 gets -20.
Vec2 ScrollView::RestrictOffset() const {
  const Panel* p = panel();
  if (p == nullptr || content() == nullptr) return {};
  Rect clip = p->clip();
  Rect b = ContentBounds();
  Vec2 off;
  if (b.width <= clip.width) {
    off.x = clip.x - b.x;
  } else if (b.x > clip.x) {
    off.x = clip.x - b.x;
  } else if (b.x + b.width < clip.x + clip.width) {
    off.x = clip.x + clip.width - (b.x + b.width);
  }
  float clip_top = clip.y + clip.height, top = b.y + b.height;
  if (b.height <= clip.height) {
    off.y = clip_top - top;
  } else if (top < clip_top) {
    off.y = clip_top - top;
  } else if (b.y > clip.y) {
    off.y = clip.y - b.y;
  }
  return Masked(off);
}

void ScrollView::MoveContent(Vec2 world_delta) {
  SceneObject* c = content();
  if (c == nullptr) return;
  c->SetLocalPosition(LocalTargetAfter(*c, world_delta));
}

void ScrollView::SpringBy(Vec2 world_offset) {
  SceneObject* c = content();
  if (c == nullptr) return;
  SpringPanel::Begin(c, LocalTargetAfter(*c, world_offset), spring_strength_);
}

void ScrollView::StopMotion() {
  momentum_ = {};
  if (SceneObject* c = content()) {
    if (auto* spring = c->GetComponent<SpringPanel>()) spring->Stop();
  }
}

bool ScrollView::RestrictWithinBounds(bool instant) {
  Vec2 off = RestrictOffset();
  if (Tiny(off.x) && Tiny(off.y)) return false;
  momentum_ = {};
  if (instant) {
    // A spring still running would pull the content back toward its older target.
    StopMotion();
    MoveContent(off);
  } else {
    SpringBy(off);
  }
  return true;
}

void ScrollView::ScrollTo(Vec2 amount) {
  const Panel* p = panel();
  if (p == nullptr || content() == nullptr) return;
  StopMotion();
  Rect clip = p->clip();
  Rect b = ContentBounds();
  auto clamp01 = [](float v) { return std::isnan(v) ? 0.f : std::fmin(std::fmax(v, 0.f), 1.f); };
  float ax = clamp01(amount.x), ay = clamp01(amount.y);
  // Left edge of the content from the clip's left edge to the content's right edge at the clip's right.
  float slack_x = std::fmax(b.width - clip.width, 0.f), slack_y = std::fmax(b.height - clip.height, 0.f);
  // Content 1000 high in a clip of 400 has a slack of 600, so amount.y 0.5 puts its top 300 above
  // the clip's top.
  Vec2 off{clip.x - ax * slack_x - b.x, (clip.y + clip.height) + ay * slack_y - (b.y + b.height)};
  MoveContent(Masked(off));
}

bool ScrollView::OnPointerDown(PointerEvent&) {
  StopMotion();
  return true;
}

bool ScrollView::OnDragBegin(PointerEvent&) {
  if (content() == nullptr) return false;
  StopMotion();
  dragging_ = true;
  return true;
}

bool ScrollView::OnDrag(PointerEvent& e) {
  if (!dragging_) return false;
  Vec2 d = Masked(e.delta);
  if (restrict_) {
    // The offset points back inside, so a drag of opposite sign goes outward: with out.y 50, a
    // move of -10 becomes -5 while +10 stays whole.
    Vec2 out = RestrictOffset();
    // Pulling further out than the edge moves at half speed.
    if ((out.x > 0 && d.x < 0) || (out.x < 0 && d.x > 0)) d.x *= 0.5f;
    if ((out.y > 0 && d.y < 0) || (out.y < 0 && d.y > 0)) d.y *= 0.5f;
  }
  MoveContent(d);
  // Averages the old momentum with the new speed: steady moves of 10 px give 300, 450, 525 and so
  // on toward 600 px per second.
  if (momentum_enabled_) momentum_ = momentum_ * 0.5f + d * (kEventsPerSecond * 0.5f);
  return true;
}

bool ScrollView::OnDragEnd(PointerEvent&) {
  if (!dragging_) return false;
  dragging_ = false;
  if (restrict_) RestrictWithinBounds(false);
  Handle<ScrollView> self(this);
  drag_finished_targets_.Fire();
  if (on_drag_finished_ && self) {
    auto handler = on_drag_finished_;
    handler();
  }
  return true;
}

bool ScrollView::OnScroll(PointerEvent& e) {
  if (dragging_ || content() == nullptr) return false;
  Vec2 delta = e.delta;
  // Wheel y 30 becomes x -30.
  if (axes_ == ScrollAxes::Horizontal && Tiny(delta.x)) delta = {-delta.y, 0};
  Vec2 d = Masked(delta);
  // Nothing along this view's axes: an outer view may take it.
  if (Tiny(d.x) && Tiny(d.y)) return false;
  StopMotion();
  MoveContent(d);
  if (restrict_) RestrictWithinBounds(true);
  return true;
}

void ScrollView::OnFrame() {
  float dt = static_cast<float>(Time::UnscaledDelta());
  if (Tiny(momentum_.x) && Tiny(momentum_.y)) return;
  momentum_ = momentum_ * std::exp(-decay_ * dt);
  // During a drag the momentum decays without moving anything, so holding still before the release
  // shortens the glide.
  if (!dragging_) {
    MoveContent(momentum_ * dt);
    if (restrict_) {
      Vec2 out = RestrictOffset();
      if (!Tiny(out.x) || !Tiny(out.y)) {
        // The glide ends at the first frame found outside, and the spring alone brings the content
        // back.
        momentum_ = {};
        SpringBy(out);
        return;
      }
    }
  }
  if (std::hypot(momentum_.x, momentum_.y) < kMomentumStop) momentum_ = {};
}

}  // namespace velmora
