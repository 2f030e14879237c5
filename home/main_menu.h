#pragma once
// MainMenu: the home screen. Its statics hold the play state every screen reads; they
// live for the whole run and keep the last table's values after it closes, until the next
// choice, join or table start replaces them. Only the parts the web-service client, the UI
// hub, the start-up bootstrap, the session, the login screen and the ads wrapper need are
// here so far.

#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"
#include "session/game_state.h"
#include "web/user_data.h"

namespace velmora {

class PlayerInfo;
class SceneObject;

class MainMenu : public Component {
 public:
  // The live home screen, set when its object is created.
  static Handle<MainMenu> instance;
  // The signed-in player's record; none until the first bootstrap reply.
  static std::optional<UserData> USER_INFO;
  // The login id chosen on the login screen: the device id for a guest, the social
  // account id otherwise. The bootstrap request sends it.
  static inline std::string userid;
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
  // Whether the last bootstrap reply arrived; gates the no-connection popup.
  static bool hasInternet;

  // The no-connection popup (its OK asks for the start-up data again).
  Handle<SceneObject> internet_popup;
  // The profile header; its Coin_Label shows the coins.
  Handle<PlayerInfo> _playerInfo;

  // Shows the no-connection popup unless a bootstrap reply has arrived.
  void ShowPopInternet();
  // Writes USER_INFO's coins into the profile header's coin label and starts the coin-gain
  // effect on this screen.
  void ShowCoins();
  // The coin-gain effect, for the caller to run. It ends at once so far: the label, sound
  // and sparkles join it with the home screen.
  Routine addCoinEffect();

 protected:
  void OnWake() override;
};

}  // namespace velmora
