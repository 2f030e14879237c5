// Random sequences of commands and typed parameter objects into the Tài Xỉu dispatcher's decoder, the one
// place where the room reads server data. Whatever it accepts must hold what the room's
// handlers trust: a chip's cell and chip index inside the room, fourteen sums or none, three
// dice of 1..6 or none.
//
// The messages it accepts then go, one after another, to a live room in its real scene
// (fuzz/live_table.h, which also gives the layout of the input).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_params.h"
#include "fuzz/live_table.h"
#include "minigames/tai_xiu_scene.h"
#include "session/boot_scene.h"
#include "minigames/tai_xiu_messages.h"

using namespace velmora;
namespace M = TaiXiuMessage;

namespace {

using fuzz::Check;

constexpr std::string_view kCommands[] = {
    "TaiXiuResetGame", "TaiXiuDiceResult", "TaiXiuBetType",   "TaiXiuPlayerWinLose", "SendMoneyToUser",
    "TaiXiuDeleteAllBet", "PlayerLeaveRoom", "TaiXiuTimeTable", "PlayerJoinRoom",      "TaiXiuUnknown",
};

constexpr std::string_view kKeys[] = {
    "Time",      "MaxTimeCurrent", "GameState",  "DicesRandomResult", "BetSuccess", "IdUser",  "BetType",
    "BetValue",  "BetBig",         "BetSmall",   "BetSumDice",        "PlayerSumAllBet", "WinMoney", "LoseMoney",
};

void CheckTotals(const M::Totals& totals) { Check(!totals.sums || totals.sums->size() == 14); }

void CheckMessage(const M::Any& message, TaiXiuLimits limits) {
  std::visit(
      [&](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::Dice>) {
          if (m.dice) {
            Check(m.dice->size() == 3);
            for (int d : *m.dice) Check(d >= 1 && d <= 6);
          }
        } else if constexpr (std::is_same_v<T, M::Bet>) {
          if (m.chip) {
            Check(m.chip->first >= 0 && m.chip->first < limits.cells);
            Check(m.chip->second >= 0 && m.chip->second < limits.chips);
          }
          if (m.success) CheckTotals(m.totals);
        } else if constexpr (std::is_same_v<T, M::DeleteAllBet>) {
          CheckTotals(m.totals);
        }
      },
      message);
}

constexpr fuzz::ParamKind kKinds[] = {fuzz::ParamKind::Int,      fuzz::ParamKind::Long,      fuzz::ParamKind::Bool,
                                      fuzz::ParamKind::Text,     fuzz::ParamKind::IntArray,  fuzz::ParamKind::TextArray,
                                      fuzz::ParamKind::LongArray};
constexpr fuzz::ParamMix kMix{.kinds = kKinds, .int_array = 6, .long_array = 16, .text_array = 4};

KeyValueObject Room() {
  KeyValueObject room;
  room.PutBool("Success", true);
  room.PutBool("IsCreate", false);
  room.PutTextArray("IdUser", {"u-host", "u-3"});
  room.PutBool("isStartGame", true);
  room.PutInt("IdRoom", 2);
  room.PutInt("RoomType", 1);
  room.PutInt("GameKind", 7);
  return room;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As many chips as the room offers at most; the room checks its own count again.
  static constexpr TaiXiuLimits kLimits{.chips = 8};
  static const fuzz::TableTarget target{
      .commands = kCommands,
      .keys = kKeys,
      .mix = kMix,
      .scene = "TAIXIU",
      .game_kind = 7,
      .register_scene =
          [](Runtime& runtime) {
            RegisterSessionResources(runtime);  // the loading screen a leave goes through
            RegisterTaiXiuScene(runtime);
          },
      .room = Room(),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            auto message = DecodeTaiXiuMessage(cmd, params, kLimits);
            if (message) CheckMessage(*message, kLimits);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
