#pragma once
// Test support for the older portal client (included by tests only): a runtime on the
// virtual clock, the checking portal peer behind "portal.base_url", a dummy shared key,
// a fixed wall clock, and a screen component to host the operations' routines.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "legacy/portal/event_game.h"
#include "legacy/portal/request_api.h"
#include "legacy/portal/user_model.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/settings.h"
#include "session/game_config.h"
#include "testing/http_idle.h"
#include "testing/portal_peer.h"
#include "testing/test_runtime.h"

namespace velmora::portal_test {

inline constexpr const char* kKey = "K3yForTheOlderPortal0123456789ab";
// 2023-11-14 22:13:20 UTC.
inline constexpr std::chrono::seconds kNow{1700000000};

class Screen : public Component {};

// A wall clock that moves on by `step` at every reading, so that two readings in a row
// can fall on either side of a change of second.
class SteppingWallClock final : public WallClock {
 public:
  SteppingWallClock(std::chrono::system_clock::time_point start, std::chrono::milliseconds step)
      : next_(start), step_(step) {}
  std::chrono::system_clock::time_point NowUtc() const override {
    auto now = next_;
    next_ += step_;
    return now;
  }
  int LocalOffsetMinutes() const override { return 0; }

 private:
  mutable std::chrono::system_clock::time_point next_;
  std::chrono::milliseconds step_;
};

inline void ResetPortalState() {
  GameConfig::User.reset();
  EventGame::moneyDailyBonus = 0;
  EventGame::dayDailyBonus = 0;
  EventGame::isShowDailyBonus = false;
}

class PortalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPortalState();
    UseBase(peer_.BaseUrl());
    Time::SetWallClock(std::make_shared<FixedWallClock>(std::chrono::system_clock::time_point(kNow), 0));
    screen_ = rt_->CreateObject("Screen")->AddComponent<Screen>();
  }

  void TearDown() override {
    ResetPortalState();
    Time::SetWallClock(nullptr);
    SetCurrentSettings(DefaultSettings());
  }

  void UseBase(const std::string& base) {
    Settings settings = DefaultSettings();
    settings.Set("portal.base_url", base);
    settings.Set("portal.key", kKey);
    SetCurrentSettings(settings);
  }

  // The older API's own login, as its login routine would leave it.
  void LogIn(const std::string& id) {
    auto user = std::make_shared<UserModel>();
    user->idUser = id;
    GameConfig::User = user;
    peer_.SetLoggedIn(id);
  }

  RequestAPI& Api() { return *RequestAPI::Instance(); }

  // Starts the routine on the screen and steps frames until it has ended.
  void RunToEnd(Routine routine) {
    RoutineId id = screen_->StartRoutine(std::move(routine));
    ASSERT_TRUE(rt_.PumpUntil([&] { return !screen_->IsRoutineRunning(id); })) << "the operation never ended";
  }

  // Until every request the older API's client sent so far has reached `peer`
  // (AwaitHttpArrived): only then is a count of the peer's record final.
  bool AwaitArrived(const WebServicePeer& peer) { return testing::AwaitHttpArrived(rt_, peer, Api().Http()); }
  bool AwaitArrived() { return AwaitArrived(peer_.Web()); }

  WebServiceRequest LastRequest() const {
    auto requests = peer_.Requests();
    EXPECT_FALSE(requests.empty());
    return requests.empty() ? WebServiceRequest{} : requests.back();
  }

  PortalPeer peer_{kKey};  // outlives the runtime and its HTTP client
  testing::TestRuntime rt_;
  Screen* screen_ = nullptr;
};

}  // namespace velmora::portal_test
