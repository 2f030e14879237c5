#pragma once
// HomeMenuGame: the slide-out table menu. Its settings item is offered to whoever may change
// the room (the host, or at a Xì Dách table the dealer) while no game runs.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/tween/tween.h"

namespace velmora {

namespace canvas {
class RectArea;
}
class SceneObject;

class HomeMenuGame : public Component {
 public:
  static constexpr double kSlideSeconds = 0.25;

  Handle<SceneObject> objPop;   // backdrop while the menu is open
  Handle<canvas::RectArea> objMenu;     // the menu; its pivot slides it in and out
  Handle<SceneObject> objSettingGame;
  Handle<SceneObject> objPanelsSettingGame;

  void OpenMenu();
  void Xidach_OpenMenu();
  void CloseMenu();
  void ShowSettingGame();
  void CloseSettingGame();
  void OpenPanelSettingGame();

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;

 private:
  void Open(bool maySetRoom);
  void SlidePivot(float from, float to);

  TweenId slide_;
};

}  // namespace velmora
