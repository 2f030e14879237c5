#pragma once
// ProportionChild and ProportionLastChild: lay out their own object's rectangle once, when
// it wakes, by the first of their mode flags that is set (see ProportionScreen for the
// arithmetic). ProportionLastChild has one more mode and no diagnostic line; its
// cell-size mode keeps the object's parent. ProportionChildCustom has no behaviour.

#include "platform/canvas/cell_grid.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "ui/proportion_screen.h"

namespace velmora {

class ProportionChild : public Component {
 public:
  // Mode flags, tested in this order.
  bool leftOrRight = false;
  bool leftParent = false;
  bool leftByParent = false;
  bool leftCustomizeParent = false;
  bool leftCustomizeScreen = false;
  bool leftCustomizeByParent = false;
  bool fixSizeByParent = false;
  bool rightByCellSize = false;

  int proportionPercentPosition = 0;
  int proportionDistancePercent = 0;
  int proportionPositionX = 0;
  int proportionPositionY = 0;
  int proportionSizeX = 0;
  int proportionSizeY = 0;
  Handle<SceneObject> objParent;
  Handle<ProportionScreen> proportionScreen;
  Handle<canvas::CellGrid> gridLayout;

 protected:
  void OnWake() override;
  virtual bool AnyModeSet() const;
  // The modes every proportional child shares (all but the cell-size ones); false when no
  // flag of them is set.
  bool LayOutSharedModes(ProportionScreen& screen, bool name_line);
  float CellHeight() const;
};

class ProportionLastChild : public ProportionChild {
 public:
  bool rightByCellSizeByParent = false;

 protected:
  void OnWake() override;
  bool AnyModeSet() const override;
};

class ProportionChildCustom : public Component {};

}  // namespace velmora
