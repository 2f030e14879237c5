#pragma once
// Test support for the slot screen's views (included by tests only): a stand-in for the
// slot screen that records what the views ask of it, and the views built under a panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/slot_view_host.h"
#include "minigames/slot_views_builder.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/ui_input.h"
#include "testing/test_runtime.h"

namespace velmora::slot_views_test {

// The screen side: settings and sounds as plain values; every call is recorded in order.
class FakeScreen : public Component, public RV::SlotViewHost {
 public:
  RV::GameResult result;
  int musicVolume = 100;
  int soundVolume = 100;
  bool musicPlaying = true;
  int saves = 0;
  std::vector<std::string> calls;  // "sound 0", "splash hide 4", "double end 310", ...
  std::vector<float> doubleEnds;
  std::vector<int> splashHides;

  void OnSplashHide(int type) override {
    splashHides.push_back(type);
    calls.push_back("splash hide " + std::to_string(type));
  }
  void OnDoubleGameEnd(float delta) override {
    doubleEnds.push_back(delta);
    calls.push_back("double end");
  }
  const RV::GameResult& SlotResult() const override { return result; }
  void SoundPlay(int id) override {
    // Sounds are silent while the sound volume is 0, as the kit's player does.
    calls.push_back("sound " + std::to_string(id) + (soundVolume == 0 ? " muted" : ""));
  }
  void MusicPlay() override {
    musicPlaying = true;
    calls.push_back("music play");
  }
  void MusicStop() override {
    musicPlaying = false;
    calls.push_back("music stop");
  }
  bool MusicIsPlaying() const override { return musicPlaying; }
  int MusicVolume() const override { return musicVolume; }
  int SoundVolume() const override { return soundVolume; }
  void SetMusicVolume(int volume) override { musicVolume = volume; }
  void SetSoundVolume(int volume) override { soundVolume = volume; }
  void SaveSettings() override {
    ++saves;
    calls.push_back("save");
  }

 protected:
  void OnWake() override { SetCurrent(*this, *this); }
};

// A press and release at the control's drawn centre, through the input path; false when
// another target lies over it there.
inline bool Press(const Component& control) { return UiInput::Current().ClickObject(&control.Object()); }
inline bool Press(SceneObject& view, const char* child) {
  SceneObject* control = view.FindChild(child);
  return control != nullptr && UiInput::Current().ClickObject(control);
}

// The views under a panel, beside the fake screen, started.
struct ViewsScene {
  explicit ViewsScene(testing::TestRuntime& t, int rowCount = 3) {
    RV::SlotViewHost::uiState = 0;
    SceneObject* panel = t->CreateObject("SlotPanel");
    screen = panel->AddComponent<FakeScreen>();
    views = BuildSlotViews(*panel, rowCount);
    t.Step(2);
  }
  ~ViewsScene() {
    RV::SlotViewHost::ClearCurrent();
    RV::SlotViewHost::uiState = 0;
  }

  FakeScreen* screen = nullptr;
  SlotViews views;
};

}  // namespace velmora::slot_views_test
