/*
 * Works out where an object can be touched and passes pointer events to the other handlers on it.
 * UiInput picks a target through HitTest and HitDepth, then calls the event methods, which go
 * through Forward. LocalRect feeds the hit test, the world rectangle and the click point, so the
 * three agree.
 */
#include "platform/widgets/touch_area.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/runtime/scene_object.h"

namespace velmora {
namespace {

// The lowest depth among the active widgets below `o` (not `o` itself): an area without a
// widget of its own sits behind what it covers, so the content of a scroll view stays
// touchable above the view's own area.
std::optional<int> ChildWidgetDepth(const SceneObject& o) {
  std::optional<int> lowest;
  for (SceneObject* child : o.Children()) {
    // An empty result compares as INT_MAX, so the first depth found replaces it.
    for (Widget* w : child->GetComponentsInChildren<Widget>()) lowest = std::min(lowest.value_or(INT_MAX), w->depth());
  }
  return lowest;
}

}  // namespace

void TouchArea::SetSize(float width, float height) {
  has_size_ = true;
  width_ = width;
  height_ = height;
}

Rect TouchArea::LocalRect() const {
  if (has_size_) return {center_.x - width_ / 2, center_.y - height_ / 2, width_, height_};
  if (const Widget* w = GetComponent<Widget>()) {
    float width = static_cast<float>(w->width()), height = static_cast<float>(w->height());
    // The origin sits at the pivot's fraction of the size: width 60 with pivot 0.5 runs from -30
    // to 30.
    return {-w->pivot().x * width, -w->pivot().y * height, width, height};
  }
  for (const Panel* p : Object().GetComponents<Panel>()) {
    if (!p->HasClip()) continue;
    Vec3 corners[4];
    p->ClipCorners(corners);
    // Corners 0 and 2 serve as opposite ends; min and abs keep the size positive when the object's
    // scale mirrors them.
    Vec3 a = Object().InverseTransformPoint(corners[0]);
    Vec3 b = Object().InverseTransformPoint(corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // Nothing to follow: HitTest and HitCenter both turn an empty rectangle down.
  return {};
}

Rect TouchArea::WorldRect() const {
  Rect local = LocalRect();
  Vec3 a = Object().TransformPoint({local.x, local.y, 0});
  Vec3 b = Object().TransformPoint({local.x + local.width, local.y + local.height, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool TouchArea::HitTest(Vec2 screen) const {
  Rect local = LocalRect();
  if (local.width <= 0 || local.height <= 0) return false;
  // The point is brought into the object's units, so the test follows the object's rotation and
  // scale.
  Vec3 p = Object().InverseTransformPoint({screen.x, screen.y, 0});
  return local.Contains({p.x, p.y}) && InsideClips(Object(), screen);
}

int TouchArea::HitDepth() const {
  if (depth_) return *depth_;
  const Panel* panel = Object().GetComponentInParent<Panel>();
  int widget_depth = 0;
  if (const Widget* w = GetComponent<Widget>()) {
    widget_depth = w->depth();
  } else if (auto d = ChildWidgetDepth(Object())) {
    widget_depth = *d;
  }
  // A panel at depth 2 with a widget at depth 5 gives 2 * 1000 + 5 = 2005; without a panel it is
  // just 5.
  return (panel != nullptr ? panel->depth() * kPanelDepthStep : 0) + widget_depth;
}

std::optional<Vec2> TouchArea::HitCenter() const {
  Rect local = LocalRect();
  if (local.width <= 0 || local.height <= 0) return std::nullopt;
  Vec3 c = Object().TransformPoint({local.x + local.width / 2, local.y + local.height / 2, 0});
  return Vec2{c.x, c.y};
}

bool TouchArea::Forward(PointerEvent& e, bool (PointerHandler::*handler)(PointerEvent&)) {
  // Handles, not pointers: a handler may destroy its neighbours (or itself) when it runs.
  std::vector<Handle<Component>> handlers;
  for (const auto& c : Object().Components()) {
    // Targets are left out because this area is a handler too and would otherwise forward to
    // itself without end.
    if (dynamic_cast<PointerHandler*>(c.get()) != nullptr && dynamic_cast<PointerTarget*>(c.get()) == nullptr) {
      handlers.emplace_back(c.get());
    }
  }
  bool accepted = false;
  for (const auto& h : handlers) {
    Component* c = h.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    // No early exit: the remaining handlers still hear an event that one has accepted, and they
    // share the same event object.
    if ((dynamic_cast<PointerHandler*>(c)->*handler)(e)) accepted = true;
  }
  return accepted;
}

// The handlers run first; a blocking area then accepts even if none of them did, which keeps the
// event from bubbling to its parents.
bool TouchArea::OnPointerDown(PointerEvent& e) { return Forward(e, &PointerHandler::OnPointerDown) || blocks_input_; }
bool TouchArea::OnPointerUp(PointerEvent& e) { return Forward(e, &PointerHandler::OnPointerUp) || blocks_input_; }
bool TouchArea::OnPointerClick(PointerEvent& e) { return Forward(e, &PointerHandler::OnPointerClick) || blocks_input_; }
bool TouchArea::OnPointerEnter(PointerEvent& e) { return Forward(e, &PointerHandler::OnPointerEnter); }
bool TouchArea::OnPointerExit(PointerEvent& e) { return Forward(e, &PointerHandler::OnPointerExit); }
bool TouchArea::OnDragBegin(PointerEvent& e) { return Forward(e, &PointerHandler::OnDragBegin); }
bool TouchArea::OnDrag(PointerEvent& e) { return Forward(e, &PointerHandler::OnDrag); }
bool TouchArea::OnDragEnd(PointerEvent& e) { return Forward(e, &PointerHandler::OnDragEnd); }
bool TouchArea::OnScroll(PointerEvent& e) { return Forward(e, &PointerHandler::OnScroll); }

void TouchArea::OnEnabled() { UiInput::Current().Register(this, this); }

void TouchArea::OnDisabled() {
  // Existing rather than Current, so that disabling an area never creates an input just to leave
  // it.
  if (UiInput* input = UiInput::Existing()) input->Unregister(this);
}

}  // namespace velmora
