/*
 * Picks one layout mode from the flags of a waking object and passes its percentages to the
 * matching ProportionScreen call. Both OnWake methods take the same path: leave when no flag is
 * set, find the ProportionScreen, try the shared modes, then fall back to the cell-size modes,
 * whose base length is read from the grid. The outcome is written to the object's rectangle, and
 * nothing is remembered here.
 */
#include "ui/proportion_child.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"

namespace velmora {
namespace {

ProportionScreen* ScreenOf(const Handle<ProportionScreen>& screen, const SceneObject& object) {
  ProportionScreen* arithmetic = screen.Get();
  if (arithmetic == nullptr) Log::Warning("'" + object.Name() + "': no ProportionScreen set, nothing laid out");
  return arithmetic;
}

}  // namespace

// Lets OnWake leave before it looks up the ProportionScreen, so a child without a mode gives no
// warning. A new mode must be listed here as well, or it would not run when set alone.
bool ProportionChild::AnyModeSet() const {
  return leftOrRight || leftParent || leftByParent || leftCustomizeParent || leftCustomizeScreen ||
         leftCustomizeByParent || fixSizeByParent || rightByCellSize;
}

bool ProportionLastChild::AnyModeSet() const { return ProportionChild::AnyModeSet() || rightByCellSizeByParent; }

// With no grid the layout still goes ahead on a base of 0, which gives offset 0 and a square of
// side 0.
float ProportionChild::CellHeight() const {
  const canvas::CellGrid* grid = gridLayout.Get();
  if (grid == nullptr) {
    Log::Warning("'" + Object().Name() + "': no grid layout set, cell height 0");
    return 0;
  }
  return grid->CellSize().y;
}

bool ProportionChild::LayOutSharedModes(ProportionScreen& screen, bool name_line) {
  SceneObject* obj = &Object();
  if (leftOrRight) {
    screen.SetPositionLeftOrRight(obj, proportionPercentPosition, proportionDistancePercent);
  } else if (leftParent) {
    screen.SetPositionLeftByParent(obj, proportionPercentPosition, proportionDistancePercent);
  } else if (leftByParent) {
    screen.SetPositionLeftByParent(obj, proportionPercentPosition, proportionDistancePercent, objParent.Get());
  } else if (leftCustomizeParent) {
    screen.SetPositionLeftCustomizeByParent(obj, proportionPositionX, proportionPositionY, proportionSizeX,
                                            proportionSizeY);
  } else if (leftCustomizeScreen) {
    screen.SetPositionLeftCustomizeByScreen(obj, proportionPositionX, proportionPositionY, proportionSizeX,
                                            proportionSizeY);
  } else if (leftCustomizeByParent) {
    screen.SetPositionLeftCustomizeByParent(obj, proportionPositionX, proportionPositionY, proportionSizeX,
                                            proportionSizeY, objParent.Get());
    if (name_line) Log::Debug(obj->Name());
  } else if (fixSizeByParent) {
    screen.SetSizeByParent(obj, proportionDistancePercent);
  } else {
    return false;
  }
  return true;
}

void ProportionChild::OnWake() {
  if (!AnyModeSet()) return;
  ProportionScreen* screen = ScreenOf(proportionScreen, Object());
  if (screen == nullptr || LayOutSharedModes(*screen, true)) return;
  if (rightByCellSize) {
    // Parent before height selects the overload that moves the object and leaves its scale alone.
    screen->SetPositionRightByCellSize(&Object(), proportionPercentPosition, proportionDistancePercent,
                                       objParent.Get(), CellHeight());
  }
}

void ProportionLastChild::OnWake() {
  if (!AnyModeSet()) return;
  ProportionScreen* screen = ScreenOf(proportionScreen, Object());
  if (screen == nullptr || LayOutSharedModes(*screen, false)) return;
  if (rightByCellSize) {
    screen->SetPositionRightByCellSize(&Object(), proportionPercentPosition, proportionDistancePercent, CellHeight());
  } else if (rightByCellSizeByParent) {
    // Height before parent selects the overload that also resets the local scale to one after the
    // move.
    screen->SetPositionRightByCellSize(&Object(), proportionPercentPosition, proportionDistancePercent, CellHeight(),
                                       objParent.Get());
  }
}

}  // namespace velmora
