// The XiPe senders' exact requests and the decoder's reading of every server command.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/session_test_support.h"
#include "tables/xipe/xipe_messages.h"
#include "tables/xipe/xipe_protocol.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
namespace M = XiPeMessage;

using testing::O;

// Lets a test pass a temporary KeyValueObject, although the decoder takes a pointer. The object
// lives until the call ends, which covers the decoding.
std::optional<M::Any> Decode(std::string_view cmd, const KeyValueObject& params) {
  return DecodeXiPeMessage(cmd, &params);
}

class XiPeSenders : public testing::LobbyTest {};

// Sends one request of each kind and then reads them back at the peer, comparing the key lists in
// insertion order. Swapping two Put calls in a sender therefore fails here, even though the values
// stay the same.
TEST_F(XiPeSenders, EachRequestCarriesItsKeysInOrderWithTheirTypes) {
  LogIn();
  // SendOpenCard takes no order argument. No table is built in this test, so the 2 expected under
  // OrderPlayer further down comes from this fallback.
  MainMenu::MY_CURRENT_ORDER = 2;
  XiPeSendMessageGS::SendReady(2, true);
  XiPeSendMessageGS::SendOpenTwoFirstCard(1, 2);
  XiPeSendMessageGS::SendTo(7, 2);
  XiPeSendMessageGS::SendLeaveRoom();
  XiPeSendMessageGS::SendKickPlayer(4);
  XiPeSendMessageGS::SendOpenCard(4);
  struct Expect {
    const char* cmd;
    std::vector<std::string> keys;
  };
  // Command and key names are spelled out as literals rather than taken from XiPeCommand, so a
  // changed constant shows up as a failure.
  const Expect expected[] = {{"CMD_XiPeReady", {"Order", "isReady"}}, {"cmdFirstTwoCard", {"firstTwoCard", "OrderPlayer"}},
                             {"CMD_To", {"typeTo", "OrderPlayer"}},   {"cmdLeaveRoom", {}},
                             {"cmdKick", {"OrderPlayer"}},            {"cmdOpenCard", {"OrderPlayer", "indexCard"}}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.cmd);
    auto got = peer.AwaitRequest(e.cmd, testing::kWatchdog);
    // Stops the test when a request never arrives, which is why the lookups after the loop can
    // dereference their results directly.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Params()->Keys(), e.keys);
  }
  // The loop compared key names only; these lookups check types and values. They ask for commands
  // the loop has already awaited, so they depend on the peer still finding a request it has
  // returned once.
  auto ready = peer.AwaitRequest("CMD_XiPeReady", testing::kWatchdog);
  EXPECT_EQ(ready->Params()->TypeOf("isReady"), ValueType::Bool);
  auto to = peer.AwaitRequest("CMD_To", testing::kWatchdog);
  EXPECT_EQ(to->Params()->GetInt("typeTo"), 7);
  EXPECT_EQ(peer.AwaitRequest("cmdKick", testing::kWatchdog)->Params()->GetInt("OrderPlayer"), 4);
  auto open = peer.AwaitRequest("cmdOpenCard", testing::kWatchdog);
  EXPECT_EQ(open->Params()->GetInt("OrderPlayer"), 2);
  EXPECT_EQ(open->Params()->GetInt("indexCard"), 4);
}

TEST(XiPeDecoder, ReadsEveryCommand) {
  auto pot = Decode("CMD_To", O([](auto& o) {
                      o.PutInt("OrderPlayer", 1);
                      o.PutInt("typeTo", 3);
                      o.PutLong("moneyTo", 5);
                      o.PutLong("moneyTheo", 6);
                      o.PutLong("moneyAllPlayerTo", 7);
                    }));
  ASSERT_TRUE(pot) << "the pot key has no \"s\" after \"Player\"";
  EXPECT_EQ(std::get<M::To>(*pot).moneyAllPlayerTo, 7);
  // One flag and one order per seat: order 0 pairs with true and order 4 with false. Order 4 is
  // accepted, while the malformed cases refuse a turn for order 5.
  auto state = Decode("XiPeState", O([](auto& o) {
                        o.PutBoolArray("PlayerState", {true, false});
                        o.PutIntArray("Order", {0, 4});
                      }));
  ASSERT_TRUE(state);
  EXPECT_THAT(std::get<M::State>(*state).orders, ElementsAre(0, 4));
  // Host and OrderPlayer carry different values, 2 and 0, so a decoder that mixed them up would
  // fail the host check.
  auto leave = Decode("cmdLeaveRoom", O([](auto& o) {
                        o.PutInt("Host", 2);
                        o.PutInt("OrderPlayer", 0);
                        o.PutInt("NumStartGame", 3);
                      }));
  ASSERT_TRUE(leave);
  EXPECT_EQ(std::get<M::LeaveRoom>(*leave).host, 2);
  auto deal = Decode("cmdDealCard", O([](auto& o) {
                       o.PutIntArray("Order", {1, 2});
                       o.PutIntArray("IdCard", {24, 55});
                       o.PutInt("indexCard", 4);
                     }));
  ASSERT_TRUE(deal);
  EXPECT_THAT(std::get<M::DealCard>(*deal).idCards, ElementsAre(24, 55));
  // These commands give no message even with null parameters. cmdOpenCard is among them because
  // the client sends it, and a response of that name drives nothing.
  for (const char* ignored : {"cmdWin", "cmdOpenCard", "MauBinhStatePlayer", "Unknown"}) {
    EXPECT_FALSE(DecodeXiPeMessage(ignored, nullptr)) << ignored;
  }
  // A start that reports Success as false yields no message, so Apply is not reached and no game
  // starts.
  EXPECT_FALSE(Decode("StartGameXiPe", O([](auto& o) { o.PutBool("Success", false); })));
  EXPECT_FALSE(Decode("SettingRoom", O([](auto& o) { o.PutBool("IsGetRoomSetting", true); })));
}

// Each case must come back empty instead of as a partly filled message. The variations are
// mismatched list lengths, values just outside a range, and an amount stored with another type.
TEST(XiPeDecoder, RefusesMalformedMessages) {
  struct Case {
    const char* cmd;
    KeyValueObject params;
  };
  const Case cases[] = {
      {"XiPeState", O([](auto& o) {
         // One state for two orders: the lists are read in pairs, so their lengths must agree.
         o.PutBoolArray("PlayerState", {true});
         o.PutIntArray("Order", {0, 1});
       })},
      {"StartGameXiPe", O([](auto& o) {
         // Card id 23 lies just below the deck, whose ids run from 24 to 55.
         o.PutBool("Success", true);
         o.PutIntArray("Order", {0});
         o.PutIntArray("IdCard", {23, 30});
       })},
      {"StartGameXiPe", O([](auto& o) {
         // The one seat gets a single card here, where the case above gave it two.
         o.PutBool("Success", true);
         o.PutIntArray("Order", {0});
         o.PutIntArray("IdCard", {30});
       })},
      {"cmdFirstTwoCard", O([](auto& o) {
         // The choice is between two cards, with indexes 0 and 1, so 2 is one too high.
         o.PutInt("indexCard", 2);
         o.PutInt("OrderPlayer", 0);
         o.PutIntArray("IdCard", {30, 31});
       })},
      {"cmdDealCard", O([](auto& o) {
         o.PutIntArray("Order", {1, 2});
         o.PutIntArray("IdCard", {30});
         o.PutInt("indexCard", 2);
       })},
      {"cmdTurnPlayer", O([](auto& o) { o.PutInt("OrderPlayer", 5); })},
      {"CMD_To", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         // The highest TypeTo value is ToTatCa, 7, so 8 is the first one refused.
         o.PutInt("typeTo", 8);
         o.PutLong("moneyTo", 5);
         o.PutLong("moneyTheo", 6);
         o.PutLong("moneyAllPlayerTo", 7);
       })},
      {"cmdRepay", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         // The amount is put as an int, while the other amounts in these messages are put as
         // longs.
         o.PutInt("money", 5);
       })},
      {"cmdResurt", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         o.PutLong("money", 5);
         // The winner's own order is fine; the 7 in the list of opened hands is what lies outside
         // the seats.
         o.PutIntArray("OrdersOpenCard", {7});
         o.PutIntArray("Order", {1});
       })},
      {"cmdKick", O([](auto& o) { o.PutInt("OrderPlayer", -1); })},
      {"SettingRoom", O([](auto& o) {
         o.PutIntArray("IndexLock", {9});
         o.PutLong("Money", 5);
         o.PutInt("Time", 5);
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmd);
    EXPECT_FALSE(DecodeXiPeMessage(c.cmd, &c.params));
  }
}

}  // namespace
}  // namespace velmora
