#pragma once
// The XiPe table's scene, registered as "GameXiPe" with its join names.

namespace velmora {

class GameXiPe;
class Runtime;

// Builds the scene into the runtime's scene being loaded; the table, once it is built.
GameXiPe* BuildXiPeScene(Runtime& runtime);
void RegisterXiPeScene(Runtime& runtime);

}  // namespace velmora
