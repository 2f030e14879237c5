#pragma once
// An ads service for tests: records what the app asks for and fires each event only when
// the test says, from a thread of its own as a real ads service would. Fire returns once
// the listener has run. The service must outlive the ads it makes.

#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"

namespace velmora {

class ScriptedAds;

class ScriptedAd : public Ad {
 public:
  ScriptedAd(ScriptedAds& service, AdFormat format, std::string unit_id, BannerPosition position);
  ~ScriptedAd() override;

  void Load(const AdTargeting& request) override;
  void Show() override;
  void Hide() override { ++hides_; }

  // Runs the listener with `event` on another thread and waits for it.
  void Fire(const AdEvent& event);
  void FireLoaded() { Fire({AdEventKind::Loaded, "", {}}); }
  void FireLoadFailed(std::string message) { Fire({AdEventKind::LoadFailed, std::move(message), {}}); }
  void FireRewardEarned(std::string type, double amount) {
    Fire({AdEventKind::RewardEarned, "", {std::move(type), amount}});
  }
  // The events of a watched ad: opening, (started, rewarded for videos,) closed.
  void FireShown(const AdReward& reward = {"coins", 1});

  BannerPosition position() const { return position_; }
  const std::vector<AdTargeting>& loads() const { return loads_; }
  int shows() const { return shows_; }  // shows of a loaded ad
  int shows_while_not_ready() const { return shows_while_not_ready_; }
  int hides() const { return hides_; }

 private:
  ScriptedAds& service_;
  const BannerPosition position_;
  std::vector<AdTargeting> loads_;
  int shows_ = 0;
  int shows_while_not_ready_ = 0;
  int hides_ = 0;
};

class ScriptedAds : public AdsService {
 public:
  void Initialise(const std::string& app_id) override { app_ids_.push_back(app_id); }
  bool IsInitialised() const override { return !app_ids_.empty(); }
  std::unique_ptr<Ad> CreateAd(AdFormat format, const std::string& unit_id,
                               BannerPosition position = BannerPosition::Bottom) override;

  // The newest live ad for this unit id, or null.
  ScriptedAd* Find(const std::string& unit_id) const;
  // Every Initialise call's app id, in order.
  const std::vector<std::string>& app_ids() const { return app_ids_; }
  // Every ad made, in order, also those destroyed since.
  const std::vector<std::pair<AdFormat, std::string>>& created() const { return created_; }
  size_t live_ads() const { return live_.size(); }

 private:
  friend class ScriptedAd;
  std::vector<std::string> app_ids_;
  std::vector<std::pair<AdFormat, std::string>> created_;
  std::vector<ScriptedAd*> live_;
};

}  // namespace velmora
