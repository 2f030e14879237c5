/*
 * Mirrors four integer settings between static fields and the preference store, and drives the
 * gold animation. OnWake sets the gold and then loads, OnFrame steps the gold, and OnDestroyed
 * saves.
 */
#include "minigames/rv_setting.h"

#include "minigames/rv_util.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "web/account_state.h"

namespace velmora::RV {

namespace {
constexpr double kGoldMax = 10000000000.0;
}  // namespace

void RVSetting::OnWake() {
  instance = this;
  const double coins = AccountState::USER_INFO ? AccountState::USER_INFO->userCoins : 0;
  Gold = RVNumber(RVNumber::IncType::VALUE, "#,##0.00", 0, kGoldMax, coins);
  Gold.ChangeTo(coins);
  // Must follow the gold's set-up: with nothing stored, Load calls Save, which logs the gold.
  Load();
}

void RVSetting::OnFrame() { Gold.Step(Time::Delta()); }

void RVSetting::OnDestroyed() {
  Save();
  if (instance.Get() == this) instance = nullptr;
}

bool RVSetting::MakeUIInsideScreen(SceneObject& panel) { return RVUtil::MakeUIInsideScreen(panel); }

void RVSetting::Load() {
  PreferenceStore& prefs = Preferences();
  // This one key decides whether settings exist; the other three reads pass the current field
  // values as fallbacks.
  if (prefs.Contains("MusicVolume")) {
    MusicVolume = prefs.ReadInt("MusicVolume", MusicVolume);
    SoundVolume = prefs.ReadInt("SoundVolume", SoundVolume);
    StageRunCount = prefs.ReadInt("StageRunCount", StageRunCount);
    ShowInstruction = prefs.ReadInt("ShowInstruction", ShowInstruction);
  } else {
    Save();
    bFirstRun = true;
  }
}

void RVSetting::Save() {
  // The gold is only logged here, not written to the store.
  Log::Debug("RVSetting::Save Gold:" + Gold.ToString());
  PreferenceStore& prefs = Preferences();
  prefs.WriteInt("MusicVolume", MusicVolume);
  prefs.WriteInt("SoundVolume", SoundVolume);
  prefs.WriteInt("StageRunCount", StageRunCount);
  prefs.WriteInt("ShowInstruction", ShowInstruction);
  prefs.Save();
}

}  // namespace velmora::RV
