#pragma once
// UISGOption: the slot kit's options: music and sound on or off (a toggle that is on
// means muted), stored at once.

#include "minigames/slot_dialog.h"
#include "platform/runtime/handle.h"

namespace velmora {
namespace canvas {
class Image;
class Toggle;
}  // namespace canvas
}  // namespace velmora

namespace velmora::RV {

class UISGOption : public SlotDialog {
 public:
  static inline Handle<UISGOption> instance;

  Handle<canvas::Toggle> uiMusicToggle;
  Handle<canvas::Toggle> uiSoundToggle;

  // False (logged) when the scene has no options view.
  static bool Show();
  void _Show();
  void Hide();
  void MusicToggled(bool v);
  void SoundToggled(bool v);
  void OnButtonMenu();
  void OnButtonContinue();

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnEnabled() override;
  void OnBackKey() override;
};

}  // namespace velmora::RV
