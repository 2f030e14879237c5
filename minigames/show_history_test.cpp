// Against the web-service peer: the spin history list (an answer with rows, an empty one, a
// refusal and no answer, each leaving the overlay down) and the coin shop, whose buy button
// opens the cashier's top-up panel and credits nothing.

#include "minigames/show_history.h"

#include <gtest/gtest.h>

#include "cashier/cashier_test_support.h"
#include "minigames/slot_views_test_support.h"
#include "minigames/uisg_shop.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"

namespace velmora {
namespace {

using slot_views_test::ViewsScene;

const char* kTwoSpins =
    R"({"error":false,"message":"","data":[)"
    R"({"id":"7","ln":"25","pet":"100","win":"0","rs":"1,2,3,4,5","created":"2026-12-27 10:00"},)"
    R"({"id":"8","ln":"9","pet":"200","win":"1800","rs":"5,5,5,1,2","created":"2026-12-27 10:01"}]})";
const char* kNoSpins = R"({"error":false,"message":"","data":[]})";

class SlotHistoryTest : public cashier_test::CashierTest {
 protected:
  void SetUp() override {
    CashierTest::SetUp();
    scene_ = std::make_unique<ViewsScene>(rt_);
  }
  void TearDown() override {
    scene_.reset();
    CashierTest::TearDown();
  }

  ShowHistory& list() { return *scene_->views.history; }
  SceneObject& content() { return list().rtHistoryScrollContent->Object(); }
  // As the slot screen's history button does: the list is shown, then asked to load.
  void Open() {
    list().Object().SetActive(true);
    list().OnShowHistory();
  }
  std::string Label(size_t row, const char* name) {
    return content().Child(row)->FindChild(name)->GetComponent<canvas::Text>()->Content();
  }
  Color WinColour(size_t row) {
    return content().Child(row)->FindChild("Win")->GetComponent<canvas::Text>()->BaseColor();
  }
  void AwaitListDone() {
    ASSERT_TRUE(rt_.PumpUntil([&] { return !list().Waiting(); })) << "the list never finished";
    rt_.Step(2);  // the old rows' destruction is flushed
  }

  std::unique_ptr<ViewsScene> scene_;
};

TEST_F(SlotHistoryTest, AnAnswerFillsTheListUnderTheOverlayAndTakesItDown) {
  peer_.QueueReply(WebServiceReply::Json(kTwoSpins));
  Open();
  EXPECT_TRUE(Loading());
  AwaitListDone();
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/slothistory/42");
  EXPECT_FALSE(Loading());
  ASSERT_EQ(content().ChildCount(), 2u);
  EXPECT_EQ(content().Child(0)->Name(), "History0");
  EXPECT_EQ(content().Child(1)->Name(), "History1");
  EXPECT_EQ(content().Child(1)->LocalPosition(), (Vec3{0, -75, 0}));
  const char* labels[] = {"ID", "Lines", "Bet", "Win", "Result", "Time"};
  const char* second[] = {"8", "9", "200", "1800", "5,5,5,1,2", "2026-12-27 10:01"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Label(1, labels[k]), second[k]) << labels[k];
  EXPECT_EQ(WinColour(0), Color::White());  // "0": the row keeps its colour
  EXPECT_EQ(WinColour(1), (Color{0, 1, 0, 1}));

  // Shown again: the list is asked afresh and rebuilt.
  peer_.QueueReply(WebServiceReply::Json(kNoSpins));
  Open();
  AwaitListDone();
  EXPECT_EQ(content().ChildCount(), 0u);
  EXPECT_EQ(list().RowCount(), 0);
  EXPECT_FALSE(Loading());
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 2u);
}

TEST_F(SlotHistoryTest, ARequestThatEndsWithoutAnAnswerStillTakesTheOverlayDown) {
  struct Case {
    const char* name;
    WebServiceReply reply;
  };
  ShortTimeOut();
  const Case cases[] = {
      {"refused", WebServiceReply::Json(web_test::kRefusal)},
      {"not JSON", WebServiceReply::Text("<html>502</html>", 502)},
      {"never answered", WebServiceReply::NeverAnswer()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer_.QueueReply(c.reply);
    Open();
    EXPECT_TRUE(Loading());
    AwaitListDone();
    EXPECT_FALSE(Loading());
    EXPECT_EQ(content().ChildCount(), 0u);
    EXPECT_TRUE(rt_.log().Contains("the spin history did not come"));
  }
}

TEST_F(SlotHistoryTest, ClosingTheListWhileItWaitsTakesTheOverlayDownAndALateAnswerIsDropped) {
  WebServiceReply slow = WebServiceReply::Json(kTwoSpins);
  slow.delay = std::chrono::milliseconds(200);
  peer_.QueueReply(slow);
  Open();
  ASSERT_TRUE(peer_.AwaitRequests(1, std::chrono::seconds(5), [&] { rt_.Step(); }));
  EXPECT_TRUE(Loading());
  list().OnCloseHistory();  // the overlay over it takes a press: closed as by a call
  EXPECT_FALSE(Loading());
  EXPECT_FALSE(list().Waiting());
  list().Object().SetActive(true);  // shown again without asking: the old answer is not taken
  rt_.PumpUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_EQ(content().ChildCount(), 0u);
  EXPECT_FALSE(Loading());
}

TEST_F(SlotHistoryTest, ThePacksBuyButtonOpensTheTopUpPanelAndSendsNothing) {
  home_->GetComponent<MainMenu>()->NapTienPanel = nap_;
  RV::UISGShop& shop = *scene_->views.shop;
  const int coins = MainMenu::USER_INFO->userCoins;
  ASSERT_FALSE(nap_->Object().ActiveSelf());
  RV::UISGShop::Show();
  ASSERT_TRUE(slot_views_test::Press(*shop.Toggles[0]));
  ASSERT_EQ(shop.Selected, 0);
  ASSERT_TRUE(slot_views_test::Press(shop.Object(), "ButtonBuy"));
  EXPECT_FALSE(shop.Object().ActiveSelf());
  EXPECT_EQ(RV::SlotViewHost::uiState, 0);
  rt_.RunFor(1);
  EXPECT_TRUE(nap_->Object().ActiveSelf());
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, coins);
}

}  // namespace
}  // namespace velmora
