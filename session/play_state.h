#pragma once
// PlayState: the play state every table and in-table service reads: the game chosen or
// joined, the room, the own seat, the host flag and the table's state. It lives for the
// whole run and keeps the last table's values after it closes, until the next choice,
// join or table start replaces them. The home screen exposes it under its own name
// (MainMenu derives from it), so MainMenu::IS_HOST is PlayState::IS_HOST.

#include "session/game_state.h"
#include "web/account_state.h"

namespace velmora {

struct PlayState : AccountState {
  // Game kind (TypeGame number) of the game chosen or joined.
  static inline int GAMEKIND = 0;
  // Seat count of the chosen game; rewritten by most tables when they start.
  static inline int MAXPLAYER = 0;
  // Room type of the room joined (the create or join answer, the table base).
  static inline int ROOMTYPE = 0;
  // Room id of the invitation being answered.
  static inline int ROOMID = 0;
  // Own seat order at the current table, written by each table when it starts.
  static inline int MY_CURRENT_ORDER = 0;
  // The own player hosts the current table.
  static inline bool IS_HOST = false;
  // Mirror of the current table's state, written by the table base.
  static inline GameState GAMESTATE = GameState::Idle;
};

}  // namespace velmora
