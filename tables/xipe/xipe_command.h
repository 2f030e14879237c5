/*
 * Holds the strings the table and the server exchange: command names first, then the parameter
 * keys inside them. They are compared as text, so odd spellings such as "cmdResurt" must stay,
 * while the constants' own names are free to differ.
 */
#pragma once
// XiPeCommand: the XiPe table's wire vocabulary, kept exactly as the server spells it.

#include <string_view>

namespace velmora::XiPeCommand {

inline constexpr std::string_view CMD_READY = "CMD_XiPeReady";
// Travels both ways: the client sends its bet code and order, and the server announces the bet
// with its amounts under the same name.
inline constexpr std::string_view CMD_TO = "CMD_To";
inline constexpr std::string_view XIPE_STARTGAME = "StartGameXiPe";
inline constexpr std::string_view CMD_FIRST_TWO_CARD = "cmdFirstTwoCard";
inline constexpr std::string_view CMD_DEAL_CARD = "cmdDealCard";
inline constexpr std::string_view CMD_TURN_PLAYER = "cmdTurnPlayer";
inline constexpr std::string_view XIPE_STATE = "XiPeState";
inline constexpr std::string_view CMD_RESURT = "cmdResurt";
inline constexpr std::string_view CMD_REPAY = "cmdRepay";
inline constexpr std::string_view CMD_WIN = "cmdWin";  // neither sent nor handled
inline constexpr std::string_view CMD_LEAVE_ROOM = "cmdLeaveRoom";
inline constexpr std::string_view CMD_KICK = "cmdKick";
inline constexpr std::string_view CMD_OPEN_CARD = "cmdOpenCard";
inline constexpr std::string_view isReady = "isReady";
inline constexpr std::string_view firstTwoCard = "firstTwoCard";
inline constexpr std::string_view isFirstTurn = "isFirstTurn";
inline constexpr std::string_view indexCard = "indexCard";
inline constexpr std::string_view idCard = "idCard";  // not used: the wire's card key is "IdCard"
inline constexpr std::string_view money = "money";
inline constexpr std::string_view OrdersOpenCard = "OrdersOpenCard";
inline constexpr std::string_view typeTo = "typeTo";
inline constexpr std::string_view moneyTo = "moneyTo";
inline constexpr std::string_view moneyTheo = "moneyTheo";
// The constant says Players, the wire key says Player; the value is what counts.
inline constexpr std::string_view moneyAllPlayersTo = "moneyAllPlayerTo";
inline constexpr std::string_view isTo = "isTo";
inline constexpr std::string_view isTheo = "isTheo";

}  // namespace velmora::XiPeCommand
