#pragma once
// The older level counter kept on the phone. LevelUpEffect holds a local experience value
// in the preference "CurrentEXP", raises its level when the value passes the next
// threshold, StartEXP x U(level + 1) with U(n) = n*n*(n+1)/2, and shows a level-up popup;
// the level stops at LvMax. PlayerLevel is a level label with a bar for it. Only the
// counter's creation and start (which read the preference) and the popup's close button
// are reached from the screens.

#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"

namespace velmora {

class Label;
class ProgressBar;
class SceneObject;
class Sprite;

// The experience a gain of about `a` adds at `level`: a random whole number from a - 2 to
// a + 3 up to level 30, from a - 4 to a + 2 up to 69, nothing from 70 on.
int ExperienceGain(int level, int a);
// After `delay` seconds, shows the counter's level on `label` (when there is one) and its
// progress on `bar`; from LvMax on "MAX" and a full bar, and the counter stops gaining.
Routine ShowCounterLevel(Handle<ProgressBar> bar, Handle<Label> label, int level, float delay);

class LevelUpEffect : public Component {
 public:
  static inline const std::string kExpPreference = "CurrentEXP";
  // The counter of the run: the first one made; later copies destroy themselves.
  static inline Handle<LevelUpEffect> instance;

  std::string AvatarName;
  Handle<SceneObject> LvUpPanel;  // the level-up popup, with a child label "Content"
  static inline const std::string MAX = "MAX";
  static constexpr int LvMax = 100;
  bool MaxedLevel = false;
  int StartEXP = 10;
  std::optional<ClipAsset> lvUP;
  int Level_int = 1;
  float CurrentEXP = 0;
  float MaxEXP = 0;
  float MinEXP = 0;
  float PercentEXP = 0;

  // Adds about `a` experience (less as the level grows, nothing from level 70), starts
  // LevelUP past the next threshold, and stores the value.
  void EXPUP(int a);
  Routine LevelUP();
  void onClickCloseLVUP();
  void GetMaxEXP();
  void GetMinEXP();
  void CheckMaxedLv();
  // U(n) = n*n*(n+1)/2.
  static int LevelTuyenTinh(int n);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  static Routine LevelUpRoutine(Handle<LevelUpEffect> self);
};

class PlayerLevel : public Component {
 public:
  static inline Handle<PlayerLevel> instance;

  Handle<ProgressBar> Levelbar;
  Handle<Label> PlayerName;
  Handle<Label> CurrentLevel;
  Handle<Label> PlayerCoins;
  Handle<Sprite> AVA;

  void ShowMaxedLevel();
  // After `delay` seconds: the counter's level and bar, or "MAX" from LvMax on.
  Routine ShowValueLevel(int level, float delay);

 protected:
  void OnWake() override;
};

}  // namespace velmora
