/*
 * Runs the user info request as a routine of the host component and skips an empty callback.
 */
#include "session/seat_roster.h"

#include "platform/runtime/component.h"
#include "web/req_api.h"

namespace velmora {

void FetchUserInfo(Component& host, const std::string& idUser, std::function<void(const UserData&)> apply) {
  host.StartRoutine(ReqAPI::Instance().GetUserInfo(idUser, [apply = std::move(apply)](UserData record) {
    if (apply) apply(record);
  }));
}

}  // namespace velmora
