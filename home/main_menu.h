#pragma once
// MainMenu: the home screen. Its static fields hold the play state that every screen and
// table reads and writes; they live for the whole run and keep the last table's values
// after it closes, until the next choice, join or table start replaces them.

#include "platform/runtime/component.h"
#include "session/game_state.h"

namespace velmora {

class MainMenu : public Component {
 public:
  // Game kind (TypeGame) of the game chosen or joined.
  static inline int GAMEKIND = 0;
  // Seat count of the chosen game; rewritten by most tables when they start.
  static inline int MAXPLAYER = 0;
  // Room type of the room joined.
  static inline int ROOMTYPE = 0;
  // Room id of the invitation being answered.
  static inline int ROOMID = 0;
  // Own seat order at the current table.
  static inline int MY_CURRENT_ORDER = 0;
  // The own player hosts the current table.
  static inline bool IS_HOST = false;
  // Mirror of the current table's state.
  static inline GameState GAMESTATE = GameState::Idle;
};

}  // namespace velmora
