/*
 * Gathers the fixed values the Xì Dách code shares, so that layout, animation and messages refer
 * to one name instead of repeating literals. The keys and commands are matched by their text, not
 * by the constant's name, and the two often differ. All are inline constexpr, so many sources can
 * include them without duplicate definitions. The texts are string_views over literals: they stay
 * valid for the whole run, but a std::string must be built where one is required, as the button
 * handlers do for their alerts.
 */
#pragma once
// XZConstant: the Xì Dách table's timings, numbers, protocol keys and commands, and the
// texts it shows (the result codes and room texts every card table shares come from
// TableConstants). Plain values; nothing here needs the runtime.

#include <string_view>

#include "session/table_constants.h"

namespace velmora::XZConstant {

// RESULT_FIRST .. RESULT_LOSE, STARTED, BAN and the room texts.
using namespace TableConstants;

// Timings and sizes.
inline constexpr float TIME_TO_DEAL_ONE_CARD = 0.1f;  // seconds between dealt cards
inline constexpr float TIME_DEAL_CARDS_1S = 0.25f;
// OderCards has its own kSpace, also 110, for the open row of another seat; changing this one
// doesn't move those cards.
inline constexpr float SPACE_CARDS = 110;
inline constexpr float SPACE_OTHER_CARDS = 45;
// FaceUp uses this for each card. It is longer than the 0.1 s between dealt cards, so cards dealt
// at that pace and moved at this one overlap: the third starts at 0.2 s, before the first arrives
// at 0.25 s.
inline constexpr float TIME_MOVE_CARD = 0.25f;  // a card's move
inline constexpr float CARD_MOVE_UP_DISTANCE = 50;
inline constexpr float CARD_WIDTH = 90;

// Numbers.
inline constexpr int XIDACH = 10;  // the game kind

// Keys and commands.
inline constexpr std::string_view XZ_TIME_THINKING = "XZTimeThinking";
// Names and texts don't follow one pattern from here on: some texts carry a prefix, others, like
// "isCai" or "Time", don't. Search for the text as well as the name when tracing a message.
inline constexpr std::string_view ORDER_CAI = "OrderCai";
inline constexpr std::string_view XZ_ISCAI = "isCai";
inline constexpr std::string_view XZ_PLAYING_LIST_ORDER = "ListOrders";
// This key and the next differ by one word, and both are plain string_views, so the compiler can't
// catch a swap.
inline constexpr std::string_view XZ_LIST_MONEY_PLUS = "ListMoneyPlus";
inline constexpr std::string_view XZ_LIST_MONEY_AFTER_PLUS = "ListMoneyAfterPlus";
inline constexpr std::string_view ID_CARDS = "IdCard-1";
inline constexpr std::string_view XZ_LIST_ID_CARDS = "ListIdCards";
inline constexpr std::string_view XZ_READYSUCCESS = "Success";
// The spelling is part of the key, and changing it on this side alone would break the match.
// XIDACH_DISCRIPTION below holds the same text, so the two must change together.
inline constexpr std::string_view XZ_DISCRIPTION = "XidachDiscription";
inline constexpr std::string_view XZ_LEAVEROOM_IDLE = "XZLeaveroomIdle";
inline constexpr std::string_view XZ_LEAVEROOM_START = "XZLeaveroomStart";
inline constexpr std::string_view XZ_IDLE = "XZIdle";
inline constexpr std::string_view XZ_LOCK = "XZLock";
inline constexpr std::string_view XZ_TIME = "Time";
inline constexpr std::string_view XZ_TURN = "Turn";
inline constexpr std::string_view XZ_NUMCARDS = "NumCards";
inline constexpr std::string_view XZ_MINMONEY = "MinMoney";
inline constexpr std::string_view XZ_MAXMONEY = "MaxMoney";
inline constexpr std::string_view XZ_PLAYERTHINKTIME = "playerThink";
// Differs from ID_CARDS, "IdCard-1", only by the suffix; they are separate keys and neither stands
// in for the other.
inline constexpr std::string_view XZ_GET_1_CARD = "IdCard";
inline constexpr std::string_view XZ_ORDER_XET = "OrderXet";
inline constexpr std::string_view XZ_ORDER_BI_XET = "OrderBiXet";
inline constexpr std::string_view XZ_LIST_CARDS_XET = "ListCardsXet";
// The keys for a check come in pairs, with "Xet" for one side and "BiXet" for the other. Cards and
// money must be read with the same half of the pair, or one seat gets the other's values.
inline constexpr std::string_view XZ_LIST_CARD_BI_XET = "ListCardsBiXet";
inline constexpr std::string_view XZ_MONEY_XET = "MoneyXet";
inline constexpr std::string_view XZ_MONEY_BI_XET = "MoneyBiXet";
inline constexpr std::string_view XZ_LIST_CARD_CAI = "ListCardsCai";
inline constexpr std::string_view XZ_XIBANG = "XZXibang";
inline constexpr std::string_view XZ_RESULT_MONEY = "XZResultMoney";
inline constexpr std::string_view XZ_END = "XZEnd";
inline constexpr std::string_view XZ_DIE_GAME = "XZDieGame";
inline constexpr std::string_view XZ_READY = "XZReady";
inline constexpr std::string_view XZ_CANCEL_READY = "XZCancelReady";
inline constexpr std::string_view XZ_START = "XZStart";
inline constexpr std::string_view XZ_ENOUGH_MONEY = "XZEnoughMoney";
inline constexpr std::string_view XZ_DEAL = "XZDeal";
inline constexpr std::string_view XZ_CANT_DEAL = "XZCantDeal";
inline constexpr std::string_view XZ_PLAYER_DECK = "XZPlayerDeck";
inline constexpr std::string_view XZ_JOIN_ROOM = "XZJoinRoom";
inline constexpr std::string_view XIDACH_RESULT = "XidachResult";
inline constexpr std::string_view XIDACH_SCORE = "XidachScore";
// Another case where the name doesn't give the text: this one is "XidachCode".
inline constexpr std::string_view XIDACH_LEAVEROOM_TYPE = "XidachCode";
inline constexpr std::string_view XIDACH_DISCRIPTION = "XidachDiscription";
inline constexpr std::string_view XIDACH_CARDS = "XidachCards";
inline constexpr std::string_view XIDACH_TIME_TO_GET = "XidachTimeToGet";
inline constexpr std::string_view XIDACH_GET_CARD = "XidachGetCard";
inline constexpr std::string_view XIDACH_GET_CARD_RESULT = "XidachGetCardResult";
inline constexpr std::string_view XIDACH_STOP_GET_CARD = "XidachStopGetCard";
inline constexpr std::string_view XZ_MONEY = "Money";
inline constexpr std::string_view XIDACH_TIME_TO_BET = "XidachTimeToBet";
inline constexpr std::string_view XIDACH_BET = "XidachBet";

// Texts shown to players.
inline constexpr std::string_view HOST_MONEY = "Không đủ tiền làm nhà cái !!.";
// Shown by the draw button while CAN_DEAL_CARD is false, in place of a request.
inline constexpr std::string_view CANT_DRAW = "Không thể rút bài !!! ";

}  // namespace velmora::XZConstant
