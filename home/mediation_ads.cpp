/*
 * Claims the shared handle at start, with an earlier holder keeping it, and answers interstitial
 * requests with a log line.
 */
#include "home/mediation_ads.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora {

void MediationAds::ShowInterstitial() { Log::Info("Interstitial is not ready yet"); }

void MediationAds::OnStart() { GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst); }

}  // namespace velmora
