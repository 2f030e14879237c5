// The leaderboard panel against the web-service peer: the request's segments, the rows and
// their placement, the titles and the period chooser by language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/home_screen_test_support.h"
#include "home/leaderboard_manager.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/markup.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/touch_area.h"

namespace velmora {
namespace {

// Builds a successful reply with `count` players. Each figure has its own ending so a test can
// tell which field a row shows: player 2 has coin "2000", totalfishtype "20" and usingluckywheel
// "25".
std::string Ranking(int count) {
  std::string rows;
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    rows += (rows.empty() ? "" : ",") + std::string(R"({"id":")") + n + R"(","username":"Người )" + n +
            R"(","coin":")" + n + R"(000","totalfishtype":")" + n + R"(0","usingluckywheel":")" + n +
            R"(5","exp":"1"})";
  }
  return R"({"error":false,"message":"","data":[)" + rows + "]}";
}

class LeaderboardTest : public home_test::HomeScreenTest {
 protected:
  // The fish type is static and would otherwise carry over from one test to the next, changing the
  // expected URL segments.
  LeaderboardTest() { LeaderboardManager::fishType = 0; }
  ~LeaderboardTest() override { LeaderboardManager::fishType = 0; }

  // The reply is routed before the home screen opens, so it is ready for the first request. This
  // works for a board on its first opening; a later opening of the same board sends nothing and
  // the wait for one more request would fail.
  LeaderboardManager* OpenBoard(int rows) {
    Answer("leaderboard", Ranking(rows));
    screen = Open();
    // Lets requests already sent reach the peer first, so that `asked` is a final count and the
    // next one can be put down to the opening.
    EXPECT_TRUE(AwaitArrived());
    const size_t asked = RequestsTo("leaderboard");
    screen->onClickOpenLeaderboard();
    EXPECT_TRUE(AwaitRequests("leaderboard", asked + 1));
    return screen->PanelLeaderboard.Get();
  }

  // The segments after "leaderboard/" of the nth request.
  std::string Segments(size_t nth) {
    std::vector<WebServiceRequest> sent = RequestsOf("leaderboard");
    // Gives the comparison a readable mismatch instead of reading past the end of the list.
    if (nth >= sent.size()) return "(none)";
    const std::string& path = sent[nth].raw_path;
    // 13 is the length of "/leaderboard/", so a path ending in "/leaderboard/TopXu/HomNay/0"
    // yields "TopXu/HomNay/0".
    return path.substr(path.find("/leaderboard/") + 13);
  }

  // Rows leaves out objects marked for destruction; otherwise rows replaced by a newer reply could
  // be counted too.
  std::vector<SceneObject*> BoardRows(LeaderboardManager& board) { return Rows(&board.LoadPlace->Object()); }
  static Label* ChildLabel(SceneObject* row, const char* name) { return row->FindChild(name)->GetComponent<Label>(); }

  MainMenu* screen = nullptr;
};

// Follows one board through four requests. Each step builds on the last, since the kind, period,
// fish type and visible half carry over from sort to sort.
TEST_F(LeaderboardTest, TheFirstOpeningAsksForTodaysCoinsAndASortAsksForTheChosenRanking) {
  LeaderboardManager* board = OpenBoard(4);
  EXPECT_TRUE(board->Object().ActiveSelf());
  EXPECT_EQ(Segments(0), "TopXu/HomNay/0");
  board->onCloseLeaderboard();
  EXPECT_FALSE(board->Object().ActiveSelf());
  screen->onClickOpenLeaderboard();  // later openings show the rows already there
  rt.Step(5);
  // Showing that no second request was sent needs this wait; without it one still on its way would
  // be missed.
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(RequestsTo("leaderboard"), 1u);
  EXPECT_EQ(BoardRows(*board).size(), 4u);

  board->onClickSort();
  ASSERT_TRUE(AwaitRequests("leaderboard", 2));
  EXPECT_EQ(Segments(1), "TopXu/HomNay/fish0");
  EXPECT_TRUE(board->isPanelshowed);

  // The sort above left isPanelshowed true; this flips it back to the selection, as a player would
  // before choosing again.
  board->onShowSelectPanel();
  board->onClickM3();
  EXPECT_TRUE(board->SelectGO->ActiveSelf());
  EXPECT_TRUE(board->BtnFishSelect->ActiveSelf());
  board->PanelSelectFish->Find("Main/Fish3")->GetComponent<LeaderBoardArrowInfo>()->onClickThis();
  EXPECT_EQ(LeaderboardManager::fishType, 3);
  // Setting the value has to reach onChangeSelect through the chooser, as that is where Method2
  // gets its new value.
  board->SelectGO->Find("SelectMethod")->GetComponent<PopupList>()->SetValue("Tháng này");
  EXPECT_EQ(board->Method2, LeaderboardManager::ThangNay);
  board->onClickSort();
  ASSERT_TRUE(AwaitRequests("leaderboard", 3));
  EXPECT_EQ(Segments(2), "TopBanCaNhieuNhat/ThangNay/fish3");
  // Index 1 is player 2, whose totalfishtype is "2" followed by "0".
  EXPECT_EQ(ChildLabel(BoardRows(*board)[1], "Achieve")->text(), "20");  // fish shot
  EXPECT_EQ(board->LabelChangeToSort->text(), "Top Bắn Nhiều Cá Nhất");

  // The coin ranking keeps the last period although it hides the chooser.
  board->onShowSelectPanel();
  // The wheel ranking shows the period chooser without the fish button; the coin ranking then
  // hides both, yet the period and fish chosen earlier still appear in the request.
  board->onClickM2();
  EXPECT_TRUE(board->SelectGO->ActiveSelf());
  EXPECT_FALSE(board->BtnFishSelect->ActiveSelf());
  board->onClickM1();
  EXPECT_FALSE(board->SelectGO->ActiveSelf());
  board->onClickSort();
  ASSERT_TRUE(AwaitRequests("leaderboard", 4));
  EXPECT_EQ(Segments(3), "TopXu/ThangNay/fish3");
}

TEST_F(LeaderboardTest, RowsStand65ApartWithTheFirstThreeRanksColouredAndShortListsFixed) {
  LeaderboardManager* board = OpenBoard(4);
  std::vector<SceneObject*> rows = BoardRows(*board);
  ASSERT_EQ(rows.size(), 4u);
  // The fourth colour is the template's own, as just three ranks are recoloured.
  const Color colours[] = {*ParseHexColor("FF0000"), *ParseHexColor("00FF00"), *ParseHexColor("FFEB04"), Color::White()};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(rows[i]->LocalPosition().y, -65.0f * static_cast<float>(i));
    EXPECT_EQ(ChildLabel(rows[i], "XepHang")->text(), std::to_string(i + 1));
    EXPECT_EQ(ChildLabel(rows[i], "XepHang")->color(), colours[i]);
    EXPECT_EQ(ChildLabel(rows[i], "Ten")->text(), std::to_string(i + 1) + ".Người " + std::to_string(i + 1));
    EXPECT_EQ(ChildLabel(rows[i], "Achieve")->text(), std::to_string(i + 1) + "000");
    EXPECT_FALSE(rows[i]->GetComponent<TouchArea>()->Enabled());
  }
  EXPECT_EQ(board->LabelChangeToSort->text(), "Top Xu");

  // Six rows are one more than the limit of five for a fixed list, so the touch areas stay
  // enabled.
  Answer("leaderboard", Ranking(6));
  board->onClickSort();
  ASSERT_TRUE(AwaitRequests("leaderboard", 2));
  rows = BoardRows(*board);
  ASSERT_EQ(rows.size(), 6u);
  for (SceneObject* row : rows) EXPECT_TRUE(row->GetComponent<TouchArea>()->Enabled());
  // The sixth row has index 5: -65 * 5 = -325.
  EXPECT_FLOAT_EQ(rows[5]->LocalPosition().y, -325.0f);

  // A refusal, or a reply without rows, leaves what is shown.
  for (const std::string& reply : {std::string(R"({"error":true,"message":"x","data":[]})"), home_test::kEmptyOk}) {
    Answer("leaderboard", reply);
    EXPECT_TRUE(AwaitArrived());
    const size_t asked = RequestsTo("leaderboard");
    board->onClickSort();
    // Also waits for the replies to be handled, so an unchanged row count means the reply was
    // ignored rather than still pending.
    ASSERT_TRUE(AwaitRequests("leaderboard", asked + 1));
    EXPECT_EQ(BoardRows(*board).size(), 6u);
  }
}

TEST_F(LeaderboardTest, ThePeriodChooserAndTheTitleFollowTheLanguage) {
  struct Case {
    std::string language;
    std::vector<std::string> periods;
    std::string label;
    std::string title;
  };
  // The third language has no texts in the panel: OnStart returns before filling the chooser, and
  // AddrowLeaderBoard sets no title, but the rows are still built.
  const Case cases[] = {
      {HudMessage::VNL, {"Hôm nay", "Tuần này", "Tháng này"}, "Hôm nay", "Top Xu"},
      {HudMessage::ENL, {"Today", "This week", "This month"}, "Today", "Top Coin"},
      {HudMessage::KHL, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Must come before the board is opened, because OnStart reads the language once when it fills
    // the chooser.
    HudMessage::Language = c.language;
    LeaderboardManager* board = OpenBoard(2);
    EXPECT_EQ(board->SelectGO->Find("SelectMethod")->GetComponent<PopupList>()->items(), c.periods);
    EXPECT_EQ(board->onChangeLabel->text(), c.label);
    EXPECT_EQ(board->LabelChangeToSort->text(), c.title);
    EXPECT_EQ(BoardRows(*board).size(), 2u);
  }
}

}  // namespace
}  // namespace velmora
