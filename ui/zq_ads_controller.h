#pragma once
// ZQAdsController: the ads facade. Screens call its static operations without holding any
// reference; each passes on to the live ads wrapper (MediationAds::instance) and does
// nothing while there is none. Its component only keeps the ads object across scene
// changes; the wrapper sits on the same object.

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace velmora {

class SceneObject;

class ZQAdsController : public Component {
 public:
  // When set, interstitials and banners are not shown (rewarded videos still are). Nothing
  // in the system sets it; the player record's ads flag is not tied to it.
  static inline bool DisableADs = false;

  // Shows the loaded interstitial and asks for the next one.
  static void ZQshowInterstitial();
  // Shows the loaded rewarded video and asks for the next one.
  static void ZQshowVideoRewarded();
  static void ZQshowBanner();
  static void ZQhideBanner();
  // Waits 0.3 s of game time, then ZQshowBanner; for the caller to run.
  static Routine callbanner();

  // Fields that carry no behaviour.
  bool isInitAds = false;
  bool showedBanner = false;
  Handle<SceneObject> tempGO;

 protected:
  void OnStart() override;
};

}  // namespace velmora
