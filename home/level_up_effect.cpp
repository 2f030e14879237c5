/*
 * Keeps the player's experience and level in one object that outlives scene changes, and shows
 * both on a label and a bar. EXPUP adds a random gain, starts LevelUP when the total reaches
 * MaxEXP, and saves the total to the preferences. MinEXP and MaxEXP are derived from Level_int, so
 * GetMinEXP and GetMaxEXP must run again after the level changes. ShowCounterLevel reloads the
 * saved total, refreshes both bounds and draws them, and it sets or clears the MaxedLevel flag
 * that stops further gains in EXPUP.
 */
#include "home/level_up_effect.h"

#include "platform/audio/audio_backend.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/progress_bar.h"

namespace velmora {
namespace {

constexpr int kDefaultExp = 10;
constexpr double kPopupSeconds = 4;

}  // namespace

// The random bounds lie around `a` and shift down with the level: for a = 10 they are 8 and 14 up
// to level 30, then 6 and 13 up to level 69. From level 70 the gain is 0.
int ExperienceGain(int level, int a) {
  if (level <= 30) return Random::Range(a - 2, a + 4);
  if (level < 70) return Random::Range(a - 4, a + 3);
  return 0;
}

const MethodTable* LevelUpEffect::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("onClickCloseLVUP", &LevelUpEffect::onClickCloseLVUP);
  return &table;
}

void LevelUpEffect::OnWake() {
  Level_int = 1;
  if (SceneObject* popup = LvUpPanel.Get()) popup->SetActive(false);
  // The first instance wins. A later one, such as from reloading a scene, destroys its own object
  // and leaves `instance` alone.
  if (instance && instance.Get() != this) {
    GetRuntime().Destroy(&Object());
    return;
  }
  instance = Handle<LevelUpEffect>(this);
  GetRuntime().MarkPersistent(&Object());
}

void LevelUpEffect::OnStart() { CurrentEXP = static_cast<float>(Preferences().ReadInt(kExpPreference, kDefaultExp)); }

// n * n * (n + 1) / 2 gives 1, 6, 18 for n = 1, 2, 3. The division is exact, as either n or n + 1
// is even.
int LevelUpEffect::LevelTuyenTinh(int n) { return n * n * (n + 1) / 2; }

// One level's upper bound is the next one's lower bound: at level 2 they are StartEXP * 18 and
// StartEXP * 6.
void LevelUpEffect::GetMaxEXP() { MaxEXP = static_cast<float>(StartEXP * LevelTuyenTinh(Level_int + 1)); }
void LevelUpEffect::GetMinEXP() { MinEXP = static_cast<float>(StartEXP * LevelTuyenTinh(Level_int)); }

void LevelUpEffect::EXPUP(int a) {
  if (!MaxedLevel) {
    CurrentEXP += static_cast<float>(ExperienceGain(Level_int, a));
    if (CurrentEXP >= MaxEXP) StartRoutine(LevelUP(), "LevelUP");
  }
  // Stored as a whole number after each call, even when the level is maxed and nothing was added.
  Preferences().WriteInt(kExpPreference, static_cast<int>(CurrentEXP));
}

Routine LevelUpEffect::LevelUP() { return LevelUpRoutine(Handle<LevelUpEffect>(this)); }

Routine LevelUpEffect::LevelUpRoutine(Handle<LevelUpEffect> self) {
  LevelUpEffect* counter = self.Get();
  if (!counter) co_return;
  counter->Level_int += 1;
  // The level is already raised here, so reaching LvMax ends the routine with no popup, sound or
  // new bounds.
  if (counter->Level_int >= LvMax) co_return;
  counter->GetMaxEXP();
  counter->GetMinEXP();
  Log::Debug("Show LVUP");
  if (SceneObject* popup = counter->LvUpPanel.Get()) {
    popup->SetActive(true);
    SceneObject* content = popup->FindChild("Content");
    if (Label* label = content ? content->GetComponent<Label>() : nullptr) {
      label->SetText("Chúc mừng bạn đạt cấp độ " + std::to_string(counter->Level_int));
    }
  }
  if (counter->lvUP) {
    SceneObject* camera = counter->GetRuntime().FindObject("Camera");
    Audio::PlayAt(*counter->lvUP, camera ? camera->Position() : Vec3{});
  }
  co_await Seconds(kPopupSeconds);
  // The object may be destroyed during the wait, so the pointer is fetched again from the handle.
  if ((counter = self.Get()) == nullptr) co_return;
  if (SceneObject* popup = counter->LvUpPanel.Get()) popup->SetActive(false);
}

void LevelUpEffect::onClickCloseLVUP() {
  if (SceneObject* popup = LvUpPanel.Get()) popup->SetActive(false);
}

void LevelUpEffect::CheckMaxedLv() {
  if (Level_int != LvMax) return;
  MaxedLevel = true;
  if (PlayerLevel* level = PlayerLevel::instance.Get()) level->ShowMaxedLevel();
}

void PlayerLevel::OnWake() { instance = Handle<PlayerLevel>(this); }

void PlayerLevel::ShowMaxedLevel() {
  if (Label* label = CurrentLevel.Get()) label->SetText(LevelUpEffect::MAX);
  if (ProgressBar* bar = Levelbar.Get()) bar->SetValue(1);
}

Routine PlayerLevel::ShowValueLevel(int level, float delay) {
  return ShowCounterLevel(Levelbar, CurrentLevel, level, delay);
}

// Takes handles by value because the bar, the label or the counter may be gone once the delay is
// over; each is looked up after it.
Routine ShowCounterLevel(Handle<ProgressBar> bar, Handle<Label> label, int level, float delay) {
  co_await Seconds(delay);
  LevelUpEffect* counter = LevelUpEffect::instance.Get();
  if (!counter) co_return;
  if (level >= LevelUpEffect::LvMax) {
    if (Label* text = label.Get()) text->SetText(LevelUpEffect::MAX);
    if (ProgressBar* progress = bar.Get()) progress->SetValue(1);
    counter->MaxedLevel = true;
    co_return;
  }
  counter->MaxedLevel = false;
  counter->GetMaxEXP();
  counter->GetMinEXP();
  if (Label* text = label.Get()) text->SetText(std::to_string(counter->Level_int));
  PreferenceStore& prefs = Preferences();
  // Without a saved total the player starts at the level's lower bound, which is saved at once so
  // that later reads find it.
  if (prefs.Contains(LevelUpEffect::kExpPreference)) {
    counter->CurrentEXP = static_cast<float>(prefs.ReadInt(LevelUpEffect::kExpPreference, kDefaultExp));
  } else {
    prefs.WriteInt(LevelUpEffect::kExpPreference, static_cast<int>(counter->MinEXP));
    counter->CurrentEXP = counter->MinEXP;
  }
  if (counter->CurrentEXP >= counter->MinEXP) {
    counter->PercentEXP = (counter->CurrentEXP - counter->MinEXP) / counter->MaxEXP;
    if (ProgressBar* progress = bar.Get()) progress->SetValue(counter->PercentEXP);
  }
}

}  // namespace velmora
