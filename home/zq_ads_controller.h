#pragma once
// ZQAdsController: the ads facade that screens call without holding any reference. Only
// the interstitial and its switch are here so far; rewarded video and banner join it with
// the ads facade.

#include "platform/runtime/component.h"

namespace velmora {

class ZQAdsController : public Component {
 public:
  // When set, interstitials are not shown. Nothing in the system sets it.
  static inline bool DisableADs = false;

  // Unless DisableADs, asks the live ads wrapper to show an interstitial.
  static void ZQshowInterstitial();
};

}  // namespace velmora
