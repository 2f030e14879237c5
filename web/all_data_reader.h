#pragma once
// AllDataReader: reads the start-up bootstrap's reply (ReqAPI::GetAllData) and hands each
// part to its callback, in the reply's order: the player record, the promotions, events
// and missions, the daily bonus, the wheel's prizes, the online-time rewards, the service's
// switches, the redemption packages and the top-up prices. The reply is read by position:
// data element i holds part i under its own key.
//
// Each callback runs to its end before the next part is read, so the player callback has
// started the home screen's sign-in work before the notices arrive. The optional parts
// (notices, daily bonus, switches, price lists) are delivered only when they have at least
// one element; the player, wheel and online-time parts always are. A part that is missing
// or does not read stops the reading there: what was delivered stays, nothing later comes.
//
// No reply, or one that is not a JSON object at all, is the no-connection case: the home
// screen's flag AccountState::hasInternet is cleared and its no-connection popup shown, whose
// OK asks again. A refusal ("error" true) shows the service's message in the big popup.

#include <functional>
#include <string>
#include <vector>

#include "web/admin_info_mng.h"
#include "web/bootstrap_records.h"
#include "web/daily_bonus.h"
#include "web/info_doi_the.h"
#include "web/info_nap.h"
#include "web/list_event.h"
#include "web/list_mission.h"
#include "web/list_promotion.h"
#include "web/user_data.h"

namespace velmora {

class AllDataReader {
 public:
  std::function<void(UserData)> aPlayerInfo;
  std::function<void(std::vector<ListPromotion>)> aListPromotion;
  std::function<void(std::vector<ListEvent>)> aListEvent;
  std::function<void(std::vector<ListMission>)> aListMission;
  std::function<void(DailyBonus)> aDaily;
  std::function<void(const QuaysoPrizes&)> aQuayso;
  std::function<void(const OnlineTimeRewards&)> aOnlineTime;
  std::function<void(const AdminInfoMNG&)> aAdminInfo;
  std::function<void(std::vector<infoDoiThe>)> aDoiThe;
  std::function<void(std::vector<infoNap>)> aNap;

  // The title of the refusal popup.
  static inline const std::string kRefusalTitle = "Lỗi kết nối !!";

  // One reply text, empty when none came. ReqAPI has logged it already (keys masked).
  void Read(const std::string& text) const;
};

}  // namespace velmora
