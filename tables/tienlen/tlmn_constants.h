/*
 * Compile-time names for the strings that tables/tienlen exchanges with the game server, plus a
 * few layout and timing numbers. The decoder compares an incoming command with the first group of
 * strings and reads its values under the second, so a changed spelling makes the command unknown
 * or its key missing. The using directive lets code that names this namespace also reach the
 * shared table constants through it.
 */
#pragma once
// TLMNConstants: the Tiến lên table's timings, result codes, texts, commands and keys; the
// result codes and room texts every card table shares come from TableConstants.

#include <string_view>

#include "session/table_constants.h"

namespace velmora::TLMNConstants {

// RESULT_FIRST .. RESULT_LOSE, STARTED, BAN and the room texts.
using namespace TableConstants;

inline constexpr float TIME_TO_DEAL_ONE_CARD = 0.2f;
// Equals the local y of a raised card: a card on its line is at 0, a selected one at 50.
inline constexpr float CARD_MOVE_UP_DISTANCE = 50;
// Slots of the own hand lie this far apart, centred on 0: 13 cards run from -6 * 70 = -420 to 420.
inline constexpr float CARD_WIDTH = 70;

// Commands.
inline constexpr std::string_view TLMN_READY = "TLMNReady";
inline constexpr std::string_view TLMN_BO_READY = "TLMNBoReady";
inline constexpr std::string_view TLMN_START = "TLMNStart";
inline constexpr std::string_view TLMN_DEAL = "TLMNDeal";
inline constexpr std::string_view TLMN_CANT_DEAL = "TLMNCantDeal";
inline constexpr std::string_view TLMN_PUT_HAND = "TLMNPutHand";
inline constexpr std::string_view TLMN_FIRST_TURN = "TLMNFirstTurn";
inline constexpr std::string_view TLMN_NEXT_TURN = "TLMNNextTurn";
inline constexpr std::string_view TLMN_PASS = "TLMNPass";
inline constexpr std::string_view TLMN_WIN = "TLMNWin";
inline constexpr std::string_view TLMN_END = "TLMNEnd";
inline constexpr std::string_view TLMN_JOIN_ROOM = "TLMNJoinRoom";
inline constexpr std::string_view TLMN_LEAVE_ROOM_IDLE = "TLMNLeaveRoomIdle";
inline constexpr std::string_view TLMN_LEAVE_ROOM_STARTED = "TLMNLeaveRoomStarted";
inline constexpr std::string_view TLMN_SUPER_WIN = "TLMNSuperWin";
inline constexpr std::string_view TLMN_COUNT_DOWN = "TLMNCountDown";
inline constexpr std::string_view TLMN_RESULT_MONEY = "TLMNResultMoney";
inline constexpr std::string_view TLMN_DIE = "TLMNDie";
inline constexpr std::string_view TLMN_LOCK = "TLMNLock";

// Keys.
inline constexpr std::string_view TLMN_PLAYER_DECK = "TLMNPlayerDeck";
inline constexpr std::string_view TLMN_HAND = "TLMNHand";
inline constexpr std::string_view TLMN_GO_FIRST_PLAYER = "TLMNGoFirstPlayer";
inline constexpr std::string_view TLMN_NEXT_PLAYER = "TLMNNextPlayer";
inline constexpr std::string_view TLMN_NEW_ROUND = "TLMNNewRound";
// A rank counted from 1; the decoder subtracts one to get the picture index, so rank 3 becomes
// code 2.
inline constexpr std::string_view TLMN_RESULT = "TLMNResult";
inline constexpr std::string_view TLMN_RESULT_LOSE = "TLMNResultLose";
// The value -1, or no such key, demands no card.
inline constexpr std::string_view TLMN_GO_FIRST_CARD = "TLMNGoFirstCard";
inline constexpr std::string_view TLMN_SUPER_WIN_TYPE = "TLMNSuperWinType";
// Goes out with the own play; the decoder does not read it from the server's TLMNPutHand.
inline constexpr std::string_view TLMN_PUT_HAND_TYPE = "TLMNPutHandType";
inline constexpr std::string_view TLMN_TIME_TO_THINK = "TLMNTimeToThink";
inline constexpr std::string_view TLMN_AUTO_PUT_THREE_SPADE = "TLMNAutoPutThreeSpade";
inline constexpr std::string_view TLMN_MONEY = "TLMNMoney";
inline constexpr std::string_view ENOUGH_MONEY = "EnoughMoney";
inline constexpr std::string_view TLMN_HAS_DIE_PLAYER = "TLMNHasDiePlayer";
inline constexpr std::string_view TLMN_DIE_GAME = "TLMNDieGame";

}  // namespace velmora::TLMNConstants
