/*
 * Follows the banner from template to text: the wording, the show-once flag, the calls by name and
 * the replacement of a destroyed banner. The tests write the statics directly in place of a login.
 */
#include "legacy/portal/event_game.h"

#include <gtest/gtest.h>

#include "legacy/portal/portal_test_fixture.h"
#include "platform/runtime/scene_object.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

// Gives each test its own runtime with the banner's template registered; without the template,
// Instance would return null.
class EventGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state is reset before and after a test because statics outlive the runtime. The no-bonus
    // step below relies on moneyDailyBonus starting below 1.
    portal_test::ResetPortalState();
    EventGame::RegisterTemplate(rt_.rt());
  }
  void TearDown() override { portal_test::ResetPortalState(); }

  testing::TestRuntime rt_;
};

TEST_F(EventGameTest, TheTextNamesTheDaysAndTheGoldInTheMoneyFormat) {
  EXPECT_EQ(EventGame::DailyBonusText(1500, 3),
            "Bạn đã đăng nhập 3 ngày liên tục.\nChúc mừng bạn nhận được 1.500 gold hôm nay");
}

TEST_F(EventGameTest, ALoginShowsThePanelOnceThenTheTextStaysWithThePanelHidden) {
  EventGame* banner = EventGame::Instance();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(EventGame::Instance(), banner) << "one banner";
  SceneObject* panel = banner->objPanelDailyBonus.Get();
  ASSERT_NE(panel, nullptr);

  // No bonus: nothing changes, the flag stays up.
  EventGame::isShowDailyBonus = true;
  banner->ShowDailyBonus();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(banner->txtDailyBonus->text(), "");
  EXPECT_TRUE(EventGame::isShowDailyBonus);

  // What the login leaves: 1500 gold after 3 days, the flag raised.
  EventGame::moneyDailyBonus = 1500;
  EventGame::dayDailyBonus = 3;
  EventGame::isShowDailyBonus = true;
  // Called by name, which also proves that the method table leads to the overload without
  // arguments.
  ASSERT_TRUE(banner->CallByName("ShowDailyBonus"));
  EXPECT_TRUE(panel->ActiveSelf());
  const std::string text = EventGame::DailyBonusText(1500, 3);
  EXPECT_EQ(banner->txtDailyBonus->text(), text);
  EXPECT_FALSE(EventGame::isShowDailyBonus);

  // The bonus is still 1500 but the flag is down, so the same call now hides the panel and writes
  // the same text again.
  banner->ShowDailyBonus();
  EXPECT_FALSE(panel->ActiveSelf()) << "no new login: hidden";
  EXPECT_EQ(banner->txtDailyBonus->text(), text);

  // The two-number form writes the text only; the property shows or hides the panel.
  banner->ShowDailyBonus(250000, 7);
  EXPECT_EQ(banner->txtDailyBonus->text(), EventGame::DailyBonusText(250000, 7));
  EXPECT_FALSE(panel->ActiveSelf());
  ASSERT_TRUE(banner->CallByName("IsShowDailyBonus", true));
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(EventGameTest, ADestroyedBannerIsReplacedByANewCopy) {
  EventGame* first = EventGame::Instance();
  ASSERT_NE(first, nullptr);
  rt_->DestroyNow(&first->Object());
  // Destroying the object empties the static handle, which is what makes Instance place a new copy
  // instead of returning a dead banner.
  EXPECT_FALSE(EventGame::instance);
  EventGame* second = EventGame::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(EventGame::instance);
  EXPECT_EQ(EventGame::instance.Get(), second);
}

}  // namespace
}  // namespace velmora
