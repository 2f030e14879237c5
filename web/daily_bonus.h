#pragma once
// DailyBonus: the login-streak rewards of the start-up data: what each of the seven login
// days gives, how many days in a row the player has come, and whether to show the panel.

#include <cstdint>
#include <string>

#include "platform/codec/result.h"

namespace velmora {

class JSON;

class DailyBonus {
 public:
  std::string d1, d2, d3, d4, d5, d6, d7;  // "1" .. "7"
  std::int32_t recieved_day = 0;           // "continuous_login_day", not capped at 7
  bool showed = false;                     // "showdailybonus"

  // "continuous_login_day" is its text read as a decimal integer; a row without one
  // cannot be read.
  static Expected<DailyBonus> FromRow(const JSON& row);

  friend bool operator==(const DailyBonus&, const DailyBonus&) = default;
};

}  // namespace velmora
