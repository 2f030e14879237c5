#pragma once
// The Tài Xỉu room's scene: the room's labels, countdown ring, dice box (background, three
// dice, bowl), chip layer, the seventeen bet cells (named by index, each with its total's
// label), the chip row and the withdraw and leave buttons. Registered as "GameTaiXiu"
// with the join name "TAIXIU".

namespace velmora {

class GameTaiXiuManager;
class Runtime;

inline constexpr int kTaiXiuChipKinds = 6;

GameTaiXiuManager* BuildTaiXiuScene(Runtime& runtime);
void RegisterTaiXiuScene(Runtime& runtime);

}  // namespace velmora
