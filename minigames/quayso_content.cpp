#include "minigames/quayso_content.h"

namespace velmora {

void QuaysoContent::ShowRewardLabel(int _coinResult, const std::string& _SolanQuay) {
  if (Label* coins = TienHienTai.Get()) coins->SetText(std::to_string(_coinResult));
  if (Label* spins = SPINLEFT.Get()) spins->SetText(_SolanQuay);
}

}  // namespace velmora
