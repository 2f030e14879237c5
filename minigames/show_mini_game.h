#pragma once
// ShowMiniGame: the lobby's mini-game menu. The hub's round button pops the game buttons
// out on an arc (angleMax for the first, angleMin for the last); a game button opens its
// panel of the hub: the slot machine's, the lucky wheel, or the "coming soon" alert of
// Tài Xỉu.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"

namespace velmora {

class SceneObject;

class ShowMiniGame : public Component {
 public:
  static constexpr double kArcSeconds = 0.3;

  std::vector<Handle<SceneObject>> listGame;  // each with a PositionTrack, in arc order
  float angleMin = 0;
  float angleMax = 180;
  float radius = 160;
  bool isOpen = false;

  // Where button i of n goes on the open arc. One button sits at angleMax.
  static Vec3 ArcPosition(int i, int n, float angleMin, float angleMax, float radius);

  void ShowMinGame();
  void HiddenMiniGame();
  void CloseAllGame();
  void OnTaiXiuClick();
  void OnOpenSlot();
  void OnOpenWheel();

  const MethodTable* Methods() const override;

 private:
  void HideButtons();
};

}  // namespace velmora
