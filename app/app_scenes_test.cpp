// The app's own scene set: the login scene brings up the persistent services, so sounds and
// effects work from the first screen on and survive later visits of the login screen.

#include "app/app_scenes.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene_object.h"
#include "testing/test_runtime.h"
#include "ui/notice_manager.h"
#include "ui/sound_manager.h"

namespace velmora {
namespace {

TEST(AppScenes, TheLoginScenePlaysSoundsAndShowsNoticesThroughItsPersistentServices) {
  SetPreferences(std::make_shared<MemoryPreferenceStore>());
  Preferences().WriteInt("EnableSound", 1);
  testing::TestRuntime t;
  auto audio = std::make_shared<RecordingAudioBackend>();
  Audio::SetBackend(audio);
  t->Assets().AddClip(ClipAsset{"Sounds/audioClick", "audioClick", 0.2});
  RegisterAppScenes(t.rt(), BootSettings{});
  t->LoadScene("LoginScene");
  t.Step(2);

  ASSERT_TRUE(SoundManager::instance) << "the fallback would play nothing";
  SoundManager::Instance().PlayClick();
  ASSERT_EQ(audio->PlaysOn("ShortSource0").size(), 1u);
  EXPECT_EQ(audio->PlaysOn("ShortSource0")[0].clip, "audioClick");

  ASSERT_TRUE(NoticeManager::instance);
  SceneObject* badge = t->CreateObject("Badge", nullptr, false);
  NoticeManager::instance->Appear(badge, false, 1);
  EXPECT_TRUE(badge->ActiveSelf());
  t.RunFor(1.1);
  EXPECT_FALSE(badge->ActiveSelf());

  // A later visit of the login screen keeps the first services.
  SoundManager* sound = SoundManager::instance.Get();
  NoticeManager* notices = NoticeManager::instance.Get();
  t->LoadScene("LoginScene");
  t.Step(2);
  EXPECT_EQ(SoundManager::instance.Get(), sound);
  EXPECT_EQ(NoticeManager::instance.Get(), notices);
  Audio::SetBackend(nullptr);
}

}  // namespace
}  // namespace velmora
