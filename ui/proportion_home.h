#pragma once
// ProportionHome and ProportionLayout (the same behaviour under two names): when their
// object wakes, each object of the Top, Middle and Bottom lists (in that order) gets its
// anchored position and size as percentages of the screen, from the group's four arrays
// (one entry per object, in list order). An object whose entries are missing from any
// array is left alone, with a warning.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "ui/proportion_screen.h"

namespace velmora {

class ProportionHome : public Component {
 public:
  std::vector<Handle<SceneObject>> listTop;
  std::vector<int> arrProportionTopX, arrProportionTopY, arrProportionTopWidth, arrProportionTopHeight;
  std::vector<Handle<SceneObject>> listMiddle;
  std::vector<int> arrProportionMiddleX, arrProportionMiddleY, arrProportionMiddleWidth, arrProportionMiddleHeight;
  std::vector<Handle<SceneObject>> listBottom;
  std::vector<int> arrProportionBottomX, arrProportionBottomY, arrProportionBottomWidth, arrProportionBottomHeight;
  Handle<ProportionScreen> proportionScreen;

 protected:
  void OnWake() override;
};

class ProportionLayout : public ProportionHome {};

}  // namespace velmora
