#pragma once
// The ads service of the desktop build: no network and nothing drawn. Each ad has a thread
// of its own that fires its events: a load succeeds after a short delay, and showing a
// loaded ad fires at once what watching it to the end would (opening, for videos started
// and rewarded, closed). Banners fire only their load. Destroying an ad stops its thread;
// events not yet fired are dropped.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/ads/ads_service.h"

namespace velmora {

class LocalAds : public AdsService {
 public:
  static constexpr std::chrono::milliseconds kDefaultLoadDelay{200};
  // What a watched local video rewards.
  static inline const AdReward kReward{"coins", 1};

  explicit LocalAds(std::chrono::milliseconds load_delay = kDefaultLoadDelay) : load_delay_(load_delay) {}

  void Initialise(const std::string& app_id) override;
  bool IsInitialised() const override { return initialised_; }
  std::unique_ptr<Ad> CreateAd(AdFormat format, const std::string& unit_id,
                               BannerPosition position = BannerPosition::Bottom) override;

 private:
  const std::chrono::milliseconds load_delay_;
  bool initialised_ = false;
};

class LocalAd : public Ad {
 public:
  LocalAd(AdFormat format, std::string unit_id, std::chrono::milliseconds load_delay);
  ~LocalAd() override;

  void Load(const AdTargeting& request) override;
  void Show() override;
  void Hide() override {}

 private:
  using Clock = std::chrono::steady_clock;
  struct Job {
    int load_number;  // a load's job is void once a newer load started; 0: always fires
    std::vector<AdEvent> events;
  };

  void Schedule(Clock::time_point due, Job job);
  void Run();

  const std::chrono::milliseconds load_delay_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, Job> jobs_;  // equal times keep their order
  int load_number_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace velmora
