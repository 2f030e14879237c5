/*
 * Walks three lists of objects on wake and has ProportionScreen place and size each one against
 * the screen. An object and its percentages are matched by index alone, so lists and arrays must
 * be kept in the same order.
 */
#include "ui/proportion_home.h"

#include <string>

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"

namespace velmora {
namespace {

void LayOutGroup(ProportionScreen& screen, const char* group, const std::vector<Handle<SceneObject>>& list,
                 const std::vector<int>& x, const std::vector<int>& y, const std::vector<int>& width,
                 const std::vector<int>& height) {
  for (size_t i = 0; i < list.size(); ++i) {
    // An index must exist in all four arrays, so an item never gets a position without a size.
    // Surplus array entries are ignored.
    if (i >= x.size() || i >= y.size() || i >= width.size() || i >= height.size()) {
      Log::Warning(std::string("ProportionHome: ") + group + " item " + std::to_string(i) +
                   " has no percentages, left as it is");
      continue;
    }
    SceneObject* item = list[i].Get();
    screen.SetProportionPosByScreen(item, x[i], y[i]);
    screen.SetProportionWidthHeightByScreen(item, width[i], height[i]);
  }
}

}  // namespace

void ProportionHome::OnWake() {
  // Comes before the ProportionScreen check, so a component with nothing to lay out gives no
  // warning.
  if (listTop.empty() && listMiddle.empty() && listBottom.empty()) return;
  ProportionScreen* screen = proportionScreen.Get();
  if (screen == nullptr) {
    Log::Warning("'" + Object().Name() + "': no ProportionScreen set, nothing laid out");
    return;
  }
  LayOutGroup(*screen, "Top", listTop, arrProportionTopX, arrProportionTopY, arrProportionTopWidth,
              arrProportionTopHeight);
  LayOutGroup(*screen, "Middle", listMiddle, arrProportionMiddleX, arrProportionMiddleY, arrProportionMiddleWidth,
              arrProportionMiddleHeight);
  LayOutGroup(*screen, "Bottom", listBottom, arrProportionBottomX, arrProportionBottomY, arrProportionBottomWidth,
              arrProportionBottomHeight);
}

}  // namespace velmora
