// The slot kit's stored settings: the four integers under their keys, the defaults
// written on a first run, and the gold that starts from the player's coins and is never
// stored.

#include "minigames/rv_setting.h"

#include <gtest/gtest.h>

#include "home/main_menu.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene_object.h"
#include "testing/test_runtime.h"

namespace velmora::RV {
namespace {

class RVSettingTest : public ::testing::Test {
 protected:
  RVSettingTest() {
    // A new in-memory store for each test makes the first load a first run.
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    // The settings are static and outlive a test, so they are put back to their defaults here and
    // again in the destructor.
    RVSetting::bFirstRun = false;
    RVSetting::MusicVolume = RVSetting::SoundVolume = RVSetting::ShowInstruction = 100;
    RVSetting::StageRunCount = 0;
    UserData me;
    me.userCoins = 7250;
    MainMenu::USER_INFO = me;
  }
  ~RVSettingTest() override {
    MainMenu::USER_INFO.reset();
    RVSetting::MusicVolume = RVSetting::SoundVolume = RVSetting::ShowInstruction = 100;
    RVSetting::StageRunCount = 0;
  }
  testing::TestRuntime rt_;
};

TEST_F(RVSettingTest, AFirstRunStoresTheDefaultsAndALaterOneReadsThem) {
  // No frame is run before the expectations, so they cover what waking the component does by
  // itself.
  rt_->CreateObject("Settings")->AddComponent<RVSetting>();
  EXPECT_TRUE(RVSetting::bFirstRun);
  PreferenceStore& prefs = Preferences();
  // The fallback of -1 tells a missing key from a stored default.
  for (const char* key : {"MusicVolume", "SoundVolume", "ShowInstruction"}) EXPECT_EQ(prefs.ReadInt(key, -1), 100) << key;
  EXPECT_EQ(prefs.ReadInt("StageRunCount", -1), 0);
  // The logged amount shows that the gold was set before the first save.
  EXPECT_TRUE(rt_.log().Contains("RVSetting::Save Gold:7,250.00"));
  EXPECT_EQ(RVSetting::Gold.Target(), 7250) << "the gold starts from the player's coins";
  EXPECT_FALSE(prefs.Contains("Gold"));

  prefs.WriteInt("MusicVolume", 0);
  prefs.WriteInt("StageRunCount", 4);
  // Load raises this flag but does not lower it, so it is cleared by hand to show that the second
  // load leaves it alone.
  RVSetting::bFirstRun = false;
  RVSetting::Load();
  EXPECT_FALSE(RVSetting::bFirstRun);
  EXPECT_EQ(RVSetting::MusicVolume, 0);
  EXPECT_EQ(RVSetting::SoundVolume, 100);
  EXPECT_EQ(RVSetting::StageRunCount, 4);
}

}  // namespace
}  // namespace velmora::RV
