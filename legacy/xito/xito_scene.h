#pragma once
// The Xì Tố table's scene "XITO": the table, five seat views round it (seat 0 the own,
// at the bottom), the buttons, the hidden-card popup, badges, chip piles and templates.

namespace velmora {

class GameXiTo;
class Runtime;

inline constexpr const char* kXiToCardTemplate = "XiTo/Card";
inline constexpr const char* kXiToNotifyTemplate = "XiTo/Notify";

GameXiTo* BuildXiToScene(Runtime& runtime);
void RegisterXiToScene(Runtime& runtime);

}  // namespace velmora
