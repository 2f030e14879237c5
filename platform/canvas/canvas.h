#pragma once
// Canvas: the root of a canvas UI. Its rectangle is the screen (640 x 960 by default)
// divided by the scale factor: children lay out in canvas units, and the canvas object's
// scale turns them into screen pixels. Put it on a root object; it places that object at
// the screen centre (pivot in the middle, anchors ignored).
//
// Once a frame, in the late phase (after frame steps, routines and timers, before the GUI
// pass), the canvas lays out the grids below it that changed, then rebuilds the meshes of
// the visuals below it that changed, so a mesh always sees this frame's layout.

#include "platform/canvas/rect_area.h"
#include "platform/runtime/runtime.h"

namespace velmora::canvas {

class Canvas : public RectArea {
 public:
  static constexpr Vec2 kDefaultScreenSize{640, 960};

  Vec2 ScreenSize() const { return screen_size_; }
  // Sizes below 1 pixel are raised to 1.
  void SetScreenSize(Vec2 pixels);
  float ScaleFactor() const { return scale_factor_; }
  // A factor that is not a positive number is refused (logged).
  void SetScaleFactor(float factor);
  // Canvases with a higher order are on top for pointer input.
  int DrawOrder() const { return draw_order_; }
  void SetDrawOrder(int order) { draw_order_ = order; }
  // Where the canvas stands among the widgets, for drawing and hit-testing: its draw order
  // within the layer of the panel it sits in (that panel's depth x the touch areas' panel
  // depth step), so a canvas on a popup's panel is above the screen under the popup.
  int LayerDepth() const;

  Vec2 Size() const override;

  // The late-phase update, run now: changed grids, then changed meshes.
  void UpdateNow();

  // The nearest canvas at or above the object; null when there is none.
  static Canvas* Above(const SceneObject& object);

 protected:
  void OnWake() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ApplyScreen(Vec2 size, float factor);

  Vec2 screen_size_ = kDefaultScreenSize;
  float scale_factor_ = 1;
  int draw_order_ = 0;
  FrameHookId hook_;
};

}  // namespace velmora::canvas
