#pragma once
// The Phỏm table's scene: the table with its labels, buttons, draw pile and markers, the
// four seats (position 0 the own seat, then round the table), the card and money-alert
// templates. Registered as "GamePhom" with the join name "PHOM".

namespace velmora {

class GamePhom;
class Runtime;

inline constexpr const char* kPhomCardTemplate = "Phom/Card";
inline constexpr const char* kPhomMoneyTemplate = "Phom/FlyingMoney";

GamePhom* BuildPhomScene(Runtime& runtime);
void RegisterPhomScene(Runtime& runtime);

}  // namespace velmora
