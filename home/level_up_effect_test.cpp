// The local level counter: thresholds, experience gains, the level-up popup, the cap and
// the one counter per run.

#include "home/level_up_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "home/player_info.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/progress_bar.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

// Each test gets a memory store and a recording audio backend, installed before a scene can load,
// so what the counter reads at its start is what the test wrote. The destructor puts in an empty
// store, so no value written here carries over to a later test.
class LevelCounterTest : public ::testing::Test {
 protected:
  LevelCounterTest() {
    prefs = std::make_shared<MemoryPreferenceStore>();
    SetPreferences(prefs);
    audio = std::make_shared<RecordingAudioBackend>();
    Audio::SetBackend(audio);
    rt->RegisterScene("Counter", [](Runtime& runtime) {
      runtime.BuildDeferred([&] {
        SceneObject* object = runtime.CreateObject("LevelUpEffect");
        auto* counter = object->AddComponent<LevelUpEffect>();
        SceneObject* popup = runtime.CreateObject("LvUpPanel", object);
        runtime.CreateObject("Content", popup)->AddComponent<Label>();
        counter->LvUpPanel = popup;
        counter->lvUP = ClipAsset{"Sounds/LevelUp", "levelup", 1};
        // Placed off the origin so that the sound's recorded position, z = -10, can only have come
        // from the camera.
        runtime.CreateObject("Camera")->SetLocalPosition({0, 0, -10});
        SceneObject* level = runtime.CreateObject("PlayerLevel");
        auto* view = level->AddComponent<PlayerLevel>();
        view->CurrentLevel = runtime.CreateObject("CurrentLevel", level)->AddComponent<Label>();
        view->Levelbar = runtime.CreateObject("Levelbar", level)->AddComponent<ProgressBar>();
      });
    });
  }
  ~LevelCounterTest() override { SetPreferences(std::make_shared<MemoryPreferenceStore>()); }

  // The two steps let the counter wake and start. What comes back is the counter of the run, so a
  // second call returns the first counter and not the copy in the newly built scene.
  LevelUpEffect* Load() {
    rt->LoadScene("Counter");
    rt.Step(2);
    return LevelUpEffect::instance.Get();
  }

  std::shared_ptr<MemoryPreferenceStore> prefs;
  std::shared_ptr<RecordingAudioBackend> audio;
  testing::TestRuntime rt;
};

// For n = 3 the sum is 9 x 4 / 2 = 18, and for the cap of 100 it is 10000 x 101 / 2 = 505000, well
// within an int.
TEST_F(LevelCounterTest, ThresholdsGrowAsHalfOfNSquaredTimesNPlusOne) {
  EXPECT_EQ(LevelUpEffect::LevelTuyenTinh(1), 1);
  EXPECT_EQ(LevelUpEffect::LevelTuyenTinh(2), 6);
  EXPECT_EQ(LevelUpEffect::LevelTuyenTinh(3), 18);
  EXPECT_EQ(LevelUpEffect::LevelTuyenTinh(100), 505000);
}

TEST_F(LevelCounterTest, TheCounterReadsItsExperienceAndIsKeptOncePerRun) {
  LevelUpEffect* counter = Load();
  ASSERT_NE(counter, nullptr);
  EXPECT_FLOAT_EQ(counter->CurrentEXP, 10);  // no preference yet
  EXPECT_EQ(counter->Level_int, 1);
  EXPECT_FALSE(counter->LvUpPanel->ActiveSelf());
  EXPECT_TRUE(counter->Object().IsPersistent());

  // Written after the counter has started, so 77 would show up below only if the second load read
  // the preference again.
  prefs->WriteInt("CurrentEXP", 77);
  LevelUpEffect* again = Load();  // the scene again: its copy goes, the first stays
  EXPECT_EQ(again, counter);
  size_t counters = 0;
  // The comparison adds 0 or 1 for each root object, so a copy that survived the reload beside the
  // kept counter would make the sum 2.
  for (SceneObject* root : rt->Roots()) counters += root->GetComponent<LevelUpEffect>() != nullptr;
  EXPECT_EQ(counters, 1u);
  EXPECT_FLOAT_EQ(counter->CurrentEXP, 10);  // read when it started, once

}

TEST_F(LevelCounterTest, ARunStartsFromTheStoredExperience) {
  prefs->WriteInt("CurrentEXP", 77);
  EXPECT_FLOAT_EQ(Load()->CurrentEXP, 77);
}

TEST_F(LevelCounterTest, GainsShrinkWithTheLevelAndTheValueIsStoredWhole) {
  LevelUpEffect* counter = Load();
  struct Case {
    int level;
    int least, most;
  };
  // The levels sit on both sides of each change of range. For a = 10, level 30 gives 8 to 13,
  // level 31 gives 6 to 12, and level 70 gives nothing.
  for (const Case& c : {Case{1, 8, 13}, Case{30, 8, 13}, Case{31, 6, 12}, Case{50, 6, 12}, Case{69, 6, 12}, Case{70, 0, 0}}) {
    SCOPED_TRACE(c.level);
    counter->Level_int = c.level;
    // A threshold far out of reach keeps the level at the case's value through all the draws.
    counter->MaxEXP = 1e9f;
    int seen_least = 1000, seen_most = -1000;
    // A range has at most seven values, so 400 draws practically always meet both of its ends.
    for (int i = 0; i < 400; ++i) {
      // The half shows that the stored value is cut to a whole number: a gain of 8 makes 108.5 and
      // stores 108. It is exact in a float, so the gain can be taken back out by subtraction.
      counter->CurrentEXP = 100.5f;
      counter->EXPUP(10);
      const int gain = static_cast<int>(counter->CurrentEXP - 100.5f);
      seen_least = std::min(seen_least, gain);
      seen_most = std::max(seen_most, gain);
      EXPECT_EQ(prefs->ReadInt("CurrentEXP", -1), static_cast<int>(counter->CurrentEXP));
    }
    EXPECT_EQ(seen_least, c.least);
    EXPECT_EQ(seen_most, c.most);
  }
  EXPECT_EQ(counter->Level_int, 70);  // never past a threshold here
}

TEST_F(LevelCounterTest, PassingTheThresholdShowsTheLevelUpForFourSeconds) {
  LevelUpEffect* counter = Load();
  counter->GetMaxEXP();
  EXPECT_FLOAT_EQ(counter->MaxEXP, 60);  // 10 x U(2)
  // Even the smallest gain, 8, makes 63 and passes 60, while the largest, 13, makes 68 and stays
  // far below the next threshold, 180. Exactly one level is gained whatever the draw.
  counter->CurrentEXP = 55;
  Random::Seed(7);
  counter->EXPUP(10);  // at least 8 more
  EXPECT_EQ(counter->Level_int, 2);
  // The thresholds move up with the level: 10 x U(3) = 180 is the next one, and the one just
  // passed, 60, becomes the floor.
  EXPECT_FLOAT_EQ(counter->MaxEXP, 180);
  EXPECT_FLOAT_EQ(counter->MinEXP, 60);
  EXPECT_TRUE(counter->LvUpPanel->ActiveSelf());
  EXPECT_EQ(counter->LvUpPanel->FindChild("Content")->GetComponent<Label>()->text(), "Chúc mừng bạn đạt cấp độ 2");
  ASSERT_EQ(audio->OneShots().size(), 1u);
  EXPECT_EQ(audio->OneShots()[0].clip, "levelup");
  EXPECT_FLOAT_EQ(audio->OneShots()[0].position.z, -10);  // at the camera
  // The two runs bracket the four seconds: the popup is still up at 3.9 and gone by 4.1.
  rt.RunFor(3.9);
  EXPECT_TRUE(counter->LvUpPanel->ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_FALSE(counter->LvUpPanel->ActiveSelf());

  // A gain around 0 at this level is between -2 and 3, so 500 stays above the threshold of 180 and
  // the popup opens again, this time to be closed by its button.
  counter->CurrentEXP = 500;
  counter->EXPUP(0);
  EXPECT_TRUE(counter->LvUpPanel->ActiveSelf());
  counter->onClickCloseLVUP();
  EXPECT_FALSE(counter->LvUpPanel->ActiveSelf());
}

TEST_F(LevelCounterTest, TheCapStopsTheCountWithoutAPopupAndShowsMax) {
  LevelUpEffect* counter = Load();
  counter->Level_int = 99;
  // These thresholds are made up. Finding them unchanged afterwards shows that reaching the cap
  // skips the step that works out new ones. At level 99 the gain is nothing, but the 10 already
  // held is past 5.
  counter->MaxEXP = 5;
  counter->MinEXP = 3;
  counter->CurrentEXP = 10;
  counter->EXPUP(10);
  EXPECT_EQ(counter->Level_int, 100);
  EXPECT_FALSE(counter->LvUpPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(counter->MaxEXP, 5);
  EXPECT_FLOAT_EQ(counter->MinEXP, 3);
  EXPECT_TRUE(audio->OneShots().empty());

  counter->CheckMaxedLv();
  EXPECT_TRUE(counter->MaxedLevel);
  PlayerLevel* view = PlayerLevel::instance.Get();
  EXPECT_EQ(view->CurrentLevel->text(), "MAX");
  EXPECT_FLOAT_EQ(view->Levelbar->value(), 1);
  counter->CurrentEXP = 10;
  counter->EXPUP(10);  // maxed: no gain, the value is still stored
  EXPECT_FLOAT_EQ(counter->CurrentEXP, 10);
  EXPECT_EQ(prefs->ReadInt("CurrentEXP", -1), 10);
}

TEST_F(LevelCounterTest, TheLevelViewShowsTheCountersLevelAndBarAfterItsDelay) {
  LevelUpEffect* counter = Load();
  PlayerLevel* view = PlayerLevel::instance.Get();
  counter->Level_int = 2;
  // Set wrongly on purpose: showing a level below the cap has to clear it.
  counter->MaxedLevel = true;
  prefs->WriteInt("CurrentEXP", 96);
  view->StartRoutine(view->ShowValueLevel(2, 0.5f));
  rt.RunFor(0.3);
  EXPECT_EQ(view->CurrentLevel->text(), "");
  rt.RunFor(0.3);
  EXPECT_FALSE(counter->MaxedLevel);
  EXPECT_EQ(view->CurrentLevel->text(), "2");
  // The bar counts from the level's floor but divides by the next threshold, not by the distance
  // between them: 36 / 180 = 0.2, where the distance of 120 would give 0.3.
  EXPECT_FLOAT_EQ(view->Levelbar->value(), (96.0f - 60.0f) / 180.0f);

  prefs->Remove("CurrentEXP");  // none stored: the level's floor is stored and used
  view->StartRoutine(view->ShowValueLevel(2, 0));
  rt.Step(2);
  EXPECT_EQ(prefs->ReadInt("CurrentEXP", -1), 60);
  EXPECT_FLOAT_EQ(view->Levelbar->value(), 0);

  view->StartRoutine(view->ShowValueLevel(100, 0));
  rt.Step(2);
  EXPECT_EQ(view->CurrentLevel->text(), "MAX");
  EXPECT_TRUE(counter->MaxedLevel);
}

// The profile keeps its own level and thresholds but stores its experience under the same
// preference as the counter. The counter is loaded as well, to show that its level and popup stay
// as they were.
TEST_F(LevelCounterTest, TheProfilesCopiesCountWithFiveTimesTheThresholdsAndShowNoPopup) {
  LevelUpEffect* counter = Load();
  SceneObject* object = rt->CreateObject("Profile");
  auto* profile = object->AddComponent<PlayerInfo>();
  profile->Levelbar = rt->CreateObject("Levelbar", object)->AddComponent<ProgressBar>();
  profile->GetMaxEXP();
  profile->GetMinEXP();
  EXPECT_EQ(profile->MaxEXP, 300);  // 10 x T(2)
  EXPECT_EQ(profile->MinEXP, 50);   // 10 x T(1)
  // The smallest gain, 8, makes 303 and passes 300; the next threshold is then 10 x 5 x U(3) =
  // 900.
  profile->CurrentEXP = 295;
  profile->EXPUP(10);
  EXPECT_EQ(profile->Level_int, 2);
  EXPECT_EQ(profile->MaxEXP, 900);
  EXPECT_EQ(prefs->ReadInt("CurrentEXP", -1), static_cast<int>(profile->CurrentEXP));
  EXPECT_TRUE(rt.log().Contains("Show LVUP"));
  EXPECT_FALSE(counter->LvUpPanel->ActiveSelf());
  EXPECT_TRUE(audio->OneShots().empty());
  EXPECT_EQ(counter->Level_int, 1);  // the counter itself is untouched

  profile->Level_int = 100;
  profile->CheckMaxedLv();
  EXPECT_TRUE(profile->MaxedLevel);
  EXPECT_FLOAT_EQ(profile->Levelbar->value(), 1);
  // With the counter's thresholds for level 1, 10 and 60, the bar is 56 / 60, about 0.93. The
  // profile's own 50 and 300 would give about 0.05.
  prefs->WriteInt("CurrentEXP", 66);
  profile->StartRoutine(profile->ShowValueLevel(1, 0));
  rt.Step(2);
  EXPECT_FLOAT_EQ(profile->Levelbar->value(), (66.0f - 10.0f) / 60.0f);  // the counter's thresholds
}

}  // namespace
}  // namespace velmora
