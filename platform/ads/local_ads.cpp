/*
 * Plays an ad's events from one worker thread per ad. Load and Show put jobs into a queue ordered
 * by due time; Run sleeps until the earliest is due, then delivers its events in order. The mutex
 * guards the queue, the load number and the stop flag, and adding a job or setting the flag is
 * followed by a wake.
 */
#include "platform/ads/local_ads.h"

#include "platform/runtime/log.h"

namespace velmora {

void LocalAds::Initialise(const std::string& app_id) {
  initialised_ = true;
  Log::Info("ads: local ads for app " + app_id);
}

std::unique_ptr<Ad> LocalAds::CreateAd(AdFormat format, const std::string& unit_id, BannerPosition) {
  return std::make_unique<LocalAd>(format, unit_id, load_delay_);
}

LocalAd::LocalAd(AdFormat format, std::string unit_id, std::chrono::milliseconds load_delay)
    : Ad(format, std::move(unit_id)), load_delay_(load_delay), thread_([this] { Run(); }) {}

LocalAd::~LocalAd() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void LocalAd::Load(const AdTargeting&) {
  ClearReady();
  int number;
  {
    std::lock_guard lock(mutex_);
    number = ++load_number_;
  }
  Schedule(Clock::now() + load_delay_, {number, {{AdEventKind::Loaded, "", {}}}});
}

void LocalAd::Show() {
  if (format() == AdFormat::Banner) return;  // a loaded banner is on screen already
  if (!TakeReady()) {
    Log::Warning("ads: " + unit_id() + " shown before it loaded");
    return;
  }
  std::vector<AdEvent> events{{AdEventKind::Opened, "", {}}};
  if (format() == AdFormat::RewardedVideo) {
    events.push_back({AdEventKind::VideoStarted, "", {}});
    events.push_back({AdEventKind::RewardEarned, "", LocalAds::kReward});
  }
  events.push_back({AdEventKind::Closed, "", {}});
  // Number 0 keeps a show's events from being voided by a Load that follows.
  Schedule(Clock::now(), {0, std::move(events)});
}

void LocalAd::Schedule(Clock::time_point due, Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.emplace(due, std::move(job));
  }
  wake_.notify_all();
}

void LocalAd::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = jobs_.begin();
    if (Clock::now() < next->first) {
      wake_.wait_until(lock, next->first);
      continue;  // woken early, perhaps by an earlier job or a stop
    }
    Job job = std::move(next->second);
    jobs_.erase(next);
    // After two quick loads load_number_ is 2, so the job numbered 1 is dropped here.
    if (job.load_number != 0 && job.load_number != load_number_) continue;
    // Listeners run unlocked: one that calls Load or Show needs this same mutex and would
    // otherwise lock it twice on one thread.
    lock.unlock();
    for (const AdEvent& event : job.events) Deliver(event);
    lock.lock();
  }
}

}  // namespace velmora
