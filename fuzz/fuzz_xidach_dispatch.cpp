// Random sequences of commands and typed parameter objects into the Xì Dách dispatcher's
// decoder, the one place where the table reads server data. Whatever it accepts must hold what
// the table's handlers trust: seat orders 0..4 (-1 only for a dealer order, where the protocol
// means no dealer), card ids 0..51; and every accepted order must have a screen seat 0..4 from
// any own order. The money arrays of a mid-hand leave may have any length: the table reads them
// inside their bounds only. The hand rules must take any accepted hand.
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
#include "tables/xidach/xidach_scene.h"
#include "tables/xidach/xidach_messages.h"
#include "tables/xidach/xidach_rules.h"

using namespace velmora;
namespace M = XiDachMessage;

namespace {

using fuzz::Check;

constexpr std::string_view kCommands[] = {
    "PlayerJoinRoom",  "SettingRoom",        "XidachReady",      "XidachCancelReady",   "XidachUpCai",
    "XidachDownCai",   "XidachStartGame",    "XidachCards",      "XidachTimeToGet",     "XidachGetCard",
    "XidachGetCardResult", "XidachStopGetCard", "XidachOpenCardsCai", "XidachXetBai",   "XidachResetGame",
    "XidachIDleOut",   "XidachStartedOut",   "Kick",
};

constexpr std::string_view kKeys[] = {
    "Order",       "IdUser",         "OrderCai",     "Time",          "Money",         "Success",
    "OrderPlayer", "XidachDiscription", "ListOrders", "ListIdCards",  "Turn",          "NumCards",
    "ListCardsCai", "OrderBiXet",    "OrderXet",     "ListCardsXet",  "ListCardsBiXet", "MoneyXet",
    "MoneyBiXet",  "isCai",          "ListMoneyPlus", "ListMoneyAfterPlus",
};

int ownOrder = 0;

bool SeatOrder(int order) {
  if (order < 0 || order >= kXiDachSeats) return false;
  const int seat = XZUltility::ParseOrderByMe(ownOrder, order);
  return seat >= 0 && seat < kXiDachSeats;
}
bool SeatOrNone(int order) { return order == -1 || SeatOrder(order); }
bool Hand(const std::vector<int>& ids) {
  std::vector<XZCardData> cards;
  for (int id : ids) {
    if (id < 0 || id > 51) return false;
    cards.push_back({id, id / 4 + 1 > 10 ? 10 : id / 4 + 1, id % 4 + 1});
  }
  const int handClass = XZUltility::ChuanHoaBai(cards);
  return handClass >= 0 && handClass <= 5;
}
bool Orders(const std::vector<int>& orders) { return fuzz::All(orders, SeatOrder); }

void CheckMessage(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Join> || std::is_same_v<T, M::Ready> ||
                      std::is_same_v<T, M::CancelReady> || std::is_same_v<T, M::UpCai> ||
                      std::is_same_v<T, M::DownCai> || std::is_same_v<T, M::GetCard> ||
                      std::is_same_v<T, M::StopGetCard> || std::is_same_v<T, M::IdleOut>) {
          Check(SeatOrder(m.order));
        } else if constexpr (std::is_same_v<T, M::Start>) {
          Check(SeatOrNone(m.orderCai) && (!m.success || Orders(m.orders)));
        } else if constexpr (std::is_same_v<T, M::Cards>) {
          Check(Hand(m.ids));
        } else if constexpr (std::is_same_v<T, M::GetCardResult>) {
          Check(SeatOrder(m.order) && Hand(m.ids));
        } else if constexpr (std::is_same_v<T, M::OpenCardsCai>) {
          Check(SeatOrder(m.orderCai) && Hand(m.ids));
        } else if constexpr (std::is_same_v<T, M::XetBai>) {
          Check(SeatOrder(m.orderBiXet) && SeatOrder(m.orderXet) && Hand(m.cardsXet) && Hand(m.cardsBiXet));
        } else if constexpr (std::is_same_v<T, M::StartedOut>) {
          Check(SeatOrder(m.order) && SeatOrNone(m.orderCai));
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
      .scene = "XIDACH",
      .game_kind = 10,
      .register_scene = &RegisterXiDachScene,
      .room = fuzz::CardRoom(10),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            auto message = DecodeXiDachMessage(cmd, params);
            if (message) CheckMessage(*message);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
