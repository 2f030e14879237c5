/*
 * Drives sources on a test runtime whose clock moves only when a test steps it, then compares what
 * the source reports with what the recording back-end logged. Most tests build a fresh Rig, so
 * records and times start from zero. Checking both sides matters because each keeps its own timing
 * and the two have to agree on when a clip ends.
 */
#include "platform/audio/sound_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/recording_audio_backend.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::kFrame;
using testing::TestRuntime;

using Clips = std::vector<std::string>;

// Braced initialisers run left to right, so the path is built from `name` before `name` is moved
// from.
ClipAsset Clip(std::string name, double length) { return ClipAsset{"Sounds/" + name, std::move(name), length}; }

// A runtime with a recording back-end and one source on an object.
struct Rig {
  TestRuntime t;
  // Members are initialised in declaration order: the runtime must exist before SetBackend, which
  // does nothing without a current one, and the recorder must be in place before a source starts a
  // voice.
  std::shared_ptr<RecordingAudioBackend> audio = [] {
    auto a = std::make_shared<RecordingAudioBackend>();
    Audio::SetBackend(a);
    return a;
  }();
  SceneObject* object = t->CreateObject("Speaker");
  SoundSource* source = object->AddComponent<SoundSource>();
};

TEST(SoundSource, PlayCutsWhatWasPlaying) {
  Rig r;
  r.source->SetClip(Clip("deal", 3));
  r.source->Play();
  r.t.RunFor(0.5);
  r.source->Play();  // again: from the start
  EXPECT_NEAR(r.source->Position(), 0, 1e-9);
  r.t.RunFor(0.5);
  r.source->SetClip(Clip("win", 2));
  EXPECT_FALSE(r.source->IsPlaying()) << "a new clip stops the old one";
  r.source->Play();

  auto plays = r.audio->PlaysOn("Speaker");
  // Three voices are expected: "deal" at 0 and again at 0.5, then "win" at 1.0. The second Play
  // stops the first voice, and SetClip stops the second.
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "deal");
  EXPECT_NEAR(plays[0].stopped_at, 0.5, 1e-9);
  EXPECT_NEAR(plays[1].game_time, 0.5, 1e-9);
  EXPECT_NEAR(plays[1].stopped_at, 1.0, 1e-9);
  EXPECT_EQ(plays[2].clip, "win");
  EXPECT_EQ(r.audio->PlayingClips(), (Clips{"win"}));
}

TEST(SoundSource, PlaysForTheClipLengthOverThePitch) {
  struct Case {
    double length;
    float pitch;
    double lasts;
  };
  // The last number is length over pitch: 2 s at pitch 2 lasts 1 s, 1 s at pitch 0.5 lasts 2 s.
  const Case cases[] = {{2, 1, 2}, {2, 2, 1}, {1, 0.5f, 2}, {1.5, 1.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.length << " s at pitch " << c.pitch);
    Rig r;
    r.source->SetClip(Clip("roll", c.length));
    r.source->SetPitch(c.pitch);
    r.source->Play();
    VoiceId voice = r.audio->Records().back().voice;
    r.t.RunFor(c.lasts / 2);
    EXPECT_NEAR(r.source->Position(), c.length / 2, 1e-6) << "position advances with time x pitch";
    // Stops 0.05 s short of the end, so that the two checks pin the end from both sides.
    r.t.RunFor(c.lasts / 2 - 0.05);
    EXPECT_TRUE(r.source->IsPlaying());
    EXPECT_TRUE(r.audio->IsPlaying(voice));
    r.t.RunFor(0.05);
    EXPECT_FALSE(r.source->IsPlaying());
    EXPECT_FALSE(r.audio->IsPlaying(voice));
    EXPECT_EQ(r.source->Position(), 0) << "an ended source reads as stopped";
  }

  // A clip of no length never plays; a pitch change mid-way retimes the rest.
  Rig r;
  r.source->SetClip(Clip("click", 0));
  r.source->Play();
  EXPECT_FALSE(r.source->IsPlaying());
  r.source->SetClip(Clip("long", 2));
  r.source->Play();
  r.t.RunFor(0.5);
  r.source->SetPitch(3);  // 1.5 s of clip left at 3x: 0.5 s
  // At 0.45 s the position is 0.5 + 0.45 x 3 = 1.85, still short of 2; the next 0.1 s takes it to
  // 2.15.
  r.t.RunFor(0.45);
  EXPECT_TRUE(r.source->IsPlaying());
  EXPECT_TRUE(r.audio->IsPlaying(r.audio->Records().back().voice));
  r.t.RunFor(0.1);
  EXPECT_FALSE(r.source->IsPlaying());
  EXPECT_FALSE(r.audio->IsPlaying(r.audio->Records().back().voice));
}

TEST(SoundSource, LoopKeepsPlayingAndWraps) {
  Rig r;
  r.source->SetClip(Clip("lobby", 1.5));
  r.source->SetLoop(true);
  r.source->Play();
  r.t.RunFor(10, 0.1);
  EXPECT_TRUE(r.source->IsPlaying());
  // Six passes of 1.5 s make 9 s, so after 10 s the clip stands at 1.0.
  EXPECT_NEAR(r.source->Position(), 1.0, 1e-6);
  EXPECT_EQ(r.audio->PlayingClips(), (Clips{"lobby"}));

  // Turned off mid-pass, it plays to the end of that pass.
  r.source->SetLoop(false);
  EXPECT_FALSE(r.audio->Records().back().current.loop);
  // From 1.0 this reaches 1.4, and the further 0.1 s lands on the end at 1.5. A position that had
  // not been wrapped when the loop went off would have ended at once.
  r.t.RunFor(0.4, 0.1);
  EXPECT_TRUE(r.source->IsPlaying());
  r.t.RunFor(0.1, 0.1);
  EXPECT_FALSE(r.source->IsPlaying());
  EXPECT_TRUE(r.audio->PlayingClips().empty());
}

TEST(SoundSource, OneShotsPlayOutsideTheSourceSettings) {
  Rig r;
  r.object->SetLocalPosition({5, 6, 0});
  r.source->SetClip(Clip("music", 60));
  r.source->SetMuted(true);
  r.source->SetVolume(0.2f);
  r.source->SetPitch(1.5f);
  r.source->Play();
  r.t.RunFor(1);
  // The source's mute, pitch and volume all differ from the defaults, so any of them leaking into
  // the one-shot would show in its recorded settings.
  Audio::PlayAt(Clip("coin", 0.4), {100, 200, 0}, 0.8f);

  auto shots = r.audio->OneShots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clip, "coin");
  EXPECT_EQ(shots[0].position, (Vec3{100, 200, 0}));
  EXPECT_NEAR(shots[0].game_time, 1, 1e-9);
  EXPECT_EQ(shots[0].settings, (VoiceSettings{.volume = 0.8f, .pitch = 1, .loop = false, .muted = false}));
  auto plays = r.audio->PlaysOn("Speaker");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].settings, (VoiceSettings{.volume = 0.2f, .pitch = 1.5f, .loop = false, .muted = true}));
  EXPECT_EQ(plays[0].position, (Vec3{5, 6, 0}));
  EXPECT_TRUE(r.source->IsPlaying()) << "muted still plays";

  // The 0.4 s coin started at 1 and ended at 1.4; the clock now reads 1.5, well inside the 60 s
  // music.
  r.t.RunFor(0.5);
  EXPECT_EQ(r.audio->PlayingClips(), (Clips{"music"})) << "the one-shot ended with its length";
  r.source->SetMuted(false);
  // Reads `current`, since `settings` keeps the values the voice started with.
  EXPECT_FALSE(r.audio->Records().front().current.muted);
}

TEST(SoundSource, PlayOnActivateStartsWithTheObject) {
  Rig r;
  SceneObject* lobby = r.t->CreateObject("Lobby", nullptr, /*active=*/false);
  auto* music = lobby->AddComponent<SoundSource>();
  music->SetClip(Clip("lobby", 30));
  music->SetLoop(true);
  music->SetPlayOnActivate(true);
  SceneObject* plain = r.t->CreateObject("Plain", nullptr, false);
  // The counterpart without play-on-activate: it has a clip and becomes active too, but must stay
  // silent.
  plain->AddComponent<SoundSource>()->SetClip(Clip("other", 30));
  r.t.RunFor(1);
  EXPECT_TRUE(r.audio->Records().empty());

  lobby->SetActive(true);
  plain->SetActive(true);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(r.audio->PlayingClips(), (Clips{"lobby"}));
  r.t.RunFor(2);
  lobby->SetActive(false);
  EXPECT_FALSE(music->IsPlaying());
  // One second inactive plus two seconds playing puts the stop at 3.
  EXPECT_NEAR(r.audio->Records().back().stopped_at, 3, 1e-9);
  lobby->SetActive(true);
  EXPECT_EQ(r.audio->PlaysOn("Lobby").size(), 2u);
  EXPECT_NEAR(music->Position(), 0, 1e-9) << "from the beginning again";

  r.t->Destroy(lobby);
  r.t.Step();
  EXPECT_TRUE(r.audio->PlayingClips().empty()) << "destroyed, it stops";
}

TEST(SoundSource, RefusesWithoutAClipOrWhileInactive) {
  Rig r;
  // The missing clip is checked first, so this logs that warning; with a clip set, the disabled
  // source gets the other one.
  r.source->Play();
  EXPECT_EQ(r.t.log().Count(LogLevel::Warning, "no clip"), 1u);
  r.source->SetClip(Clip("deal", 1));
  r.source->SetEnabled(false);
  r.source->Play();
  EXPECT_EQ(r.t.log().Count(LogLevel::Warning, "inactive"), 1u);
  EXPECT_TRUE(r.audio->Records().empty());
  // Enabling starts nothing here, as play-on-activate is off, so the voice checked below comes
  // from the message, which finds Play by its name in the method table.
  r.source->SetEnabled(true);
  r.t->SendMessage(r.object, "Play");
  EXPECT_TRUE(r.source->IsPlaying());
  r.t->SendMessage(r.object, "Stop");
  EXPECT_FALSE(r.source->IsPlaying());
}

TEST(SoundSource, AudioRunsOnRealTimeNotTheTimeScale) {
  Rig r;
  Time::SetScale(0);  // a paused game keeps its music going
  r.source->SetClip(Clip("jingle", 1));
  r.source->Play();
  r.t.Step(30, kFrame);
  EXPECT_NEAR(r.source->Position(), 0.5, 1e-6);
  // 30 frames made 0.5 s; 31 more bring the total to 61 frames, one past the end of the 1 s clip.
  r.t.Step(31, kFrame);
  EXPECT_FALSE(r.source->IsPlaying());
}

// Checks that a back-end belongs to its runtime, and that replacing it does not cut a playing
// voice off from the one it started on.
TEST(AudioBackend, OnePerRuntimeSilentByDefault) {
  {
    TestRuntime t;
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(Audio::Backend().get()), nullptr);
    auto recorder = std::make_shared<RecordingAudioBackend>();
    Audio::SetBackend(recorder);
    EXPECT_EQ(Audio::Backend(), recorder);

    // A voice stays on the back-end it started on.
    auto* source = t->CreateObject("Speaker")->AddComponent<SoundSource>();
    source->SetClip(Clip("deal", 5));
    source->Play();
    Audio::SetBackend(nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(Audio::Backend().get()), nullptr);
    // The test still holds the recorder, so the source's weak pointer can reach it although the
    // runtime has moved to a silent back-end.
    source->Stop();
    EXPECT_GE(recorder->Records().back().stopped_at, 0);
    // Leaves the recorder set as this runtime ends, so the next one would show it if the back-end
    // were carried over.
    Audio::SetBackend(recorder);
  }
  TestRuntime next;
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(Audio::Backend().get()), nullptr) << "a new runtime starts silent";
}

}  // namespace
}  // namespace velmora
