/*
 * Looks up the ads wrapper afresh for each request, so a call made before it exists has no effect.
 */
#include "ui/zq_ads_controller.h"

#include "ui/mediation_ads.h"
#include "platform/runtime/runtime.h"

namespace velmora {

void ZQAdsController::ZQshowInterstitial() {
  if (DisableADs) return;
  if (MediationAds* ads = MediationAds::instance.Get()) ads->ShowInterstitial();
}

void ZQAdsController::ZQshowVideoRewarded() {
  if (MediationAds* ads = MediationAds::instance.Get()) ads->ShowRewardBasedVideo();
}

void ZQAdsController::ZQshowBanner() {
  if (DisableADs) return;
  if (MediationAds* ads = MediationAds::instance.Get()) ads->RequestBanner();
}

// Does not look at DisableADs, so a banner already on screen can still be taken down.
void ZQAdsController::ZQhideBanner() {
  if (MediationAds* ads = MediationAds::instance.Get()) ads->HideBanner();
}

Routine ZQAdsController::callbanner() {
  // The flag and the wrapper are checked after the wait.
  co_await Seconds(0.3);
  ZQshowBanner();
}

void ZQAdsController::OnStart() { GetRuntime().MarkPersistent(&Object()); }

}  // namespace velmora
