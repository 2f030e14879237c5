// Random sequences of commands and typed parameter objects into the Mậu Binh dispatcher's
// decoder, the one place where the table reads server data. Whatever it accepts must hold what
// the table's handlers trust: seat orders 0..3 (-1 only for the host of an emptied room), card
// ids 0..51, arrays that go together of one length and 13 card ids per order at the end of a
// hand.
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
#include "tables/maubinh/maubinh_scene.h"
#include "tables/maubinh/maubinh_messages.h"

using namespace velmora;
namespace M = MauBinhMessage;

namespace {

using fuzz::Check;

constexpr std::string_view kCommands[] = {
    "StartGameMauBinh", "StateMauBinh", "FinishMauBinh",   "MauBinh_TimeThink", "CompleteMauBinh",
    "MauBinhStatePlayer", "GetInforRoom", "SettingRoom",   "PlayerJoinRoom",    "PlayerLeaveRoom",
    "PlayerDisconnect", "Kick",          "MauBinhErro",     "MauBinhQuict",
};

constexpr std::string_view kKeys[] = {
    "Success", "Order",     "IdCard",    "Time",     "PlayerState", "isFinishs", "StatePlayers", "Spectator",
    "IdUser",  "IndexLock", "Money",     "ChiAt",    "Password",    "Host",      "NumStartGame", "IndexKick",
};

bool SeatOrder(int order) { return order >= 0 && order < kMauBinhSeats; }
bool Orders(const std::vector<int>& orders) { return fuzz::All(orders, SeatOrder); }
bool Cards(const std::vector<int>& ids) {
  return fuzz::All(ids, [](int id) { return id >= 0 && id <= 51; });
}

void CheckMessage(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Start>) {
          if (m.success) Check(Orders(m.orders) && Cards(m.idCards));
        } else if constexpr (std::is_same_v<T, M::ReadyStates> || std::is_same_v<T, M::PlayerStates>) {
          Check(Orders(m.orders) && m.states.size() == m.orders.size());
          if constexpr (std::is_same_v<T, M::PlayerStates>) Check(Orders(m.spectators));
        } else if constexpr (std::is_same_v<T, M::Finish>) {
          Check(Orders(m.orders) && m.finished.size() == m.orders.size());
        } else if constexpr (std::is_same_v<T, M::Complete>) {
          Check(Orders(m.orders) && Cards(m.idCards) && m.idCards.size() == 13 * m.orders.size());
        } else if constexpr (std::is_same_v<T, M::InforRoom>) {
          Check(Orders(m.orders) && m.states.size() == m.orders.size() && m.idUsers.size() == m.orders.size());
        } else if constexpr (std::is_same_v<T, M::SettingRoom>) {
          Check(Orders(m.indexLock));
        } else if constexpr (std::is_same_v<T, M::Join>) {
          Check(SeatOrder(m.order));
        } else if constexpr (std::is_same_v<T, M::Leave>) {
          Check(SeatOrder(m.order) && (m.host == -1 || SeatOrder(m.host)));
        }
      },
      message);
}

// Int arrays up to 4 x 13 + a few: long enough for a whole hand's end.
constexpr fuzz::ParamKind kKinds[] = {fuzz::ParamKind::Int,      fuzz::ParamKind::Long,      fuzz::ParamKind::Bool,
                                      fuzz::ParamKind::Text,     fuzz::ParamKind::IntArray,  fuzz::ParamKind::BoolArray,
                                      fuzz::ParamKind::TextArray};
constexpr fuzz::ParamMix kMix{.kinds = kKinds, .int_array = 56};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::TableTarget target{
      .commands = kCommands,
      .keys = kKeys,
      .mix = kMix,
      .scene = "MAUBINH",
      .game_kind = 5,
      .register_scene = &RegisterMauBinhScene,
      .room = fuzz::CardRoom(5),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            auto message = DecodeMauBinhMessage(cmd, params);
            if (message) CheckMessage(*message);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
