// The hub's lobby Tài Xỉu panel: chips against the budget, sides, placing, all-in and the
// result history. A local display: nothing is sent.

#include "minigames/tai_xiu_mini.h"

#include <gtest/gtest.h>

#include "ui/hud_test_support.h"
#include "ui/utility.h"

namespace velmora {
namespace {

class TaiXiuMiniTest : public hud_test::HubTest {
 protected:
  void SetUp() override {
    StartHub();
    panel = hub().TaiXiuPanel.Get();
    ASSERT_NE(panel, nullptr);
    panel->Object().SetActive(true);
    rt_.Step(2);
  }
  TaiXiuMini* panel = nullptr;
};

TEST_F(TaiXiuMiniTest, ChipsAddUpToTheBudgetOnTheChosenSide) {
  EXPECT_EQ(panel->COINS, 99999);
  panel->On10K();  // no side yet: counted, on neither bet
  EXPECT_EQ(panel->tempcoin, 10000);
  EXPECT_EQ(panel->Tai() + panel->Xiu(), 0);
  ASSERT_TRUE(Click("TaiXiuMini/Main/BtnTai"));
  EXPECT_TRUE(panel->IS_TAI);
  EXPECT_FALSE(Shown("TaiXiuMini/Main/BtnTai"));
  EXPECT_TRUE(Shown("TaiXiuMini/Main/BetPanel"));
  for (const char* chip : {"On100K", "On500K", "On1M", "On5M"}) {
    hub().messageAlert->SetText("");
    ASSERT_TRUE(Click(std::string("TaiXiuMini/Main/BetPanel/") + chip));
    EXPECT_EQ(hub().messageAlert->text(), "Không đủ tiền cược") << chip;
  }
  ASSERT_TRUE(Click("TaiXiuMini/Main/BetPanel/On50K"));
  panel->On10K();
  panel->On10K();
  panel->On10K();  // 80,000 pending
  hub().messageAlert->SetText("");
  panel->On50K();  // 130,000 would pass the budget
  EXPECT_EQ(hub().messageAlert->text(), "Không đủ tiền cược");
  panel->On1K();
  EXPECT_EQ(panel->tempcoin, 91000);
  EXPECT_EQ(panel->Tai(), 81000);
  EXPECT_EQ(Text("TaiXiuMini/Main/CurrentTai"), Utility::ConvertMoneyFormat(81000));

  ASSERT_TRUE(Click("TaiXiuMini/Main/BetPanel/BtnCuoc"));
  EXPECT_EQ(panel->TongTai(), 81000);
  EXPECT_EQ(panel->Tai(), 0);
  EXPECT_EQ(panel->tempcoin, 0);
  panel->OnClickCuoc();  // nothing pending: nothing changes
  EXPECT_EQ(panel->TongTai(), 81000);

  MainMenu::USER_INFO = UserData{};
  MainMenu::USER_INFO->userCoins = 250000;
  panel->OnClickXiu();
  panel->OnClickAllIn();  // the player's coins, past the budget
  EXPECT_EQ(panel->Xiu(), 250000);
  EXPECT_EQ(panel->tempcoin, 250000);
  panel->OnClickReset();
  EXPECT_EQ(panel->Xiu(), 0);
}

TEST_F(TaiXiuMiniTest, TheHistoryKeepsTheLastTenResults) {
  ASSERT_EQ(panel->ListResult, std::vector<bool>{true});  // one Tài from the start
  for (int k = 0; k < 10; ++k) panel->SetResult(k % 2 == 0);
  ASSERT_EQ(panel->ListResult.size(), 10u);
  EXPECT_FALSE(panel->ListResult.back());
  EXPECT_TRUE(panel->ListResult.front());  // the start's result was pushed out
  EXPECT_TRUE(Shown("TaiXiuMini/Main/Result0/Tai"));
  EXPECT_FALSE(Shown("TaiXiuMini/Main/Result0/Xiu"));
  EXPECT_TRUE(Shown("TaiXiuMini/Main/Result9/Xiu"));
  panel->ServerCallBackTiming(-3);  // shown as it is given
  EXPECT_EQ(Text("TaiXiuMini/Main/LBTime"), "-3");
}

}  // namespace
}  // namespace velmora
