/*
 * Pins the protocol's texts and types, so that a well-meant correction of a constant fails here
 * and not against the server. The tests compare constants with written-out texts, check the key
 * table against its own lookups, run HasAll on a small reply and compare constants held in
 * different headers. They need no server and no scene, share no state and can run in any order.
 */
#include "session/key_gs_object.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "session/global.h"
#include "session/gs_commands.h"
#include "session/my_gs_params.h"
#include "session/type_game.h"

namespace velmora {
namespace {

TEST(ProtocolVocabulary, NamesAreSentLetterForLetter) {
  // Misspelled on the wire, and kept so.
  EXPECT_EQ(GSCommands::RECONNECT, "Reconnet");
  EXPECT_EQ(GSCommands::SEND_NOTIFICATION, "SendNotifycation");
  EXPECT_EQ(GSCommands::CONNECT_SEVER, "ConnectSever");
  EXPECT_EQ(GSCommands::XIDACH_IDLE_OUT, "XidachIDleOut");
  EXPECT_EQ(KeyGSObject::EVENT_AWARD, "EventWard");
  EXPECT_EQ(KeyGSObject::IS_START_GAME, "isStartGame");
  // Two constants, one command; the Catte one differs by case.
  EXPECT_EQ(GSCommands::CMD_READY, "Ready");
  // With equal texts, a handler that compares only the command cannot tell these two apart.
  EXPECT_EQ(GSCommands::CAO_READY, GSCommands::CMD_READY);
  EXPECT_EQ(GSCommands::CATTE_READY, "READY");
  EXPECT_NE(GSCommands::CATTE_READY, GSCommands::CMD_READY);
  // "Time" is a command and a key.
  EXPECT_EQ(GSCommands::TX_TIME, KeyGSObject::TIME);
}

TEST(ProtocolVocabulary, EveryKeyHasOneWireType) {
  std::set<std::string_view> keys;
  for (const KeyGSObject::Key& k : KeyGSObject::kKeys) {
    // insert reports false for a name already in the set, so a repeated row fails and prints its
    // name. WireType alone would not show the repeat, as it stops at the first row.
    EXPECT_TRUE(keys.insert(k.key).second) << "listed twice: " << k.key;
    EXPECT_NE(k.type, ValueType::None) << k.key;
  }
  struct Case {
    std::string_view key;
    ValueType type;
  };
  // The room snapshot's keys as the tables read them.
  for (Case c : {Case{"Success", ValueType::Bool}, Case{"IsCreate", ValueType::Bool}, Case{"OrderPlayer", ValueType::Int},
                 Case{"Host", ValueType::Int}, Case{"IndexLock", ValueType::IntArray}, Case{"GameState", ValueType::Text},
                 Case{"RoomType", ValueType::Int}, Case{"GameKind", ValueType::Int}, Case{"IdRoom", ValueType::Int},
                 Case{"Money", ValueType::Long}, Case{"Time", ValueType::Int}, Case{"Players", ValueType::ObjectArray},
                 Case{"ChiAt", ValueType::Bool}, Case{"MaxMember", ValueType::Int}, Case{"Password", ValueType::Text},
                 Case{"IdUser", ValueType::Text}, Case{"isStartGame", ValueType::Bool}, Case{"PhomMoneyAdd", ValueType::Long},
                 Case{"CaoScore", ValueType::IntArray}, Case{"ListIdUsers", ValueType::TextArray}}) {
    EXPECT_EQ(KeyGSObject::WireType(c.key), c.type) << c.key;
  }
  EXPECT_EQ(KeyGSObject::WireType("success"), ValueType::None) << "keys are case-sensitive";
  EXPECT_EQ(KeyGSObject::WireType("IsHost"), ValueType::None) << "typed by the Xì Tố table";

  // The event arguments as the platform client delivers them.
  KeyValueObject response;
  response.PutText("cmd", "CreateRoom");
  // An empty object is enough, because only the type of the entry is compared below.
  response.PutObject("params", KeyValueObject());
  KeyValueObject connection;
  connection.PutBool("success", true);
  // Arguments under other keys pass through this loop without a check.
  for (const MyGSParams::Argument& a : MyGSParams::kArguments) {
    if (a.key == MyGSParams::PARAM_CMD || a.key == MyGSParams::PARAM_DATA) {
      EXPECT_EQ(response.TypeOf(a.key), a.type) << a.key;
    }
    if (a.key == MyGSParams::PARAM_SUCCESS) {
      EXPECT_EQ(connection.TypeOf(a.key), a.type);
    }
  }
}

TEST(ProtocolVocabulary, HasAllChecksPresenceAndType) {
  KeyValueObject reply;
  reply.PutInt("IdRoom", 3);
  reply.PutLong("Money", 10);
  reply.PutInt("GameKind", 4);
  EXPECT_TRUE(KeyGSObject::HasAll(reply, {KeyGSObject::ID_ROOM, KeyGSObject::MONEY, KeyGSObject::GAME_KIND}));
  EXPECT_FALSE(KeyGSObject::HasAll(reply, {KeyGSObject::ID_ROOM, KeyGSObject::ROOM_TYPE})) << "absent";
  // Putting the key again replaces the 64-bit value of 10 with an int of 10: the key is still
  // present and its number is the same, so only the type can make the next check fail.
  reply.PutInt("Money", 10);
  EXPECT_FALSE(KeyGSObject::HasAll(reply, {KeyGSObject::MONEY})) << "an int where a 64-bit value belongs";
  EXPECT_FALSE(KeyGSObject::HasAll(reply, {"Unlisted"})) << "a key without a wire type";
  EXPECT_TRUE(KeyGSObject::HasAll(reply, {}));
}

TEST(ProtocolVocabulary, ReservedCommandsAreFreeOfTheHandledOnes) {
  std::set<std::string_view> reserved(std::begin(GSCommands::RESERVED), std::end(GSCommands::RESERVED));
  // The set drops repeats, so its size equals the length of the array only when the entries are
  // all distinct.
  EXPECT_EQ(reserved.size(), std::size(GSCommands::RESERVED)) << "a reserved command listed twice";
  for (std::string_view handled : {GSCommands::RECONNECT, GSCommands::CREATE_ROOM, GSCommands::PLAYER_JOIN_ROOM,
                                   GSCommands::CMD_READY, GSCommands::PHOM_RESULT, GSCommands::XIDACH_START,
                                   GSCommands::MAUBINH_ERRO, GSCommands::CATTE_KILL_ALL, GSCommands::CAO_WIN}) {
    EXPECT_EQ(reserved.count(handled), 0u) << handled;
  }
  EXPECT_EQ(reserved.count("READY"), 0u) << "CATTE_READY names it";
}

TEST(ProtocolVocabulary, GameKindsAgree) {
  // Kind 6 goes by XIPE in Global and by XI_TO in TypeGame, while TypeGame::XIPE is kind 12. The
  // two XIPE constants are therefore not interchangeable.
  EXPECT_EQ(Global::GAME_XIPE, TypeGame::XI_TO) << "Global calls kind 6 the XiPe game";
  EXPECT_EQ(Global::GAME_TLMN, TypeGame::TLMN);
  EXPECT_EQ(Global::GAME_CHAN, TypeGame::CHAN);
  EXPECT_EQ(TypeGame::XIPE, 12);
}

}  // namespace
}  // namespace velmora
