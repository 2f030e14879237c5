#pragma once
// UserData: a player's record as the web service sends it. The process keeps the
// signed-in player's in MainMenu::USER_INFO; the tables, invitations and transfer forms
// build records of other players too. All fields but the coins are texts exactly as the
// service wrote them.
//
// userKey is the rolling key: every signed request mixes it into its digest and every
// accepted one answers with the key to use next. Only the signed-in player's record
// carries it (see ReqAPI::GetUserInfo); a record of anyone else has it empty.

#include <cstdint>
#include <string>

namespace velmora {

class JSON;

class UserData {
 public:
  std::string userName;      // "username"
  std::string userID;        // "id", also the game-server login name
  std::int32_t userCoins = 0;  // "coin"
  std::string userCash;      // "cash"
  std::string userEXP;       // "exp"
  std::string userAvatarId;  // "avatarid"
  std::string userSpinLeft;  // "nbspin"
  std::string userLanguage;  // no reply fills it
  std::string userKey;       // "security"
  std::string userEmail;     // "email"
  std::string userPhone;     // "phone"
  std::string userLevel;     // "level"
  std::string userAD;        // "disableAds", kept but never consulted

  // The record a reply's player object describes (missing keys read as empty texts and 0
  // coins), its rolling key included.
  static UserData FromPlayerObject(const JSON& player);

  void SETDATA(const UserData& other) { *this = other; }

  std::string& UserName() { return userName; }
  const std::string& UserName() const { return userName; }
  std::string& UserID() { return userID; }
  const std::string& UserID() const { return userID; }
  std::int32_t& UserCoins() { return userCoins; }
  std::int32_t UserCoins() const { return userCoins; }
  std::string& UserCash() { return userCash; }
  const std::string& UserCash() const { return userCash; }
  std::string& UserEXP() { return userEXP; }
  const std::string& UserEXP() const { return userEXP; }
  std::string& UserAvatarId() { return userAvatarId; }
  const std::string& UserAvatarId() const { return userAvatarId; }
  std::string& UserSpinLeft() { return userSpinLeft; }
  const std::string& UserSpinLeft() const { return userSpinLeft; }
  std::string& UserLanguage() { return userLanguage; }
  const std::string& UserLanguage() const { return userLanguage; }
  std::string& UserKey() { return userKey; }
  const std::string& UserKey() const { return userKey; }
  std::string& UserEmail() { return userEmail; }
  const std::string& UserEmail() const { return userEmail; }
  std::string& UserPhone() { return userPhone; }
  const std::string& UserPhone() const { return userPhone; }
  std::string& UserLevel() { return userLevel; }
  const std::string& UserLevel() const { return userLevel; }
  std::string& UserAD() { return userAD; }
  const std::string& UserAD() const { return userAD; }

  friend bool operator==(const UserData&, const UserData&) = default;
};

// Whether an avatar id may name a preset picture ("AvatarPicture/" + id): a plain decimal
// number of at most nine digits.
bool IsAvatarId(const std::string& avatarId);

}  // namespace velmora
