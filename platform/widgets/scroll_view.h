#pragma once
// ScrollView: the pointer drags its content (an object below it; by default its first
// child) inside the clip of its panel. On release the content keeps moving with the drag's
// momentum, which decays; content dragged or carried out of the clip springs back inside
// (SpringPanel). The object's TouchArea (added on wake when missing) covers the clip, so
// drags that start on buttons in the content bubble up to the view.
//
// Inside the clip means: content smaller than the clip sits at its top-left corner; larger
// content covers the clip completely. Drag motion is followed exactly while inside and at
// half speed beyond the edge. Momentum is measured per drag event, taken as 1/60 s apart
// (one per frame on a phone), and decays by e^(-decay * dt) on real time.

#include <functional>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/ui_input.h"
#include "platform/widgets/widget.h"

namespace velmora {

class SceneObject;

enum class ScrollAxes { Horizontal, Vertical, Both };

class ScrollView : public Component, public PointerHandler {
 public:
  static constexpr float kEventsPerSecond = 60;
  static constexpr float kMomentumStop = 1;  // pixels per second

  SceneObject* content() const;
  void SetContent(SceneObject* content) { content_ = Handle<SceneObject>(content); }
  ScrollAxes axes() const { return axes_; }
  void SetAxes(ScrollAxes axes) { axes_ = axes; }
  bool restrict_within_panel() const { return restrict_; }
  void SetRestrictWithinPanel(bool on) { restrict_ = on; }
  bool momentum_enabled() const { return momentum_enabled_; }
  void SetMomentumEnabled(bool on);
  float momentum_decay() const { return decay_; }
  void SetMomentumDecay(float per_second) { decay_ = per_second; }
  float spring_strength() const { return spring_strength_; }
  void SetSpringStrength(float s) { spring_strength_ = s; }

  // The panel whose clip is the viewport (at or above this object), and its corners.
  Panel* panel() const { return ClippingPanel(Object()); }
  void ClipCorners(Vec3 out[4]) const;
  Rect ContentBounds() const;

  bool IsDragging() const { return dragging_; }
  Vec2 momentum() const { return momentum_; }
  // The world movement that would bring the content inside the clip (zero when inside).
  Vec2 RestrictOffset() const;
  // Brings the content inside, at once or with the spring; false when it already was.
  bool RestrictWithinBounds(bool instant);
  // Moves the content by a world offset (no restriction).
  void MoveContent(Vec2 world_delta);
  // Scrolls to a place of the content: 0 is its left/top edge, 1 its right/bottom edge.
  void ScrollTo(Vec2 amount);
  void ResetPosition() { ScrollTo({0, 0}); }

  CallTargets& drag_finished_targets() { return drag_finished_targets_; }
  void SetOnDragFinished(std::function<void()> handler) { on_drag_finished_ = std::move(handler); }

  bool OnPointerDown(PointerEvent& e) override;
  bool OnDragBegin(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;
  bool OnDragEnd(PointerEvent& e) override;
  // The wheel moves the content at once, kept inside the clip when restricted. A view that
  // scrolls only sideways takes the vertical wheel as sideways.
  bool OnScroll(PointerEvent& e) override;

 protected:
  void OnWake() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  Vec2 Masked(Vec2 v) const;
  void SpringBy(Vec2 world_offset);
  void StopMotion();

  Handle<SceneObject> content_;
  ScrollAxes axes_ = ScrollAxes::Vertical;
  bool restrict_ = true;
  bool momentum_enabled_ = true;
  float decay_ = 9;
  float spring_strength_ = 13;
  bool dragging_ = false;
  Vec2 momentum_;
  CallTargets drag_finished_targets_;
  std::function<void()> on_drag_finished_;
};

}  // namespace velmora
