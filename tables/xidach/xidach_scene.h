#pragma once
// The Xì Dách table's scene: the table with its labels, buttons, deck and markers, the five
// seats (screen seat 0 the own seat, then round the table) each with its flying money and,
// for the other seats, its card panel; the card and flying-money templates; the floating
// messages. Registered as "GameXiZach" with the join name "XIDACH".

namespace velmora {

class GameXiZachManager;
class Runtime;

inline constexpr const char* kXiDachCardTemplate = "XiDach/Card";
inline constexpr const char* kXiDachMoneyTemplate = "XiDach/FlyingMoney";

GameXiZachManager* BuildXiDachScene(Runtime& runtime);
void RegisterXiDachScene(Runtime& runtime);

}  // namespace velmora
