// Random sequences of commands and typed parameter objects into the Tiến lên dispatcher's
// decoder, where the table reads server data. What it accepts must hold what the table's
// handlers trust: seat orders 0..3 (-1 only for an end naming no seat and a host that stays),
// card ids 0..51, dealt decks of 13 ids, played hands of 1 to 13, result codes 0..7.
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
#include "tables/tienlen/tlmn_scene.h"
#include "tables/tienlen/tlmn_messages.h"
#include "ui/hud_message.h"

using namespace velmora;
namespace M = TLMNMessage;

namespace {

using fuzz::Check;

constexpr std::string_view kCommands[] = {
    "TLMNReady",  "TLMNBoReady",     "TLMNStart",       "TLMNCantDeal", "TLMNDeal",          "TLMNFirstTurn",
    "TLMNCountDown", "TLMNPutHand",  "TLMNPass",        "TLMNNextTurn", "TLMNWin",           "TLMNEnd",
    "TLMNResultMoney", "TLMNDie",    "TLMNLock",        "TLMNSuperWin", "PlayerJoinRoom",    "TLMNLeaveRoomIdle",
    "TLMNLeaveRoomStarted", "SettingRoom", "PlayerChatting",
};

constexpr std::string_view kKeys[] = {
    "Order",           "OrderPlayer",       "OrderPlayer0",      "OrderPlayer1",    "OrderPlayer2",
    "OrderPlayer3",    "OrderPlayer-1",     "EnoughMoney",       "TLMNPlayerDeck0", "TLMNPlayerDeck1",
    "TLMNPlayerDeck2", "TLMNPlayerDeck3",   "TLMNGoFirstPlayer", "TLMNGoFirstCard", "TLMNTimeToThink",
    "TLMNHand",        "TLMNAutoPutThreeSpade", "TLMNNextPlayer", "TLMNNewRound",   "TLMNResult",
    "TLMNHasDiePlayer", "TLMNDieGame",      "TLMNMoney",         "IdUser",          "Host",
    "IndexLock",       "Time",              "Money",
};

bool Seat(int order) { return order >= 0 && order < kTLMNSeats; }
bool SeatOrNone(int order) { return order == -1 || Seat(order); }
bool CardIds(const std::vector<int>& ids) {
  return fuzz::All(ids, [](int id) { return id >= 0 && id <= 51; });
}
bool Code(int code) { return code >= 0 && code < kTLMNResultCodes; }

void Verify(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Ready> || std::is_same_v<T, M::BoReady> ||
                      std::is_same_v<T, M::CountDown> || std::is_same_v<T, M::Pass> ||
                      std::is_same_v<T, M::NextTurn> || std::is_same_v<T, M::Lock> ||
                      std::is_same_v<T, M::SuperWin> || std::is_same_v<T, M::Join>) {
          Check(Seat(m.order));
        } else if constexpr (std::is_same_v<T, M::Deal>) {
          for (const auto& deck : m.decks) Check((deck.empty() || deck.size() == 13) && CardIds(deck));
        } else if constexpr (std::is_same_v<T, M::FirstTurn>) {
          Check(Seat(m.order) && (m.goFirstCard == -1 || CardIds({m.goFirstCard})));
        } else if constexpr (std::is_same_v<T, M::PutHand>) {
          Check(Seat(m.order) && !m.ids.empty() && m.ids.size() <= 13 && CardIds(m.ids));
        } else if constexpr (std::is_same_v<T, M::Win>) {
          Check(Seat(m.order) && Code(m.code));
        } else if constexpr (std::is_same_v<T, M::End>) {
          Check(SeatOrNone(m.order));
          if (m.order >= 0 && !m.dieGame) Check(Code(m.code));
        } else if constexpr (std::is_same_v<T, M::Die>) {
          for (int order : m.orders) Check(Seat(order));
        } else if constexpr (std::is_same_v<T, M::LeaveIdle> || std::is_same_v<T, M::LeaveStarted>) {
          Check(Seat(m.order) && SeatOrNone(m.host));
        } else if constexpr (std::is_same_v<T, M::SettingRoom>) {
          for (int order : m.indexLock) Check(Seat(order));
        }
      },
      message);
}

constexpr fuzz::ParamMix kMix{.max_values = 32, .int_array = 16, .long_array = 4};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::TableTarget target{
      .commands = kCommands,
      .keys = kKeys,
      .mix = kMix,
      .spread = {.cut = 220, .modulo = 60, .offset = 6},
      .scene = HudMessage::TIENLENMIENNAM,
      .game_kind = 3,
      .register_scene = &RegisterTLMNScene,
      .room = fuzz::CardRoom(3),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            auto message = DecodeTLMNMessage(cmd, params);
            if (message) Verify(*message);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
