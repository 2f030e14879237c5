#pragma once
// The Catte table's scene: the table with its labels, buttons, deck, round banner and
// markers, the five seats (screen seat 0 the own seat, then round the table in server
// order), the card and money-alert templates, and the in-table services (chat bubbles,
// turn marker, round effect). Registered as "GameCatte" with the join name "CATTE".

namespace velmora {

class GameCatte;
class Runtime;

inline constexpr const char* kCatteCardTemplate = "Catte/Card";
inline constexpr const char* kCatteMoneyTemplate = "Catte/FlyingMoney";

GameCatte* BuildCatteScene(Runtime& runtime);
void RegisterCatteScene(Runtime& runtime);

}  // namespace velmora
