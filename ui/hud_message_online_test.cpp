// The online-time rewards: the hub's minute count and bar, and the four claims sent to a
// loopback web service on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/settings.h"
#include "platform/widgets/slider.h"
#include "testing/http_idle.h"
#include "testing/web_service_peer.h"
#include "ui/hud_test_support.h"
#include "ui/online_time_count.h"
#include "web/req_api.h"

namespace velmora::hud_test {
namespace {

using ::testing::ElementsAre;

constexpr double kCoarse = 0.5;  // frame length for the long waits; the timers catch up

// Outlives the hub's runtime and its HTTP client (a base is destroyed after the members
// and bases that follow it).
struct PeerHolder {
  WebServicePeer peer_;
};

class OnlineRewardTest : public PeerHolder, public HubTest {
 protected:
  OnlineRewardTest() {
    Settings settings = DefaultSettings();
    settings.Set("web.base_url", peer_.Url("/servicevelmora"));
    settings.Set("web.client_key", "abc");
    settings.Set("web.timeout_seconds", "20");
    SetCurrentSettings(settings);
    peer_.SetHandler([](const WebServiceRequest& request) {
      // The service refuses the 30-minute reward; the client must not care.
      bool refuse = request.raw_path.ends_with("/30");
      return WebServiceReply::Json(refuse ? R"({"error":true,"message":"Đã nhận","data":[]})"
                                          : R"({"error":false,"message":"Thành công","data":[]})");
    });
  }
  ~OnlineRewardTest() override {
    MainMenu::USER_INFO.reset();
    SetCurrentSettings(DefaultSettings());
  }

  void SignIn() { MainMenu::USER_INFO = Player("Lan", "42"); }

  // Runs frames until `seconds` after `start` on the virtual clock.
  void RunUntilTime(double start, double seconds, double delta = kCoarse) {
    while (rt_->Clock().game_time < start + seconds) rt_.Step(1, delta);
  }

  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const WebServiceRequest& r : peer_.Requests()) paths.push_back(r.raw_path);
    return paths;
  }

  // Waits (real time, with a watchdog) until `count` claims have arrived and every reply
  // has been read by the client.
  void AwaitClaims(std::size_t count) {
    ASSERT_TRUE(rt_.PumpUntil([&] { return peer_.RequestCount() >= count; })) << "claims sent: " << peer_.RequestCount();
    ASSERT_TRUE(testing::AwaitHttpIdle(rt_, peer_, ReqAPI::Instance().Http()));
    rt_.Step(2);  // the routine reads the reply in the frame after the poll saw it done
  }

// Until every request sent so far has reached the peer (AwaitHttpArrived): only then is a
  // count of the peer's record final.
  bool AwaitArrived() { return testing::AwaitHttpArrived(rt_, peer_, ReqAPI::Instance().Http()); }

  float Bar() const { return HudMessage::instance->TimeCounting->TimeSlider->value(); }
};

TEST_F(OnlineRewardTest, ClaimsAreSentAtFiveThirtySixtyAndOneHundredTwentyMinutes) {
  StartHub();
  SignIn();
  const double start = rt_->Clock().game_time;
  hub().StartToCountTime();

  struct Claim {
    double at;
    std::string path;
  };
  const Claim claims[] = {{300, "/servicevelmora/onlinereward/42/5"},
                          {1800, "/servicevelmora/onlinereward/42/30"},
                          {3600, "/servicevelmora/onlinereward/42/60"},
                          {7200, "/servicevelmora/onlinereward/42/120"}};
  std::size_t sent = 0;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.path);
    RunUntilTime(start, claim.at - 1);
    ASSERT_TRUE(AwaitArrived());
    EXPECT_EQ(peer_.RequestCount(), sent) << "no claim before its time";
    // The timers run whatever screen is shown.
    if (claim.at == 1800) rt_->LoadScene(HudMessage::MAINMENU);
    RunUntilTime(start, claim.at + 0.5);
    AwaitClaims(++sent);
    EXPECT_EQ(Paths().back(), claim.path);
    EXPECT_EQ(peer_.Requests().back().FormValue("secret_key"), "abc");
  }

  // A further two hours send nothing more.
  RunUntilTime(start, 3 * 7200);
  AwaitClaims(4);
  EXPECT_EQ(peer_.RequestCount(), 4u);

  // Accepted claims leave a line; the refused one changes and shows nothing.
  EXPECT_TRUE(rt_.log().Contains("Qua 5p"));
  EXPECT_FALSE(rt_.log().Contains("Qua 30p"));
  EXPECT_TRUE(rt_.log().Contains("Qua 60p"));
  EXPECT_TRUE(rt_.log().Contains("Qua 120p"));
  EXPECT_FALSE(Shown("BigPopup"));
  EXPECT_FALSE(Shown("SmallPopup"));
  EXPECT_FALSE(Shown("Alert"));
}

TEST_F(OnlineRewardTest, TheBarStepsOnceAMinuteAndStaysFullPastTwoHours) {
  StartHub();
  ASSERT_EQ(hub().MinutesCount, 1);
  const double start = rt_->Clock().game_time;
  hub().StartToCountTime();

  RunUntilTime(start, 0.98, kFrame);
  EXPECT_EQ(hub().MinutesCount, 1);
  RunUntilTime(start, 1.0, kFrame);
  EXPECT_EQ(hub().MinutesCount, 2);
  EXPECT_FLOAT_EQ(Bar(), 2.f / 120);

  RunUntilTime(start, 62);
  EXPECT_EQ(hub().MinutesCount, 3);
  EXPECT_FLOAT_EQ(Bar(), 3.f / 120);
  EXPECT_TRUE(rt_.log().Contains("1 Minutes to call 0.025"));

  // Opening and closing the panel does not touch the timers.
  SceneObject* panel = At("OnlineReward");
  panel->SetActive(true);
  rt_.Step();
  ASSERT_TRUE(Click("OnlineReward/Main/BtnClose"));
  rt_.Step();
  EXPECT_FALSE(panel->ActiveSelf());
  RunUntilTime(start, 122);
  EXPECT_EQ(hub().MinutesCount, 4);

  RunUntilTime(start, 1 + 118 * 60);
  EXPECT_EQ(hub().MinutesCount, 120);
  EXPECT_FLOAT_EQ(Bar(), 1.f);
  RunUntilTime(start, 1 + 130 * 60);
  EXPECT_EQ(hub().MinutesCount, 132);
  EXPECT_FLOAT_EQ(Bar(), 1.f);

  // Without a player record the claims send nothing (and say so).
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);
  EXPECT_TRUE(rt_.log().Contains(LogLevel::Warning, "online reward 5"));
}

// Every home-screen start asks for the timers again: a call while they run arms no
// second set, so the bar keeps one step a minute and each claim goes once.
TEST_F(OnlineRewardTest, AStartWhileTheTimersRunArmsNoSecondSet) {
  StartHub();
  SignIn();
  const double start = rt_->Clock().game_time;
  hub().StartToCountTime();
  RunUntilTime(start, 30);
  rt_->LoadScene(HudMessage::MAINMENU);
  rt_.Step();
  hub().StartToCountTime();
  RunUntilTime(start, 200);
  hub().StartToCountTime();

  RunUntilTime(start, 242);
  EXPECT_EQ(hub().MinutesCount, 6);  // 1 + the counts at 1, 61, 121, 181, 241 s

  RunUntilTime(start, 7200.5);
  AwaitClaims(4);
  RunUntilTime(start, 7200 + 1900);
  AwaitClaims(4);
  EXPECT_THAT(Paths(), ElementsAre("/servicevelmora/onlinereward/42/5", "/servicevelmora/onlinereward/42/30",
                                   "/servicevelmora/onlinereward/42/60", "/servicevelmora/onlinereward/42/120"));
  EXPECT_EQ(rt_.log().Count("Qua 5p"), 1u);
}

}  // namespace
}  // namespace velmora::hud_test
