#pragma once
// ProportionGridLayout: when its object starts (after every wake of its scene), sets the
// cell size, padding and spacing of `gridLayout` as percentages of the screen, or of the
// rectangle of `objParent` when `proportionByParent` is set (see ProportionScreen).

#include "platform/canvas/cell_grid.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "ui/proportion_screen.h"

namespace velmora {

class ProportionGridLayout : public Component {
 public:
  bool proportionByParent = false;
  Handle<SceneObject> objParent;
  PercentPadding iProportionPaddingCell;
  Vec2 vtProportionCellSize;
  Vec2 vtProportionSpacing;
  Handle<canvas::CellGrid> gridLayout;
  Handle<ProportionScreen> proportionScreen;

 protected:
  void OnStart() override;
};

}  // namespace velmora
