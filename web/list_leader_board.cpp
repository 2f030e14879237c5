/*
 * Copies the row's values as text, so a number 5 becomes "5", a missing key becomes "", and no row
 * is refused.
 */
#include "web/list_leader_board.h"

#include "web/json.h"

namespace velmora {

Expected<ListLeaderBoard> ListLeaderBoard::FromRow(const JSON& row) {
  ListLeaderBoard entry;
  entry.LB_userID = row.ToString("id");
  entry.LB_userName = row.ToString("username");
  entry.LB_coin = row.ToString("coin");
  entry.LB_totalFishtype = row.ToString("totalfishtype");
  entry.LB_usingwheel = row.ToString("usingluckywheel");
  entry.LB_exp = row.ToString("exp");
  return entry;
}

}  // namespace velmora
