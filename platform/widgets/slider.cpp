/*
 * Turns pointer positions along a touch area into the bar's value and places a thumb on the same
 * area from that value. A press and each drag event both go through ValueAt and SetValue, which
 * redraws only when the snapped value differs.
 */
#include "platform/widgets/slider.h"

#include "platform/runtime/scene_object.h"
#include "platform/widgets/touch_area.h"

namespace velmora {

void Slider::OnWake() { Object().GetOrAddComponent<TouchArea>(); }

void Slider::SetThumb(SceneObject* thumb) {
  thumb_ = Handle<SceneObject>(thumb);
  ShowValue();
}

float Slider::ValueAt(Vec2 screen) const {
  const TouchArea* area = GetComponent<TouchArea>();
  if (area == nullptr) return value();
  Rect r = area->WorldRect();
  bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  float length = horizontal ? r.width : r.height;
  // Returning the current value makes SetValue do nothing and avoids dividing by zero.
  if (length <= 0) return value();
  float t = horizontal ? (screen.x - r.x) / length : (screen.y - r.y) / length;
  // From right to left, a press at x 150 on an area of 100..300 gives 0.25, flipped to 0.75.
  // Positions beyond the ends are clamped by Snapped.
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1 - t;
  return Snapped(t);
}

bool Slider::OnPointerDown(PointerEvent& e) {
  SetValue(ValueAt(e.position));
  return true;
}

bool Slider::OnDragBegin(PointerEvent&) { return true; }

bool Slider::OnDrag(PointerEvent& e) {
  SetValue(ValueAt(e.position));
  return true;
}

void Slider::ShowValue() {
  ProgressBar::ShowValue();
  SceneObject* thumb = thumb_.Get();
  const TouchArea* area = GetComponent<TouchArea>();
  if (thumb == nullptr || area == nullptr) return;
  Rect r = area->WorldRect();
  float t = value();
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1 - t;
  // Only the coordinate along the slider changes; the thumb keeps its others.
  Vec3 p = thumb->Position();
  if (direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft) {
    p.x = r.x + r.width * t;
  } else {
    p.y = r.y + r.height * t;
  }
  thumb->SetPosition(p);
}

}  // namespace velmora
