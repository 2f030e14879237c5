#pragma once
// UserData: a player's record as the web service sends it; the process keeps the
// signed-in player's in MainMenu::USER_INFO. All fields but the coins are texts exactly
// as the service wrote them. Only the fields the UI hub reads are here so far; the rest of
// the record and its reading from a reply join it with the web-service client.

#include <cstdint>
#include <string>

namespace velmora {

class UserData {
 public:
  std::string userName;        // "username"
  std::string userID;          // "id", also the game-server login name
  std::int32_t userCoins = 0;  // "coin"
  std::string userCash;        // "cash"
  std::string userEXP;         // "exp"
  std::string userSpinLeft;    // "nbspin"
  std::string userEmail;       // "email"
  std::string userPhone;       // "phone"
  std::string userLevel;       // "level"
};

}  // namespace velmora
