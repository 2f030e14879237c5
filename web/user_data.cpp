/*
 * Fills a player's record from a reply object and checks the form of avatar ids.
 */
#include "web/user_data.h"

#include "web/json.h"

namespace velmora {

UserData UserData::FromPlayerObject(const JSON& player) {
  UserData record;
  record.userName = player.ToString("username");
  record.userID = player.ToString("id");
  // The only field converted to a number; 2147483648 does not fit and reads as 0.
  record.userCoins = player.ToInt("coin");
  record.userCash = player.ToString("cash");
  record.userEXP = player.ToString("exp");
  record.userAvatarId = player.ToString("avatarid");
  record.userSpinLeft = player.ToString("nbspin");
  record.userKey = player.ToString("security");
  record.userEmail = player.ToString("email");
  record.userPhone = player.ToString("phone");
  record.userLevel = player.ToString("level");
  record.userAD = player.ToString("disableAds");
  return record;
}

bool IsAvatarId(const std::string& avatarId) {
  constexpr size_t kMaxAvatarIdDigits = 9;
  if (avatarId.empty() || avatarId.size() > kMaxAvatarIdDigits) return false;
  // Comparing characters refuses signs, blanks, dots and slashes, so "-1" and "../1" both fail.
  for (char c : avatarId) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace velmora
