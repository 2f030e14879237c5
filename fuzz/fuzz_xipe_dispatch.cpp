// Random sequences of commands and typed parameter objects into the XiPe dispatcher's decoder,
// the one place where the table reads server data. Whatever it accepts must hold what the
// table's handlers trust: seat orders 0..4 (a leave's "Host" also -1), card ids of the stud
// deck 24..55, two first cards, a chosen card 0..1, a dealt card index 0..4, a bet action 0..7
// and parallel arrays of one length.
//
// The messages it accepts then go, one after another, to a live table in its real scene
// (fuzz/live_table.h, which also gives the layout of the input).

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_params.h"
#include "fuzz/live_table.h"
#include "tables/xipe/xipe_scene.h"
#include "tables/xipe/xipe_messages.h"

using namespace velmora;
namespace M = XiPeMessage;
using fuzz::Check;

namespace {

constexpr std::string_view kCommands[] = {
    "PlayerJoinRoom", "XiPeState", "StartGameXiPe", "cmdFirstTwoCard", "cmdDealCard",        "cmdTurnPlayer",
    "CMD_To",         "cmdRepay",  "cmdResurt",     "cmdLeaveRoom",    "cmdKick",            "SettingRoom",
    "cmdWin",         "cmdOpenCard", "MauBinhStatePlayer",
};

constexpr std::string_view kKeys[] = {
    "Order",      "OrderPlayer", "IdUser", "PlayerState", "Success",   "IdCard",  "Time",      "Host",
    "IndexLock",  "Money",       "IsGetRoomSetting", "indexCard", "isFirstTurn", "isTo", "isTheo", "typeTo",
    "moneyTo",    "moneyTheo",   "moneyAllPlayerTo", "money",     "OrdersOpenCard", "NumStartGame",
};

bool Seat(int order) { return order >= 0 && order < 5; }
bool Seats(const std::vector<int>& orders) { return fuzz::All(orders, Seat); }
bool Cards(const std::vector<int>& ids) {
  for (int id : ids) {
    if (id < 24 || id > 55) return false;
  }
  return true;
}

void CheckMessage(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Join> || std::is_same_v<T, M::Turn> || std::is_same_v<T, M::Repay> ||
                      std::is_same_v<T, M::Kick>) {
          Check(Seat(m.order));
        } else if constexpr (std::is_same_v<T, M::State>) {
          Check(Seats(m.orders) && m.orders.size() == m.states.size());
        } else if constexpr (std::is_same_v<T, M::Start>) {
          Check(Seats(m.orders) && Cards(m.idCards) && m.idCards.size() == 2);
        } else if constexpr (std::is_same_v<T, M::FirstCard>) {
          Check(Seat(m.order) && Cards(m.idCards) && m.idCards.size() == 2 && (m.indexCard == 0 || m.indexCard == 1));
        } else if constexpr (std::is_same_v<T, M::DealCard>) {
          Check(Seats(m.orders) && Cards(m.idCards) && m.orders.size() == m.idCards.size());
          Check(m.indexCard >= 0 && m.indexCard <= 4);
        } else if constexpr (std::is_same_v<T, M::To>) {
          Check(Seat(m.order) && m.typeTo >= 0 && m.typeTo <= 7);
        } else if constexpr (std::is_same_v<T, M::Result>) {
          Check(Seat(m.orderWin) && Seats(m.orders) && Seats(m.ordersOpenCard));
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
      .scene = "GameXiPe",
      .game_kind = 6,
      .register_scene = &RegisterXiPeScene,
      .room = fuzz::CardRoom(6),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            auto message = DecodeXiPeMessage(cmd, params);
            if (message) CheckMessage(*message);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
