// The ads facade and wrapper over the scripted ads service: events reach the wrapper only
// through the main-thread queue, interstitials are gated and replaced on every call, the
// rewarded video loads again after a show or a press with nothing loaded, and a watched
// video is credited through the web service once.

#include "ui/mediation_ads.h"

#include <gtest/gtest.h>

#include <string>

#include "home/login_test_support.h"
#include "ui/zq_ads_controller.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/label.h"
#include "web/web_test_fixture.h"

namespace velmora::login_test {
namespace {

using web_test::kKey;
using web_test::kNextKey;
using web_test::kPublicKey;

constexpr const char* kInterstitialUnit = "unit-interstitial";
constexpr const char* kRewardedUnit = "unit-rewarded";
constexpr const char* kBannerUnit = "unit-banner";

// A credit reply the credit check accepts, carrying `coin` and the key kNextKey.
std::string CreditReply(const std::string& coin) {
  const std::string player = std::string(R"({"id":"42","coin":")") + coin +
                             R"(","cash":"20","nbspin":"2","security":")" + kNextKey + R"(","exp":"300"})";
  return std::string(R"({"error":false,"message":")") + web_test::CreditDigest(coin, "20", "2", kNextKey, "300") +
         R"(","data":[{"User":[)" + player + "]}]}";
}

class AdsTest : public web_test::WebTest {
 protected:
  void SetUp() override {
    ResetPlayState();
    WebTest::SetUp();
    MainMenu::USER_INFO->userCoins = 500;
    Settings settings = CurrentSettings();
    settings.Set("ads.app_id", "app-7");
    settings.Set("ads.interstitial_unit", kInterstitialUnit);
    settings.Set("ads.rewarded_unit", kRewardedUnit);
    settings.Set("ads.banner_unit", kBannerUnit);
    SetCurrentSettings(settings);
    phone_ = std::make_unique<ScriptedPhone>(rt_.rt());
    rt_->RegisterScene("Ads", [](Runtime& rt) {
      SceneObject* ads = rt.CreateObject("Ads");
      ads->AddComponent<ZQAdsController>();
      ads->AddComponent<MediationAds>();
    });
    rt_->RegisterScene("Other", [](Runtime&) {});
    rt_->LoadScene("Ads");
    rt_.Step(2);
    ASSERT_NE(MediationAds::instance.Get(), nullptr);
  }

  ScriptedAds& service() { return *phone_->ads; }
  ScriptedAd* Interstitial() { return service().Find(kInterstitialUnit); }
  ScriptedAd& Rewarded() { return *service().Find(kRewardedUnit); }
  size_t NotReady() { return rt_.log().Count("Interstitial is not ready yet"); }
  size_t Logged(std::string_view text) { return rt_.log().Count(text); }
  // A home screen whose header shows the coins.
  Label* HomeScreenCoinLabel() {
    SceneObject* home = rt_->CreateObject("MainMenu");
    auto* menu = home->AddComponent<MainMenu>();
    menu->SetEnabled(false);  // the screen object only, without its start-up requests
    auto* header = rt_->CreateObject("PlayerInfo", home)->AddComponent<PlayerInfo>();
    header->Coin_Label = rt_->CreateObject("Coin", &header->Object())->AddComponent<Label>();
    menu->_playerInfo = header;
    return header->Coin_Label.Get();
  }
  // Plays the loaded rewarded video to its end and runs the frames that handle its events.
  void WatchVideo() {
    ZQAdsController::ZQshowVideoRewarded();
    Rewarded().FireShown({"coins", 5});
    rt_.Step();
  }

  std::unique_ptr<ScriptedPhone> phone_;
};

TEST_F(AdsTest, TheFirstWrapperInitialisesOnceAndLoadsBothAdsWithTheFixedRequest) {
  EXPECT_EQ(service().app_ids(), std::vector<std::string>{"app-7"});
  EXPECT_EQ(Logged("**********************"), 2u);
  EXPECT_EQ(Logged("INITIALIZING AD SYSTEM"), 1u);
  ASSERT_NE(Interstitial(), nullptr);
  for (ScriptedAd* ad : {Interstitial(), &Rewarded()}) {
    ASSERT_EQ(ad->loads().size(), 1u);
    const AdTargeting& request = ad->loads()[0];
    EXPECT_EQ(request.test_devices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(request.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(request.gender, AdGender::Male);
    ASSERT_TRUE(request.birthday.has_value());
    EXPECT_EQ(request.birthday->year, 1985);
    EXPECT_EQ(request.birthday->month, 1);
    EXPECT_EQ(request.birthday->day, 1);
    EXPECT_EQ(request.child_directed, std::optional<bool>(false));
    EXPECT_EQ(request.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
  }
  // The ids are settings and stay out of the log.
  EXPECT_FALSE(rt_.log().Contains("app-7"));
  EXPECT_FALSE(rt_.log().Contains(kRewardedUnit));

  // The ads object survives scene changes; a second copy starts nothing.
  rt_->LoadScene("Ads");
  rt_.Step(2);
  rt_->LoadScene("Other");
  rt_.Step(2);
  ASSERT_NE(MediationAds::instance.Get(), nullptr);
  EXPECT_EQ(service().app_ids().size(), 1u);
  EXPECT_EQ(service().created().size(), 2u);
  EXPECT_EQ(Logged("INITIALIZING AD SYSTEM"), 1u);
}

TEST_F(AdsTest, EventsAreHandledOnlyWhenTheMainThreadDrainsItsQueue) {
  Interstitial()->FireLoaded();
  Rewarded().FireLoadFailed("no fill");
  EXPECT_FALSE(rt_.log().Contains("HandleInterstitialLoaded event received"));
  EXPECT_EQ(rt_->MainQueue().PendingCount(), 2u);
  rt_.Step();
  EXPECT_TRUE(rt_.log().Contains("HandleInterstitialLoaded event received"));
  EXPECT_TRUE(rt_.log().Contains("HandleRewardBasedVideoFailedToLoad event received with message: no fill"));

  // Events still queued when the wrapper goes are dropped.
  Interstitial()->Fire({AdEventKind::LeftApp, "", {}});
  rt_->DestroyNow(&MediationAds::instance->Object());
  rt_.Step(2);
  EXPECT_FALSE(rt_.log().Contains("HandleInterstitialLeftApplication event received"));
}

TEST_F(AdsTest, EveryEventHasItsLogLine) {
  struct Case {
    AdEventKind kind;
    const char* interstitial;
    const char* rewarded;
  };
  const Case cases[] = {
      {AdEventKind::Opened, "HandleInterstitialOpened event received", "HandleRewardBasedVideoOpened event received"},
      {AdEventKind::VideoStarted, nullptr, "HandleRewardBasedVideoStarted event received"},
      {AdEventKind::Closed, "HandleInterstitialClosed event received", "HandleRewardBasedVideoClosed event received"},
      {AdEventKind::LeftApp, "HandleInterstitialLeftApplication event received",
       "HandleRewardBasedVideoLeftApplication event received"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdEventKindName(c.kind)));
    Interstitial()->Fire({c.kind, "", {}});
    Rewarded().Fire({c.kind, "", {}});
    rt_.Step();
    EXPECT_EQ(Logged(c.rewarded), 1u);
    if (c.interstitial != nullptr) {
      EXPECT_EQ(Logged(c.interstitial), 1u);
    }
  }
}

TEST_F(AdsTest, EachInterstitialCallShowsWhatIsLoadedAndRequestsANewOne) {
  // Before the first load: the message, and the ad that was loading is replaced.
  const size_t live = service().live_ads();
  ZQAdsController::ZQshowInterstitial();
  EXPECT_EQ(NotReady(), 1u);
  EXPECT_EQ(service().created().size(), 3u);
  EXPECT_EQ(service().live_ads(), live);
  EXPECT_EQ(Interstitial()->loads().size(), 1u);

  // Loaded: shown, and a new one requested at once; a quick second call finds it loading.
  Interstitial()->FireLoaded();
  rt_.Step();
  ScriptedAd* shown = Interstitial();
  ZQAdsController::ZQshowInterstitial();
  EXPECT_EQ(shown->shows(), 1);
  EXPECT_EQ(NotReady(), 1u);
  ASSERT_NE(Interstitial(), shown);
  EXPECT_EQ(Interstitial()->loads().size(), 1u);
  // The shown one still reports its own events.
  shown->FireShown();
  rt_.Step();
  EXPECT_EQ(Logged("HandleInterstitialClosed event received"), 1u);

  ZQAdsController::ZQshowInterstitial();
  EXPECT_EQ(NotReady(), 2u);
  EXPECT_EQ(Interstitial()->shows_while_not_ready(), 0);
}

TEST_F(AdsTest, DisableADsStopsInterstitialsAndBannersButNotRewardedVideos) {
  Interstitial()->FireLoaded();
  Rewarded().FireLoaded();
  rt_.Step();
  ScriptedAd* interstitial = Interstitial();
  ZQAdsController::DisableADs = true;
  ZQAdsController::ZQshowInterstitial();
  ZQAdsController::ZQshowBanner();
  ZQAdsController::ZQshowVideoRewarded();
  EXPECT_EQ(interstitial->shows(), 0);
  EXPECT_EQ(Interstitial(), interstitial);
  EXPECT_EQ(service().Find(kBannerUnit), nullptr);
  EXPECT_EQ(Rewarded().shows(), 1);
}

TEST_F(AdsTest, ARewardedVideoLoadsAgainAfterAShowAndWhenAskedForWithNoneLoaded) {
  ScriptedAd& video = Rewarded();
  // Asked for before its first load came in: no show, but a fresh load.
  ZQAdsController::ZQshowVideoRewarded();
  EXPECT_EQ(video.shows() + video.shows_while_not_ready(), 0);
  EXPECT_EQ(video.loads().size(), 2u);

  // A failed load no longer leaves the button dead: the next press loads again and the
  // one after that, once loaded, plays.
  video.FireLoadFailed("no fill");
  rt_.Step();
  ZQAdsController::ZQshowVideoRewarded();
  EXPECT_EQ(video.loads().size(), 3u);
  video.FireLoaded();
  rt_.Step();
  ZQAdsController::ZQshowVideoRewarded();
  EXPECT_EQ(video.shows(), 1);
  EXPECT_EQ(video.loads().size(), 4u);
  // The service's single rewarded-video object is never replaced.
  EXPECT_EQ(&Rewarded(), &video);
}

TEST_F(AdsTest, AWatchedVideoIsCreditedOnceThroughTheWebServiceAndShownOnTheHomeScreen) {
  // The ads scene loaded again: still one wrapper, so one credit per video.
  rt_->LoadScene("Ads");
  rt_.Step(2);
  Label* coins = HomeScreenCoinLabel();
  Rewarded().FireLoaded();
  rt_.Step();
  peer_.QueueReply(WebServiceReply::Json(CreditReply("600")));
  WatchVideo();
  ASSERT_TRUE(rt_.PumpUntil([&] { return MainMenu::USER_INFO->userKey == kNextKey; }));
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 600);
  EXPECT_EQ(coins->text(), "600");
  rt_.Step(3);
  ASSERT_TRUE(AwaitArrived());
  ASSERT_EQ(peer_.RequestCount(), 1u);
  EXPECT_TRUE(LastRequest().raw_path.ends_with("/42/100/" + Md5Hex(std::string("42100") + kKey + kPublicKey)))
      << LastRequest().raw_path;
  EXPECT_TRUE(rt_.log().Contains("HandleRewardBasedVideoStarted event received"));
  EXPECT_FALSE(rt_.log().Contains(kKey));
  EXPECT_FALSE(rt_.log().Contains(kNextKey));
}

TEST_F(AdsTest, ACreditThatIsNotConfirmedChangesNothing) {
  Label* coins = HomeScreenCoinLabel();
  coins->SetText("500");
  Rewarded().FireLoaded();
  rt_.Step();
  const std::string forged = std::string(R"({"error":false,"message":"bad","data":[{"User":[{"id":"42","coin":"99999",)") +
                             R"("security":"stolen"}]}]})";
  peer_.QueueReply(WebServiceReply::Json(forged));
  WatchVideo();
  ASSERT_TRUE(rt_.PumpUntil([&] { return peer_.RequestCount() == 1 && rt_->RoutineCount() == 0; }));
  rt_.Step(3);
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 500);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, kKey);
  EXPECT_EQ(coins->text(), "500");
}

TEST_F(AdsTest, TheBannerComesOnDemandShowsOnceLoadedAndGoesWhenHidden) {
  ZQAdsController::ZQhideBanner();  // none yet: nothing happens
  auto* host = rt_->CreateObject("Host")->AddComponent<MainMenu>();
  host->StartRoutine(ZQAdsController::callbanner());
  rt_.RunFor(0.2);
  EXPECT_EQ(service().Find(kBannerUnit), nullptr);
  rt_.RunFor(0.2);
  ScriptedAd* banner = service().Find(kBannerUnit);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position(), BannerPosition::Bottom);
  EXPECT_EQ(banner->loads().size(), 1u);
  banner->FireLoaded();
  rt_.Step();
  EXPECT_EQ(banner->shows(), 1);
  EXPECT_TRUE(rt_.log().Contains("HandleAdLoaded event received"));

  const size_t live = service().live_ads();
  ZQAdsController::ZQhideBanner();
  EXPECT_EQ(service().live_ads(), live - 1);
  EXPECT_EQ(service().Find(kBannerUnit), nullptr);
}

}  // namespace
}  // namespace velmora::login_test
