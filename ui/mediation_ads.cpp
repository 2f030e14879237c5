/*
 * Runs three ad formats through one sequence: create the ad with its unit id from the settings,
 * attach a listener, load it. Startup does this for the interstitial and the rewarded video, while
 * the banner waits for a request. Events come back through OnMainThread to one handler per format,
 * which logs them from a text table; a reward instead starts a coin credit. Interstitial and
 * banner objects are replaced on each request, but the rewarded object is kept and reloaded.
 * Without an ads service the ad pointers stay null, and the show calls present nothing.
 */
#include "ui/mediation_ads.h"

#include <string_view>
#include <utility>

#include "ui/home_screen_hooks.h"
#include "ui/phone_services.h"
#include "platform/ads/main_thread_ad_listener.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/settings.h"
#include "web/account_state.h"
#include "web/req_api.h"

namespace velmora {
namespace {

// Unit ids are read from the current settings whenever an ad is created. A changed interstitial or
// banner id therefore applies at the next request, but the rewarded id is read only at startup.
constexpr const char* kAppIdSetting = "ads.app_id";
constexpr const char* kInterstitialUnitSetting = "ads.interstitial_unit";
constexpr const char* kRewardedUnitSetting = "ads.rewarded_unit";
constexpr const char* kBannerUnitSetting = "ads.banner_unit";

// The log line of an event; an empty text for events the ad does not have.
struct EventTexts {
  // These views do not own their text; the tables below fill them with string literals, which live
  // as long as the program.
  std::string_view loaded, failed, opened, started, closed, left;

  // Only a failed load adds the event's own message, so "no fill" ends up after "with message: ".
  // There is no default case, which lets compilers that check enum switches point out a newly
  // added kind.
  std::string For(const AdEvent& event) const {
    switch (event.kind) {
      case AdEventKind::Loaded: return std::string(loaded);
      case AdEventKind::LoadFailed: return std::string(failed) + event.message;
      case AdEventKind::Opened: return std::string(opened);
      case AdEventKind::VideoStarted: return std::string(started);
      case AdEventKind::Closed: return std::string(closed);
      case AdEventKind::LeftApp: return std::string(left);
      case AdEventKind::RewardEarned: return "";
    }
    return "";
  }
};

constexpr EventTexts kBannerTexts{
    "HandleAdLoaded event received",
    "HandleFailedToReceiveAd event received with message: ",
    "HandleAdOpened event received",
    "",
    "HandleAdClosed event received",
    "HandleAdLeftApplication event received",
};
constexpr EventTexts kInterstitialTexts{
    "HandleInterstitialLoaded event received",
    "HandleInterstitialFailedToLoad event received with message: ",
    "HandleInterstitialOpened event received",
    "",
    "HandleInterstitialClosed event received",
    "HandleInterstitialLeftApplication event received",
};
constexpr EventTexts kRewardedTexts{
    "HandleRewardBasedVideoLoaded event received",
    "HandleRewardBasedVideoFailedToLoad event received with message: ",
    "HandleRewardBasedVideoOpened event received",
    "HandleRewardBasedVideoStarted event received",
    "HandleRewardBasedVideoClosed event received",
    "HandleRewardBasedVideoLeftApplication event received",
};

void LogEvent(const EventTexts& texts, const AdEvent& event) {
  std::string line = texts.For(event);
  if (!line.empty()) Log::Debug(line);
}

}  // namespace

void MediationAds::OnStart() {
  // A later copy must leave before touching the service, or it would create and load a second set
  // of ads.
  if (!GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst)) return;
  const std::string stars(22, '*');
  Log::Debug(stars);
  Log::Debug(stars);
  Log::Debug("INITIALIZING AD SYSTEM");

  AdsService* service = PhoneServices::Ads();
  if (service == nullptr) {
    Log::Warning("ads: no ads service; no ad will be shown");
    return;
  }
  if (!service->IsInitialised()) service->Initialise(CurrentSettings().Get(kAppIdSetting));
  rewardBasedVideo = service->CreateAd(AdFormat::RewardedVideo, CurrentSettings().Get(kRewardedUnitSetting));
  // Attached once, before the first load, so that load's result is not missed. Later loads reuse
  // the same object and keep this listener.
  if (rewardBasedVideo) rewardBasedVideo->SetListener(OnMainThread(&MediationAds::HandleRewardBasedVideoEvent));
  RequestInterstitial();
  RequestRewardBasedVideo();
}

AdListener MediationAds::OnMainThread(Handler handler) {
  return DeliverOnMainThread(GetRuntime().MainQueue(), LifetimeToken(),
                             [self = Handle<MediationAds>(this), handler](const AdEvent& event) {
                               if (MediationAds* ads = self.Get()) (ads->*handler)(event);
                             });
}

AdTargeting MediationAds::CreateAdRequest() {
  AdTargeting request;
  request.test_devices = {kEmulatorTestDevice, kTestDevice};
  request.keywords = {kKeyword};
  request.gender = AdGender::Male;
  request.birthday = kBirthday;
  request.child_directed = false;
  request.extras = {{"color_bg", "9B30FF"}};
  return request;
}

void MediationAds::RequestInterstitial() {
  // Cleared before anything can fail, so without a service or a created ad the pointer is null and
  // ShowInterstitial takes its not-ready branch.
  interstitial.reset();
  AdsService* service = PhoneServices::Ads();
  if (service == nullptr) return;
  interstitial = service->CreateAd(AdFormat::Interstitial, CurrentSettings().Get(kInterstitialUnitSetting));
  if (!interstitial) return;
  interstitial->SetListener(OnMainThread(&MediationAds::HandleInterstitialEvent));
  interstitial->Load(CreateAdRequest());
}

void MediationAds::RequestRewardBasedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->Load(CreateAdRequest());
}

void MediationAds::RequestBanner() {
  bannerView.reset();
  AdsService* service = PhoneServices::Ads();
  if (service == nullptr) return;
  bannerView = service->CreateAd(AdFormat::Banner, CurrentSettings().Get(kBannerUnitSetting), BannerPosition::Bottom);
  if (!bannerView) return;
  bannerView->SetListener(OnMainThread(&MediationAds::HandleBannerEvent));
  bannerView->Load(CreateAdRequest());
}

// Destroys the banner instead of concealing it; bringing it back takes a new RequestBanner and a
// new load.
void MediationAds::HideBanner() { bannerView.reset(); }

void MediationAds::ShowInterstitial() {
  if (interstitial && interstitial->IsReady()) {
    interstitial->Show();
    // Must come before RequestInterstitial, whose reset would destroy the ad now on screen. The
    // assignment releases the interstitial kept from the previous show.
    shownInterstitial_ = std::move(interstitial);
  } else {
    Log::Debug("Interstitial is not ready yet");
  }
  RequestInterstitial();
}

void MediationAds::ShowRewardBasedVideo() {
  if (!rewardBasedVideo) return;
  if (rewardBasedVideo->IsReady()) {
    rewardBasedVideo->Show();
  } else {
    Log::Debug("rewarded video not loaded: loading again");
  }
  RequestRewardBasedVideo();
}

// The null check matters because HideBanner may run after a Loaded event was queued but before it
// is handled.
void MediationAds::HandleBannerEvent(const AdEvent& event) {
  LogEvent(kBannerTexts, event);
  // A loaded banner takes its place on the screen by itself.
  if (event.kind == AdEventKind::Loaded && bannerView) bannerView->Show();
}

void MediationAds::HandleInterstitialEvent(const AdEvent& event) { LogEvent(kInterstitialTexts, event); }

void MediationAds::HandleRewardBasedVideoEvent(const AdEvent& event) {
  if (event.kind == AdEventKind::RewardEarned) {
    HandleRewardBasedVideoRewarded();
    return;
  }
  LogEvent(kRewardedTexts, event);
}

void MediationAds::HandleRewardBasedVideoRewarded() {
  // The credit request needs the player's id and key, so without a signed-in player there is
  // nobody to credit.
  if (!AccountState::USER_INFO) {
    Log::Warning("ads: a video reward before sign-in is not credited");
    return;
  }
  // The reward's own type and amount are ignored: a video is worth kVideoReward.
  StartRoutine(ReqAPI::Instance().VideoRewarded(
      AccountState::USER_INFO->userID, kVideoReward, AccountState::USER_INFO->userKey,
      [](bool success, std::string coin, std::string key) {
        // The reply arrives later, so the player is checked again: USER_INFO may have been cleared
        // while the request was under way.
        if (!success || !AccountState::USER_INFO) return;
        // The reply's coins replace the balance and are not added to it: with 500 coins, a reply
        // of "600" sets 600.
        if (Expected<std::int32_t> coins = ParseInt32(coin)) {
          AccountState::USER_INFO->userCoins = *coins;
        } else {
          Log::Warning("ads: the credited coins are not a number; the balance stays");
        }
        // Taken over even when the coins could not be parsed, since the next credit request sends
        // the stored key.
        AccountState::USER_INFO->userKey = std::move(key);
        // The hook is optional; when none is set, the new balance is stored without refreshing a
        // display.
        if (HomeScreenHooks::showCoins) HomeScreenHooks::showCoins();
      }));
}

}  // namespace velmora
