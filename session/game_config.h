#pragma once
// GameConfig: session-wide statics of the tables.

#include "legacy/portal/portal_state.h"

namespace velmora {

// User (from PortalState) is the older portal's logged-in user, which stays empty; the
// signed-in player is MainMenu's record.
class GameConfig : public PortalState {
 public:
  GameConfig() = delete;

  // Never written; read by the spare settings popups' stake limits.
  static inline int roomType = 0;
  // Written by the reconnection answer; read by its scene lookup.
  static inline int gameKind = 0;
  // Set by a table when the server removed the own player; the room list shows the
  // notice once and clears it.
  static inline bool isBeKick = false;
  static inline bool isReconnect = false;

  // For a chess table this client does not have.
  static constexpr float timeMoveChess = 0.1f;
  static constexpr float timeOpenChess = 0.1f;
  static constexpr float timeMoveChessEat = 0.5f;
};

}  // namespace velmora
