#pragma once
// MainMenu: the home screen. Its statics hold the play state every screen reads; they
// live for the whole run and keep the last table's values after it closes, until the next
// choice, join or table start replaces them. Only the parts the web-service client, the UI
// hub and the session need are here so far.

#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "session/game_state.h"
#include "web/user_data.h"

namespace velmora {

class MainMenu : public Component {
 public:
  // The signed-in player's record; none until the first bootstrap reply.
  static std::optional<UserData> USER_INFO;
  // Game kind (TypeGame number) of the game chosen or joined.
  static int GAMEKIND;
  // Seat count of the chosen game; rewritten by most tables when they start.
  static int MAXPLAYER;
  // Room type of the room joined (the create or join answer, the table base).
  static int ROOMTYPE;
  // Room id of the invitation being answered.
  static int ROOMID;
  // Own seat order at the current table, written by each table when it starts.
  static int MY_CURRENT_ORDER;
  // The own player hosts the current table.
  static bool IS_HOST;
  // Mirror of the current table's state, written by the table base.
  static GameState GAMESTATE;
  // The constant the web service's digests end with, set when the home screen starts;
  // the two credit requests sign with it.
  static std::string PUBLICKEY;
  // Coin balance saved when the lucky wheel opens; the profile compares the new balance
  // with it to decide on the coin-gain effect.
  static int tempCoin;
};

}  // namespace velmora
