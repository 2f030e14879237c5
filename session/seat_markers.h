#pragma once
// SeatMarkers: the empty-seat and locked-seat markers of a card table. They exist for the
// other seats only, so marker i stands on local seat position i + 1.

#include <vector>

#include "platform/runtime/handle.h"

namespace velmora {

class SceneObject;

class SeatMarkers {
 public:
  std::vector<Handle<SceneObject>> objNonePlayers;  // empty-seat markers
  std::vector<Handle<SceneObject>> objLockPlayers;  // locked-seat markers
  int countLock = 0;                                // locked seats last applied

  // Every lock marker hidden and every empty-seat marker shown, then each locked position's
  // empty-seat marker hidden and its lock marker shown. Position 0 (own seat) and positions
  // without a marker are left alone.
  void SetLockRoom(const std::vector<int>& lockedPositions);
  // What every table's SetLockRoom does: the locked server orders, each turned into its
  // seat position by the table's own `positionOf`, applied as above.
  template <class PositionOf>
  void SetLockOrders(const std::vector<int>& lockedOrders, PositionOf positionOf) {
    std::vector<int> positions;
    for (int order : lockedOrders) positions.push_back(positionOf(order));
    SetLockRoom(positions);
  }
  // Shows or hides the empty-seat marker of a seat position.
  void ShowEmpty(int position, bool shown);
};

}  // namespace velmora
