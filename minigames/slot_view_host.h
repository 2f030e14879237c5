#pragma once
// SlotViewHost: the slot screen as the views over it (message box, splash, shop, options,
// pay table, double game) see it. The screen controller derives from it, so its
// `uiState` is this one flag, and names itself the host when it is created. The views
// reach the screen, the machine's result, the kit's stored settings and its sounds only
// through here; with no host up they still show and hide, and the rest is skipped.

#include "minigames/slot_rules.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora::RV {

class SlotViewHost {
 public:
  // 1 from a view's show until its hiding, else 0. The views do not stack: the first one
  // hidden clears it while another may still be up.
  static inline int uiState = 0;

  virtual ~SlotViewHost() = default;

  // The live host, or null once its owner is gone.
  static SlotViewHost* Current();
  // Names `host` (held by `owner`, usually the same component) the live host for as
  // long as `owner` lives.
  static void SetCurrent(Component& owner, SlotViewHost& host);
  // Forgets the host (tests, and a screen that closes early).
  static void ClearCurrent();

  // The screen controller's ends of the splash and of the double game.
  virtual void OnSplashHide(int type) = 0;
  virtual void OnDoubleGameEnd(float delta) = 0;
  // The machine's result the splash texts read.
  virtual const GameResult& SlotResult() const = 0;

  // The kit's sounds: 0 button click, 3 win.
  virtual void SoundPlay(int id) = 0;
  virtual void MusicPlay() = 0;
  virtual void MusicStop() = 0;
  virtual bool MusicIsPlaying() const = 0;

  // The kit's stored settings; the volumes are on/off switches (0 muted, else 100).
  virtual int MusicVolume() const = 0;
  virtual int SoundVolume() const = 0;
  virtual void SetMusicVolume(int volume) = 0;
  virtual void SetSoundVolume(int volume) = 0;
  virtual void SaveSettings() = 0;

 private:
  static inline Handle<Component> owner_;
  static inline SlotViewHost* host_ = nullptr;
};

// The click sound of the kit, when a host is up.
void ClickSound();

}  // namespace velmora::RV
