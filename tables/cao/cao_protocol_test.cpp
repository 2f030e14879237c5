// The Cào senders' exact requests and the decoder's reading of every server command.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/session_test_support.h"
#include "tables/cao/cao_messages.h"
#include "tables/cao/cao_protocol.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
namespace M = CaoMessage;

using testing::O;

// Lets a test pass a temporary object: it lives until the end of the full expression, and the
// decoded message holds its own values.
std::optional<M::Any> Decode(std::string_view cmd, const KeyValueObject& params) {
  return DecodeCaoMessage(cmd, &params);
}

class CaoSenders : public testing::LobbyTest {};

TEST_F(CaoSenders, EachRequestCarriesItsKeysWithTheirTypes) {
  LogIn();
  // OwnOrder falls back to this value when there is no table, so both flip requests below must
  // carry 3.
  MainMenu::MY_CURRENT_ORDER = 3;
  CaoGSRequest::SendReady(3);
  CaoGSRequest::SendStartGame();
  CaoGSRequest::SendFlipCard(2);
  CaoGSRequest::SendFlipAllCard();
  CaoGSRequest::SendLeaveRoom("u-9");
  // The requests are all sent first and then fetched by command name.
  auto ready = peer.AwaitRequest("PlayerReady", testing::kWatchdog);
  ASSERT_TRUE(ready);
  // The type is checked apart from the value, so the right number stored under another type still
  // fails the test.
  EXPECT_EQ(ready->Params()->TypeOf("OrderPlayer"), ValueType::Int);
  EXPECT_EQ(ready->Params()->GetInt("OrderPlayer"), 3);
  auto start = peer.AwaitRequest("StartGame", testing::kWatchdog);
  ASSERT_TRUE(start);
  // A start request is the bare command; a key added to it by accident would show up here.
  EXPECT_TRUE(start->Params()->Keys().empty());
  auto flip = peer.AwaitRequest("CaoFlipCard", testing::kWatchdog);
  ASSERT_TRUE(flip);
  EXPECT_EQ(flip->Params()->GetInt("OrderPlayer"), 3);
  EXPECT_EQ(flip->Params()->TypeOf("Index"), ValueType::Int);
  EXPECT_EQ(flip->Params()->GetInt("Index"), 2);
  auto all = peer.AwaitRequest("CaoFlipAllCard", testing::kWatchdog);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->Params()->GetInt("OrderPlayer"), 3);
  auto leave = peer.AwaitRequest("PlayerLeaveRoom", testing::kWatchdog);
  ASSERT_TRUE(leave);
  EXPECT_EQ(leave->Params()->TypeOf("IdUser"), ValueType::Text);
  EXPECT_EQ(leave->Params()->GetText("IdUser"), "u-9");
}

TEST(CaoDecoder, ReadsEveryCommand) {
  // A deal has no keys, so a null object is no error for it.
  EXPECT_TRUE(std::holds_alternative<M::Deal>(*DecodeCaoMessage("PlayDealCard", nullptr)));
  auto join = Decode("PlayerJoinRoom", O([](auto& o) {
                                 o.PutInt("Order", 4);
                                 o.PutText("IdUser", "u-4");
                               }));
  ASSERT_TRUE(join);
  EXPECT_EQ(std::get<M::Join>(*join).order, 4);
  auto result = Decode("CaoResult", O([](auto& o) {
                                   // The orders are deliberately not 0, 1: code that looked up a
                                   // hand by seat instead of by list index would fail the checks
                                   // below.
                                   o.PutIntArray("Order", {2, 0});
                                   o.PutIntArray("CaoResult", {1, 0});
                                   o.PutLongArray("Money", {10, -10});
                                   o.PutIntArray("IdCard0", {1, 2, 3});
                                   o.PutIntArray("IdCard1", {4, 5, 6});
                                 }));
  ASSERT_TRUE(result);
  const auto& r = std::get<M::Result>(*result);
  EXPECT_THAT(r.orders, ElementsAre(2, 0));
  EXPECT_THAT(r.cards[0], ElementsAre(1, 2, 3)) << "IdCard0 belongs to order 2";
  EXPECT_THAT(r.cards[1], ElementsAre(4, 5, 6));
  // Valid without "Host", which must then read as -1 and not as seat 0.
  auto leave = Decode("PlayerLeaveRoom", O([](auto& o) { o.PutInt("OrderPlayer", 2); }));
  ASSERT_TRUE(leave);
  EXPECT_EQ(std::get<M::LeaveRoom>(*leave).host, -1) << "no \"Host\": the leaver was not the host";
  auto refused = Decode("CaoFlipCard", O([](auto& o) {
                                    o.PutBool("Success", false);
                                    o.PutInt("OrderPlayer", 1);
                                  }));
  ASSERT_TRUE(refused) << "a refusal carries no index or card";
  EXPECT_FALSE(std::get<M::Flip>(*refused).success);
  // The deal above decoded with a null object too, so here it is the unknown name that gives the
  // empty result.
  EXPECT_FALSE(DecodeCaoMessage("CaoUnknown", nullptr));
}

// Each entry stays close to a valid message, so that its refusal points to one particular rule.
// The whole message must be dropped, even where its other keys are fine.
TEST(CaoDecoder, RefusesMalformedMessages) {
  struct Case {
    const char* cmd;
    KeyValueObject params;
  };
  const Case cases[] = {
      {"PlayerJoinRoom", O([](auto& o) {
         // Five seats are numbered 0 to 4, so 5 is the first order out of range; the test above
         // accepts 4.
         o.PutInt("Order", 5);
         o.PutText("IdUser", "u");
       })},
      {"PlayerReady", O([](auto& o) { o.PutInt("OrderPlayer", 1); })},
      {"StartGame", O([](auto& o) {
         o.PutBool("Success", true);
         // One bad entry spoils the list: 0 is a seat, but -1 is not accepted among the players of
         // a start.
         o.PutIntArray("Order", {0, -1});
       })},
      {"CaoFlipCard", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutInt("OrderPlayer", 1);
         // The first position past 0..2. Card 4 is valid, so the index is what fails.
         o.PutInt("Index", 3);
         o.PutInt("IdCard", 4);
       })},
      {"CaoFlipCard", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutInt("OrderPlayer", 1);
         o.PutInt("Index", 0);
         // Card ids end at 51, so 52 is the first one refused; index 0 is valid here.
         o.PutInt("IdCard", 52);
       })},
      {"CaoFlipAllCard", O([](auto& o) {
         o.PutBool("Success", true);
         o.PutInt("OrderPlayer", 1);
         // Both ids are valid, but a hand needs three.
         o.PutIntArray("IdCard", {1, 2});
       })},
      {"CaoResult", O([](auto& o) {
         o.PutIntArray("Order", {0, 1});
         // One result for two orders, while the money list and both hands have the right length.
         o.PutIntArray("CaoResult", {1});
         o.PutLongArray("Money", {1, 2});
         o.PutIntArray("IdCard0", {1, 2, 3});
         o.PutIntArray("IdCard1", {1, 2, 3});
       })},
      {"CaoResult", O([](auto& o) {
         o.PutIntArray("Order", {0, 1});
         o.PutIntArray("CaoResult", {1, 0});
         o.PutLongArray("Money", {1, 2});
         // Two orders call for IdCard0 and IdCard1, and the second hand is absent.
         o.PutIntArray("IdCard0", {1, 2, 3});
       })},
      {"CaoWin", O([](auto& o) {
         o.PutInt("OrderPlayer", 0);
         // The amount is fine but is stored as an Int, while the decoder reads "Money" as a Long.
         o.PutInt("Money", 5);
       })},
      {"PlayerLeaveRoom", O([](auto& o) {
         o.PutInt("OrderPlayer", 1);
         // "Host" may be a seat or -1, and 9 is neither.
         o.PutInt("Host", 9);
       })},
      {"SettingRoom", O([](auto& o) {
         // Index 6 lies beyond the five seats.
         o.PutIntArray("IndexLock", {6});
         o.PutInt("Time", 5);
         o.PutLong("Money", 5);
       })},
  };
  for (const Case& c : cases) {
    // Names the command in a failure report. The flip and result commands occur twice, so the
    // trace alone does not tell those cases apart.
    SCOPED_TRACE(c.cmd);
    // EXPECT, unlike ASSERT, lets the loop go on, so one wrongly accepted case does not hide the
    // rest.
    EXPECT_FALSE(DecodeCaoMessage(c.cmd, &c.params));
  }
  // Unlike a deal, a win has keys to read, so it fails without an object.
  EXPECT_FALSE(DecodeCaoMessage("CaoWin", nullptr));
}

}  // namespace
}  // namespace velmora
