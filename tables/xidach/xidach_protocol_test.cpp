/*
 * Checks the Xì Dách protocol in both directions. The first test runs every sender against the
 * test peer and compares the command, the key types and the values. The decoder tests need no
 * connection: they build objects as the server would send them, pass them to DecodeXiDachMessage
 * and look at the resulting variant, or at the absence of one when the input is malformed. Each
 * decoder test makes its TestRuntime first, because the log is part of what is checked.
 */
#include "tables/xidach/xidach_protocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/session_test_support.h"
#include "tables/xidach/xidach_messages.h"

namespace velmora {
namespace {

using testing::kWatchdog;
namespace M = XiDachMessage;

// Adds nothing to LobbyTest; it gives the request tests a suite name of their own.
class XiDachRequests : public testing::LobbyTest {};

TEST_F(XiDachRequests, EverySenderSendsItsKeysWithTheirTypes) {
  // The login comes before the rows run, since the senders go through the game server connection.
  LogIn();
  using Keys = std::vector<std::pair<std::string, ValueType>>;
  // For commands without keys there is no value to look at; the empty key list in the row says
  // what is expected.
  const auto none = [](const KeyValueObject&) {};
  // Builds a value check for one seat order. The inner lambda captures the number by copy, because
  // the parameter is gone by the time the check runs.
  const auto order = [](int expected) {
    return [expected](const KeyValueObject& p) { EXPECT_EQ(p.GetInt("OrderPlayer"), expected); };
  };
  const Keys orderKey = {{"OrderPlayer", ValueType::Int}};
  // A row holds the command, the call that sends it, the keys with their types, and a check of the
  // values. The types matter as much as the numbers: Money must be a Long, and 5,000,000,000 is
  // past the int limit of 2,147,483,647, so a narrowed bet would show up.
  const testing::RequestCase cases[] = {
      {"XidachReady", [] { XZRequestManager::SendReady(5'000'000'000LL); }, {{"Money", ValueType::Long}},
       [](const KeyValueObject& p) { EXPECT_EQ(p.GetLong("Money"), 5'000'000'000LL); }},
      {"XidachCancelReady", [] { XZRequestManager::SendBoReady(); }, {}, none},
      {"XidachStartGame", [] { XZRequestManager::SendStart(); }, {}, none},
      {"XidachGetCard", [] { XZRequestManager::Send_Get_Card(3); }, orderKey, order(3)},
      {"XidachStopGetCard", [] { XZRequestManager::Send_Dan(2); }, orderKey, order(2)},
      {"XidachUpCai", [] { XZRequestManager::Send_Up_Host(); }, {}, none},
      {"XidachDownCai", [] { XZRequestManager::Send_Down_Host(); }, {}, none},
      {"XidachXetBai", [] { XZRequestManager::Send_Xet_Bai(4); }, orderKey, order(4)},
      {"XidachFlipCard", [] { XZRequestManager::SendFlipCard(1); },
       {{"OrderPlayer", ValueType::Int}, {"Index", ValueType::Int}},
       [](const KeyValueObject& p) {
         // SendFlipCard falls back to -1 when Instance() returns null, and that number is sent as
         // it is.
         EXPECT_EQ(p.GetInt("OrderPlayer"), -1) << "no table: no own order";
         EXPECT_EQ(p.GetInt("Index"), 1);
       }},
      {"XZJoinRoom", [] { XZRequestManager::SendJoinRoom(); }, {}, none},
      {"PlayerLeaveRoom", [] { XZRequestManager::SendLeaveRoom("u-1001"); }, {{"IdUser", ValueType::Text}},
       [](const KeyValueObject& p) { EXPECT_EQ(p.GetText("IdUser"), "u-1001"); }},
      {"XidachCards", [] { XZRequestManager::Send_Get_2_Cards(); }, {}, none},
  };
  testing::ExpectRequests(peer, cases);
}

using testing::O;

// The object is often a temporary that ends with the calling statement, so whatever a test reads
// from the message afterwards has to be owned by the message.
std::optional<M::Any> Decode(std::string_view cmd, const KeyValueObject& p) { return DecodeXiDachMessage(cmd, &p); }

TEST(XiDachDecoder, EveryServerCommandDecodesToItsMessage) {
  testing::TestRuntime rt;
  // O fills an object through the lambda it is given, which keeps each message's keys next to the
  // command they belong to.
  auto join = Decode("PlayerJoinRoom", O([](auto& o) {
                       o.PutInt("Order", 4);
                       o.PutText("IdUser", "u-9");
                       o.PutInt("OrderCai", 0);
                     }));
  // The optional is asserted before it is dereferenced. The std::get that follows also checks the
  // kind of message, as it throws when the variant holds another alternative.
  ASSERT_TRUE(join);
  EXPECT_EQ(std::get<M::Join>(*join).order, 4);
  EXPECT_EQ(std::get<M::Join>(*join).idUser, "u-9");

  auto setting = Decode("SettingRoom", O([](auto& o) {
                          o.PutInt("Time", 20);
                          o.PutLong("Money", 7'000'000'000LL);
                        }));
  ASSERT_TRUE(setting);
  // Seven billion is more than an int holds, so this fails if the amount is cut to 32 bits on the
  // way.
  EXPECT_EQ(std::get<M::SettingRoom>(*setting).money, 7'000'000'000LL);

  auto ready = Decode("XidachReady", O([](auto& o) {
                        o.PutBool("Success", true);
                        o.PutInt("OrderPlayer", 2);
                        o.PutLong("Money", 3000);
                      }));
  ASSERT_TRUE(ready);
  EXPECT_EQ(std::get<M::Ready>(*ready).money, 3000);
  // The Money key is left out here, so it can be required only when Success is true. The
  // Vietnamese text has to come through unchanged.
  auto refusedReady = Decode("XidachReady", O([](auto& o) {
                               o.PutBool("Success", false);
                               o.PutInt("OrderPlayer", 2);
                               o.PutText("XidachDiscription", "Bạn không đủ tiền");
                             }));
  ASSERT_TRUE(refusedReady) << "a refusal carries no bet";
  EXPECT_EQ(std::get<M::Ready>(*refusedReady).description, "Bạn không đủ tiền");

  // These three answers share the same keys, and a success needs no description.
  for (const char* cmd : {"XidachCancelReady", "XidachUpCai", "XidachDownCai"}) {
    auto m = Decode(cmd, O([](auto& o) {
                      o.PutBool("Success", true);
                      o.PutInt("OrderPlayer", 1);
                    }));
    ASSERT_TRUE(m) << cmd;
  }
  // UpCai and DownCai look alike apart from the command, so the alternative itself is checked.
  // This refusal also has no description and must still decode.
  EXPECT_TRUE(std::holds_alternative<M::UpCai>(*Decode("XidachUpCai", O([](auto& o) {
                                                           o.PutBool("Success", false);
                                                           o.PutInt("OrderPlayer", 1);
                                                         }))));

  auto start = Decode("XidachStartGame", O([](auto& o) {
                        o.PutInt("OrderCai", 2);
                        o.PutBool("Success", true);
                        o.PutIntArray("ListOrders", {4, 0, 2});
                      }));
  ASSERT_TRUE(start);
  // The seats stay in the sequence the server sent, 4, 0, 2, and are not sorted.
  EXPECT_EQ(std::get<M::Start>(*start).orders, (std::vector<int>{4, 0, 2}));
  ASSERT_TRUE(Decode("XidachStartGame", O([](auto& o) {
                       o.PutInt("OrderCai", 0);
                       o.PutBool("Success", false);
                     })))
      << "a refused start carries no orders";

  // 0 and 51 are the two ends of the accepted card ids; the malformed rows below try -1 and 52.
  auto cards = Decode("XidachCards", O([](auto& o) { o.PutIntArray("ListIdCards", {0, 51}); }));
  ASSERT_TRUE(cards);
  EXPECT_EQ(std::get<M::Cards>(*cards).ids, (std::vector<int>{0, 51}));

  auto phase = Decode("XidachTimeToGet", O([](auto& o) {
                        o.PutBool("Turn", false);
                        o.PutInt("Time", 15);
                      }));
  ASSERT_TRUE(phase);
  // Turn on the wire becomes playersPhase in the message, with the same sense: false stays false.
  EXPECT_FALSE(std::get<M::TimeToGet>(*phase).playersPhase);

  // A refused draw still has to deliver NumCards, because XiZachGSResponse::Apply passes the count
  // on for other seats without looking at the success flag.
  auto draw = Decode("XidachGetCard", O([](auto& o) {
                       o.PutInt("OrderPlayer", 3);
                       o.PutBool("Success", false);
                       o.PutText("XidachDiscription", "x");
                       o.PutInt("NumCards", 3);
                     }));
  ASSERT_TRUE(draw);
  EXPECT_EQ(std::get<M::GetCard>(*draw).numCards, 3);

  auto drawn = Decode("XidachGetCardResult", O([](auto& o) {
                        o.PutInt("OrderPlayer", 3);
                        o.PutIntArray("ListIdCards", {1, 2, 3});
                        o.PutBool("Success", true);
                      }));
  ASSERT_TRUE(drawn);
  EXPECT_EQ(std::get<M::GetCardResult>(*drawn).ids.size(), 3u);

  auto stand = Decode("XidachStopGetCard", O([](auto& o) {
                        o.PutBool("Success", false);
                        o.PutInt("OrderPlayer", 1);
                        o.PutText("XidachDiscription", "Chưa đủ 16 điểm");
                      }));
  ASSERT_TRUE(stand);
  EXPECT_EQ(std::get<M::StopGetCard>(*stand).description, "Chưa đủ 16 điểm");

  auto open = Decode("XidachOpenCardsCai", O([](auto& o) {
                       o.PutIntArray("ListCardsCai", {8, 9});
                       o.PutInt("OrderCai", 0);
                     }));
  ASSERT_TRUE(open);
  EXPECT_EQ(std::get<M::OpenCardsCai>(*open).orderCai, 0);

  // The two sides differ only in the Xet and BiXet part of their keys. Their amounts differ too,
  // 12000 and 3000, so reading the wrong side's money would fail the check.
  auto check = Decode("XidachXetBai", O([](auto& o) {
                        o.PutInt("OrderBiXet", 1);
                        o.PutInt("OrderXet", 0);
                        o.PutBool("Success", true);
                        o.PutIntArray("ListCardsXet", {0, 40});
                        o.PutIntArray("ListCardsBiXet", {20, 24});
                        o.PutLong("MoneyXet", 12000);
                        o.PutLong("MoneyBiXet", 3000);
                      }));
  ASSERT_TRUE(check);
  EXPECT_EQ(std::get<M::XetBai>(*check).moneyBiXet, 3000);
  // A refused check needs neither cards nor money, only the two orders and the flag.
  ASSERT_TRUE(Decode("XidachXetBai", O([](auto& o) {
                       o.PutInt("OrderBiXet", 1);
                       o.PutInt("OrderXet", 0);
                       o.PutBool("Success", false);
                     })));

  EXPECT_TRUE(std::holds_alternative<M::Reset>(*Decode("XidachResetGame", KeyValueObject())));
  auto idle = Decode("XidachIDleOut", O([](auto& o) {
                       o.PutBool("isCai", true);
                       o.PutInt("OrderPlayer", 2);
                     }));
  ASSERT_TRUE(idle);
  EXPECT_TRUE(std::get<M::IdleOut>(*idle).isCai);
  auto out = Decode("XidachStartedOut", O([](auto& o) {
                      o.PutBool("isCai", false);
                      // An OrderCai of -1 is accepted in this command, while the OrderPlayer of
                      // XidachReady is rejected at -1 in the next test.
                      o.PutInt("OrderCai", -1);
                      o.PutInt("OrderPlayer", 2);
                      o.PutLongArray("ListMoneyPlus", {});
                      o.PutLongArray("ListMoneyAfterPlus", {1, 2});
                    }));
  ASSERT_TRUE(out) << "arrays of any length pass; they are read inside their bounds";
  EXPECT_EQ(std::get<M::StartedOut>(*out).moneyAfterPlus.size(), 2u);

  EXPECT_FALSE(Decode("Kick", O([](auto& o) { o.PutInt("Order", 1); }))) << "not a command of this table";
  // The runtime was made before the first Decode, so its log covers the whole test, the unknown
  // Kick included. The log text is printed on failure.
  EXPECT_FALSE(rt.log().Contains(LogLevel::Warning, "")) << rt.log().Text();
}

TEST(XiDachDecoder, MalformedCommandsAreLoggedAndIgnored) {
  testing::TestRuntime rt;
  // The last column is the part of the complaint that names the bad value or key, so a row cannot
  // pass by being rejected for another reason.
  const testing::MalformedCase cases[] = {
      {"XidachCards", O([](auto& o) { o.PutIntArray("ListIdCards", {3, 52}); }), "card id 52"},
      {"XidachGetCardResult", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         o.PutIntArray("ListIdCards", {-1});
         o.PutBool("Success", true);
       }),
       "card id -1"},
      {"XidachOpenCardsCai", O([](auto& o) {
         o.PutIntArray("ListCardsCai", {60});
         o.PutInt("OrderCai", 0);
       }),
       "card id 60"},
      {"XidachXetBai", O([](auto& o) {
         // Orders run from 0 to 4, so 5 is the first one too high. The cards and money are missing
         // as well, yet the complaint expected is about the seat, which fixes the order of the
         // checks.
         o.PutInt("OrderBiXet", 5);
         o.PutInt("OrderXet", 0);
         o.PutBool("Success", true);
       }),
       "seat order 5"},
      {"XidachXetBai", O([](auto& o) {
         o.PutInt("OrderBiXet", 1);
         o.PutInt("OrderXet", 0);
         o.PutBool("Success", true);
         o.PutIntArray("ListCardsXet", {1});
         o.PutIntArray("ListCardsBiXet", {2});
         // Everything else in this row is valid. An int is not widened to a long, even for a value
         // as small as 1.
         o.PutInt("MoneyXet", 1);
         o.PutLong("MoneyBiXet", 1);
       }),
       "\"MoneyXet\" is not a long"},
      {"XidachStartGame", O([](auto& o) {
         o.PutInt("OrderCai", 0);
         o.PutBool("Success", true);
         // The first entry is a valid seat and the second is not: one bad entry rejects the whole
         // list.
         o.PutIntArray("ListOrders", {0, 7});
       }),
       "seat order 7"},
      {"XidachReady", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutInt("OrderPlayer", -1);
         o.PutLong("Money", 1);
       }),
       "seat order -1"},
      {"XidachTimeToGet", O([](auto& o) { o.PutInt("Time", 5); }), "no \"Turn\""},
      {"XidachStartedOut", O([](auto& o) {
         o.PutBool("isCai", false);
         o.PutInt("OrderCai", 0);
         o.PutInt("OrderPlayer", 1);
         o.PutLongArray("ListMoneyPlus", {});
         // An int array where a long array is needed; the empty ListMoneyPlus before it is
         // accepted.
         o.PutIntArray("ListMoneyAfterPlus", {1});
       }),
       "\"ListMoneyAfterPlus\""},
      {"PlayerJoinRoom", KeyValueObject(), "no \"Order\""},
  };
  testing::ExpectMalformedIgnored(rt, cases, &DecodeXiDachMessage);
  // A null object is rejected for a command that needs keys.
  EXPECT_FALSE(DecodeXiDachMessage("XidachReady", nullptr));
  EXPECT_TRUE(DecodeXiDachMessage("XidachResetGame", nullptr)) << "a command without keys needs no object";
}

}  // namespace
}  // namespace velmora
