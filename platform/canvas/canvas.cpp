/*
 * Keeps a canvas object's scale and position in step with the screen size and scale factor, and
 * drives the per-frame update below it. Both setters filter their input and end in ApplyScreen,
 * which OnWake also calls. While enabled, the canvas holds a late-phase frame hook that runs
 * UpdateNow.
 */
#include "platform/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/canvas/action_list.h"
#include "platform/canvas/cell_grid.h"
#include "platform/canvas/visual.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"

namespace velmora::canvas {

void Canvas::SetScreenSize(Vec2 pixels) {
  pixels = {std::max(pixels.x, 1.f), std::max(pixels.y, 1.f)};
  if (pixels == screen_size_) return;
  ApplyScreen(pixels, scale_factor_);
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negation so that NaN, which fails every comparison, is refused too; infinity
  // needs the second test.
  if (!(factor > 0) || !std::isfinite(factor)) {
    Log::Warning("Canvas '" + Object().Name() + "': refused scale factor " + std::to_string(factor));
    return;
  }
  if (factor == scale_factor_) return;
  ApplyScreen(screen_size_, factor);
}

Vec2 Canvas::Size() const { return {screen_size_.x / scale_factor_, screen_size_.y / scale_factor_}; }

void Canvas::UpdateNow() {
  for (CellGrid* grid : Object().GetComponentsInChildren<CellGrid>()) {
    if (grid->IsActiveAndEnabled() && grid->NeedsLayout()) {
      RunLogged("CellGrid layout", [grid] { grid->LayoutNow(); });
    }
  }
  for (Visual* visual : Object().GetComponentsInChildren<Visual>()) {
    if (visual->IsActiveAndEnabled() && visual->NeedsRebuild()) {
      RunLogged("mesh rebuild", [visual] { visual->RebuildNow(); });
    }
  }
}

int Canvas::LayerDepth() const {
  const Panel* panel = Object().GetComponentInParent<Panel>();
  return (panel != nullptr ? panel->depth() * TouchArea::kPanelDepthStep : 0) + draw_order_;
}

Canvas* Canvas::Above(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

// The setters return early on unchanged values, so a canvas left at its defaults is placed here.
void Canvas::OnWake() { ApplyScreen(screen_size_, scale_factor_); }

void Canvas::OnEnabled() {
  // The hook holds a handle, not a raw pointer, and checks it before use, so a canvas that is gone
  // is skipped.
  hook_ = GetRuntime().AddFrameHook(FramePhase::Late, [self = Handle<Canvas>(this)] {
    if (Canvas* c = self.Get(); c != nullptr && c->IsActiveAndEnabled()) c->UpdateNow();
  });
}

void Canvas::OnDisabled() { GetRuntime().RemoveFrameHook(hook_); }

void Canvas::ApplyScreen(Vec2 size, float factor) {
  // Size() derives from both fields, so they change together inside one Reshape call.
  Reshape([&] {
    screen_size_ = size;
    scale_factor_ = factor;
  });
  SetPivot({0.5f, 0.5f});
  // With a 640 x 960 screen and factor 2, Size() is 320 x 480; the scale brings it back to 640 x
  // 960, centred at (320, 480).
  Object().SetLocalScale({factor, factor, 1});
  Object().SetLocalPosition({size.x / 2, size.y / 2, Object().LocalPosition().z});
}

}  // namespace velmora::canvas
