/*
 * Forwards the percentages to ProportionScreen once, at start rather than wake, so a parent
 * rectangle that another component sizes in OnWake is measured with its new size.
 */
#include "ui/proportion_grid_layout.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

void ProportionGridLayout::OnStart() {
  ProportionScreen* screen = proportionScreen.Get();
  if (screen == nullptr) {
    Log::Warning("'" + Object().Name() + "': no ProportionScreen set, grid left as it is");
    return;
  }
  if (proportionByParent) {
    // The extra argument selects the parent overload; if objParent is null, that call warns and
    // leaves the grid unchanged.
    screen->SunderProportionGridLayoutByScreenOrParent(gridLayout.Get(), vtProportionCellSize, iProportionPaddingCell,
                                                       vtProportionSpacing, objParent.Get());
  } else {
    screen->SunderProportionGridLayoutByScreenOrParent(gridLayout.Get(), vtProportionCellSize, iProportionPaddingCell,
                                                       vtProportionSpacing);
  }
}

}  // namespace velmora
