/*
 * Builds a bonus from one JSON row, keeping the rewards as text and failing if the day count is
 * unreadable.
 */
#include "web/daily_bonus.h"

#include "web/integer_field.h"
#include "web/json.h"

namespace velmora {

Expected<DailyBonus> DailyBonus::FromRow(const JSON& row) {
  // Checked before anything is filled in, so a failure never yields a half-read bonus.
  Expected<std::int32_t> days = IntegerField(row, "continuous_login_day", "daily bonus");
  if (!days) return Failure{days.ErrorMessage()};
  DailyBonus bonus;
  bonus.d1 = row.ToString("1");
  bonus.d2 = row.ToString("2");
  bonus.d3 = row.ToString("3");
  bonus.d4 = row.ToString("4");
  bonus.d5 = row.ToString("5");
  bonus.d6 = row.ToString("6");
  bonus.d7 = row.ToString("7");
  bonus.recieved_day = *days;
  bonus.showed = row.ToBoolean("showdailybonus");
  return bonus;
}

}  // namespace velmora
