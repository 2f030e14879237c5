#pragma once
// The mobile ads service: initialised once with the app id, it makes ad objects
// (interstitial, rewarded video, banner) for ad unit ids; each is loaded with a request and
// then shown. As with a real ads SDK, an ad's events arrive on the service's own thread:
// the consumer hands them to the main thread, usually by wrapping its listener with
// DeliverOnMainThread (main_thread_ad_listener.h).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

enum class AdFormat { Interstitial, RewardedVideo, Banner };
enum class BannerPosition { Top, Bottom };
enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
};

// Targeting that goes with each load.
struct AdTargeting {
  std::vector<std::string> test_devices;  // devices that get test ads only
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  std::optional<AdDate> birthday;
  std::optional<bool> child_directed;  // unset: not tagged either way
  std::vector<std::pair<std::string, std::string>> extras;
};

enum class AdEventKind {
  Loaded,
  LoadFailed,    // message says why
  Opened,        // the ad covers the screen
  VideoStarted,  // a rewarded video began playing
  RewardEarned,  // the video was watched far enough; reward says what
  Closed,
  LeftApp,  // the player followed the ad out of the app
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  std::string message;
  AdReward reward;
};

// Called on the ads service's thread, never on the main thread.
using AdListener = std::function<void(const AdEvent&)>;

std::string_view AdEventKindName(AdEventKind kind);

// One ad unit. Main thread calls it; its events come from the service's thread.
class Ad {
 public:
  Ad(AdFormat format, std::string unit_id) : format_(format), unit_id_(std::move(unit_id)) {}
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unit_id() const { return unit_id_; }

  void SetListener(AdListener listener);
  // Loaded and not shown since.
  bool IsReady() const { return ready_; }

  // A new load replaces one still under way.
  virtual void Load(const AdTargeting& request) = 0;
  // Shows a loaded ad (a banner appears); an ad not loaded shows nothing.
  virtual void Show() = 0;
  // Banners only: takes the banner off the screen. Destroying the object removes it.
  virtual void Hide() {}

 protected:
  // For back-ends, on their own thread: keeps the loaded state and runs the listener.
  void Deliver(const AdEvent& event);
  // At a show: true (and no longer loaded) when the ad was loaded.
  bool TakeReady() { return ready_.exchange(false); }
  void ClearReady() { ready_ = false; }

 private:
  const AdFormat format_;
  const std::string unit_id_;
  std::atomic<bool> ready_{false};
  std::mutex listener_mutex_;
  AdListener listener_;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void Initialise(const std::string& app_id) = 0;
  virtual bool IsInitialised() const = 0;
  // `position` matters for banners only.
  virtual std::unique_ptr<Ad> CreateAd(AdFormat format, const std::string& unit_id,
                                       BannerPosition position = BannerPosition::Bottom) = 0;
};

}  // namespace velmora
