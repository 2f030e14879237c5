// Random sequences of commands and typed parameter objects into the Cào dispatcher's decoder,
// the one place where the table reads server data. Whatever it accepts must hold what the
// table's handlers trust: seat orders 0..4 (a leave's "Host" also -1), hand positions 0..2,
// card ids 0..51, hands of three, and the result's arrays of one length with a hand per order.
//
// The messages it accepts then go, one after another, to a live table in its real scene
// (fuzz/live_table.h, which also gives the layout of the input).

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_params.h"
#include "fuzz/live_table.h"
#include "tables/cao/cao_scene.h"
#include "tables/cao/cao_messages.h"

using namespace velmora;
namespace M = CaoMessage;
using fuzz::Check;

namespace {

constexpr std::string_view kCommands[] = {
    "PlayerJoinRoom", "PlayerReady", "StartGame",       "PlayDealCard", "CaoFlipCard", "CaoFlipAllCard",
    "CaoResult",      "CaoWin",      "PlayerLeaveRoom", "SettingRoom",  "CaoUnknown",
};

constexpr std::string_view kKeys[] = {
    "Order",   "OrderPlayer", "IdUser",    "Success",   "PlayerState", "AlertContent", "Index", "IdCard",
    "IdCard0", "IdCard1",     "IdCard2",   "CaoResult", "CaoScore",    "Money",        "Host",  "IndexLock",
    "Time",
};

bool Seat(int order) { return order >= 0 && order < 5; }
bool Hand(const std::vector<int>& ids) {
  if (ids.size() != 3) return false;
  for (int id : ids) {
    if (id < 0 || id > 51) return false;
  }
  return true;
}
bool Seats(const std::vector<int>& orders) { return fuzz::All(orders, Seat); }

void CheckMessage(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Join> || std::is_same_v<T, M::Ready> || std::is_same_v<T, M::Win>) {
          Check(Seat(m.order));
        } else if constexpr (std::is_same_v<T, M::Start>) {
          Check(Seats(m.orders));
        } else if constexpr (std::is_same_v<T, M::Flip>) {
          Check(Seat(m.order));
          if (m.success) Check(m.index >= 0 && m.index < 3 && m.idCard >= 0 && m.idCard <= 51);
        } else if constexpr (std::is_same_v<T, M::FlipAll>) {
          Check(Seat(m.order) && (!m.success || Hand(m.idCards)));
        } else if constexpr (std::is_same_v<T, M::Result>) {
          Check(Seats(m.orders) && m.cards.size() == m.orders.size() && m.results.size() == m.orders.size() &&
                m.moneys.size() == m.orders.size());
          for (const auto& hand : m.cards) Check(Hand(hand));
        } else if constexpr (std::is_same_v<T, M::LeaveRoom>) {
          Check(Seat(m.order) && (m.host == -1 || Seat(m.host)));
        } else if constexpr (std::is_same_v<T, M::SettingRoom>) {
          Check(Seats(m.indexLock));
        }
      },
      message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::TableTarget target{
      .commands = kCommands,
      .keys = kKeys,
      .scene = "CAO",
      .game_kind = 9,
      .register_scene = &RegisterCaoScene,
      .room = fuzz::CardRoom(9),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            auto message = DecodeCaoMessage(cmd, params);
            if (message) CheckMessage(*message);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
