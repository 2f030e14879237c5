#pragma once
// PlayerState: the state of a seat.

namespace velmora {

enum class PlayerState : int {
  None = 0,
  UnReady = 1,
  Ready = 2,
  Idle = 3,
  Play = 4,
  Pass = 5,
  Win = 6,
  Lose = 7,
};

}  // namespace velmora
