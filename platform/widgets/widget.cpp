/*
 * Works out world rectangles, effective opacity and clipping from a widget's or panel's own
 * settings and the objects around it. Geometry goes through LocalRectCorners, which transforms
 * four corners, and then BoundingBox where an upright rectangle is wanted. Opacity and clip
 * queries climb the parents, while WidgetBounds descends through the children. Nothing is cached,
 * so a change shows in the next call.
 */
#include "platform/widgets/widget.h"

#include <algorithm>

#include "platform/runtime/scene_object.h"

namespace velmora {
namespace {

Rect BoundingBox(const Vec3 corners[4]) {
  // Starts from a real corner, not zero, so the origin is not drawn in. All four corners are
  // compared because rotation or a negative scale can put any of them outermost.
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, corners[i].x);
    right = std::max(right, corners[i].x);
    bottom = std::min(bottom, corners[i].y);
    top = std::max(top, corners[i].y);
  }
  return {left, bottom, right - left, top - bottom};
}

void LocalRectCorners(const SceneObject& object, Rect local, Vec3 out[4]) {
  out[0] = object.TransformPoint({local.x, local.y, 0});
  out[1] = object.TransformPoint({local.x, local.y + local.height, 0});
  out[2] = object.TransformPoint({local.x + local.width, local.y + local.height, 0});
  out[3] = object.TransformPoint({local.x + local.width, local.y, 0});
}

Rect Union(Rect a, Rect b) {
  float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
  return {left, bottom, right - left, top - bottom};
}

void CollectBounds(const SceneObject& o, bool& any, Rect& out) {
  // An inactive object ends the descent, so its whole subtree is left out.
  if (!o.ActiveInHierarchy()) return;
  for (Widget* w : o.GetComponents<Widget>()) {
    Rect r = w->WorldRect();
    // The first rectangle replaces the default one; a union with that zero rectangle would stretch
    // the result to the origin.
    out = any ? Union(out, r) : r;
    any = true;
  }
  for (SceneObject* child : o.Children()) CollectBounds(*child, any, out);
}

}  // namespace

float Widget::FinalAlpha() const {
  const Panel* panel = OwningPanel();
  return color_.a * (panel != nullptr ? panel->FinalOpacity() : 1.f);
}

Panel* Widget::OwningPanel() const { return Object().GetComponentInParent<Panel>(); }

Rect Widget::WorldRect() const {
  Vec3 corners[4];
  WorldCorners(corners);
  return BoundingBox(corners);
}

void Widget::WorldCorners(Vec3 out[4]) const {
  // A 40 by 20 widget with pivot {0, 1} starts at (0, -20), so it hangs below its position.
  Rect local{-pivot_.x * static_cast<float>(width_), -pivot_.y * static_cast<float>(height_),
             static_cast<float>(width_), static_cast<float>(height_)};
  LocalRectCorners(Object(), local, out);
}

float Panel::FinalOpacity() const {
  float a = opacity_;
  for (const SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
    // Multiplies the ancestor's own opacity; its FinalOpacity would count the panels above it
    // again.
    if (const Panel* p = o->GetComponent<Panel>()) a *= p->opacity_;
  }
  return a;
}

Rect Panel::clip() const {
  if (!clip_is_local_) return clip_;
  Vec3 corners[4];
  LocalRectCorners(Object(), clip_, corners);
  // For a rotated object this box is larger than the clip itself; ClipCorners gives the exact
  // corners.
  return BoundingBox(corners);
}

void Panel::ClipCorners(Vec3 out[4]) const {
  if (clip_is_local_) {
    LocalRectCorners(Object(), clip_, out);
    return;
  }
  out[0] = {clip_.x, clip_.y, 0};
  out[1] = {clip_.x, clip_.y + clip_.height, 0};
  out[2] = {clip_.x + clip_.width, clip_.y + clip_.height, 0};
  out[3] = {clip_.x + clip_.width, clip_.y, 0};
}

Panel* ClippingPanel(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    // Looks at each panel on the object, since one without a clip may come before one that has it.
    for (Panel* p : o->GetComponents<Panel>()) {
      if (p->HasClip()) return p;
    }
  }
  return nullptr;
}

bool InsideClips(const SceneObject& object, Vec2 screen) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    for (const Panel* p : o->GetComponents<Panel>()) {
      // Panels without a clip are skipped, as their empty rectangle would reject almost any point.
      if (p->HasClip() && !p->clip().Contains(screen)) return false;
    }
  }
  return true;
}

Rect WidgetBounds(const SceneObject& root) {
  bool any = false;
  Rect out;
  CollectBounds(root, any, out);
  if (!any) {
    Vec3 p = root.Position();
    return {p.x, p.y, 0, 0};
  }
  return out;
}

}  // namespace velmora
