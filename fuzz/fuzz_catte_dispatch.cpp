// Random sequences of commands and typed parameter objects into the Catte dispatcher's decoder,
// the one place where the table reads server data. Whatever it accepts must hold what the
// table's handlers trust: seat orders 0..4, card ids 0..51, "Order", "IdCard", "Money" and
// "CatteWinWhite" of one length and one card row per listed order; and every accepted order
// must have a screen seat 0..4 from any own order.
//
// The messages it accepts then go, one after another, to a live table in its real scene
// (fuzz/live_table.h, which also gives the layout of the input).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_params.h"
#include "fuzz/live_table.h"
#include "tables/catte/catte_scene.h"
#include "session/catte_utility.h"
#include "tables/catte/catte_messages.h"

using namespace velmora;
namespace M = CatteMessage;

namespace {

using fuzz::Check;

constexpr std::string_view kCommands[] = {
    "PlayerJoinRoom",   "PlayerReady",   "StartGame",      "CatteDealCard", "CattePlayerFirst",
    "CatteBeginRound",  "CatteNextPlayer", "CatteHitCard", "CatteShowCard", "CatteResult",
    "CatteKillAll",     "CattePlayerWin", "CattePlayerWinWhite", "PlayerLeaveRoom", "SettingRoom",
    "PlayerChatting",
};

constexpr std::string_view kKeys[] = {
    "Order",   "OrderPlayer", "IdUser",        "Success",  "PlayerState",         "AlertContent",
    "IdCard",  "IdCard0",     "IdCard1",       "IdCard2",  "IdCard3",             "IdCard4",
    "Money",   "CatteRound",  "CatteOrderFirstGo", "CatteOrderPlayerWin", "CatteMoneyAdd", "CatteWinWhite",
    "IndexLock", "Time",      "Host",
};

int ownOrder = 0;

bool SeatOrder(int order) {
  if (order < 0 || order >= kCatteSeats) return false;
  const int seat = CatteUtility::ParseOrderByMe(ownOrder, order);
  return seat >= 0 && seat < kCatteSeats;
}
bool Orders(const std::vector<int>& orders) { return fuzz::All(orders, SeatOrder); }
bool CardId(int id) { return id >= 0 && id <= 51; }
bool Cards(const std::vector<int>& ids) { return fuzz::All(ids, CardId); }

void CheckMessage(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Join> || std::is_same_v<T, M::Ready> ||
                      std::is_same_v<T, M::PlayerFirst> || std::is_same_v<T, M::BeginRound> ||
                      std::is_same_v<T, M::NextPlayer>) {
          Check(SeatOrder(m.order));
        } else if constexpr (std::is_same_v<T, M::Hit> || std::is_same_v<T, M::Show>) {
          Check(SeatOrder(m.order) && CardId(m.idCard));
        } else if constexpr (std::is_same_v<T, M::Start>) {
          if (m.success) Check(Cards(m.idCards) && Orders(m.orders));
        } else if constexpr (std::is_same_v<T, M::Result>) {
          Check(SeatOrder(m.orderWin) && Orders(m.orders) && Cards(m.idCardHides));
          Check(m.idCardHides.size() == m.orders.size() && m.moneys.size() == m.orders.size());
        } else if constexpr (std::is_same_v<T, M::KillAll>) {
          Check(SeatOrder(m.orderWin) && Orders(m.orders) && m.moneys.size() == m.orders.size());
        } else if constexpr (std::is_same_v<T, M::PlayerWin>) {
          Check(SeatOrder(m.orderWin));
        } else if constexpr (std::is_same_v<T, M::WinWhite>) {
          Check(SeatOrder(m.orderWin) && Orders(m.orders));
          Check(m.whites.size() == m.orders.size() && m.moneys.size() == m.orders.size());
          Check(m.cards.size() == m.orders.size());
          for (const auto& row : m.cards) Check(Cards(row));
        } else if constexpr (std::is_same_v<T, M::LeaveRoom>) {
          Check(SeatOrder(m.order) && (!m.host || SeatOrder(*m.host)));
        } else if constexpr (std::is_same_v<T, M::SettingRoom>) {
          Check(Orders(m.indexLock));
        }
      },
      message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ownOrder = 1;  // the live table's own order (fuzz::CardRoom)
  static const fuzz::TableTarget target{
      .commands = kCommands,
      .keys = kKeys,
      .scene = "CATTE",
      .game_kind = 8,
      .register_scene = &RegisterCatteScene,
      .room = fuzz::CardRoom(8),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            auto message = DecodeCatteMessage(cmd, params);
            if (message) CheckMessage(*message);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
