#pragma once
// AccountState: what the process keeps of the signed-in player between screens: the
// record the web service sent last, the login id, the digest constant and whether the
// service answered. The home screen exposes these under its own name (MainMenu derives
// from PlayState, which derives from this), so MainMenu::USER_INFO is this record; the
// folders below the home screen name it AccountState::USER_INFO.

#include <optional>
#include <string>

#include "web/user_data.h"

namespace velmora {

struct AccountState {
  // The signed-in player's record; none until the first bootstrap reply.
  static inline std::optional<UserData> USER_INFO;
  // The login id chosen on the login screen: the device id for a guest, the social
  // account id otherwise. The bootstrap request sends it.
  static inline std::string userid;
  // Avatar sprite name chosen last (empty: none); "0" reads "1" once a home screen object is created.
  static inline std::string PlayerAvatarName;
  // Whether the last bootstrap reply arrived; gates the no-connection popup.
  static inline bool hasInternet = false;
  // The constant the web service's digests end with (the setting web.digest_constant),
  // set when the home screen starts; the two credit requests sign with it.
  static inline std::string PUBLICKEY;
  // Coin balance saved when the lucky wheel opens; the profile compares the new balance
  // with it to decide on the coin-gain effect.
  static inline int tempCoin = 0;
  // The wheel's picked segment (-1: none) and its finish flag, checked every frame.
  static inline int luckyWheelValue = -1;
  static inline bool wheelFinish = false;
  // How the player signed in: true with the social network, false as a guest. The login
  // screen writes it on each start; the profile names it PlayerInfo::LoginasFacebook.
  static inline bool LoginasFacebook = false;
};

}  // namespace velmora
