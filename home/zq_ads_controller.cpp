/*
 * Passes an interstitial request to the live MediationAds and drops it without one.
 */
#include "home/zq_ads_controller.h"

#include "home/mediation_ads.h"

namespace velmora {

void ZQAdsController::ZQshowInterstitial() {
  if (DisableADs) return;
  if (MediationAds* ads = MediationAds::instance.Get()) ads->ShowInterstitial();
}

}  // namespace velmora
