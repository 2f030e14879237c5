// The desktop back-ends as the app installs them: the login screen signs in through the
// local social network with the profile of the settings, a guest gets the device id kept in
// the data directory, and the local ads service serves the ads wrapper.

#include "ui/phone_services.h"

#include <gtest/gtest.h>

#include "home/login_test_support.h"
#include "platform/device/device_id.h"
#include "platform/runtime/settings.h"
#include "testing/temp_dir.h"

namespace velmora::login_test {
namespace {

class LocalPhoneTest : public ::testing::Test {
 protected:
  LocalPhoneTest() : ui_(rt_.rt()) {
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    ResetPlayState();
    Settings settings = DefaultSettings();
    settings.Set("social.profile_id", "local-account-9");
    settings.Set("social.profile_name", "Khách Quen");
    SetCurrentSettings(settings);
    InstallLocalPhoneServices(rt_.rt(), dir_.Path());
    RegisterLoginScene(rt_.rt());
    rt_->RegisterScene(HudMessage::MAINMENU, [](Runtime&) {});
    rt_->LoadScene(HudMessage::LOGIN);
    rt_.RunFor(1.0);
  }
  ~LocalPhoneTest() override { SetCurrentSettings(DefaultSettings()); }

  velmora::testing::TempDir dir_;
  velmora::testing::TestRuntime rt_;
  velmora::testing::UiDriver ui_;
};

TEST_F(LocalPhoneTest, TheSocialStartUsesTheConfiguredProfile) {
  ASSERT_NE(PhoneServices::Social(), nullptr);
  EXPECT_TRUE(PhoneServices::Social()->IsInitialised());
  ASSERT_TRUE(ui_.Click("FBMANAGER/Main/MainFBLogin/BtnLogin"));
  ASSERT_TRUE(rt_.RunUntil([] { return !FBManager::instance->IDFACEBOOK.empty(); }, 2.0));
  EXPECT_EQ(FBManager::PlName, "Khách Quen");
  ASSERT_TRUE(ui_.Click("FBMANAGER/Main/MainFBLogin/BtnStartGame"));
  EXPECT_EQ(MainMenu::userid, "local-account-9");
  EXPECT_TRUE(PlayerInfo::LoginasFacebook);
}

TEST_F(LocalPhoneTest, AGuestGetsTheDeviceIdKeptInTheDataDirectory) {
  ASSERT_TRUE(ui_.Click("FBMANAGER/Main/MainFBLogin/BtnGuest"));
  EXPECT_EQ(FBManager::instance->IDNORMAL, LoadOrCreateDeviceId(dir_.Path()));
  EXPECT_EQ(FBManager::instance->IDNORMAL.size(), 32u);
}

TEST_F(LocalPhoneTest, TheLocalAdsLoadAndPlayARewardedVideo) {
  ASSERT_NE(MediationAds::instance.Get(), nullptr);
  ASSERT_TRUE(rt_.PumpUntil([] {
    return MediationAds::instance->rewardBasedVideo && MediationAds::instance->rewardBasedVideo->IsReady();
  }));
  ZQAdsController::ZQshowVideoRewarded();
  // Without a signed-in player the reward is not credited.
  ASSERT_TRUE(rt_.PumpUntil([&] { return rt_.log().Contains("a video reward before sign-in is not credited"); }));
  EXPECT_TRUE(rt_.PumpUntil([&] { return rt_.log().Contains("HandleRewardBasedVideoClosed event received"); }));
}

}  // namespace
}  // namespace velmora::login_test
