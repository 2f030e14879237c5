/*
 * Checks both directions of the Phỏm protocol against literal keys and values. The request test
 * logs in through the lobby fixture, calls the senders and compares what reaches the peer with a
 * table of commands, keys and types. The decoder tests need no lobby: they build payloads by hand,
 * pass them straight to DecodePhomMessage and read the typed message, or expect none. No table is
 * driven here, so a key renamed in a sender or in the decoder has to be renamed in these rows as
 * well.
 */
#include "tables/phom/phom_protocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/session_test_support.h"
#include "tables/phom/phom_messages.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using testing::kWatchdog;
using ::testing::Pair;
namespace M = PhomMessage;

// The fixture supplies LogIn() and the peer the requests are compared against; the decoder tests
// below use plain TEST because they touch no session.
class PhomRequests : public testing::LobbyTest {};

// A row holds the command, the call that sends it, the expected keys with their value types in
// sending order, and a check on the values received. Nothing derives the rows from the header, so
// a new sender needs its own row.
TEST_F(PhomRequests, EverySenderSendsItsKeysInOrderWithTheirTypes) {
  LogIn();
  const testing::RequestCase cases[] = {
      {"PlayerLeaveRoom",
       [] { PhomRequest::SendLeaveRoom("u-1001"); },
       {{"IdUser", ValueType::Text}},
       [](const KeyValueObject& p) { EXPECT_EQ(p.GetText("IdUser"), "u-1001"); }},
      {"PhomReady",
       [] { PhomRequest::SendReady(2); },
       {{"OrderPlayer", ValueType::Int}},
       [](const KeyValueObject& p) { EXPECT_EQ(p.GetInt("OrderPlayer"), 2); }},
      {"SettingRoom",
       [] { PhomRequest::SendSettingRoom(5000000000LL, 20, "pw", 4); },
       {{"Money", ValueType::Long},
        {"Time", ValueType::Int},
        {"Password", ValueType::Text},
        {"MaxMember", ValueType::Int}},
       [](const KeyValueObject& p) {
         // 5,000,000,000 is above 2,147,483,647, the largest 32-bit int, so an amount narrowed to
         // int on the way would fail here.
         EXPECT_EQ(p.GetLong("Money"), 5000000000LL);
         EXPECT_EQ(p.GetInt("Time"), 20);
         EXPECT_EQ(p.GetText("Password"), "pw");
         EXPECT_EQ(p.GetInt("MaxMember"), 4);
       }},
      {"PhomStart", [] { PhomRequest::SendStartGame(); }, {}, [](const KeyValueObject&) {}},
      {"PhomTakeCard",
       [] { PhomRequest::SendTakeCard(1); },
       {{"OrderPlayer", ValueType::Int}},
       [](const KeyValueObject& p) { EXPECT_EQ(p.GetInt("OrderPlayer"), 1); }},
      {"PhomHitCard",
       [] { PhomRequest::SendHitCard(3, 51); },
       {{"OrderPlayer", ValueType::Int}, {"IdCard", ValueType::Int}},
       [](const KeyValueObject& p) { EXPECT_EQ(p.GetInt("IdCard"), 51); }},
      {"PhomCatchCard",
       [] {
         // The sender takes the cards first and the seat second, while the payload puts
         // OrderPlayer before IdCard; the expected list follows the payload.
         PhomRequest::SendCatchCard({4, 8}, 0);
       },
       {{"OrderPlayer", ValueType::Int}, {"IdCard", ValueType::IntArray}},
       [](const KeyValueObject& p) {
         EXPECT_EQ(p.GetIntArray("IdCard"), (std::vector<int32_t>{4, 8}));
       }},
      {"PhomCreatePhom",
       [] {
         PhomRequest::SendCreatePhom({1, 2, 3}, 0);
       },
       {{"OrderPlayer", ValueType::Int}, {"IdCard", ValueType::IntArray}},
       [](const KeyValueObject& p) {
         EXPECT_EQ(p.GetIntArray("IdCard"), (std::vector<int32_t>{1, 2, 3}));
       }},
      {"PhomShowPhom",
       [] { PhomRequest::SendShowPhom(0); },
       {{"OrderPlayer", ValueType::Int}},
       [](const KeyValueObject&) {}},
      {"PhomSendCard",
       [] { PhomRequest::SendSendCard(0); },
       {{"OrderPlayer", ValueType::Int}},
       [](const KeyValueObject&) {}},
  };
  testing::ExpectRequests(peer, cases);
}

using testing::O;

// Success and other flags decide which further keys a command needs, so several commands appear
// twice, once for each form. ASSERT_TRUE guards the later std::get calls, which would otherwise
// dereference an empty optional.
TEST(PhomDecoder, EveryServerCommandDecodesToItsMessage) {
  testing::TestRuntime rt;
  // Takes the payload by reference so that a temporary can be passed; it lives until the full
  // expression ends, which keeps the address valid for the whole call.
  auto decode = [](std::string_view cmd, const KeyValueObject& p) { return DecodePhomMessage(cmd, &p); };

  auto join = decode("PlayerJoinRoom", O([](auto& o) {
                       o.PutInt("Order", 3);
                       o.PutText("IdUser", "u-9");
                     }));
  ASSERT_TRUE(join);
  EXPECT_EQ(std::get<M::Join>(*join).idUser, "u-9");

  auto ready = decode("PhomReady", O([](auto& o) {
                        o.PutInt("OrderPlayer", 1);
                        o.PutBool("Success", false);
                      }));
  ASSERT_TRUE(ready) << "a refusal may come without PlayerState";
  EXPECT_FALSE(std::get<M::Ready>(*ready).success);

  auto start = decode("PhomStart", O([](auto& o) {
                        o.PutBool("Success", true);
                        o.PutInt("PhomOrderFirstGo", 2);
                        // 0 and 51 are the two ends of the card id range, so both limits must be
                        // accepted.
                        o.PutIntArray("IdCard", {0, 5, 51});
                        o.PutIntArray("Order", {0, 2});
                      }));
  ASSERT_TRUE(start);
  EXPECT_EQ(std::get<M::Start>(*start).firstGo, 2);
  EXPECT_EQ(std::get<M::Start>(*start).orders, (std::vector<int>{0, 2}));
  // A refused start carries an alert code and none of the deal's keys, so the decoder may ask for
  // the cards and seats only when Success is true.
  auto refused = decode("PhomStart", O([](auto& o) {
                          o.PutBool("Success", false);
                          o.PutInt("AlertContent", 1);
                        }));
  ASSERT_TRUE(refused);
  EXPECT_EQ(std::get<M::Start>(*refused).alertContent, 1);

  // These two commands carry no data and must decode even from a null payload, unlike PhomHitCard,
  // which is rejected without one at the end of the next test.
  EXPECT_TRUE(std::holds_alternative<M::Deal>(*DecodePhomMessage("PhomDealCard", nullptr)));
  EXPECT_TRUE(std::holds_alternative<M::Reset>(*DecodePhomMessage("ResetGame", nullptr)));

  auto first = decode("PhomPlayerFirst", O([](auto& o) {
                        o.PutInt("PhomRound", 1);
                        o.PutInt("OrderPlayer", 0);
                      }));
  ASSERT_TRUE(first) << "PhomOrderPlayerPrev is not read";
  auto next = decode("PhomNextPlayer", O([](auto& o) {
                       o.PutInt("PhomRound", 2);
                       o.PutInt("OrderPlayer", 1);
                       o.PutInt("PhomOrderPlayerPrev", 0);
                     }));
  ASSERT_TRUE(next);
  // Seat 0 is a real previous player and must not be confused with a missing one.
  EXPECT_EQ(std::get<M::NextPlayer>(*next).prev, 0);

  auto hit = decode("PhomHitCard", O([](auto& o) {
                      o.PutInt("OrderPlayer", 1);
                      o.PutBool("Success", true);
                      o.PutInt("IdCard", 7);
                    }));
  ASSERT_TRUE(hit);
  EXPECT_EQ(std::get<M::Hit>(*hit).idCard, 7);
  // A refused discard names no card, so IdCard is required only on success.
  EXPECT_TRUE(decode("PhomHitCard", O([](auto& o) {
                       o.PutInt("OrderPlayer", 1);
                       o.PutBool("Success", false);
                     })));
  EXPECT_TRUE(decode("PhomTakeCard", O([](auto& o) {
                       o.PutInt("OrderPlayer", 1);
                       // Card id 0 is the first ace, not a sign for "no card".
                       o.PutInt("IdCard", 0);
                     })));

  auto caught = decode("PhomCatchCard", O([](auto& o) {
                         o.PutInt("PhomOrderPlayerCatch", 1);
                         o.PutBool("Success", true);
                         o.PutInt("PhomOrderPlayerBeCatch", 0);
                         o.PutLong("PhomMoneyAdd", 1000);
                         o.PutLong("PhomMoneySub", 1000);
                         o.PutIntArray("IdCard", {8, 12});
                       }));
  ASSERT_TRUE(caught);
  EXPECT_EQ(std::get<M::Catch>(*caught).moneyAdd, 1000);
  EXPECT_TRUE(decode("PhomCreatePhom", O([](auto& o) {
                       o.PutInt("OrderPlayer", 0);
                       o.PutBool("Success", true);
                       o.PutIntArray("IdCard", {1, 2, 3});
                     })));

  // PhomNPhom says how many numbered arrays follow: 2 means IdCard0 and IdCard1. By the id formula
  // in PhomCardOfId, ids 0, 1, 2 are three aces, and 20, 24, 28 are 6, 7, 8 of one suit.
  auto show = decode("PhomShowPhom", O([](auto& o) {
                       o.PutInt("OrderPlayer", 0);
                       o.PutBool("Success", true);
                       o.PutInt("PhomNPhom", 2);
                       o.PutIntArray("IdCard0", {0, 1, 2});
                       o.PutIntArray("IdCard1", {20, 24, 28});
                     }));
  ASSERT_TRUE(show);
  EXPECT_EQ(std::get<M::ShowPhom>(*show).melds.size(), 2u);
  // Showing no meld is legal: a count of 0 needs no IdCard array and gives an empty list.
  auto none = decode("PhomShowPhom", O([](auto& o) {
                       o.PutInt("OrderPlayer", 0);
                       o.PutBool("Success", true);
                       o.PutInt("PhomNPhom", 0);
                     }));
  ASSERT_TRUE(none);
  EXPECT_TRUE(std::get<M::ShowPhom>(*none).melds.empty());

  EXPECT_TRUE(decode("PhomPlayerFire", O([](auto& o) { o.PutInt("OrderPlayer", 3); })));
  EXPECT_TRUE(decode("PhomSendCard", O([](auto& o) {
                       o.PutInt("OrderPlayer", 3);
                       o.PutBool("Success", true);
                       o.PutIntArray("IdCard", {9});
                     })));

  // The arrays run in parallel: entry i of Order, Money, PhomRank and PhomScore belongs with the
  // array IdCard followed by i. Here seat 1 is entry 1, with money -500 and the cards 3 and 4.
  // IdCard0 is present but empty, which is valid.
  auto result = decode("PhomResult", O([](auto& o) {
                         o.PutBool("PhomAllFire", false);
                         o.PutIntArray("Order", {0, 1});
                         o.PutLongArray("Money", {500, -500});
                         o.PutIntArray("IdCard0", {});
                         o.PutIntArray("IdCard1", {3, 4});
                         o.PutIntArray("PhomRank", {0, 1});
                         o.PutIntArray("PhomScore", {0, 17});
                       }));
  ASSERT_TRUE(result);
  EXPECT_EQ(std::get<M::Result>(*result).remains[1], (std::vector<int>{3, 4}));
  // With PhomAllFire true the payload has no rank or score and names the winning seat instead.
  auto allFire = decode("PhomResult", O([](auto& o) {
                          o.PutBool("PhomAllFire", true);
                          o.PutIntArray("Order", {2});
                          o.PutLongArray("Money", {9});
                          o.PutIntArray("IdCard0", {1});
                          o.PutInt("PhomOrderPlayerWin", 2);
                        }));
  ASSERT_TRUE(allFire);
  EXPECT_EQ(std::get<M::Result>(*allFire).orderWin, 2);

  // Both optional parts are filled at once: PhomStateU comes with the melds, and PhomIsDen comes
  // with the seat in PhomOrderPlayerDen.
  auto u = decode("PhomPlayerU", O([](auto& o) {
                    o.PutInt("OrderPlayer", 1);
                    o.PutBool("PhomStateU", true);
                    o.PutInt("PhomNPhom", 1);
                    o.PutIntArray("IdCard0", {0, 1, 2});
                    o.PutBool("PhomIsDen", true);
                    o.PutInt("PhomOrderPlayerDen", 0);
                    o.PutLongArray("Money", {100, -100});
                    o.PutIntArray("Order", {1, 0});
                  }));
  ASSERT_TRUE(u);
  EXPECT_EQ(std::get<M::PlayerU>(*u).orderDen, 0);
  EXPECT_TRUE(decode("PhomPlayerWin", O([](auto& o) {
                       o.PutInt("PhomOrderPlayerWin", 0);
                       o.PutLong("PhomMoneyAdd", 7);
                     })));
  // The reply shares its command name with the SettingRoom request but not its keys: it has
  // IndexLock and lacks Password and MaxMember.
  EXPECT_TRUE(decode("SettingRoom", O([](auto& o) {
                       o.PutIntArray("IndexLock", {3});
                       o.PutInt("Time", 20);
                       o.PutLong("Money", 1);
                     })));

  auto leave = decode("PlayerLeaveRoom", O([](auto& o) {
                        o.PutInt("Host", -1);
                        o.PutInt("OrderPlayer", 2);
                      }));
  ASSERT_TRUE(leave) << "no host left is -1 on purpose";
  // The payload holds just Host and OrderPlayer, so prev must test false while the message itself
  // stays valid.
  EXPECT_FALSE(std::get<M::LeaveRoom>(*leave).prev);
  EXPECT_TRUE(decode("PhomTimeDown", O([](auto& o) { o.PutInt("OrderPlayer", 2); })));

  // A command the decoder does not know yields no message. The log check after it runs last, so it
  // sees what all the decodes above have written.
  EXPECT_FALSE(decode("PhomSomethingElse", KeyValueObject()));
  EXPECT_FALSE(rt.log().Contains(LogLevel::Warning, "")) << rt.log().Text();
}

// A row gives a command, a payload with one defect and the words that name the defect. The limits
// are tested one step outside the accepted range, so a check that is off by one shows up.
TEST(PhomDecoder, MalformedCommandsAreLoggedAndIgnored) {
  testing::TestRuntime rt;
  const testing::MalformedCase cases[] = {
      {"PhomHitCard", O([](auto& o) {
         // Seat 3 is accepted in the test above, so 4 is the first order past the end.
         o.PutInt("OrderPlayer", 4);
         o.PutBool("Success", true);
         o.PutInt("IdCard", 1);
       }),
       "seat order 4"},
      {"PhomHitCard", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         o.PutBool("Success", true);
         // The first id past the last card, 51.
         o.PutInt("IdCard", 52);
       }),
       "card id 52"},
      {"PhomTakeCard", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         o.PutInt("IdCard", -1);
       }),
       "card id -1"},
      {"PhomStart", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutInt("PhomOrderFirstGo", 0);
         o.PutIntArray("IdCard", {1});
         // Only the second entry is bad, so checking the first element of the array is not enough.
         o.PutIntArray("Order", {0, 9});
       }),
       "seat order 9"},
      {"PhomResult", O([](auto& o) {
         o.PutBool("PhomAllFire", false);
         o.PutIntArray("Order", {0, 1});
         // Two seats with one amount would leave entry 1 without money, so the lengths must be
         // compared before the arrays are read in parallel.
         o.PutLongArray("Money", {500});
       }),
       "\"Order\" and \"Money\": 2 and 1"},
      {"PhomResult", O([](auto& o) {
         o.PutBool("PhomAllFire", false);
         o.PutIntArray("Order", {0, 1});
         o.PutLongArray("Money", {1, 2});
         // Order has two entries, so IdCard1 is required too; an empty array would do, a missing
         // one does not.
         o.PutIntArray("IdCard0", {});
       }),
       "no \"IdCard1\""},
      {"PhomResult", O([](auto& o) {
         o.PutBool("PhomAllFire", false);
         o.PutIntArray("Order", {0});
         o.PutLongArray("Money", {1});
         o.PutIntArray("IdCard0", {});
         // PhomScore has the right length here, so the mismatch reported must be the one with
         // PhomRank.
         o.PutIntArray("PhomRank", {0, 1});
         o.PutIntArray("PhomScore", {0});
       }),
       "\"Order\" and \"PhomRank\""},
      {"PhomShowPhom", O([](auto& o) {
         o.PutInt("OrderPlayer", 0);
         o.PutBool("Success", true);
         // A negative count must be refused before it is used to size a list or bound a loop.
         o.PutInt("PhomNPhom", -2);
       }),
       "-2 positions"},
      {"PhomPlayerU", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         o.PutBool("PhomStateU", false);
         o.PutBool("PhomIsDen", true);
         // PhomStateU is false and no melds are sent, yet the seat that PhomIsDen calls for is
         // still checked.
         o.PutInt("PhomOrderPlayerDen", 5);
       }),
       "seat order 5"},
      {"PhomCatchCard", O([](auto& o) {
         o.PutInt("PhomOrderPlayerCatch", 1);
         // Success makes the second seat mandatory; the payload stops right before it.
         o.PutBool("Success", true);
       }),
       "no \"PhomOrderPlayerBeCatch\""},
      {"PhomNextPlayer", O([](auto& o) {
         o.PutInt("PhomRound", 1);
         // The value 1 would fit an int, but types are matched strictly: a Long is not converted.
         o.PutLong("OrderPlayer", 1);
       }),
       "\"OrderPlayer\" is not an int"},
      {"SettingRoom", O([](auto& o) {
         // -1 is allowed as Host in PlayerLeaveRoom, where it means no host, but it is no seat in
         // a lock list.
         o.PutIntArray("IndexLock", {-1});
         o.PutInt("Time", 1);
         o.PutLong("Money", 1);
       }),
       "seat order -1"},
      {"PlayerJoinRoom", KeyValueObject(), "no \"Order\""},
  };
  testing::ExpectMalformedIgnored(rt, cases, &DecodePhomMessage);
  // A null payload for a command that needs keys must give no message rather than be dereferenced.
  EXPECT_FALSE(DecodePhomMessage("PhomHitCard", nullptr));
}

}  // namespace
}  // namespace velmora
