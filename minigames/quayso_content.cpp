#include "minigames/quayso_content.h"

namespace velmora {

void QuaysoContent::ShowRewardLabel(int _coinResult, const std::string& _SolanQuay) {
  if (Label* coins = TienHienTai.Get()) coins->SetText(std::to_string(_coinResult));
  if (Label* spins = SPINLEFT.Get()) spins->SetText(_SolanQuay);
}

void QuaysoContent::SetContent(const QuaysoContent& content) {
  c1 = content.c1, c2 = content.c2, c3 = content.c3, c4 = content.c4, c5 = content.c5, c6 = content.c6;
  c7 = content.c7, c8 = content.c8, c9 = content.c9, c10 = content.c10, c11 = content.c11, c12 = content.c12;
}

void QuaysoContent::ShowContent() {
  const std::int32_t prizes[] = {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12};
  for (size_t i = 0; i < LabelContent.size() && i < std::size(prizes); ++i) {
    if (Label* label = LabelContent[i].Get()) label->SetText(std::to_string(prizes[i]));
  }
}

}  // namespace velmora
