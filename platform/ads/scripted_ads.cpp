/*
 * Each ad puts itself in its service's live list when built and takes itself out when destroyed,
 * so lookups see just the ads that still exist, while the creation log keeps growing. A fired
 * event is delivered on a short-lived thread that is joined before the call returns, which keeps a
 * test's steps in a fixed order.
 */
#include "platform/ads/scripted_ads.h"

#include <algorithm>
#include <thread>

namespace velmora {

ScriptedAd::ScriptedAd(ScriptedAds& service, AdFormat format, std::string unit_id, BannerPosition position)
    : Ad(format, std::move(unit_id)), service_(service), position_(position) {
  service_.live_.push_back(this);
}

ScriptedAd::~ScriptedAd() { std::erase(service_.live_, this); }

void ScriptedAd::Load(const AdTargeting& request) {
  ClearReady();
  loads_.push_back(request);
}

void ScriptedAd::Show() {
  if (TakeReady()) {
    ++shows_;
  } else {
    ++shows_while_not_ready_;
  }
}

void ScriptedAd::Fire(const AdEvent& event) {
  // Capturing `event` by reference holds because the join below keeps the caller, and so its
  // temporary, waiting.
  std::thread sdk_thread([this, &event] { Deliver(event); });
  sdk_thread.join();
}

void ScriptedAd::FireShown(const AdReward& reward) {
  Fire({AdEventKind::Opened, "", {}});
  if (format() == AdFormat::RewardedVideo) {
    Fire({AdEventKind::VideoStarted, "", {}});
    Fire({AdEventKind::RewardEarned, "", reward});
  }
  Fire({AdEventKind::Closed, "", {}});
}

std::unique_ptr<Ad> ScriptedAds::CreateAd(AdFormat format, const std::string& unit_id, BannerPosition position) {
  created_.emplace_back(format, unit_id);
  return std::make_unique<ScriptedAd>(*this, format, unit_id, position);
}

ScriptedAd* ScriptedAds::Find(const std::string& unit_id) const {
  // The list is in creation order, so the search runs backwards to let the newer of two ads with
  // one unit id win.
  auto it = std::find_if(live_.rbegin(), live_.rend(), [&](ScriptedAd* ad) { return ad->unit_id() == unit_id; });
  return it == live_.rend() ? nullptr : *it;
}

}  // namespace velmora
