#pragma once
// MediationAds: the wrapper that owns the ads service's objects. The first wrapper started
// initialises the service, keeps one interstitial and the one rewarded video loaded, makes
// the banner on demand, logs every ad event and turns a watched rewarded video into a coin
// credit through the web service. A later copy (its scene loaded again) destroys its object
// and does nothing else.
//
// Ad events come on the ads service's thread; each is posted to the main-thread queue and
// handled at the next frame's drain, and dropped if the wrapper has gone by then.
//
// A rewarded video asked for while none is loaded starts a new load, so a failed load is
// retried at the next press instead of leaving the button dead for the rest of the run.

#include <memory>
#include <string>

#include "platform/ads/ads_service.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class MediationAds : public Component {
 public:
  // The ad request's fixed targeting.
  static inline const std::string kEmulatorTestDevice = "SIMULATOR";
  static inline const std::string kTestDevice = "0123456789ABCDEF0123456789ABCDEF";
  static inline const std::string kKeyword = "game";
  static constexpr AdDate kBirthday{1985, 1, 1};
  // What a watched video credits, in coins.
  static inline const std::string kVideoReward = "100";

  // The live wrapper: the first one started.
  static inline Handle<MediationAds> instance;

  std::unique_ptr<Ad> bannerView;        // none until a banner is asked for
  std::unique_ptr<Ad> interstitial;      // the pending interstitial
  std::unique_ptr<Ad> rewardBasedVideo;  // made once, loaded again after every show
  // No behaviour depends on these.
  float deltaTime = 0;
  static inline std::string outputMessage;
  static inline bool callbackCalled = false;

  // Replaces the pending interstitial by a new one and loads it.
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  // The targeting every load carries, built fresh each time.
  static AdTargeting CreateAdRequest();
  // Replaces the banner by a new one at the bottom of the screen and loads it; it shows
  // itself once loaded.
  void RequestBanner();
  void HideBanner();
  // Shows the interstitial when it is loaded (else logs that it is not), and in both cases
  // requests a new one at once.
  void ShowInterstitial();
  // Shows the rewarded video when it is loaded and loads the next; else starts a new load.
  void ShowRewardBasedVideo();

  // The handlers, on the main thread. The reward event credits the player.
  void HandleBannerEvent(const AdEvent& event);
  void HandleInterstitialEvent(const AdEvent& event);
  void HandleRewardBasedVideoEvent(const AdEvent& event);
  void HandleRewardBasedVideoRewarded();

 protected:
  void OnStart() override;

 private:
  using Handler = void (MediationAds::*)(const AdEvent&);
  // A listener that hands the event to `handler` on the main thread.
  AdListener OnMainThread(Handler handler);

  // The interstitial being shown stays alive until the next show, so its own events
  // (opening, closed) still arrive after its replacement has been requested.
  std::unique_ptr<Ad> shownInterstitial_;
};

}  // namespace velmora
