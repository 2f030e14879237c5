/*
 * Reads sample portal replies into user records and checks each field, then checks what fresh
 * records hold, how a win rate is rounded and how a result row fills its labels. The reading tests
 * call the static GetInforUser on parsed text, so they need no runtime, login or request. Only the
 * row test builds a runtime, because its labels are components and the row writes them when it
 * starts.
 */
#include <gtest/gtest.h>

#include "legacy/portal/game_result_model.h"
#include "legacy/portal/portal_records.h"
#include "legacy/portal/request_api.h"
#include "legacy/portal/user_model.h"
#include "platform/runtime/scene_object.h"
#include "testing/portal_peer.h"
#include "testing/test_runtime.h"
#include "web/json.h"

namespace velmora {
namespace {

// A text that does not parse marks the test as failed but still returns the object, so the
// expectations after it run and report too.
JSON Parse(std::string_view text) {
  JSON json;
  EXPECT_TRUE(json.serialized(text)) << text;
  return json;
}

TEST(GetInforUser, TheLookupReplyFillsEveryFieldItCarries) {
  JSON reply = Parse(PortalPeer::DefaultReply("/api-game-v1/user"));
  UserModel user = RequestAPI::GetInforUser(*reply.ToJSON("data"));
  EXPECT_EQ(user.idUser, "Seat7");
  EXPECT_EQ(user.userName, "Minh");
  EXPECT_EQ(user.email, "minh@example.com");
  EXPECT_EQ(user.urlAvatar, "https://a.example/7.jpg");
  EXPECT_EQ(user.money, 150000);
  EXPECT_EQ(user.exp, 42);
  EXPECT_EQ(user.update_date, 1700000000);
  EXPECT_EQ(user.friend_, 1);
  EXPECT_EQ(user.full_name, "Trần Minh");
  EXPECT_EQ(user.cccd, "079123");
  EXPECT_EQ(user.mobile, "0901");
  EXPECT_EQ(user.point, 8);
  EXPECT_EQ(user.star, 2);
  // Guild 0 counts as a guild, so its name is read as well; only a negative id means none.
  EXPECT_EQ(user.guild_id, 0);
  EXPECT_TRUE(user.isHasGuild());
  EXPECT_EQ(user.guild_name, "Rồng");
  EXPECT_EQ(user.lever_vip.idVip, 3);
  EXPECT_EQ(user.lever_vip.levelVip, 2);
  EXPECT_EQ(user.lever_vip.nameVIP, "Bạc");
  EXPECT_EQ(user.lever_vip.point, 500);
  // Asserted rather than expected, because the lines below index into the list.
  ASSERT_EQ(user.gameResult.size(), 2u);
  const GameResultModel& tlmn = *user.gameResult[0];
  EXPECT_EQ(tlmn.gameKind, 3);
  EXPECT_EQ(tlmn.nameGame, "Tiến lên");
  EXPECT_EQ(tlmn.elo, 1200);
  EXPECT_EQ(tlmn.numberWin, 5);
  EXPECT_EQ(tlmn.numberLose, 4);
  EXPECT_EQ(tlmn.numberDraw, 1);
  // GetInforUser does not read give-ups or a score from the reply, so both stay at 0.
  EXPECT_EQ(tlmn.numberGiveup, 0);
  EXPECT_EQ(tlmn.score, 0);
  EXPECT_EQ(user.gameResult[1]->numberWin, 2);
  EXPECT_EQ(user.ctvId, "") << "nothing fills it";
  EXPECT_EQ(user.create_date, 0);
}

TEST(GetInforUser, APartialReplyLeavesTheRestAsMade) {
  // The reply carries a guild name beside the id -1 on purpose, to show that the id decides
  // whether the name is read.
  UserModel user = RequestAPI::GetInforUser(Parse(R"({"user_id":"Seat7","guild_id":-1,"guild_name":"Rồng"})"));
  EXPECT_EQ(user.idUser, "Seat7");
  EXPECT_EQ(user.guild_id, -1);
  EXPECT_FALSE(user.isHasGuild());
  EXPECT_EQ(user.guild_name, "") << "a negative guild reads no name";
  EXPECT_TRUE(user.gameResult.empty());
  EXPECT_EQ(user.lever_vip.idVip, 0);
  EXPECT_EQ(user.lever_vip.levelVip, 0);
  EXPECT_EQ(user.lever_vip.nameVIP, "");
  EXPECT_EQ(user.money, 0);
  EXPECT_EQ(user.mobile, "");

  // A list of results that holds something other than objects reads as none.
  UserModel odd = RequestAPI::GetInforUser(Parse(R"({"data_game":[{"game_id":3},7],"lever_vip":null})"));
  // The 7 fails the list as a whole, so the valid game 3 in front of it is dropped too.
  EXPECT_TRUE(odd.gameResult.empty());
  EXPECT_EQ(odd.lever_vip.nameVIP, "");
}

TEST(UserModel, IsMadeEmpty) {
  UserModel user;
  EXPECT_TRUE(user.gameResult.empty());
  EXPECT_TRUE(user.isHasGuild()) << "guild 0 counts as a guild";
  EXPECT_FALSE(user.SpriteAvatar().has_value());
  UserInformationModel info;
  ASSERT_EQ(info.GameResult().size(), 4u);
  for (const auto& result : info.GameResult()) {
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->numberWin, 0);
  }
}

TEST(GameResultModel, TheWinRateIsTruncatedAndFullBeforeAnyGame) {
  struct Case {
    int win, lose, draw, giveup;
    const char* rate;
  };
  // The rate is wins over wins, losses and draws: 2 of 3 is 66.67 and shows 66%, not 67%. Nine
  // give-ups alone still count as no game. The last case adds up to 4294967294, more than a 32-bit
  // int holds, so the sum has to be made in a wider type.
  const Case cases[] = {
      {0, 0, 0, 0, "100%"}, {0, 0, 0, 9, "100%"}, {1, 2, 0, 0, "33%"}, {2, 0, 1, 0, "66%"},
      {3, 0, 0, 0, "100%"}, {0, 5, 0, 0, "0%"},   {2147483647, 2147483647, 0, 0, "50%"},
  };
  for (const Case& c : cases) {
    GameResultModel result;
    result.numberWin = c.win;
    result.numberLose = c.lose;
    result.numberDraw = c.draw;
    result.numberGiveup = c.giveup;
    EXPECT_EQ(result.WinRateText(), c.rate) << c.win << "/" << c.lose << "/" << c.draw;
  }
}

TEST(GameResultModel, ARowShowsItsDataWhenItStartsAndCopiesAnotherResult) {
  testing::TestRuntime rt;
  SceneObject* row = rt->CreateObject("ResultRow");
  auto label = [&](const char* name) { return rt->CreateObject(name, row)->AddComponent<Label>(); };
  Label* name = label("Name");
  Label* win = label("Win");
  Label* lose = label("Lose");
  Label* draw = label("Draw");
  Label* rate = label("Rate");
  auto* result = row->AddComponent<GameResultModel>();
  result->textNameGame = name;
  result->textWin = win;
  result->textLose = lose;
  result->textDraw = draw;
  result->textPresenWin = rate;

  GameResultModel other;
  other.gameKind = 5;
  other.nameGame = "Mậu Binh";
  other.numberWin = 1;
  other.numberLose = 2;
  other.numberDraw = 0;
  other.elo = 900;
  other.numberGiveup = 7;
  other.score = 3;
  // Set to 1 while the other result holds 7, so that a copied value could not pass for a kept one.
  result->numberGiveup = 1;
  // Copied before the first step, so the labels show the new data when the row starts. With 1 win
  // and 2 losses the rate is 1 of 3, cut to 33%.
  result->SetInforGame(other);
  EXPECT_EQ(result->gameKind, 5);
  EXPECT_EQ(result->elo, 900);
  EXPECT_EQ(result->numberGiveup, 1) << "kept";
  EXPECT_EQ(result->score, 0) << "kept";

  rt.Step();  // the row starts
  EXPECT_EQ(name->text(), "Mậu Binh");
  EXPECT_EQ(win->text(), "1");
  EXPECT_EQ(lose->text(), "2");
  EXPECT_EQ(draw->text(), "0");
  EXPECT_EQ(rate->text(), "33%");
}

}  // namespace
}  // namespace velmora
