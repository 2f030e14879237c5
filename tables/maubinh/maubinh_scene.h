#pragma once
// The Mậu Binh table's scene: the table with its labels, buttons, clock, deck and markers,
// the own chi marks, the four seats (position 0 the own seat at the bottom, then round the
// table), the settings dialog, and the card and money-alert templates. Registered as
// "GameMauBinh" with the join name "MAUBINH".

namespace velmora {

class GameMauBinh;
class Runtime;

inline constexpr const char* kMauBinhCardTemplate = "MauBinh/Card";
inline constexpr const char* kMauBinhMoneyTemplate = "MauBinh/FlyingMoney";

GameMauBinh* BuildMauBinhScene(Runtime& runtime);
void RegisterMauBinhScene(Runtime& runtime);

}  // namespace velmora
