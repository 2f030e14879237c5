#pragma once
// QuaysoContent: the lobby lucky-wheel panel, held by the UI hub (HudMessage::wheelMain).
// Only what the hub calls is here so far: the two labels of the spin result and the
// panel for buying turns. The prizes, the wheel and its requests join it with the
// mini-games.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/label.h"

namespace velmora {

class SceneObject;

class QuaysoContent : public Component {
 public:
  Handle<Label> SPINLEFT;     // the player's spins left
  Handle<Label> TienHienTai;  // the player's coins
  Handle<SceneObject> PanelMua;  // buying wheel turns

  // Writes the coins in plain decimal and the spins-left text unchanged.
  void ShowRewardLabel(int _coinResult, const std::string& _SolanQuay);
};

}  // namespace velmora
