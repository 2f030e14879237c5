#pragma once
// MediationAds: the wrapper that owns the ads SDK's objects. Only the interstitial request
// that the ads facade passes on is here so far; starting the SDK, loading the ads and the
// event handlers join it with the ads wrapper. Until then no interstitial is ever loaded.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class MediationAds : public Component {
 public:
  // The live wrapper: the first one started.
  static inline Handle<MediationAds> instance;

  // Shows the loaded interstitial; none is loaded yet, which is logged.
  void ShowInterstitial();

 protected:
  void OnStart() override;
};

}  // namespace velmora
