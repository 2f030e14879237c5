#pragma once
// The Tiến lên table's scene "GameTLMN": the header labels, the four seats (the own seat
// at the bottom), the markers, buttons, banners, the card and money templates, the chat
// and the in-table services.

namespace velmora {

class GameTLMN;
class Runtime;

inline constexpr const char* kTLMNCardTemplate = "TLMN/Card";
inline constexpr const char* kTLMNMoneyTemplate = "TLMN/FlyingMoney";

// Builds the scene into the runtime's current tree; the table is returned for tests.
GameTLMN* BuildTLMNScene(Runtime& runtime);
void RegisterTLMNScene(Runtime& runtime);

}  // namespace velmora
