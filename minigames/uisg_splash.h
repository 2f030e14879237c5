#pragma once
// UISGSplash: the result splash (five in a row, big win, free spins won, free spins
// ended). It hides itself after `fLife` seconds and then tells the screen which splash
// ended.

#include "minigames/slot_dialog.h"
#include "platform/runtime/handle.h"

namespace velmora {
namespace canvas {
class Image;
class Text;
}  // namespace canvas
}  // namespace velmora

namespace velmora::RV {

class UISGSplash : public SlotDialog {
 public:
  static inline Handle<UISGSplash> instance;

  Handle<canvas::Text> Title;
  Handle<canvas::Text> Info;
  Handle<canvas::Text> Info2;
  int Type = -1;  // a SplashType
  float fAge = 0;
  float fLife = 1.6f;

  // False (logged) when the scene has no splash.
  static bool Show(int type);
  void _Show(int type);
  void Hide();

 protected:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace velmora::RV
