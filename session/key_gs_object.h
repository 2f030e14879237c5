/*
 * Pairs the name of each server parameter with the value type it usually carries, so that a
 * handler can test a reply before reading it. WireType looks a name up in kKeys, and HasAll makes
 * that lookup for the names it is given and compares the result with the type actually stored in
 * the object. Everything here is static and constant, so there is no state to set up and no order
 * of calls. A new key needs a constant and a row in kKeys: with the constant alone, WireType
 * answers None and HasAll refuses it.
 */
#pragma once
// KeyGSObject: the parameter keys of game-server requests and responses, each with the
// value type it carries on the wire. A key may carry another type in one particular
// command (an int array under "Order", a 64-bit array under "Money"); the command's
// handler says so and checks that type instead.

#include <initializer_list>
#include <string_view>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

class KeyGSObject {
 public:
  // Deleted because the class is only a scope for names; no instance can be made.
  KeyGSObject() = delete;

  // The quoted text is what travels, and lookups compare it letter for letter, case included.
  // Renaming a constant is harmless to the protocol, while editing its text is a protocol change.
  static constexpr std::string_view SUCCESS = "Success";
  static constexpr std::string_view MESSAGE = "Message";
  static constexpr std::string_view TITLE = "Title";
  static constexpr std::string_view ALERT_CONTENT = "AlertContent";
  static constexpr std::string_view GAME_KIND = "GameKind";
  static constexpr std::string_view ROOM_TYPE = "RoomType";
  static constexpr std::string_view ID_ROOM = "IdRoom";
  static constexpr std::string_view PASSWORD = "Password";
  static constexpr std::string_view MONEY = "Money";
  // The command GSCommands::TX_TIME has this same text. The two do not clash, because a command
  // travels under its own entry of the event and not among the parameters.
  static constexpr std::string_view TIME = "Time";
  static constexpr std::string_view TIME_THINK = "TimeThink";
  static constexpr std::string_view MAX_MEMBER = "MaxMember";
  static constexpr std::string_view NUMBER_MEMBER = "NumberMember";
  static constexpr std::string_view CHI_AT = "ChiAt";
  static constexpr std::string_view IS_GET_ROOM_SETTING = "IsGetRoomSetting";
  static constexpr std::string_view IS_CREATE = "IsCreate";
  // The wire text starts with a lower-case letter, unlike its neighbours here. A lookup for
  // "IsStartGame" would not find it.
  static constexpr std::string_view IS_START_GAME = "isStartGame";
  static constexpr std::string_view HOST = "Host";
  static constexpr std::string_view ORDER = "Order";
  static constexpr std::string_view ORDER_PLAYER = "OrderPlayer";
  static constexpr std::string_view GAME_STATE = "GameState";
  static constexpr std::string_view PLAYER_STATE = "PlayerState";
  static constexpr std::string_view PLAYERS = "Players";
  static constexpr std::string_view INDEX_LOCK = "IndexLock";
  static constexpr std::string_view INDEX = "Index";
  static constexpr std::string_view ID_USER = "IdUser";
  static constexpr std::string_view NAME_USER = "NameUser";
  static constexpr std::string_view ID_CARD = "IdCard";
  static constexpr std::string_view IS_READY = "IsReady";
  static constexpr std::string_view IS_CHAT_EMOTION = "IsChatEmotion";
  static constexpr std::string_view ARRAY_DATA = "ArrayData";
  static constexpr std::string_view LIST_USER_TO_INVITE = "ListUserToInvite";
  // An array of plain id texts, while LIST_USER_TO_INVITE above is an array of objects; code
  // written to read one cannot read the other.
  static constexpr std::string_view LIST_ID_USER = "ListIdUsers";
  static constexpr std::string_view LIST_ORDERS = "ListOrders";
  static constexpr std::string_view TURN = "Turn";
  static constexpr std::string_view EVENT_ID = "EventID";
  // The wire text is "EventWard", which differs from the constant's spelling. The protocol test
  // pins it, so search for the text as well as for the constant.
  static constexpr std::string_view EVENT_AWARD = "EventWard";
  static constexpr std::string_view ID_TOURNAMENT = "IdTournament";
  // From here to IndexKick each constant is spelt like its wire text instead of in capitals.
  static constexpr std::string_view isFinishs = "isFinishs";
  static constexpr std::string_view NumStartGame = "NumStartGame";
  static constexpr std::string_view StatePlayers = "StatePlayers";
  static constexpr std::string_view Spectator = "Spectator";
  static constexpr std::string_view IndexKick = "IndexKick";
  static constexpr std::string_view PHOM_ORDER_FIRST_GO = "PhomOrderFirstGo";
  static constexpr std::string_view PHOM_ORDER_PLAYER_PREV = "PhomOrderPlayerPrev";
  static constexpr std::string_view PHOM_ROUND = "PhomRound";
  static constexpr std::string_view PHOM_NPHOM = "PhomNPhom";
  static constexpr std::string_view PHOM_ALL_FIRE = "PhomAllFire";
  static constexpr std::string_view PHOM_ORDER_PLAYER_WIN = "PhomOrderPlayerWin";
  static constexpr std::string_view PHOM_ORDER_PLAYER_CATCH = "PhomOrderPlayerCatch";
  static constexpr std::string_view PHOM_ORDER_PLAYER_BE_CATCH = "PhomOrderPlayerBeCatch";
  static constexpr std::string_view PHOM_ORDER_PLAYER_DEN = "PhomOrderPlayerDen";
  static constexpr std::string_view PHOM_IS_DEN = "PhomIsDen";
  static constexpr std::string_view PHOM_SCORE = "PhomScore";
  static constexpr std::string_view PHOM_RANK = "PhomRank";
  static constexpr std::string_view PHOM_MONEY_ADD = "PhomMoneyAdd";
  static constexpr std::string_view PHOM_MONEY_SUB = "PhomMoneySub";
  static constexpr std::string_view PHOM_STATE_U = "PhomStateU";
  static constexpr std::string_view CATTE_ORDER_FIRST_GO = "CatteOrderFirstGo";
  static constexpr std::string_view CATTE_ROUND = "CatteRound";
  static constexpr std::string_view CATTE_ORDER_PLAYER_WIN = "CatteOrderPlayerWin";
  static constexpr std::string_view CATTE_MONEY_ADD = "CatteMoneyAdd";
  static constexpr std::string_view CATTE_WIN_WHITE = "CatteWinWhite";
  static constexpr std::string_view CAO_RESULT = "CaoResult";
  static constexpr std::string_view CAO_SCORE = "CaoScore";
  // Read by the older Xì Tố table, which gives their types.
  static constexpr std::string_view IS_HOST = "IsHost";
  // Left out of kKeys, like IS_HOST above, so WireType answers None for both, and HasAll fails for
  // a list that names either. Code that reads them has to check the type itself.
  static constexpr std::string_view MONEY_WIN = "MoneyWin";

  // One row of the table. The name is a view of a string literal, which lives as long as the
  // program, so rows can be copied and kept freely.
  struct Key {
    std::string_view key;
    // ValueType::None must not appear in a row, since it is the mark for a key that is not listed;
    // HasAll would treat such a key as unknown.
    ValueType type;
  };
  // Every key above but the two of the Xì Tố table, with its usual wire type.
  static constexpr Key kKeys[] = {
      {SUCCESS, ValueType::Bool},
      {MESSAGE, ValueType::Text},
      {TITLE, ValueType::Text},
      {ALERT_CONTENT, ValueType::Int},
      {GAME_KIND, ValueType::Int},
      {ROOM_TYPE, ValueType::Int},
      {ID_ROOM, ValueType::Int},
      {PASSWORD, ValueType::Text},
      {MONEY, ValueType::Long},
      {TIME, ValueType::Int},
      {TIME_THINK, ValueType::Int},
      {MAX_MEMBER, ValueType::Int},
      {NUMBER_MEMBER, ValueType::Int},
      {CHI_AT, ValueType::Bool},
      {IS_GET_ROOM_SETTING, ValueType::Bool},
      {IS_CREATE, ValueType::Bool},
      {IS_START_GAME, ValueType::Bool},
      {HOST, ValueType::Int},
      {ORDER, ValueType::Int},
      {ORDER_PLAYER, ValueType::Int},
      {GAME_STATE, ValueType::Text},
      {PLAYER_STATE, ValueType::Bool},
      {PLAYERS, ValueType::ObjectArray},
      {INDEX_LOCK, ValueType::IntArray},
      {INDEX, ValueType::Int},
      {ID_USER, ValueType::Text},
      {NAME_USER, ValueType::Text},
      {ID_CARD, ValueType::IntArray},
      {IS_READY, ValueType::Bool},
      {IS_CHAT_EMOTION, ValueType::Bool},
      {ARRAY_DATA, ValueType::ObjectArray},
      {LIST_USER_TO_INVITE, ValueType::ObjectArray},
      {LIST_ID_USER, ValueType::TextArray},
      {LIST_ORDERS, ValueType::IntArray},
      {TURN, ValueType::Bool},
      {EVENT_ID, ValueType::Int},
      {EVENT_AWARD, ValueType::Int},
      {ID_TOURNAMENT, ValueType::Int},
      {isFinishs, ValueType::BoolArray},
      {NumStartGame, ValueType::Int},
      {StatePlayers, ValueType::BoolArray},
      {Spectator, ValueType::IntArray},
      {IndexKick, ValueType::Int},
      {PHOM_ORDER_FIRST_GO, ValueType::Int},
      {PHOM_ORDER_PLAYER_PREV, ValueType::Int},
      {PHOM_ROUND, ValueType::Int},
      {PHOM_NPHOM, ValueType::Int},
      {PHOM_ALL_FIRE, ValueType::Bool},
      {PHOM_ORDER_PLAYER_WIN, ValueType::Int},
      {PHOM_ORDER_PLAYER_CATCH, ValueType::Int},
      {PHOM_ORDER_PLAYER_BE_CATCH, ValueType::Int},
      {PHOM_ORDER_PLAYER_DEN, ValueType::Int},
      {PHOM_IS_DEN, ValueType::Bool},
      {PHOM_SCORE, ValueType::IntArray},
      {PHOM_RANK, ValueType::IntArray},
      {PHOM_MONEY_ADD, ValueType::Long},
      {PHOM_MONEY_SUB, ValueType::Long},
      {PHOM_STATE_U, ValueType::Bool},
      {CATTE_ORDER_FIRST_GO, ValueType::Int},
      {CATTE_ROUND, ValueType::Int},
      {CATTE_ORDER_PLAYER_WIN, ValueType::Int},
      {CATTE_MONEY_ADD, ValueType::Long},
      {CATTE_WIN_WHITE, ValueType::IntArray},
      {CAO_RESULT, ValueType::IntArray},
      {CAO_SCORE, ValueType::IntArray},
  };

  // The usual wire type of `key`; None for a key not listed above.
  static constexpr ValueType WireType(std::string_view key) {
    // A plain scan in which the first match wins, so a name listed twice would keep the type of
    // its first row and hide the other. "Money", for example, stops at its row and gives Long.
    for (const Key& k : kKeys) {
      if (k.key == key) return k.type;
    }
    // Also the answer for a listed name in the wrong case: "success" gives None, because only
    // "Success" is in the table.
    return ValueType::None;
  }

  // Whether `params` holds every one of `keys` with its usual wire type (a key without
  // one never counts as held).
  static bool HasAll(const KeyValueObject& params, std::initializer_list<std::string_view> keys) {
    // Stops at the first key that fails, and does not tell the caller which one it was.
    for (std::string_view key : keys) {
      ValueType type = WireType(key);
      // Types must be equal, with no widening: "Money" stored as an Int fails, because its row
      // says Long. The test for None comes first so that an unlisted key fails even if TypeOf were
      // to answer None as well.
      if (type == ValueType::None || params.TypeOf(key) != type) return false;
    }
    // An empty list gets here too, since nothing was asked that could fail.
    return true;
  }
};

}  // namespace velmora
