// Random commands and typed parameter objects into the Tài Xỉu dispatcher's decoder, the
// one place where the room reads server data. Whatever it accepts must hold what the
// room's handlers trust: a chip's cell and chip index inside the room, fourteen sums or
// none, three dice of 1..6 or none.
//
// Input: byte 0 picks the command, byte 1 the room's chip count; then triples (key, type,
// value bytes) fill the object.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_params.h"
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

using fuzz::Reader;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  Reader in(data, size);
  std::string_view cmd = kCommands[in.Byte() % std::size(kCommands)];
  TaiXiuLimits limits;
  limits.chips = in.Byte() % 8;
  KeyValueObject params = fuzz::FillParams(in, kKeys, kMix);
  const bool withParams = (size % 7) != 0;
  if (auto message = DecodeTaiXiuMessage(cmd, withParams ? &params : nullptr, limits)) CheckMessage(*message, limits);
  return 0;
}
