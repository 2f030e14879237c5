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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  Reader in(data, size);
  std::string_view cmd = kCommands[in.Byte() % std::size(kCommands)];
  TaiXiuLimits limits;
  limits.chips = in.Byte() % 8;
  KeyValueObject params;
  for (int n = 0; in.More() && n < 24; ++n) {
    std::string_view key = kKeys[in.Byte() % std::size(kKeys)];
    switch (in.Byte() % 7) {
      case 0: params.PutInt(key, in.Int()); break;
      case 1: params.PutLong(key, static_cast<int64_t>(in.Int()) * 1000); break;
      case 2: params.PutBool(key, in.Byte() & 1); break;
      case 3: params.PutText(key, std::string(in.Byte() % 4, 'u')); break;
      case 4: {
        std::vector<int32_t> values(in.Byte() % 6);
        for (int32_t& v : values) v = in.Int();
        params.PutIntArray(key, std::move(values));
        break;
      }
      case 5: {
        std::vector<std::string> ids(in.Byte() % 4);
        for (std::string& id : ids) id = std::string(in.Byte() % 3, 'i');
        params.PutTextArray(key, std::move(ids));
        break;
      }
      default: {
        std::vector<int64_t> values(in.Byte() % 16);
        for (int64_t& v : values) v = in.Int();
        params.PutLongArray(key, std::move(values));
        break;
      }
    }
  }
  const bool withParams = (size % 7) != 0;
  if (auto message = DecodeTaiXiuMessage(cmd, withParams ? &params : nullptr, limits)) CheckMessage(*message, limits);
  return 0;
}
