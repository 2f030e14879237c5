/*
 * Checks the sound service by what reaches a recording audio back-end: which clip played on which
 * source, with which settings. Rig puts an in-memory preference store, the back-end and the clips
 * in place first and builds the service last, because waking reads the switches at once. Time
 * moves just when a test steps the runtime, so calls made without a step between them fall in the
 * same frame.
 */
#include "ui/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/recording_audio_backend.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"
#include "ui/ui_services_builder.h"

namespace velmora {
namespace {

using testing::TestRuntime;

ClipAsset Clip(const std::string& name, double length = 0.5) { return ClipAsset{"Sounds/" + name, name, length}; }

// A runtime with a recording back-end, a fresh preference store holding `sound` and
// `music` (absent when -1), and the service built from the asset index.
struct Rig {
  explicit Rig(int sound = 1, int music = 1, std::vector<std::string> backgrounds = {}) {
    // A new store for every Rig, so switches written by an earlier test cannot leak in.
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    if (sound >= 0) Preferences().WriteInt("EnableSound", sound);
    if (music >= 0) Preferences().WriteInt("EnableMusic", music);
    Audio::SetBackend(audio);
    // Each clip is named after the service field it is meant for, which lets the records be
    // compared with field names.
    for (const char* field : {"audioClick", "audioGuest", "audioJoinRoom", "audioLeaveRoom", "audioMoveChess",
                              "audioAn", "audioStartGame", "audioEndGame", "audioAlarmTime", "audioChieu",
                              "audioWin", "audioLose"}) {
      t->Assets().AddClip(Clip(field));
    }
    for (const std::string& name : backgrounds) {
      t->Assets().AddClip(ClipAsset{"Sounds/Backgrounds/" + name, name, 30});
    }
    service = BuildSoundManager(t.rt());
  }

  std::vector<AudioRecord> On(const std::string& source) const { return audio->PlaysOn(source); }
  size_t MusicPlays() const { return On("MusicSource").size(); }

  // Members are initialised before the constructor body runs, so the runtime and the back-end
  // already exist when the body uses them.
  TestRuntime t;
  std::shared_ptr<RecordingAudioBackend> audio = std::make_shared<RecordingAudioBackend>();
  SoundManager* service = nullptr;
};

TEST(SoundManager, FirstRunPlaysNothingAndStoresTheSwitchesOff) {
  Rig r(-1, -1, {"lobby"});
  EXPECT_FALSE(r.service->OnSound());
  EXPECT_FALSE(r.service->OnMusic());
  EXPECT_FALSE(r.service->OnVibrate());
  for (const char* key : {"EnableSound", "EnableMusic", "EnableVibrate"}) {
    EXPECT_TRUE(Preferences().Contains(key)) << key;
    // The fallback 7 is neither switch value, so a 0 can only come from the store.
    EXPECT_EQ(Preferences().ReadInt(key, 7), 0) << key;
  }
  EXPECT_FLOAT_EQ(r.service->musicSource->volume(), 0.3f);

  r.service->PlayClick();
  r.service->PlayinSource(0);
  r.service->PlayRandom({Clip("a"), Clip("b")});
  r.service->PlayerLoop(Clip("tick"), 3);
  r.service->PlayMusic(Clip("theme"));
  // Three repeats of a half-second clip would take 1.5 seconds, so two seconds would show every
  // one of them.
  r.t.RunFor(2);
  EXPECT_TRUE(r.audio->Records().empty());
}

TEST(SoundManager, EffectsAndMusicReadThePreferencesAtEachCallTheRotationAtCreation) {
  {
    // Both on at creation, then switched off by another screen.
    Rig r(1, 1, {"lobby1", "lobby2"});
    // The rotation runs in the frame update and not on waking, so a frame must pass before it
    // plays.
    r.t.Step();
    ASSERT_EQ(r.MusicPlays(), 1u) << "the rotation starts a background clip";
    r.service->PlayClick();
    EXPECT_EQ(r.On("ShortSource0").size(), 1u);

    Preferences().WriteInt("EnableSound", 0);
    Preferences().WriteInt("EnableMusic", 0);
    r.service->PlayClick();
    r.service->PlayMusic(Clip("theme"));
    EXPECT_EQ(r.On("ShortSource0").size(), 1u) << "effects read the preference at each call";
    EXPECT_EQ(r.MusicPlays(), 1u) << "so does PlayMusic";

    // StopMusic silences the source but leaves onMusic true, so the next frame finds it idle and
    // picks again.
    r.service->StopMusic();
    r.t.Step();
    EXPECT_EQ(r.MusicPlays(), 2u) << "the rotation still follows the switch read at creation";
    EXPECT_TRUE(r.service->musicSource->IsPlaying());
  }
  {
    // Both off at creation, then switched on.
    Rig r(0, 0, {"lobby1"});
    Preferences().WriteInt("EnableSound", 1);
    Preferences().WriteInt("EnableMusic", 1);
    r.t.Step(5);
    EXPECT_EQ(r.MusicPlays(), 0u) << "no rotation until the next start";
    r.service->PlayClick();
    EXPECT_EQ(r.On("ShortSource0").size(), 1u);
    r.service->PlayMusic(Clip("theme"));
    EXPECT_EQ(r.MusicPlays(), 1u);
  }
}

TEST(SoundManager, NamedClipsPlayOnTheirSourcesAlsoByName) {
  struct Case {
    const char* operation;
    const char* clip;
    const char* source;
  };
  const Case cases[] = {
      {"PlayClick", "audioClick", "ShortSource0"},       {"BtnClick", "audioClick", "ShortSource0"},
      {"PlayAudioClickBtn", "audioClick", "ShortSource0"}, {"GuestJoinRoom", "audioGuest", "ShortSource1"},
      {"PlayAudioJoinRoom", "audioJoinRoom", "ShortSource1"}, {"PlayAudioLeaveRoom", "audioLeaveRoom", "ShortSource1"},
      {"MoveChess", "audioMoveChess", "ShortSource1"},   {"EatChess", "audioAn", "ShortSource1"},
      {"PlayAudioStartGame", "audioStartGame", "ShortSource1"}, {"PlayAudioEndGame", "audioEndGame", "ShortSource1"},
      {"TimeAlarm", "audioAlarmTime", "ShortSource1"},   {"Chieu", "audioChieu", "ShortSource2"},
      {"Win", "audioWin", "ShortSource2"},               {"Lose", "audioLose", "ShortSource2"},
  };
  Rig r;
  for (const Case& c : cases) {
    // Emptied for each case, so the single record must come from this call.
    r.audio->Clear();
    ASSERT_TRUE(r.service->CallByName(c.operation)) << c.operation;
    ASSERT_EQ(r.audio->Records().size(), 1u) << c.operation;
    EXPECT_EQ(r.audio->Records()[0].clip, c.clip) << c.operation;
    EXPECT_EQ(r.audio->Records()[0].source, c.source) << c.operation;
  }
}

TEST(SoundManager, PlaySingleCutsItsSourceAndIgnoresWhatItCannotPlay) {
  Rig r;
  // No time passes between the two five-second clips, so the first is still playing when the
  // second takes the source.
  r.service->PlaySingle(Clip("deal", 5), 0);
  r.service->PlaySingle(Clip("win", 5), 0);
  auto plays = r.On("ShortSource0");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_GE(plays[0].stopped_at, 0) << "the second clip cut the first";
  EXPECT_EQ(r.audio->PlayingClips(), std::vector<std::string>{"win"});

  // Clearing the records leaves the source's clip in place, which the replay at the end relies on.
  r.audio->Clear();
  r.service->PlaySingle(Clip("x"), 3);
  r.service->PlaySingle(Clip("x"), -1);
  r.service->PlaySingle(std::nullopt, 0);
  r.service->PlayinSource(7);
  r.service->StopSingle(9);
  r.service->PlayRandom({});
  EXPECT_TRUE(r.audio->Records().empty());

  r.service->PlayinSource(0);  // replays the clip the source holds
  ASSERT_EQ(r.audio->Records().size(), 1u);
  EXPECT_EQ(r.audio->Records()[0].clip, "win");
}

TEST(SoundManager, PlayRandomPicksFromTheListAndItsPitchStaysOnSourceZero) {
  Rig r;
  const std::vector<ClipAsset> clips = {Clip("card1"), Clip("card2"), Clip("card3")};
  std::set<std::string> picked;
  // With even draws the chance that 200 picks miss one given clip is (2/3)^200, so the set is in
  // practice complete.
  for (int i = 0; i < 200; ++i) {
    r.service->PlayRandom(clips);
    const AudioRecord& last = r.audio->Records().back();
    EXPECT_EQ(last.source, "ShortSource0");
    EXPECT_GE(last.settings.pitch, 0.95f);
    EXPECT_LE(last.settings.pitch, 1.05f);
    picked.insert(last.clip);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"card1", "card2", "card3"}));

  const float pitch = r.audio->Records().back().settings.pitch;
  // PlaySingle sets no pitch, so the click is heard at the one the last random clip left behind.
  r.service->PlayClick();
  EXPECT_EQ(r.audio->Records().back().clip, "audioClick");
  EXPECT_FLOAT_EQ(r.audio->Records().back().settings.pitch, pitch);
}

TEST(SoundManager, PlayerLoopPlaysTheClipTheGivenTimesBackToBack) {
  Rig r;
  r.service->PlayerLoop(Clip("tick", 0.5), 0);
  r.t.RunFor(1);
  EXPECT_TRUE(r.On("LoopSource").empty());

  const double start = r.t->Clock().game_time;
  r.service->PlayerLoop(Clip("tick", 0.5), 3);
  // The repeats last 1.5 seconds in all; the remaining time would reveal a fourth.
  r.t.RunFor(3);
  auto plays = r.On("LoopSource");
  ASSERT_EQ(plays.size(), 3u);
  for (size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].clip, "tick");
    // Plays are due 0, 0.5 and 1 second after the call. A wait ends on a frame and not at the
    // exact moment, hence the tolerance of one and a half frames.
    EXPECT_NEAR(plays[i].game_time - start, 0.5 * static_cast<double>(i), 1.5 * testing::kFrame) << i;
  }
}

TEST(SoundManager, StopSingleLeavesASourceAloneWhileSoundIsOff) {
  Rig r;
  r.service->PlaySingle(Clip("long", 10), 1);
  Preferences().WriteInt("EnableSound", 0);
  r.service->StopSingle(1);
  // The early return on the off switch also covers stopping, so the clip plays on.
  EXPECT_TRUE(r.service->shortSources[1]->IsPlaying());
  Preferences().WriteInt("EnableSound", 1);
  r.service->StopSingle(1);
  EXPECT_FALSE(r.service->shortSources[1]->IsPlaying());
}

TEST(SoundManager, LoopingMusicHoldsOffTheRotationAndStopMusicAlwaysStops) {
  Rig r(1, 1, {"lobby"});
  r.service->PlayMusic(Clip("theme", 2));
  // Seven seconds take the two-second clip past its end three times. Looping adds no record, so a
  // second one could only come from the rotation.
  r.t.RunFor(7);
  EXPECT_EQ(r.MusicPlays(), 1u);
  EXPECT_TRUE(r.service->musicSource->loop());
  EXPECT_EQ(r.audio->PlayingClips(), std::vector<std::string>{"theme"});

  // Off before the stop, to show that StopMusic does not ask the switch.
  Preferences().WriteInt("EnableMusic", 0);
  r.service->StopMusic();
  EXPECT_FALSE(r.service->musicSource->IsPlaying());
}

TEST(SoundManager, TurningMusicOffStopsItAndTheRotation) {
  Rig r(1, 1, {"lobby"});
  r.t.Step();
  ASSERT_TRUE(r.service->musicSource->IsPlaying());
  r.service->OnMusic(false);
  EXPECT_FALSE(r.service->musicSource->IsPlaying());
  EXPECT_EQ(Preferences().ReadInt("EnableMusic", 7), 0);
  // The count stays at the one play from before: the setter cleared onMusic, so these frames pick
  // nothing.
  r.t.Step(3);
  EXPECT_EQ(r.MusicPlays(), 1u);

  r.service->OnVibrate(false);
  r.service->OnSound(true);
  EXPECT_EQ(Preferences().ReadInt("EnableVibrate", 7), 0);
  EXPECT_EQ(Preferences().ReadInt("EnableSound", 7), 1);
}

TEST(SoundManager, TheFirstServiceStaysAcrossScenesAndLaterCopiesGo) {
  Rig r;
  // The second scene builds a service of its own, whose claim on waking fails because the first
  // still holds the slot.
  r.t->RegisterScene("Next", [](Runtime& rt) { BuildSoundManager(rt); });
  Handle<SoundManager> first(r.service);
  ASSERT_EQ(SoundManager::instance, first);
  r.t->LoadScene("Next");
  r.t.Step(2);
  EXPECT_EQ(SoundManager::instance, first);
  size_t services = 0;
  for (SceneObject* root : r.t->Roots()) services += root->GetComponentsInChildren<SoundManager>(true).size();
  EXPECT_EQ(services, 1u);
  EXPECT_TRUE(first->Object().IsPersistent());
}

TEST(SoundManager, WithoutAServiceInstanceIsAFreshOneThatPlaysNothing) {
  TestRuntime t;
  SetPreferences(std::make_shared<MemoryPreferenceStore>());
  // Sound is on, so the silence below has to come from the missing sources and not from the
  // switch.
  Preferences().WriteInt("EnableSound", 1);
  auto audio = std::make_shared<RecordingAudioBackend>();
  Audio::SetBackend(audio);

  SoundManager& detached = SoundManager::Instance();
  // True from the field defaults: this object never wakes, so it reads no preference.
  EXPECT_TRUE(detached.OnSound());
  EXPECT_TRUE(detached.OnMusic());
  detached.onMusic = false;
  detached.PlayClick();
  detached.PlaySingle(Clip("x"), 0);
  detached.PlayerLoop(Clip("x"), 2);
  t.Step(2);
  EXPECT_TRUE(audio->Records().empty());
  // This call resets the object `detached` refers to, which undoes the false written above.
  EXPECT_TRUE(SoundManager::Instance().OnMusic()) << "nothing of it is kept";
}

}  // namespace
}  // namespace velmora
