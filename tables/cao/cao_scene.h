#pragma once
// The Cào table's scene, registered as "GameBaiCao" with its join name "CAO".

namespace velmora {

class GameCao;
class Runtime;

// Builds the scene into the runtime's scene being loaded; the table, once it is built.
GameCao* BuildCaoScene(Runtime& runtime);
void RegisterCaoScene(Runtime& runtime);

}  // namespace velmora
