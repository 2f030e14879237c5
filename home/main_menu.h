#pragma once
// MainMenu: the home screen. Its statics hold the play state every screen reads; only
// the parts the web-service client and the UI hub need are here so far.

#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "web/user_data.h"

namespace velmora {

class MainMenu : public Component {
 public:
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
};

}  // namespace velmora
