// The table music rotation, the lobby Tài Xỉu countdown and the lobby panel hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/mediation_ads.h"
#include "home/player_info.h"
#include "minigames/quayso_content.h"
#include "minigames/tai_xiu_mini.h"
#include "platform/audio/sound_source.h"
#include "platform/codec/number_parse.h"
#include "ui/hud_test_support.h"
#include "ui/utility.h"

namespace velmora::hud_test {
namespace {

using ::testing::ElementsAre;

// --- Music --------------------------------------------------------------------------------

class MusicTest : public HubTest {
 protected:
  // The players are added before the hub starts, so GameMusic is already filled when a test makes
  // its first call.
  void SetUp() override {
    AddGameMusic();
    StartHub();
  }
  // The indexes of the table music players that are active.
  std::vector<int> Active() {
    // A player counts here by its object's active flag, not by whether it is sounding, so the
    // tests check IsPlaying separately.
    std::vector<int> on;
    for (size_t i = 0; i < hub().GameMusic.size(); ++i) {
      if (hub().GameMusic[i]->Object().ActiveSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
  }
};

TEST_F(MusicTest, RotationPlaysOnePlayerAtATimeAndPicksAgainWhenItsClipEnds) {
  ASSERT_EQ(hub().GameMusic.size(), 3u);
  EXPECT_TRUE(Active().empty());
  hub().RANDOM_MUSIC();
  ASSERT_EQ(Active().size(), 1u);
  // The size check above must stop the test first, because reading element 0 of an empty list is
  // undefined.
  int playing = Active()[0];
  EXPECT_TRUE(hub().GameMusic[playing]->IsPlaying());

  for (int change = 0; change < 4; ++change) {
    const double length = kGameMusicLengths[playing];
    const double started = rt_->Clock().game_time;
    // The log count is the signal for a new pick. The index cannot be, since the same player may
    // be chosen twice in a row.
    size_t lines = rt_.log().Count("Play ");
    // Picked again (maybe the same player) once its clip has played out.
    const double next = TimeWhen([&] { return rt_.log().Count("Play ") > lines; }, length + 1);
    // The clip's end is noticed on a frame boundary, so the change may come up to two frames late
    // but never early.
    EXPECT_GE(next - started, length - 1e-6);
    EXPECT_LT(next - started, length + 2 * kFrame);
    ASSERT_EQ(Active().size(), 1u);
    playing = Active()[0];
    EXPECT_TRUE(hub().GameMusic[playing]->IsPlaying());
  }

  // A second start replaces the rotation instead of running beside it.
  ASSERT_EQ(rt_->RoutineCount(), 1u);
  // One routine was running before these calls. Two more starts must still leave one, or several
  // rotations would switch players against each other.
  hub().RANDOM_MUSIC();
  hub().RANDOM_MUSIC();
  EXPECT_EQ(Active().size(), 1u);
  EXPECT_EQ(rt_->RoutineCount(), 1u);
}

TEST_F(MusicTest, CloseMusicSilencesAndNothingStartsWhenTheClipWouldHaveEnded) {
  hub().RANDOM_MUSIC();
  rt_.RunFor(1);
  hub().CLOSE_MUSIC();
  EXPECT_TRUE(Active().empty());
  // CLOSE_MUSIC stops the table players but leaves the lobby clip playing.
  EXPECT_TRUE(audio_->PlayingClips() == std::vector<std::string>{"lobby_music"});
  rt_.RunFor(35);
  EXPECT_TRUE(Active().empty());
  // This covers the whole log, so it also shows that the first pick of a rotation writes no "Play
  // " line; a later pick does.
  EXPECT_FALSE(rt_.log().Contains("Play "));
}

TEST_F(HubTest, RotationWithoutPlayersPlaysNothing) {
  StartHub();
  ASSERT_TRUE(hub().GameMusic.empty());
  // With an empty player list the start has nothing to pick, and the lobby clip must go on
  // undisturbed.
  hub().RANDOM_MUSIC();
  rt_.RunFor(1);
  EXPECT_EQ(audio_->PlayingClips(), std::vector<std::string>{"lobby_music"});
}

// --- Tài Xỉu countdown --------------------------------------------------------------------

TEST_F(HubTest, TaiXiuCountdownIsReplacedByTheNextStartAndRunsBelowZero) {
  StartHub();
  TaiXiuMini* panel = hub().TaiXiuPanel.Get();
  ASSERT_NE(panel, nullptr);
  // What the panel is handed, each value with the time it came.
  std::vector<int> seen;
  std::vector<double> at;
  // Steps one frame at a time and records the label when its text changes. The text already there
  // when the watch begins is not recorded.
  auto watch = [&](double seconds) {
    const double until = rt_->Clock().game_time + seconds;
    std::string last = panel->LBTime->text();
    // The small tolerance keeps rounding in the summed frame times from adding an extra frame.
    while (rt_->Clock().game_time < until - 1e-9) {
      rt_.Step();
      if (panel->LBTime->text() != last) {
        last = panel->LBTime->text();
        // Text that is not a number becomes 9999, which matches no expected value and so fails the
        // list check.
        seen.push_back(ParseInt32(last).ValueOr(9999));
        at.push_back(rt_->Clock().game_time);
      }
    }
  };
  const double start = rt_->Clock().game_time;
  hub().TAIXIU_START(30);
  EXPECT_EQ(panel->TXTime, 30);
  // Stopping half a second after the fifth tick keeps the sixth well out of the list.
  watch(5.5);
  EXPECT_THAT(seen, ElementsAre(29, 28, 27, 26, 25));
  // Tick i is due i + 1 seconds after the start: the value 25 is at index 4 and must come at 5 s,
  // give or take two frames.
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_GE(at[i] - start, i + 1 - 1e-6);
    EXPECT_LT(at[i] - start, i + 1 + 2 * kFrame);
  }

  seen.clear();
  // The countdown from 30 is still running at 25. If it survived this start, 24 and lower would
  // mix with 1, 0, -1, -2.
  hub().TAIXIU_START(2);
  EXPECT_EQ(panel->TXTime, 2);
  watch(4.2);
  EXPECT_THAT(seen, ElementsAre(1, 0, -1, -2));
}

TEST_F(HubTest, TaiXiuTickCountsBettorsUpWhileThePanelIsShown) {
  StartHub();
  TaiXiuMini* panel = hub().TaiXiuPanel.Get();
  // The panel is still hidden here. Its time label is written all the same, while the bettor
  // labels stay blank.
  panel->ServerCallBackTiming(12);
  rt_.RunFor(1);
  EXPECT_EQ(panel->LBTime->text(), "12");
  EXPECT_EQ(panel->LBDatTai->text(), "") << "hidden: no count-up";

  panel->Object().SetActive(true);
  panel->ServerCallBackTiming(-3);
  EXPECT_EQ(panel->LBTime->text(), "-3");
  rt_.RunFor(0.6);
  for (Label* count : {panel->LBDatTai.Get(), panel->LBDatXiu.Get()}) {
    // Unreadable text becomes -1, which lies below the accepted range and fails the check.
    int value = ParseInt32(count->text()).ValueOr(-1);
    EXPECT_GE(value, 2);
    EXPECT_LE(value, 9);
  }
  for (Label* total : {panel->LBTienTai.Get(), panel->LBTienXiu.Get()}) {
    std::string digits = total->text();
    // The dots group thousands and must go before parsing: 250.000 is read as 250000, and
    // formatting that number again has to give the same label.
    std::erase(digits, '.');
    int64_t value = ParseInt64(digits).ValueOr(-1);
    EXPECT_GE(value, 2000);
    EXPECT_LE(value, 499999);
    EXPECT_EQ(total->text(), Utility::ConvertMoneyFormat(value));
  }
}

// --- Wheel, slot and decoration ------------------------------------------------------------

class LobbyHooksTest : public HubTest {
 protected:
  void SetUp() override {
    StartHub();
    MainMenu::USER_INFO = Player("Lan", "u42");
    MainMenu::USER_INFO->userCoins = 1234;
    MainMenu::USER_INFO->userSpinLeft = "7";
    SceneObject* header = rt_->CreateObject("PlayerInfo");
    profile_ = header->AddComponent<PlayerInfo>();
    // The profile is built in code here, so its label handles are filled by hand before it is
    // asked to refresh.
    for (Handle<Label>* label : {&profile_->ID_Label, &profile_->Name_Label, &profile_->Coin_Label}) {
      *label = rt_->CreateObject("Label", header)->AddComponent<Label>();
    }
    rt_->CreateObject("Ads")->AddComponent<MediationAds>();
    rt_.Step();
  }
  // An ad request shows up as this log line, so counting the lines counts the requests.
  size_t Interstitials() { return rt_.log().Count("Interstitial is not ready yet"); }

  PlayerInfo* profile_ = nullptr;
};

TEST_F(LobbyHooksTest, OpenWheelSavesTheCoinsAndQuaysoCompeletedShowsTheResult) {
  hub().OpenWheel();
  EXPECT_TRUE(Shown("LuckyWheel"));
  EXPECT_EQ(MainMenu::tempCoin, 1234);

  // The record changes after the wheel opened. Labels showing 2000 and 6 prove that the result
  // reads the record at that moment, not the saved coins.
  MainMenu::USER_INFO->userCoins = 2000;
  MainMenu::USER_INFO->userSpinLeft = "6";
  hub().QuaysoCompeleted();
  EXPECT_EQ(Text("LuckyWheel/Main/TienHienTai"), "2000");
  EXPECT_EQ(Text("LuckyWheel/Main/SPINLEFT"), "6");

  EXPECT_TRUE(Click("LuckyWheel/Main/BtnBuy"));
  EXPECT_TRUE(Shown("LuckyWheel/PanelMua"));
}

TEST_F(LobbyHooksTest, CloseWheelRefreshesTheProfileOnlyOnTheHomeScreenAndAlwaysAsksForAnAd) {
  struct Case {
    std::string scene;
    bool refreshed;
  };
  for (const Case& c : {Case{"MainMenu_new", true}, Case{"LoginScene", false}, Case{"ConnectRoom", false}}) {
    SCOPED_TRACE(c.scene);
    // Blanking the name keeps the text of an earlier case from passing as a refresh.
    profile_->Name_Label->SetText("");
    hub().CURRENTSCENE = c.scene;
    hub().OpenWheel();
    // Counted after opening, so the difference below belongs to the close alone.
    const size_t ads = Interstitials();
    EXPECT_TRUE(Click("LuckyWheel/Main/BtnClose"));
    EXPECT_FALSE(Shown("LuckyWheel"));
    rt_.Step();
    EXPECT_EQ(profile_->Name_Label->text(), c.refreshed ? "Lan" : "");
    if (c.refreshed) {
      EXPECT_EQ(profile_->Coin_Label->text(), "1234");
      EXPECT_EQ(profile_->ID_Label->text(), "u42");
    }
    EXPECT_EQ(Interstitials(), ads + 1);
  }

  // With this switch set, neither the wheel's close nor the slot's close may add a request.
  ZQAdsController::DisableADs = true;
  const size_t ads = Interstitials();
  hub().CloseWheel();
  hub().OnCloseSlot();
  EXPECT_EQ(Interstitials(), ads);
}

TEST_F(LobbyHooksTest, CloseSlotHidesItAndAsksForAnAdAndTheFireSpriteFollowsItsSwitch) {
  At("SlotPanel")->SetActive(true);
  hub().OnCloseSlot();
  EXPECT_FALSE(Shown("SlotPanel"));
  // A total of exactly one also shows that the fixture's setup asked for no ad.
  EXPECT_EQ(Interstitials(), 1u);

  hub().ENABLE_SPRITE(true);
  EXPECT_TRUE(Shown("FireSprite"));
  hub().ENABLE_SPRITE(false);
  EXPECT_FALSE(Shown("FireSprite"));
}

}  // namespace
}  // namespace velmora::hud_test
