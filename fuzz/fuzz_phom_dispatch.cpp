// Random sequences of commands and typed parameter objects into the Phỏm dispatcher's decoder,
// the one place where the table reads server data. Whatever it accepts must hold what the
// table's handlers trust: seat orders 0..3 (-1 only where the protocol means no seat), card ids
// 0..51, parallel arrays of one length and one card row per listed order.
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
#include "tables/phom/phom_scene.h"
#include "tables/phom/phom_messages.h"

using namespace velmora;
namespace M = PhomMessage;
using fuzz::Check;

namespace {

constexpr std::string_view kCommands[] = {
    "PlayerJoinRoom", "PhomReady",    "PhomStart",     "PhomDealCard",   "PhomPlayerFirst", "PhomNextPlayer",
    "PhomHitCard",    "PhomTakeCard", "PhomCatchCard", "PhomCreatePhom", "PhomShowPhom",    "PhomPlayerFire",
    "PhomSendCard",   "PhomResult",   "PhomPlayerU",   "PhomPlayerWin",  "SettingRoom",     "PlayerLeaveRoom",
    "ResetGame",      "PhomTimeDown", "PhomUnknown",
};

constexpr std::string_view kKeys[] = {
    "Order",
    "OrderPlayer",
    "IdUser",
    "Success",
    "PlayerState",
    "AlertContent",
    "PhomOrderFirstGo",
    "IdCard",
    "IdCard0",
    "IdCard1",
    "IdCard2",
    "IdCard3",
    "PhomRound",
    "PhomOrderPlayerPrev",
    "PhomOrderPlayerCatch",
    "PhomOrderPlayerBeCatch",
    "PhomMoneyAdd",
    "PhomMoneySub",
    "PhomNPhom",
    "PhomAllFire",
    "Money",
    "PhomOrderPlayerWin",
    "PhomRank",
    "PhomScore",
    "PhomStateU",
    "PhomIsDen",
    "PhomOrderPlayerDen",
    "IndexLock",
    "Time",
    "Host",
};

// The upper bound is exclusive: with the four seats 0..3, order 3 passes while 4 and -1 fail.
bool SeatOrder(int order) { return order >= 0 && order < kPhomSeats; }
bool SeatOrNone(int order) { return order == -1 || SeatOrder(order); }
bool CardId(int id) { return id >= 0 && id <= 51; }
bool Cards(const std::vector<int>& ids) { return fuzz::All(ids, CardId); }
bool Orders(const std::vector<int>& orders) { return fuzz::All(orders, SeatOrder); }
// A list with no rows passes because the loop never runs. The number of rows is left to the
// caller, as in Result, which compares it with the orders.
bool Rows(const std::vector<std::vector<int>>& rows) {
  for (const auto& row : rows) {
    if (!Cards(row)) return false;
  }
  return true;
}

// One generic lambda serves every alternative, and if constexpr keeps only the branch that reads
// fields the type has. The chain has no final else, so a type without a branch passes with nothing
// checked.
void CheckMessage(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Join> || std::is_same_v<T, M::Ready> || std::is_same_v<T, M::PlayerFirst> ||
                      std::is_same_v<T, M::PlayerFire> || std::is_same_v<T, M::TimeDown>) {
          Check(SeatOrder(m.order));
        } else if constexpr (std::is_same_v<T, M::Start>) {
          // With success false nothing in the message is held to a range, so a refused start may
          // carry any firstGo.
          if (m.success) Check(SeatOrder(m.firstGo) && Cards(m.idCards) && Orders(m.orders));
        } else if constexpr (std::is_same_v<T, M::NextPlayer>) {
          // Only prev may be -1, for a turn that follows no seat; the order itself must be real.
          Check(SeatOrder(m.order) && SeatOrNone(m.prev));
        } else if constexpr (std::is_same_v<T, M::Hit>) {
          // The seat must be valid even for a refused hit, but the card id counts only when
          // success is true.
          Check(SeatOrder(m.order) && (!m.success || CardId(m.idCard)));
        } else if constexpr (std::is_same_v<T, M::Take>) {
          Check(SeatOrder(m.order) && CardId(m.idCard));
        } else if constexpr (std::is_same_v<T, M::Catch>) {
          Check(SeatOrder(m.catcher));
          if (m.success) Check(SeatOrder(m.caught) && Cards(m.idCards));
        } else if constexpr (std::is_same_v<T, M::CreatePhom> || std::is_same_v<T, M::SendCard>) {
          Check(SeatOrder(m.order) && Cards(m.idCards));
        } else if constexpr (std::is_same_v<T, M::ShowPhom>) {
          Check(SeatOrder(m.order) && Rows(m.melds));
        } else if constexpr (std::is_same_v<T, M::Result>) {
          // Moneys and remains run parallel to orders, so three listed orders need exactly three
          // amounts and three card rows.
          Check(Orders(m.orders) && m.moneys.size() == m.orders.size() && m.remains.size() == m.orders.size());
          Check(Rows(m.remains));
          // The flag decides which fields count: when set, the winner's seat is tested and the
          // lengths of ranks and scores are not; when clear, it is the other way round.
          if (m.allFire) {
            Check(SeatOrder(m.orderWin));
          } else {
            Check(m.ranks.size() == m.orders.size() && m.scores.size() == m.orders.size());
          }
        } else if constexpr (std::is_same_v<T, M::PlayerU>) {
          Check(SeatOrder(m.order) && Rows(m.melds) && Orders(m.orders) && m.moneys.size() == m.orders.size());
          if (m.isDen) Check(SeatOrder(m.orderDen));
        } else if constexpr (std::is_same_v<T, M::PlayerWin>) {
          Check(SeatOrder(m.orderWin));
        } else if constexpr (std::is_same_v<T, M::SettingRoom>) {
          Check(Orders(m.indexLock));
        } else if constexpr (std::is_same_v<T, M::LeaveRoom>) {
          // prev is optional: the test for an empty value comes first, so it is dereferenced only
          // when present, and then it may still be -1.
          Check(SeatOrder(m.order) && SeatOrNone(m.host) && (!m.prev || SeatOrNone(*m.prev)));
        }
      },
      message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the target and its room are built once, on the first input, and shared by later
  // calls.
  static const fuzz::TableTarget target{
      .commands = kCommands,
      .keys = kKeys,
      .scene = "PHOM",
      .game_kind = 4,
      .register_scene = &RegisterPhomScene,
      .room = fuzz::CardRoom(4),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            // The check runs before true is returned, so a message that breaks a rule is caught at
            // the decoder and not later inside a table handler. An empty result is an ordinary
            // refusal.
            auto message = DecodePhomMessage(cmd, params);
            if (message) CheckMessage(*message);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
