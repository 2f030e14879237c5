/*
 * Checks that ad events are fired off the test's thread yet reach the consumer on it, and that an
 * ad's ready flag follows its loads and shows. A listener is wrapped twice: NotingFiringThread
 * notes the thread an event was fired on, then DeliverOnMainThread queues it, and a Recorder gets
 * it when the queue is drained. ScriptedAds fires on command, so its counts can be checked at
 * once; LocalAds works from timed threads, so its tests poll with DrainUntil.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ads/local_ads.h"
#include "platform/ads/main_thread_ad_listener.h"
#include "platform/ads/scripted_ads.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Kinds = std::vector<AdEventKind>;

// What the consumer's listener saw, and checks that it saw it on the main thread only.
struct Recorder {
  // Taken when the recorder is made, so it must be made on the thread that will drain.
  std::thread::id main_thread = std::this_thread::get_id();
  std::vector<AdEvent> events;
  bool off_main_thread = false;

  AdListener Listener() {
    // Holds a bare pointer to the recorder, which must outlive the last event drained.
    return [this](const AdEvent& event) {
      if (std::this_thread::get_id() != main_thread) off_main_thread = true;
      events.push_back(event);
    };
  }
  Kinds KindsSeen() const {
    Kinds kinds;
    for (const AdEvent& event : events) kinds.push_back(event.kind);
    return kinds;
  }
};

// Wraps the adapter to see where the service really fires from.
AdListener NotingFiringThread(std::atomic<bool>& fired_off_main, AdListener inner) {
  // The flag is held by reference and written from the ad's thread, hence atomic; the thread
  // compared with is the one that did the wrapping.
  return [&fired_off_main, main = std::this_thread::get_id(), inner](const AdEvent& event) {
    if (std::this_thread::get_id() != main) fired_off_main = true;
    inner(event);
  };
}

bool DrainUntil(MainThreadQueue& queue, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Each round drains before it checks, so done() sees what has just arrived; the ten seconds are
  // spent only by a failing run.
  while (std::chrono::steady_clock::now() < deadline) {
    queue.Drain();
    if (done()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST(AdsMainThreadTest, EventsFromTheAdsThreadReachTheListenerOnlyThroughDrain) {
  ScriptedAds ads;
  auto video = ads.CreateAd(AdFormat::RewardedVideo, "unit-video");
  MainThreadQueue queue;
  Recorder recorder;
  // Stands for the consumer: only whether it is alive matters, not the number.
  auto receiver = std::make_shared<int>(0);
  std::atomic<bool> fired_off_main = false;
  video->SetListener(NotingFiringThread(fired_off_main, DeliverOnMainThread(queue, receiver, recorder.Listener())));

  ScriptedAd& scripted = *ads.Find("unit-video");
  scripted.FireLoadFailed("No fill");
  scripted.FireLoaded();
  scripted.Fire({AdEventKind::LeftApp, "", {}});
  scripted.FireShown({"coins", 100});
  EXPECT_TRUE(fired_off_main);
  EXPECT_TRUE(recorder.events.empty()) << "an event ran before Drain";
  // One each for the failure, the load and LeftApp, and four from FireShown.
  EXPECT_EQ(queue.PendingCount(), 7u);

  EXPECT_EQ(queue.Drain(), 7u);
  EXPECT_FALSE(recorder.off_main_thread);
  EXPECT_EQ(recorder.KindsSeen(), (Kinds{AdEventKind::LoadFailed, AdEventKind::Loaded,
                                         AdEventKind::LeftApp, AdEventKind::Opened,
                                         AdEventKind::VideoStarted, AdEventKind::RewardEarned, AdEventKind::Closed}));
  EXPECT_EQ(recorder.events[0].message, "No fill");
  EXPECT_EQ(recorder.events[5].reward.type, "coins");
  EXPECT_EQ(recorder.events[5].reward.amount, 100.0);

  // Once the receiver is gone, what is still queued is dropped.
  scripted.FireLoaded();
  receiver.reset();
  // Drain does not count the dropped event, though it was queued while the receiver was alive.
  EXPECT_EQ(queue.Drain(), 0u);
  EXPECT_EQ(recorder.events.size(), 7u);
}

TEST(ScriptedAdsTest, RecordsCallsAndKeepsTheLoadedState) {
  ScriptedAds ads;
  EXPECT_FALSE(ads.IsInitialised());
  ads.Initialise("app-id");
  EXPECT_EQ(ads.app_ids(), std::vector<std::string>{"app-id"});

  auto interstitial = ads.CreateAd(AdFormat::Interstitial, "unit-inter");
  AdTargeting request;
  request.test_devices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
  request.keywords = {"game"};
  request.gender = AdGender::Male;
  request.birthday = AdDate{1985, 1, 1};
  request.child_directed = false;
  request.extras = {{"color_bg", "9B30FF"}};
  interstitial->Load(request);
  ScriptedAd& scripted = *ads.Find("unit-inter");
  ASSERT_EQ(scripted.loads().size(), 1u);
  EXPECT_EQ(scripted.loads()[0].extras, request.extras);
  EXPECT_EQ(scripted.loads()[0].birthday->year, 1985);
  EXPECT_EQ(scripted.loads()[0].child_directed, false);

  // Loaded only between a loaded event and the next show or failure.
  EXPECT_FALSE(interstitial->IsReady());
  interstitial->Show();
  // A show without a load is counted apart, so shows() below is 1 after two calls.
  EXPECT_EQ(scripted.shows_while_not_ready(), 1);
  scripted.FireLoaded();
  EXPECT_TRUE(interstitial->IsReady());
  interstitial->Show();
  EXPECT_FALSE(interstitial->IsReady());
  EXPECT_EQ(scripted.shows(), 1);
  scripted.FireLoaded();
  scripted.FireLoadFailed("timeout");
  EXPECT_FALSE(interstitial->IsReady());

  auto banner = ads.CreateAd(AdFormat::Banner, "unit-banner", BannerPosition::Bottom);
  banner->Hide();
  EXPECT_EQ(ads.Find("unit-banner")->hides(), 1);
  EXPECT_EQ(ads.Find("unit-banner")->position(), BannerPosition::Bottom);
  banner.reset();
  // Find gives null once the owner has destroyed the ad, while created() still counts it: three
  // made in this test, two alive at the end.
  EXPECT_EQ(ads.Find("unit-banner"), nullptr);
  // A replaced interstitial: Find gives the newest.
  auto second = ads.CreateAd(AdFormat::Interstitial, "unit-inter");
  EXPECT_EQ(ads.Find("unit-inter"), second.get());
  EXPECT_EQ(ads.created().size(), 3u);
  EXPECT_EQ(ads.live_ads(), 2u);
}

class LocalAdsTest : public ::testing::Test {
 protected:
  std::unique_ptr<Ad> Make(AdFormat format) {
    auto ad = ads_.CreateAd(format, "local-unit");
    ad->SetListener(NotingFiringThread(fired_off_main_, DeliverOnMainThread(queue_, receiver_, recorder_.Listener())));
    return ad;
  }

  // Searches everything recorded so far, so an event left over from an earlier ad would satisfy it
  // at once.
  bool DrainUntilSeen(AdEventKind kind) {
    return DrainUntil(queue_, [&] {
      for (const AdEvent& event : recorder_.events) {
        if (event.kind == kind) return true;
      }
      return false;
    });
  }

  // The tests keep their ads in locals, so an ad's thread is joined before the queue and recorder
  // it feeds are destroyed.
  LocalAds ads_{5ms};
  MainThreadQueue queue_;
  std::shared_ptr<int> receiver_ = std::make_shared<int>(0);
  Recorder recorder_;
  std::atomic<bool> fired_off_main_ = false;
};

TEST_F(LocalAdsTest, LoadSucceedsAndShowFiresWhatWatchingWould) {
  struct Case {
    AdFormat format;
    Kinds after_show;
  };
  const Case cases[] = {
      {AdFormat::Interstitial, {AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Closed}},
      {AdFormat::RewardedVideo,
       {AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::VideoStarted, AdEventKind::RewardEarned, AdEventKind::Closed}},
  };
  for (const Case& c : cases) {
    recorder_.events.clear();
    auto ad = Make(c.format);
    ad->Load({});
    ASSERT_TRUE(DrainUntilSeen(AdEventKind::Loaded));
    // Needs no further wait: the flag is raised before the Loaded event is passed on.
    EXPECT_TRUE(ad->IsReady());
    ad->Show();
    // Show takes the flag on the calling thread, so this holds even before Opened arrives.
    EXPECT_FALSE(ad->IsReady());
    ASSERT_TRUE(DrainUntilSeen(AdEventKind::Closed));
    EXPECT_EQ(recorder_.KindsSeen(), c.after_show);
  }
  EXPECT_TRUE(fired_off_main_);
  EXPECT_FALSE(recorder_.off_main_thread);
}

TEST_F(LocalAdsTest, ShowBeforeLoadFiresNothingAndANewLoadReplacesThePending) {
  auto ad = Make(AdFormat::RewardedVideo);
  ad->Show();
  ad->Load({});
  // A second load within the 5 ms delay makes the first one's job void, leaving a single Loaded to
  // come.
  ad->Load({});
  ASSERT_TRUE(DrainUntilSeen(AdEventKind::Loaded));
  ad.reset();  // joins the ad's thread: nothing more can come
  queue_.Drain();
  EXPECT_EQ(recorder_.KindsSeen(), Kinds{AdEventKind::Loaded}) << "one load, and no show before it";
}

TEST_F(LocalAdsTest, DestroyedAdStopsAtOnceEvenWithALoadWaiting) {
  LocalAds slow(std::chrono::hours(1));
  auto ad = slow.CreateAd(AdFormat::Interstitial, "slow");
  ad->Load({});
  // The ad's thread is in a timed wait that the destructor cuts short; sitting it out would hang
  // the test here.
  ad.reset();  // must not wait an hour
  EXPECT_EQ(queue_.Drain(), 0u);
}

}  // namespace
}  // namespace velmora
