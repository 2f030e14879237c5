#pragma once
// ProportionScreen: the arithmetic of the proportional layout. Each operation sets the
// anchored position (the anchor offset) and the size (the extra size beyond the anchors)
// of an object's RectArea, or a grid's cell size, padding and spacing, as percentages of
// the screen in pixels, of a parent rectangle or of a grid cell. It keeps no state and
// acts only on its arguments; the layout components (proportion_child.h,
// proportion_home.h, proportion_grid_layout.h) call it once when they wake or start.
//
// Float results are percent x base / 100 in single precision; integer results are
// (percent x base) / 100 in 32-bit integers, cut toward zero. "Its parent" is the object's
// parent at the time of the call; a reparenting keeps the world position. An object (or
// parent) without a RectArea is left alone, with a warning.

#include "platform/canvas/cell_grid.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace velmora {

// A grid's padding as whole percentages.
struct PercentPadding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class ProportionScreen : public Component {
 public:
  // Base: the height H of its parent. Position (H x pos / 100, 0), size (H x dist / 100)
  // on both axes. The two operations are the same.
  void SetPositionLeftOrRight(SceneObject* obj, int proportionPercentPostion, int proportionDistancePercent);
  void SetPositionLeftByParent(SceneObject* obj, int proportionPercentPostion, int proportionDistancePercent);
  // The same with H the height of `objParent`, after moving `obj` under it.
  void SetPositionLeftByParent(SceneObject* obj, int proportionPercentPostion, int proportionDistancePercent,
                               SceneObject* objParent);

  // Base: the width W and height H of its parent; position (W x px, H x py) / 100, size
  // (W x sx, H x sy) / 100.
  void SetPositionLeftCustomizeByParent(SceneObject* obj, int proportionPositionX, int proportionPositionY,
                                        int proportionSizeX, int proportionSizeY);
  // The same against `objParent`, after moving `obj` under it with local scale 1.
  void SetPositionLeftCustomizeByParent(SceneObject* obj, int proportionPositionX, int proportionPositionY,
                                        int proportionSizeX, int proportionSizeY, SceneObject* objParent);
  // Base: the screen in pixels, integer arithmetic.
  void SetPositionLeftCustomizeByScreen(SceneObject* obj, int proportionPositionX, int proportionPositionY,
                                        int proportionSizeX, int proportionSizeY);

  // Size (H x dist / 100) on both axes, H the height of its parent; position unchanged.
  void SetSizeByParent(SceneObject* obj, int proportionDistancePercent);

  // Base: `cellSize`. Position (pos x cellSize / 100, 0), size (dist x cellSize / 100).
  // The first form moves `obj` under `objParent` first; the third moves it and sets its
  // local scale to 1 after the size; the second leaves its parent.
  void SetPositionRightByCellSize(SceneObject* obj, int proportionPercentPostion, int proportionDistancePercent,
                                  SceneObject* objParent, float cellSize);
  void SetPositionRightByCellSize(SceneObject* obj, int proportionPercentPostion, int proportionDistancePercent,
                                  float cellSize);
  void SetPositionRightByCellSize(SceneObject* obj, int proportionPercentPostion, int proportionDistancePercent,
                                  float cellSize, SceneObject* objParent);

  // Base: the screen in pixels, float arithmetic; the other of position and size stays.
  void SetProportionPosByScreen(SceneObject* obj, int proportionPercentX, int proportionPercentY);
  void SetProportionWidthHeightByScreen(SceneObject* obj, int proportionPercentWidth, int proportionPercentHeight);

  // A grid's cell size (unless the percentages are (0, 0)), padding (unless all are 0)
  // and spacing (unless (0, 0); a percentage of the cell size as it then stands), against
  // the screen or against the rectangle of `objParent`.
  void SunderProportionGridLayoutByScreenOrParent(canvas::CellGrid* gridLayout, Vec2 proportionCellSize,
                                                  PercentPadding proportionPadding, Vec2 proportionSpacing);
  void SunderProportionGridLayoutByScreenOrParent(canvas::CellGrid* gridLayout, Vec2 proportionCellSize,
                                                  PercentPadding proportionPadding, Vec2 proportionSpacing,
                                                  SceneObject* objParent);
};

}  // namespace velmora
