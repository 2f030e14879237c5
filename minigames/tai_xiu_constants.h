/*
 * Gathers the strings and bet cell numbers of the room in one place, all fixed at compile time.
 * The cell count also caps the limits that TaiXiuGSResponse passes to the message decoder.
 */
#pragma once
// The Tài Xỉu room's commands, keys and texts.

namespace velmora {

// These are plain character pointers, so comparing two of them with == compares addresses, not
// text; make one side a std::string first.
struct TaiXiuConstants {
  static constexpr const char* TX_KEY_BET_VALUE = "BetValue";
  static constexpr const char* TX_KEY_BET_TYPE = "BetType";
  static constexpr const char* TX_KEY_DICES_RANDOM_RESULT = "DicesRandomResult";
  static constexpr const char* TX_KEY_BET_SUCCESS = "BetSuccess";
  static constexpr const char* TX_KEY_MAX_TIME = "MaxTimeCurrent";
  static constexpr const char* TX_KEY_WIN_MONEY = "WinMoney";
  static constexpr const char* TX_KEY_LOSE_MONEY = "LoseMoney";
  static constexpr const char* TX_KEY_PLAYER_SUM_ALL_BET = "PlayerSumAllBet";
  static constexpr const char* BET_BIG = "BetBig";
  static constexpr const char* BET_SMALL = "BetSmall";
  static constexpr const char* BET_SUM_DICE = "BetSumDice";
  static constexpr const char* TX_CM_BET_TYPE = "TaiXiuBetType";
  static constexpr const char* TX_CM_DELETE_ALL_BET = "TaiXiuDeleteAllBet";
  static constexpr const char* TX_CM_LEAVE_ROOM = "TaiXiuLeaveRoom";  // the leave request is "PlayerLeaveRoom"
  static constexpr const char* TX_CM_SEND_TIME_TABLE = "TaiXiuTimeTable";
  static constexpr const char* TX_CM_SEND_DICE_RESULT = "TaiXiuDiceResult";
  static constexpr const char* TX_CM_SEND_RESET_GAME = "TaiXiuResetGame";
  static constexpr const char* TX_CM_SEND_PLAYER_WIN = "TaiXiuPlayerWinLose";
  // The shown texts hold Vietnamese letters outside ASCII, so the file's encoding must be kept
  // when it is edited.
  static constexpr const char* TXT_TIME_BET = "Hãy đặt cược";
  static constexpr const char* TXT_TIME_ROLL = "Đặt cược sau...";
  static constexpr const char* TXT_WARNING_OVERTIME_BET = "Hết thời gian đặt cược";
  static constexpr const char* ID_BOT = "BOTTAVIX012345";
};

// The bet cells: 0..13 the sums (the order of "BetSumDice"), 14 unused, 15 small, 16 big.
inline constexpr int kTaiXiuSumCells = 14;
inline constexpr int kTaiXiuSmallCell = 15;
inline constexpr int kTaiXiuBigCell = 16;
// A count, one past the big cell: valid cells are 0 to 16, with the unused 14 included in the 17.
inline constexpr int kTaiXiuCells = 17;

}  // namespace velmora
