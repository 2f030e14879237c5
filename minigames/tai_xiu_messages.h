#pragma once
// The Tài Xỉu server commands as typed messages, and their decoder: the one place where
// the room reads peer data. A key missing or of the wrong type drops the whole command
// (logged). Values the room indexes with are checked against the room's sizes: a bet's
// cell or chip outside them drops the chip (the totals are still shown), "BetSumDice" of
// another length than fourteen drops the sums, dice outside 1..6 or not three of them
// drop the dice; each is logged. A command the room does not know decodes to nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

namespace TaiXiuMessage {

struct Totals {
  int64_t big = 0;
  int64_t small = 0;
  std::optional<std::vector<int64_t>> sums;  // fourteen entries, or none (ignored)
};
struct Reset {
  int time;
  int maxTime;
};
struct Dice {
  std::optional<std::vector<int>> dice;  // three faces 1..6, or none (ignored)
};
struct Bet {
  bool success;
  std::string idUser;
  std::optional<std::pair<int, int>> chip;  // cell and chip index, or none (ignored)
  Totals totals;
  int64_t playerSum = 0;
};
struct WinLose {
  int64_t win;
  int64_t lose;
};
struct SendMoney {};
struct DeleteAllBet {
  std::string idUser;
  Totals totals;
  int64_t playerSum;
};
struct Leave {
  std::string idUser;
};
struct TimeTable {
  int time;
  int maxTime;
  bool started;
};
struct Join {
  std::vector<std::string> idUsers;
};

using Any = std::variant<Reset, Dice, Bet, WinLose, SendMoney, DeleteAllBet, Leave, TimeTable, Join>;

}  // namespace TaiXiuMessage

// The room's sizes the decoder checks against.
struct TaiXiuLimits {
  int cells = 17;
  int chips = 0;
};

std::optional<TaiXiuMessage::Any> DecodeTaiXiuMessage(std::string_view cmd, const KeyValueObject* params,
                                                      TaiXiuLimits limits);

}  // namespace velmora
