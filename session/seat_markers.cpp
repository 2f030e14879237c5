/*
 * Switches a table's seat markers by position, resetting them all before applying the locks, so a
 * seat unlocked since the last call shows as empty again.
 */
#include "session/seat_markers.h"

#include "platform/runtime/scene_object.h"

namespace velmora {

namespace {

// Position 1 is index 0; position 0 becomes -1 and is ignored, as is a marker whose handle is
// empty.
void SetShown(const std::vector<Handle<SceneObject>>& markers, int position, bool shown) {
  int index = position - 1;
  if (index < 0 || index >= static_cast<int>(markers.size())) return;
  if (SceneObject* marker = markers[index].Get()) marker->SetActive(shown);
}

}  // namespace

void SeatMarkers::SetLockRoom(const std::vector<int>& lockedPositions) {
  countLock = static_cast<int>(lockedPositions.size());
  for (const auto& lock : objLockPlayers) {
    if (lock) lock->SetActive(false);
  }
  for (const auto& none : objNonePlayers) {
    if (none) none->SetActive(true);
  }
  for (int position : lockedPositions) {
    SetShown(objNonePlayers, position, false);
    SetShown(objLockPlayers, position, true);
  }
}

void SeatMarkers::ShowEmpty(int position, bool shown) { SetShown(objNonePlayers, position, shown); }

}  // namespace velmora
