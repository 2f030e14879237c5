#pragma once
// ListLeaderBoard: one row of a ranking; every field is the service's text.

#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class ListLeaderBoard {
 public:
  std::string LB_userID;         // "id"
  std::string LB_userName;       // "username"
  std::string LB_coin;           // "coin"
  std::string LB_totalFishtype;  // "totalfishtype"
  std::string LB_usingwheel;     // "usingluckywheel"
  std::string LB_exp;            // "exp"

  static Expected<ListLeaderBoard> FromRow(const JSON& row);

  friend bool operator==(const ListLeaderBoard&, const ListLeaderBoard&) = default;
};

}  // namespace velmora
