/*
 * Turns a server command's name and parameters into one typed message, or into nothing. The name
 * is matched first, then one MessageCheck does the reads for that command and is tested before a
 * message leaves the function. Values that read well but lie out of range cost only their own
 * optional field, which stays empty while the rest of the message goes on.
 */
#include "minigames/tai_xiu_messages.h"

#include <fmt/format.h>

#include <algorithm>

#include "minigames/tai_xiu_constants.h"
#include "platform/runtime/log.h"
#include "session/message_check.h"

namespace velmora {

namespace M = TaiXiuMessage;
using C = TaiXiuConstants;

namespace {

void Ignored(std::string_view cmd, std::string_view what) { Log::Warning(fmt::format("{}: {}; that part ignored", cmd, what)); }

// After a failed read the half-filled totals are returned as they are, so the caller has to test
// the same check before using them.
M::Totals ReadTotals(std::string_view cmd, MessageCheck& check) {
  M::Totals totals;
  totals.big = check.Long(C::BET_BIG);
  totals.small = check.Long(C::BET_SMALL);
  std::vector<int64_t> sums = check.LongArray(C::BET_SUM_DICE);
  if (!check) return totals;
  if (sums.size() == static_cast<size_t>(kTaiXiuSumCells)) {
    totals.sums = std::move(sums);
  } else {
    Ignored(cmd, fmt::format("\"BetSumDice\" has {} entries, not {}", sums.size(), kTaiXiuSumCells));
  }
  return totals;
}

constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;

}  // namespace

std::optional<M::Any> DecodeTaiXiuMessage(std::string_view cmd, const KeyValueObject* params, TaiXiuLimits limits) {
  if (cmd == "SendMoneyToUser") return M::Any{M::SendMoney{}};
  constexpr std::string_view kRead[] = {C::TX_CM_SEND_RESET_GAME, C::TX_CM_SEND_DICE_RESULT, C::TX_CM_BET_TYPE,
                                        C::TX_CM_SEND_PLAYER_WIN,  C::TX_CM_DELETE_ALL_BET,   "PlayerLeaveRoom",
                                        C::TX_CM_SEND_TIME_TABLE,  "PlayerJoinRoom"};
  // The name is settled before the MessageCheck exists, so an unknown command yields nothing
  // without a parameter being read. A command added below must also be listed in kRead, or its
  // branch is never reached.
  if (std::find(std::begin(kRead), std::end(kRead), cmd) == std::end(kRead)) return std::nullopt;
  MessageCheck check(cmd, params, 0);
  if (cmd == C::TX_CM_SEND_RESET_GAME) {
    M::Reset m{check.Int("Time"), check.Int(C::TX_KEY_MAX_TIME)};
    return IfOk(check, m);
  }
  if (cmd == C::TX_CM_SEND_DICE_RESULT) {
    std::vector<int> faces = check.IntArray(C::TX_KEY_DICES_RANDOM_RESULT);
    if (!check) return std::nullopt;
    M::Dice m;
    if (faces.size() == 3 && std::all_of(faces.begin(), faces.end(), [](int d) { return d >= 1 && d <= 6; })) {
      m.dice = std::move(faces);
    } else {
      Ignored(cmd, "the dice are not three faces 1..6");
    }
    return M::Any{std::move(m)};
  }
  if (cmd == C::TX_CM_BET_TYPE) {
    M::Bet m;
    m.success = check.Bool(C::TX_KEY_BET_SUCCESS);
    // A refused bet carries only its flag: the other keys are not read, so their absence does not
    // drop the message.
    if (!check || !m.success) return IfOk(check, std::move(m));
    m.idUser = check.Text("IdUser");
    const int cell = check.Int(C::TX_KEY_BET_TYPE);
    const int chip = check.Int(C::TX_KEY_BET_VALUE);
    m.totals = ReadTotals(cmd, check);
    m.playerSum = check.Long(C::TX_KEY_PLAYER_SUM_ALL_BET);
    if (!check) return std::nullopt;
    // With the default 17 cells, cell 16 passes and cell 17 does not. The default chip limit of 0
    // refuses every chip, so the caller has to pass the real count.
    if (cell < 0 || cell >= limits.cells) {
      Ignored(cmd, fmt::format("cell {} outside 0..{}", cell, limits.cells - 1));
    } else if (chip < 0 || chip >= limits.chips) {
      Ignored(cmd, fmt::format("chip {} outside 0..{}", chip, limits.chips - 1));
    } else {
      m.chip = std::make_pair(cell, chip);
    }
    return M::Any{std::move(m)};
  }
  if (cmd == C::TX_CM_SEND_PLAYER_WIN) {
    M::WinLose m{check.Long(C::TX_KEY_WIN_MONEY), check.Long(C::TX_KEY_LOSE_MONEY)};
    return IfOk(check, m);
  }
  if (cmd == C::TX_CM_DELETE_ALL_BET) {
    M::DeleteAllBet m;
    m.idUser = check.Text("IdUser");
    m.totals = ReadTotals(cmd, check);
    m.playerSum = check.Long(C::TX_KEY_PLAYER_SUM_ALL_BET);
    return IfOk(check, std::move(m));
  }
  if (cmd == "PlayerLeaveRoom") {
    M::Leave m{check.Text("IdUser")};
    return IfOk(check, std::move(m));
  }
  if (cmd == C::TX_CM_SEND_TIME_TABLE) {
    M::TimeTable m{check.Int("Time"), check.Int(C::TX_KEY_MAX_TIME), check.Int("GameState") != 0};
    return IfOk(check, m);
  }
  // Only "PlayerJoinRoom" can get here, since kRead let through no other name without a branch
  // above.
  M::Join m{check.TextArray("IdUser")};
  return IfOk(check, std::move(m));
}

}  // namespace velmora
