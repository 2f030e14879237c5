/*
 * Parses one reply text and walks its "data" array by fixed index, delivering a part before
 * looking at the next. The helpers log why a part cannot be used and then return an empty
 * optional, a null pointer or false, which Read answers with a plain return. The connection flag
 * is settled before the refusal check and before the first part. Popups go through hooks that may
 * be unset.
 */
#include "web/all_data_reader.h"

#include <optional>
#include <string_view>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "web/account_state.h"
#include "web/json.h"
#include "web/row_list.h"
#include "web/web_service_hooks.h"

namespace velmora {
namespace {

using Elements = std::vector<std::optional<JSON>>;

// Where the reading stopped; the player is not told.
void Stopped(std::string_view why) { Log::Warning("GetAllData: reading stopped: " + std::string(why)); }

// Calling an empty std::function throws std::bad_function_call, so a part whose callback is unset
// is dropped and the reading goes on.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

// The array under `key` of data element `index`.
std::optional<Elements> Part(const Elements& data, std::size_t index, std::string_view key) {
  // The index test must come first because it guards the subscript. With three elements, index 3
  // stops with "no data element 3".
  if (index >= data.size() || !data[index]) {
    Stopped("no data element " + std::to_string(index));
    return std::nullopt;
  }
  Expected<Elements> part = data[index]->ToArray(key);
  if (!part) {
    Stopped(std::string(key) + ": " + part.ErrorMessage());
    return std::nullopt;
  }
  return std::move(*part);
}

// Element 0 of a part that needs one.
const JSON* First(const Elements& part, std::string_view key) {
  if (part.empty() || !part.front()) {
    Stopped(std::string(key) + " has no first object");
    return nullptr;
  }
  // The pointer aims into `part`, so the caller's list must outlive its use; Read keeps each such
  // list in a local.
  return &*part.front();
}

// A list part, delivered when it has rows; false when the reading stops here. A row that
// does not read stops it before any row of the part is delivered.
template <class Row, class F>
bool ListPart(const Elements& data, std::size_t index, std::string_view key, const F& callback,
              std::string_view count_line = {}) {
  std::optional<Elements> part = Part(data, index, key);
  if (!part) return false;
  // An empty list counts as read: no callback, no count line, and the caller goes on to the next
  // part.
  if (part->empty()) return true;
  if (!count_line.empty()) Log::Debug(std::string(count_line) + std::to_string(part->size()));
  Expected<std::vector<Row>> rows = ReadRows<Row>(*part);
  if (!rows) {
    Stopped(std::string(key) + ": " + rows.ErrorMessage());
    return false;
  }
  Call(callback, std::move(*rows));
  return true;
}

void NoConnection() {
  // Cleared before the hook runs, so code behind the hook that checks the flag already sees no
  // connection.
  AccountState::hasInternet = false;
  if (WebServiceHooks::showNoConnection) WebServiceHooks::showNoConnection();
}

void Refused(const std::string& message) {
  Log::Info(message);
  if (WebServiceHooks::showRefusal) WebServiceHooks::showRefusal(AllDataReader::kRefusalTitle, message);
}

QuaysoPrizes WheelPrizes(const JSON& row) {
  QuaysoPrizes wheel;
  // Position i takes key i + 1, so the pointers must stay in key order: position 0 reads "1" into
  // c1, position 11 reads "12" into c12.
  std::int32_t* prizes[] = {&wheel.c1, &wheel.c2, &wheel.c3, &wheel.c4,  &wheel.c5,  &wheel.c6,
                            &wheel.c7, &wheel.c8, &wheel.c9, &wheel.c10, &wheel.c11, &wheel.c12};
  for (int i = 0; i < 12; ++i) *prizes[i] = row.ToInt(std::to_string(i + 1));
  return wheel;
}

OnlineTimeRewards OnlineRewards(const JSON& row) {
  OnlineTimeRewards rewards;
  rewards._5p = row.ToInt("5 minutes");
  rewards._30p = row.ToInt("30 minutes");
  rewards._60p = row.ToInt("60 minutes");
  rewards._120p = row.ToInt("120 minutes");
  return rewards;
}

}  // namespace

void AllDataReader::Read(const std::string& text) const {
  JSON reply;
  // A reply that is not a JSON object (an error page, a cut body) tells no more than no
  // reply at all: both get the popup that offers to try again.
  if (text.empty() || !reply.serialized(text)) return NoConnection();
  // Set before the refusal check, since a refusal is still an answer from the service.
  AccountState::hasInternet = true;

  if (reply.ToBoolean("error")) return Refused(reply.ToString("message"));

  Expected<Elements> all = reply.ToArray("data");
  if (!all) return Stopped("data: " + all.ErrorMessage());
  const Elements& data = *all;
  Log::Debug("All data : " + std::to_string(data.size()));

  std::optional<Elements> users = Part(data, 0, "User");
  if (!users) return;
  const JSON* player = First(*users, "User");
  if (player == nullptr) return;
  Call(aPlayerInfo, UserData::FromPlayerObject(*player));

  if (!ListPart<ListPromotion>(data, 1, "Promotion", aListPromotion)) return;
  if (!ListPart<ListEvent>(data, 2, "Event", aListEvent, "Event data : ")) return;
  if (!ListPart<ListMission>(data, 3, "Mission", aListMission)) return;

  std::optional<Elements> daily = Part(data, 4, "Dailybonus");
  if (!daily) return;
  // An empty list skips the bonus and reading continues, but a list whose first element is null
  // stops it in First.
  if (!daily->empty()) {
    const JSON* row = First(*daily, "Dailybonus");
    if (row == nullptr) return;
    Expected<DailyBonus> bonus = DailyBonus::FromRow(*row);
    if (!bonus) return Stopped("Dailybonus: " + bonus.ErrorMessage());
    Call(aDaily, std::move(*bonus));
  }

  std::optional<Elements> wheel = Part(data, 5, "Luckywheel");
  if (!wheel) return;
  // There is no emptiness test here: First stops on an empty list, so the parts after the wheel
  // are not read without its prizes.
  const JSON* prizes = First(*wheel, "Luckywheel");
  if (prizes == nullptr) return;
  Call(aQuayso, WheelPrizes(*prizes));

  std::optional<Elements> online = Part(data, 6, "Onlinecontinuous");
  if (!online) return;
  const JSON* rewards = First(*online, "Onlinecontinuous");
  if (rewards == nullptr) return;
  Call(aOnlineTime, OnlineRewards(*rewards));

  std::optional<Elements> admin = Part(data, 7, "Admininfo");
  if (!admin) return;
  if (!admin->empty()) {
    const JSON* row = First(*admin, "Admininfo");
    if (row == nullptr) return;
    Call(aAdminInfo, AdminInfoMNG::FromRow(*row));
  }

  if (!ListPart<infoDoiThe>(data, 8, "Exchange", aDoiThe)) return;
  // The result is dropped because no part follows.
  ListPart<infoNap>(data, 9, "Cashratio", aNap);
}

}  // namespace velmora
