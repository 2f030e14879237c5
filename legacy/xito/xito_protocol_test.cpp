/*
 * Tests the protocol in three parts: requests are sent to a test peer and read back, the decoder
 * is fed good and broken messages, and server commands are played into an open table. The decoder
 * tests need no table. Most of the broken messages start from a valid one and spoil a single
 * field, so a refusal can be traced to that field. Log counts serve as evidence throughout, taken
 * as differences or on a fresh log.
 */
#include "legacy/xito/xito_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "legacy/xito/xito_messages.h"
#include "legacy/xito/xito_test_support.h"

namespace velmora {
namespace {

using testing::kWatchdog;

class XiToRequests : public testing::XiToTableTest {};

// Each case checks the command, the key names with their types, and whether the send was logged.
// The values are checked after the loop.
TEST_F(XiToRequests, EachSenderTakesItsPathWithItsKeys) {
  LogIn();
  struct Case {
    std::string command;
    std::function<void()> send;
    std::vector<std::pair<std::string, ValueType>> keys;
    bool logged;
  };
  const Case cases[] = {
      {"Ready", [] { XitoGSRequest::SendReady(3); }, {{"OrderPlayer", ValueType::Int}}, true},
      {"XiToSelectHiddenCard", [] { XitoGSRequest::SendSelectHiddenCard(); }, {}, false},
      {"XiToSelectHiddenCard", [] { XitoGSRequest::SendHiddenCardByCountdown(); }, {{"HiddenCard", ValueType::Int}},
       false},
      {"XiToOpenFinalCard", [] { XitoGSRequest::SendOpenFinalCard(); }, {}, false},
      {"XiToPing", [] { XitoGSRequest::SendPing(); }, {}, false},
  };
  size_t nth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Taken before the send, so that only lines written by this case are counted.
    const size_t logged = rt.log().Count(c.command);
    // Two cases send the same command, so the second must skip the first one's request: nth gives
    // 0 for the button's and 1 for the countdown's. The other commands are sent once and always
    // use 0.
    const size_t before = c.command == "XiToSelectHiddenCard" ? nth++ : 0;
    c.send();
    std::optional<PeerMessage> got = peer.AwaitRequest(c.command, kWatchdog, before);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->ParamKeysAndTypes(), c.keys);
    EXPECT_EQ(rt.log().Count(c.command) - logged, c.logged ? 1u : 0u);
  }
  EXPECT_EQ(peer.AwaitRequest("Ready", kWatchdog)->Params()->GetInt("OrderPlayer"), 3);
  // Index 1 is the countdown's request, the one that carries the key.
  EXPECT_EQ(peer.AwaitRequest("XiToSelectHiddenCard", kWatchdog, 1)->Params()->GetInt("HiddenCard"), 1);
}

TEST(XiToMessages, EveryCommandOfTheTableDecodesAndTheOthersDoNot) {
  std::vector<std::string_view> commands = XiToCommands();
  // Sorted so that the order inside XiToCommands does not matter; the expected list must therefore
  // be kept in sorted order as well. Its 23 names map to 19 message types, because Turn covers
  // three commands and UserReady and Leave two each.
  std::sort(commands.begin(), commands.end());
  std::vector<std::string_view> expected = {
      "SettingRoom",       "XiToBatDauTo",        "XiToDealFinalCard", "XiToDealNormalCard", "XiToFinalResult",
      "XiToFollowFinalTurn", "XiToFollowNextTurn", "XiToFristDeal",     "XiToGameIsPlaying",  "XiToKickPlayer",
      "XiToLeaveRoom",     "XiToLeaveRoomNotPlaying", "XiToNextTurn",   "XiToNhuongTo",       "XiToOpenFinalCard",
      "XiToOpenFristCard", "XiToResetGame",       "XiToRoomInfo",      "XiToSpecialDeal",    "XiToUpBo",
      "XiToUpdateMoney",   "XiToUserReady",       "XiToUserUnReady"};
  EXPECT_EQ(commands, expected);
  KeyValueObject empty;
  // All but "Foo" are names in XiToCommand, yet the decoder gives nothing for them: having a
  // constant there does not make a command one that the table handles.
  for (std::string_view never : {"XiToTo", "XiToFollow", "XiToUserExitGame", "XiToPing", "XiToStartGame", "Foo"}) {
    EXPECT_FALSE(DecodeXiToMessage(never, &empty)) << never;
  }
  // These two carry no fields, so an empty object is a complete message.
  EXPECT_TRUE(DecodeXiToMessage("XiToResetGame", &empty));
  EXPECT_TRUE(DecodeXiToMessage("XiToKickPlayer", &empty));
}

// A valid result to spoil. "HiddenCards" and "LastCards" run parallel to "Players", and
// "MoneyList" to "UserList", which lists the same orders in another sequence.
KeyValueObject FinalResult() {
  KeyValueObject m;
  m.PutInt("UserPosition", 1);
  m.PutInt("StrongestUserPosition", 2);
  m.PutIntArray("Players", {1, 2});
  m.PutIntArray("HiddenCards", {30, 26});
  m.PutIntArray("LastCards", {45, 52});
  m.PutLongArray("MoneyList", {4000, 4000});
  m.PutIntArray("UserList", {2, 1});
  return m;
}

// Only the card varies, so the cases can try -1 and 23, the id just below the deck.
KeyValueObject FinalDeal(int card) {
  KeyValueObject m;
  m.PutInt("UserPosition", 1);
  m.PutIntArray("Players", {1, 2});
  m.PutInt("CardId", card);
  m.PutBool("IsUserTo", false);
  m.PutInt("UserTo", 2);
  return m;
}

// With two players the card count must be even: ten cards make five each, three are refused. The
// empty hidden list is accepted.
KeyValueObject Special(std::vector<int> cards) {
  KeyValueObject m;
  m.PutIntArray("PlayerList", {1, 2});
  m.PutIntArray("UserList", {1, 2});
  m.PutIntArray("CardsList", std::move(cards));
  m.PutIntArray("HiddenCardsList", {});
  m.PutLongArray("MoneyRemainingList", {1, 2});
  m.PutInt("UserPosition", 1);
  m.PutInt("Winner", 1);
  return m;
}

TEST(XiToMessages, MalformedMessagesAreLoggedAndIgnored) {
  // Supplies the log whose "message ignored" lines are counted below.
  testing::TestRuntime rt;
  struct Case {
    std::string what;
    std::string cmd;
    KeyValueObject params;
    bool accepted;
  };
  std::vector<Case> cases;
  cases.push_back({"a whole final result", "XiToFinalResult", FinalResult(), true});
  KeyValueObject shortHidden = FinalResult();
  shortHidden.PutIntArray("HiddenCards", {30});
  cases.push_back({"hidden cards short of the players", "XiToFinalResult", shortHidden, false});
  KeyValueObject shortMoney = FinalResult();
  shortMoney.PutLongArray("MoneyList", {4000});
  cases.push_back({"amounts short of the users", "XiToFinalResult", shortMoney, false});
  KeyValueObject badLast = FinalResult();
  // 56 is one past the last card id, so this tests the upper bound itself.
  badLast.PutIntArray("LastCards", {45, 56});
  cases.push_back({"a card past the ace", "XiToFinalResult", badLast, false});
  KeyValueObject noUsers = FinalResult();
  noUsers.Remove("UserList");
  cases.push_back({"a missing list", "XiToFinalResult", noUsers, false});
  cases.push_back({"the fifth card -1", "XiToDealFinalCard", FinalDeal(-1), true});
  cases.push_back({"the fifth card 23", "XiToDealFinalCard", FinalDeal(23), false});
  KeyValueObject normal;
  normal.PutInt("UserPosition", 1);
  normal.PutInt("TargetPosition", 1);
  // The same -1 that the fifth-card deal accepts is refused here.
  normal.PutInt("CardId", -1);
  cases.push_back({"-1 only for the fifth card", "XiToDealNormalCard", normal, false});
  cases.push_back({"five cards each", "XiToSpecialDeal", Special({24, 25, 26, 27, 28, 29, 30, 31, 32, 33}), true});
  cases.push_back({"cards not k x players", "XiToSpecialDeal", Special({24, 25, 26}), false});
  KeyValueObject ready;
  // Orders run from 0 to 4, so 5 is the first one out of range.
  ready.PutInt("TargetPosition", 5);
  cases.push_back({"an order past the fifth seat", "XiToUserReady", ready, false});
  cases.push_back({"no order", "XiToUserUnReady", KeyValueObject(), false});
  KeyValueObject info;
  info.PutInt("UserPosition", 1);
  info.PutInt("HostPosition", 0);
  info.PutIntArray("UserList", {0, 1, 2});
  // Two marks for three users; the other fields are in order, the empty lock list included.
  info.PutBoolArray("Ready", {true, false});
  info.PutIntArray("LockArray", {});
  info.PutTextArray("UserIdList", {"a", "b", "c"});
  cases.push_back({"ready marks short of the users", "XiToRoomInfo", info, false});
  KeyValueObject fold;
  fold.PutInt("UserPosition", 1);
  fold.PutInt("TargetPosition", 0);
  fold.PutInt("NextTurn", 1);
  fold.PutBool("IsFinishGame", true);
  fold.PutIntArray("UserList", {1, 2});
  fold.PutLongArray("UserMoneyList", {1});
  cases.push_back({"a finished fold with amounts short", "XiToUpBo", fold, false});
  // The lists still disagree in length, two users against one amount. Only the flag changes, which
  // shows that they are read just for a finished game.
  fold.PutBool("IsFinishGame", false);
  cases.push_back({"an unfinished fold reads no lists", "XiToUpBo", fold, true});
  KeyValueObject leave;
  leave.PutInt("UserPosition", 1);
  leave.PutInt("TargetPosition", 0);
  leave.PutBool("IsFinished", true);
  cases.push_back({"a leave without the optional keys", "XiToLeaveRoom", leave, true});
  // The case above already holds its own copy of the object, so this key affects only the next
  // one. A missing winner passes, but one that is named must be a seat.
  leave.PutInt("Winner", 7);
  cases.push_back({"a leave naming a winner past the seats", "XiToLeaveRoom", leave, false});
  for (const Case& c : cases) {
    const size_t ignored = rt.log().Count("message ignored");
    EXPECT_EQ(DecodeXiToMessage(c.cmd, &c.params).has_value(), c.accepted) << c.what;
    // A refusal must leave exactly one log line and an accepted message none, so a silent failure
    // is caught as well.
    EXPECT_EQ(rt.log().Count("message ignored") - ignored, c.accepted ? 0u : 1u) << c.what;
  }
  EXPECT_FALSE(DecodeXiToMessage("XiToUserReady", nullptr));
}

class XiToDispatch : public testing::XiToTableTest {};

// A ping is not a command the table handles and a kick is, but both are logged on arrival and
// leave the ready button and isResetted as they were.
TEST_F(XiToDispatch, APingOrAKickFromTheServerIsLoggedAndChangesNothingAndEmptySeatsAreSkipped) {
  OpenTable(Room(1, 0, {{0, "u-host", true}, {1, "u-1001", false}}));
  Server("XiToPing", KeyValueObject());
  Server("XiToKickPlayer", KeyValueObject());
  EXPECT_TRUE(rt.log().Contains("cmd = XiToPing"));
  EXPECT_TRUE(rt.log().Contains("cmd = XiToKickPlayer"));
  EXPECT_TRUE(Shown(table->ReadyBtn));
  EXPECT_TRUE(table->isResetted);
  // Order 3 holds no seat: its card is skipped, the message is not refused.
  KeyValueObject deal;
  deal.PutInt("UserPosition", 1);
  deal.PutInt("TargetPosition", 3);
  deal.PutInt("CardId", 40);
  Server("XiToDealNormalCard", deal);
  // The deal runs as a coroutine, so time must pass before an absent card proves anything.
  rt.RunFor(0.5);
  // Order 3 seen from the own order 1 is seat 2.
  EXPECT_EQ(CardCount(2), 0u);
  // Counted over the whole test, so it also shows that the unhandled ping is not reported as
  // malformed.
  EXPECT_EQ(rt.log().Count("message ignored"), 0u);
}

}  // namespace
}  // namespace velmora
