/*
 * Pins both directions of the table's wire format. The request test runs the senders over a
 * logged-in session and compares command, key order, value types and values with what the peer
 * receives. The decoder tests feed hand-built payloads to DecodeMauBinhMessage: well-formed ones
 * must give the right message alternative without a warning, and malformed ones must give nothing
 * and name the fault in the log. A renamed key or a changed type therefore fails here before it
 * reaches the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "session/session_test_support.h"
#include "tables/maubinh/maubinh_messages.h"
#include "tables/maubinh/maubinh_request.h"

namespace velmora {
namespace {

using testing::kWatchdog;
namespace M = MauBinhMessage;

class MauBinhRequests : public testing::LobbyTest {};

TEST_F(MauBinhRequests, EverySenderSendsItsKeysInOrderWithTheirTypes) {
  LogIn();
  std::vector<int> board(13);
  // Fills the board with 39..51, thirteen ids that end at the highest one the decoder accepts.
  std::iota(board.begin(), board.end(), 39);
  // A case holds the command, the sender, the expected keys with their types in order, and a check
  // of the values. FinishMauBinh appears twice because two senders share it: the key list with or
  // without isFinish is what tells them apart.
  const testing::RequestCase cases[] = {
      {"ReadyMauBinh",
       [] { SendMessageGS::SendReady(2, true); },
       {{"Order", ValueType::Int}, {"IsReady", ValueType::Bool}},
       [](const KeyValueObject& p) {
         EXPECT_EQ(p.GetInt("Order"), 2);
         EXPECT_TRUE(p.GetBool("IsReady"));
       }},
      {"FinishMauBinh",
       [&] { SendMessageGS::SendFinish(board, true, 3); },
       {{"IdCard", ValueType::IntArray}, {"isFinish", ValueType::Bool}, {"Order", ValueType::Int}},
       [&](const KeyValueObject& p) {
         EXPECT_EQ(p.GetIntArray("IdCard"), board);
         EXPECT_TRUE(p.GetBool("isFinish"));
         EXPECT_EQ(p.GetInt("Order"), 3);
       }},
      {"FinishMauBinh",
       [&] { SendMessageGS::SendMoveCard(board, 1); },
       {{"IdCard", ValueType::IntArray}, {"Order", ValueType::Int}},
       [](const KeyValueObject& p) { EXPECT_EQ(p.GetInt("Order"), 1); }},
      {"Ping", [] { SendMessageGS::SendPing(); }, {}, [](const KeyValueObject&) {}},
      {"MauBinh_Setting",
       [] { SendMessageGS::SendSetting(5000, "", 3); },
       {{"Money", ValueType::Long}, {"Password", ValueType::Text}, {"MaxMember", ValueType::Int}},
       [](const KeyValueObject& p) {
         // Money travels as a long and MaxMember as an int; reading either with the other getter
         // would not match the key list above.
         EXPECT_EQ(p.GetLong("Money"), 5000);
         // An empty password is still sent as a text key, not left out.
         EXPECT_EQ(p.GetText("Password"), "");
         EXPECT_EQ(p.GetInt("MaxMember"), 3);
       }},
      {"PlayerLeaveRoom", [] { SendMessageGS::SendLeaveRoom(); }, {}, [](const KeyValueObject&) {}},
      {"MauBinhStatePlayer", [] { SendMessageGS::SendGetStateAllPlayer(); }, {}, [](const KeyValueObject&) {}},
      {"Kick",
       [] { SendMessageGS::SendKickPlayer(2); },
       {{"IndexKick", ValueType::Int}},
       [](const KeyValueObject& p) { EXPECT_EQ(p.GetInt("IndexKick"), 2); }},
      {"GetInforRoom", [] { SendMessageGS::GetInforRoom(); }, {}, [](const KeyValueObject&) {}},
  };
  testing::ExpectRequests(peer, cases);
}

using testing::O;

// Gives count consecutive ids from first: Ids(0, 26) is 0..25, two full boards, and Ids(40, 13) is
// 40..52, which runs one past the last card.
std::vector<int32_t> Ids(int first, int count) {
  std::vector<int32_t> ids(static_cast<size_t>(count));
  std::iota(ids.begin(), ids.end(), first);
  return ids;
}

// One runtime serves the whole test, so the log check at the end covers each decode before it.
TEST(MauBinhDecoder, EveryServerCommandDecodesToItsMessage) {
  testing::TestRuntime rt;
  // The decoder takes the payload by pointer, since a command may come without one; the lambda
  // lets the cases pass temporaries, which live until the call returns.
  auto decode = [](std::string_view cmd, const KeyValueObject& p) { return DecodeMauBinhMessage(cmd, &p); };

  auto start = decode("StartGameMauBinh", O([](auto& o) {
                        o.PutBool("Success", true);
                        o.PutIntArray("Order", {0, 2});
                        // Thirteen ids go with two seats here: a start carries one hand, not one
                        // per seat, so the two lists have different lengths.
                        o.PutIntArray("IdCard", Ids(0, 13));
                        o.PutInt("Time", 60);
                      }));
  ASSERT_TRUE(start);
  EXPECT_EQ(std::get<M::Start>(*start).orders, (std::vector<int>{0, 2}));
  EXPECT_EQ(std::get<M::Start>(*start).idCards.size(), 13u);
  EXPECT_EQ(std::get<M::Start>(*start).time, 60);
  auto refused = decode("StartGameMauBinh", O([](auto& o) { o.PutBool("Success", false); }));
  ASSERT_TRUE(refused) << "a refusal carries Success alone";
  EXPECT_FALSE(std::get<M::Start>(*refused).success);

  auto ready = decode("StateMauBinh", O([](auto& o) {
                        o.PutBoolArray("PlayerState", {true, false});
                        o.PutIntArray("Order", {1, 3});
                      }));
  ASSERT_TRUE(ready);
  EXPECT_EQ(std::get<M::ReadyStates>(*ready).states, (std::vector<bool>{true, false}));

  auto finish = decode("FinishMauBinh", O([](auto& o) {
                         o.PutBoolArray("isFinishs", {true});
                         o.PutIntArray("Order", {2});
                       }));
  ASSERT_TRUE(finish);
  EXPECT_EQ(std::get<M::Finish>(*finish).orders, (std::vector<int>{2}));

  // The lowest tick that still has an action of its own: at 1 the table sends its cards.
  auto time = decode("MauBinh_TimeThink", O([](auto& o) { o.PutInt("Time", 1); }));
  ASSERT_TRUE(time);
  EXPECT_EQ(std::get<M::TimeThink>(*time).time, 1);

  auto complete = decode("CompleteMauBinh", O([](auto& o) {
                           o.PutIntArray("Order", {0, 1});
                           // The boards of all the listed seats lie end to end, 13 ids each, so
                           // two seats need 26.
                           o.PutIntArray("IdCard", Ids(0, 26));
                         }));
  ASSERT_TRUE(complete);
  EXPECT_EQ(std::get<M::Complete>(*complete).idCards.size(), 26u);

  auto states = decode("MauBinhStatePlayer", O([](auto& o) {
                         o.PutIntArray("Order", {0, 1, 2});
                         o.PutBoolArray("StatePlayers", {true, false, true});
                         // Seat 3 watches and is missing from Order, so the spectator list need
                         // not match the other two in length.
                         o.PutIntArray("Spectator", {3});
                       }));
  ASSERT_TRUE(states) << "the watchers are a list of their own";
  EXPECT_EQ(std::get<M::PlayerStates>(*states).spectators, (std::vector<int>{3}));

  auto info = decode("GetInforRoom", O([](auto& o) {
                       o.PutIntArray("Order", {0, 1});
                       o.PutBoolArray("PlayerState", {false, true});
                       o.PutTextArray("IdUser", {"u-1", "u-2"});
                     }));
  ASSERT_TRUE(info);
  EXPECT_EQ(std::get<M::InforRoom>(*info).idUsers[1], "u-2");

  auto setting = decode("SettingRoom", O([](auto& o) {
                          // The list names a locked seat, and 3 is the highest seat order the
                          // decoder takes.
                          o.PutIntArray("IndexLock", {3});
                          o.PutLong("Money", 5000);
                          o.PutBool("ChiAt", true);
                          o.PutInt("Time", 90);
                          o.PutText("Password", "pw");
                          o.PutBool("Success", true);
                        }));
  ASSERT_TRUE(setting);
  const auto& s = std::get<M::SettingRoom>(*setting);
  EXPECT_TRUE(s.success && s.chiAt);
  EXPECT_EQ(s.money, 5000);
  EXPECT_EQ(s.password, "pw");
  // As with a refused start, the other keys may be absent when Success is false.
  auto settingRefused = decode("SettingRoom", O([](auto& o) { o.PutBool("Success", false); }));
  ASSERT_TRUE(settingRefused);
  EXPECT_FALSE(std::get<M::SettingRoom>(*settingRefused).success);

  auto join = decode("PlayerJoinRoom", O([](auto& o) {
                       o.PutInt("Order", 3);
                       o.PutText("IdUser", "u-9");
                     }));
  ASSERT_TRUE(join) << "ChiAt is not needed";
  EXPECT_EQ(std::get<M::Join>(*join).idUser, "u-9");

  // Both commands decode to the same Leave message, so the table treats leaving and losing the
  // connection alike.
  for (const char* cmd : {"PlayerLeaveRoom", "PlayerDisconnect"}) {
    auto leave = decode(cmd, O([](auto& o) {
                          // The host may be -1, although a leaving seat of -1 is rejected in the
                          // malformed cases.
                          o.PutInt("Host", -1);
                          o.PutInt("Order", 2);
                          o.PutInt("NumStartGame", 1);
                        }));
    ASSERT_TRUE(leave) << cmd;
    EXPECT_EQ(std::get<M::Leave>(*leave).host, -1);
  }
  auto kick = decode("Kick", O([](auto& o) { o.PutInt("IndexKick", 7); }));
  ASSERT_TRUE(kick) << "a kick of no seat of ours decodes; the table compares it with its own order";
  // This command has no keys to read, so a null payload is valid for it.
  EXPECT_TRUE(std::holds_alternative<M::Erro>(*DecodeMauBinhMessage("MauBinhErro", nullptr)));

  EXPECT_FALSE(decode("TLMNPass", O([](auto& o) { o.PutInt("Order", 1); }))) << "another game's command";
  // Placed last so that it also proves that the foreign command is dropped without a warning.
  EXPECT_FALSE(rt.log().Contains(LogLevel::Warning, "")) << rt.log().Text();
}

// Each case gives a command, a payload with a fault and the text expected in the log. The payloads
// are otherwise kept plausible where the fault is a range or a length, so that the text points to
// the check meant.
TEST(MauBinhDecoder, MalformedCommandsAreLoggedAndIgnored) {
  testing::TestRuntime rt;
  const testing::MalformedCase cases[] = {
      {"CompleteMauBinh", O([](auto& o) {
         o.PutIntArray("Order", {0, 1});
         // Two seats need 2 * 13 = 26 ids; one short must be refused, or the last board would be
         // cut off.
         o.PutIntArray("IdCard", Ids(0, 25));
       }),
       "25 and 26 entries"},
      {"CompleteMauBinh", O([](auto& o) {
         o.PutIntArray("Order", {0});
         // The count is right for one seat, so the range check alone rejects it: ids end at 51 and
         // this list reaches 52.
         o.PutIntArray("IdCard", Ids(40, 13));
       }),
       "card id 52"},
      {"CompleteMauBinh", O([](auto& o) {
         // Seat orders run from 0 to 3, so 4 fails although the 26 ids fit two seats.
         o.PutIntArray("Order", {0, 4});
         o.PutIntArray("IdCard", Ids(0, 26));
       }),
       "seat order 4"},
      {"StartGameMauBinh", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutIntArray("Order", {0, 1});
         // The negative id is what gets reported, not the short hand.
         o.PutIntArray("IdCard", {-1});
         o.PutInt("Time", 60);
       }),
       "card id -1"},
      {"StateMauBinh", O([](auto& o) {
         // The counts are reported with the states first and the seats second.
         o.PutBoolArray("PlayerState", {true});
         o.PutIntArray("Order", {0, 1});
       }),
       "1 and 2 entries"},
      {"FinishMauBinh", O([](auto& o) {
         o.PutBoolArray("isFinishs", {true, true, true});
         o.PutIntArray("Order", {0, 1});
       }),
       "3 and 2 entries"},
      {"MauBinhStatePlayer", O([](auto& o) {
         o.PutIntArray("Order", {0});
         o.PutBoolArray("StatePlayers", {true});
         // Spectators pass the same seat range check as the players, even though their list length
         // is free.
         o.PutIntArray("Spectator", {9});
       }),
       "seat order 9"},
      {"GetInforRoom", O([](auto& o) {
         o.PutIntArray("Order", {0, 1});
         o.PutBoolArray("PlayerState", {false, true});
         // The states match the seats here; the user list alone is short, so it needs its own
         // length check.
         o.PutTextArray("IdUser", {"u-1"});
       }),
       "1 and 2 entries"},
      {"SettingRoom", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutIntArray("IndexLock", {5});
         o.PutLong("Money", 1);
         o.PutBool("ChiAt", false);
         o.PutInt("Time", 1);
         o.PutText("Password", "");
       }),
       "seat order 5"},
      {"SettingRoom", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutIntArray("IndexLock", {});
         // Money is put as an int where a long is required. ChiAt, Time and Password are missing
         // too, yet the type of Money is what the log must name.
         o.PutInt("Money", 1);
       }),
       "\"Money\" is not a long"},
      {"PlayerLeaveRoom", O([](auto& o) {
         o.PutInt("Host", 0);
         o.PutInt("Order", -1);
         o.PutInt("NumStartGame", 1);
       }),
       "seat order -1"},
      {"MauBinh_TimeThink", KeyValueObject(), "no \"Time\""},
      {"StateMauBinh", O([](auto& o) {
         // The length fits the one seat, but an int array is not taken as a bool array: 1 does not
         // stand for true.
         o.PutIntArray("PlayerState", {1});
         o.PutIntArray("Order", {0});
       }),
       "\"PlayerState\" is not a bool array"},
  };
  testing::ExpectMalformedIgnored(rt, cases, &DecodeMauBinhMessage);
  // Unlike MauBinhErro, this command has keys to read, so a null payload yields no message.
  EXPECT_FALSE(DecodeMauBinhMessage("CompleteMauBinh", nullptr));
}

}  // namespace
}  // namespace velmora
