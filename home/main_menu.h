#pragma once
// MainMenu: the home screen. Its statics hold the play state every screen reads; only
// the parts the web-service client, the UI hub and the start-up bootstrap need are here
// so far.

#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "web/user_data.h"

namespace velmora {

class SceneObject;

class MainMenu : public Component {
 public:
  // The live home screen, set when its object is created.
  static Handle<MainMenu> instance;
  // The signed-in player's record; none until the first bootstrap reply.
  static std::optional<UserData> USER_INFO;
  // Game kind (TypeGame number) of the game chosen or joined.
  static int GAMEKIND;
  // Room id of the invitation being answered.
  static int ROOMID;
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

  // Shows the no-connection popup unless a bootstrap reply has arrived.
  void ShowPopInternet();

 protected:
  void OnWake() override;
};

}  // namespace velmora
