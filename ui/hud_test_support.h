#pragma once
// Test support for the hub's tests: a runtime on the virtual clock with a recording audio
// back-end, an in-memory preference store, the hub's clips in the resource index and the
// login scene registered; helpers to find the hub's objects and time what happens.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "session/game_server_connection.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"
#include "ui/hud_message.h"
#include "minigames/login_scene_hud.h"

namespace velmora::hud_test {

using velmora::testing::kFrame;

// Clip lengths of the hub's sounds in these tests.
inline constexpr double kGameMusicLengths[] = {10, 20, 30};

inline UserData Player(std::string name, std::string id) {
  UserData player;
  player.userName = std::move(name);
  player.userID = std::move(id);
  return player;
}

// A component to host routines, as a screen or a table would.
class Host : public Component {};

// Counts calls of "OnOk" by name; `on_call` runs inside the call.
class OkRecorder : public Component {
 public:
  int calls = 0;
  std::function<void()> on_call;
  void OnOk() {
    ++calls;
    if (on_call) on_call();
  }
  const MethodTable* Methods() const override {
    static const MethodTable table = MethodTable(Component::Methods()).Add("OnOk", &OkRecorder::OnOk);
    return &table;
  }
};

class HubTest : public ::testing::Test {
 protected:
  HubTest() : ui_(rt_.rt()) {
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    HudMessage::Language = HudMessage::VNL;
    HudMessage::isHasMusic = false;
    HudMessage::Avatarbyte.clear();
    MainMenu::USER_INFO.reset();
    MainMenu::GAMEKIND = 0;
    MainMenu::ROOMID = 0;
    MainMenu::tempCoin = 0;
    ZQAdsController::DisableADs = false;
    GameServerConnection::gameServer.reset();

    audio_ = std::make_shared<RecordingAudioBackend>();
    Audio::SetBackend(audio_);
    Resources& assets = rt_->Assets();
    assets.AddClip({std::string(kHudOpenClip), "swipe_open", 0.3});
    assets.AddClip({std::string(kHudCloseClip), "swipe_close", 0.3});
    assets.AddClip({std::string(kHudWinClip), "win", 2});
    assets.AddClip({std::string(kHudLoseClip), "lose", 2});
    assets.AddClip({std::string(kHudFireworkClip), "firework", 1});
    assets.AddClip({std::string(kHudMusicClip), "lobby_music", 60});
    rt_->RegisterScene(HudMessage::LOGIN, [](Runtime& rt) { BuildLoginSceneHud(rt); });
    rt_->RegisterScene(HudMessage::MAINMENU, [](Runtime&) {});
  }
  ~HubTest() override { GameServerConnection::gameServer.reset(); }

  void AddGameMusic() {
    int i = 0;
    for (double length : kGameMusicLengths) {
      std::string name = "table_music_" + std::to_string(i++);
      rt_->Assets().AddClip({std::string(kGameMusicFolder) + "/" + name, name, length});
    }
  }

  // Loads the login scene and runs the hub's first frame.
  void StartHub() {
    rt_->LoadScene(HudMessage::LOGIN);
    rt_.Step(2);
    ASSERT_NE(HudMessage::instance.Get(), nullptr);
  }

  HudMessage& hub() { return *HudMessage::instance; }
  SceneObject* At(std::string_view path) { return ui_.Find(std::string("HudMessage/").append(path)); }
  bool Shown(std::string_view path) { return At(path) != nullptr && At(path)->ActiveInHierarchy(); }
  std::string Text(std::string_view path) { return ui_.LabelText(std::string("HudMessage/").append(path)); }
  bool Click(std::string_view path) { return ui_.Click(std::string("HudMessage/").append(path)); }

  // A component on a fresh object, to host routines or receive calls.
  template <class T>
  T* MakeComponent(std::string name) {
    return rt_->CreateObject(std::move(name))->AddComponent<T>();
  }

  // The game time at which `done` first holds, stepping frame by frame; -1 past `limit`.
  double TimeWhen(const std::function<bool()>& done, double limit) {
    const double until = rt_->Clock().game_time + limit;
    while (!done()) {
      if (rt_->Clock().game_time > until) return -1;
      rt_.Step();
    }
    return rt_->Clock().game_time;
  }

  std::vector<std::string> OneShotClips() const {
    std::vector<std::string> clips;
    for (const AudioRecord& r : audio_->OneShots()) clips.push_back(r.clip);
    return clips;
  }

  velmora::testing::TestRuntime rt_;
  velmora::testing::UiDriver ui_;
  std::shared_ptr<RecordingAudioBackend> audio_;
};

}  // namespace velmora::hud_test
