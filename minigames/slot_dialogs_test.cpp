// The slot screen's dialog views: the message box's buttons and answers, the result
// splash's texts and its own hiding, the options' switches, the coin shop's packs, the
// pop-in and the fitting of a panel inside the screen; each with the screen's uiState.

#include <gtest/gtest.h>

#include "minigames/rv_util.h"
#include "minigames/show_history.h"
#include "minigames/ui_double_game.h"
#include "minigames/slot_views_test_support.h"
#include "minigames/uisg_message.h"
#include "minigames/uisg_option.h"
#include "minigames/uisg_pay_table.h"
#include "minigames/uisg_shop.h"
#include "minigames/uisg_splash.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"
#include "platform/widgets/ui_input.h"

namespace velmora {
namespace {

using RV::MsgType;
using RV::SlotViewHost;
using slot_views_test::Press;
using slot_views_test::ViewsScene;

// The runtime is declared before the scene because the scene is built on it: members are
// constructed in this order and destroyed in reverse, so the scene goes first.
class SlotDialogsTest : public ::testing::Test {
 protected:
  testing::TestRuntime t_;
  ViewsScene scene_{t_};
  slot_views_test::FakeScreen& screen() { return *scene_.screen; }
};

TEST_F(SlotDialogsTest, EveryViewStartsHiddenAndLeavesUiStateAtZero) {
  for (SceneObject* view : {&scene_.views.message->Object(), &scene_.views.splash->Object(),
                            &scene_.views.shop->Object(), &scene_.views.option->Object(),
                            &scene_.views.payTable->Object(), &scene_.views.doubleGame->Object(),
                            &scene_.views.history->Object()}) {
    EXPECT_FALSE(view->ActiveSelf()) << view->Name();
  }
  // uiState is static and shared by all the views, so creating and hiding seven of them must not
  // leave it raised.
  EXPECT_EQ(SlotViewHost::uiState, 0);
}

TEST_F(SlotDialogsTest, TheMessageBoxShowsTheButtonsOfItsType) {
  RV::UISGMessage& box = *scene_.views.message;
  struct Case {
    MsgType type;
    bool ok, cancel;
    Vec3 okAt, cancelAt;
  };
  // Ok alone sits in the middle at x 0; with Cancel beside it the two stand 100 to either side,
  // both at height -120. The empty positions belong to hidden buttons and are not compared.
  const Case cases[] = {
      {MsgType::None, false, false, {}, {}},
      {MsgType::Ok, true, false, {0, -120, 0}, {}},
      {MsgType::OkCancel, true, true, {-100, -120, 0}, {100, -120, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(RV::UISGMessage::Show("Error", "Not enough gold.", c.type, nullptr));
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_TRUE(box.Object().ActiveSelf());
    // The box is shown again in each round without being hidden, and the value is still 1: Show
    // sets uiState, it does not count up.
    EXPECT_EQ(SlotViewHost::uiState, 1);
    EXPECT_EQ(box.Title->Content(), "Error");
    EXPECT_EQ(box.Info->Content(), "Not enough gold.");
    EXPECT_EQ(box.buttonOk->Object().ActiveSelf(), c.ok);
    EXPECT_EQ(box.buttonCancel->Object().ActiveSelf(), c.cancel);
    if (c.ok) {
      EXPECT_EQ(box.buttonOk->Object().LocalPosition(), c.okAt);
    }
    if (c.cancel) {
      EXPECT_EQ(box.buttonCancel->Object().LocalPosition(), c.cancelAt);
    }
    // Exit is there for None too, where neither Ok nor Cancel can close the box.
    EXPECT_TRUE(box.buttonExit->Object().ActiveSelf());
  }
  // Max leaves the buttons as the last type set them.
  RV::UISGMessage::Show("t", "i", MsgType::Max, nullptr);
  EXPECT_TRUE(box.buttonOk->Object().ActiveSelf());
  EXPECT_TRUE(box.buttonCancel->Object().ActiveSelf());
}

TEST_F(SlotDialogsTest, EachButtonAnswersItsValueOnceThenTheBoxHidesAfterItsPopIn) {
  RV::UISGMessage& box = *scene_.views.message;
  struct Case {
    // A pointer to member lets one loop press each of the three buttons on the same box.
    Handle<canvas::Button> RV::UISGMessage::*button;
    int answer;
  };
  const Case cases[] = {{&RV::UISGMessage::buttonOk, 0},
                        {&RV::UISGMessage::buttonCancel, 1},
                        {&RV::UISGMessage::buttonExit, -1}};
  for (const Case& c : cases) {
    std::vector<int> answers;
    RV::UISGMessage::Show("Error", "Slot is in spin now.", MsgType::OkCancel,
                          [&](int v) { answers.push_back(v); });
    // Cleared after Show, so that the list holds only what the press itself caused.
    screen().calls.clear();
    ASSERT_TRUE(Press(*(box.*c.button)));
    // Checked before any time has run: the callback is called during the press, not at the end of
    // the hide.
    EXPECT_EQ(answers, std::vector<int>{c.answer});
    EXPECT_EQ(screen().calls, std::vector<std::string>{"sound 0"});
    // Still up, and still counted, through the 0.1 s hide.
    EXPECT_TRUE(box.Object().ActiveSelf());
    EXPECT_EQ(SlotViewHost::uiState, 1);
    // Just past the 0.1 s hide, so the box must be gone and uiState lowered with it.
    t_.RunFor(0.12);
    EXPECT_FALSE(box.Object().ActiveSelf());
    EXPECT_EQ(SlotViewHost::uiState, 0);
    // Counted again after the hide, which must not answer a second time.
    EXPECT_EQ(answers.size(), 1u);
  }
}

TEST_F(SlotDialogsTest, EscapeHidesTheBoxWithoutAnAnswerAndANewShowDropsTheOldCallback) {
  RV::UISGMessage& box = *scene_.views.message;
  int first = 0, second = 0;
  RV::UISGMessage::Show("a", "b", MsgType::Ok, [&](int) { ++first; });
  // The press reaches the box through the listener that SlotDialog::OnEnabled registered.
  UiInput::Current().PressBack();
  // Escape goes through the same delayed hide as the buttons, hence the wait.
  t_.RunFor(0.12);
  EXPECT_FALSE(box.Object().ActiveSelf());
  EXPECT_EQ(SlotViewHost::uiState, 0);
  EXPECT_EQ(first, 0);

  RV::UISGMessage::Show("a", "b", MsgType::Ok, [&](int) { ++second; });
  ASSERT_TRUE(Press(*box.buttonOk));
  // The first callback was never called, yet it must not linger: the second Show has replaced it,
  // and Ok reaches only the new one.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Escape on a hidden box reaches nothing.
  t_.RunFor(0.12);
  // The box is inactive by now, and SlotDialog::OnDisabled has taken its back listener away.
  UiInput::Current().PressBack();
  EXPECT_FALSE(box.Object().ActiveSelf());
}

TEST_F(SlotDialogsTest, ThePopInRisesToItsPeakAndSettles) {
  std::vector<float> steps = RV::RVUtil::PopInSteps(1, 1.1f, 1, 0.1f);
  // From 1 towards a peak of 1.1 and back to 1, the steps climb to 1.08, fall to 1.02 and finish
  // on the end value. The 1.1 is approached but is not itself a step.
  const std::vector<float> expected = {1.06f, 1.08f, 1.02f, 1};
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-5) << i;

  // On a view: the dialog starts at 1, passes above it and ends at exactly 1.
  RV::UISGOption::Show();
  SceneObject& dialog = scene_.views.option->Dialog->Object();
  EXPECT_FLOAT_EQ(dialog.LocalScale().x, 1);
  // The highest scale is gathered over all the frames, so the test does not depend on which frame
  // reaches the top.
  float peak = 1;
  for (int frame = 0; frame < 20; ++frame) {
    t_.Step();
    peak = std::max(peak, dialog.LocalScale().x);
  }
  // A loose bound, since the frames decide how near to the peak the scale is seen.
  EXPECT_GT(peak, 1.05f);
  // Compared exactly: a last step that was slightly off would leave the panel scaled for as long
  // as it is up.
  EXPECT_EQ(dialog.LocalScale(), Vec3::One());
}

TEST_F(SlotDialogsTest, TheSplashWritesItsTypesTextsAndHidesItselfAfterItsLife) {
  RV::UISGSplash& splash = *scene_.views.splash;
  // Three different numbers, so a text that took the wrong field would show: type 3 writes the
  // newly won 15, type 4 the finished 10 and their 2500.
  screen().result.NewFreeSpinCount = 15;
  screen().result.FreeSpinTotalCount = 10;
  screen().result.FreeSpinTotalWins = 2500;
  struct Case {
    int type;
    std::string info, info2;
  };
  // The order matters for the last row. Type 2 writes no Info texts of its own, so it is expected
  // to show what type 4 left just before it.
  const Case cases[] = {
      {0, "<color=yellow>5 in Row !!!</color>", ""},
      {1, "<color=yellow>BigWin !!!</color>", ""},
      {3, "<color=yellow>15</color>", "Free Spins Won !"},
      {4, "<color=yellow>2500 Won !!! </color>", "10 Free Spins Completed !"},
      {2, "<color=yellow>2500 Won !!! </color>", "10 Free Spins Completed !"},  // unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    screen().splashHides.clear();
    ASSERT_TRUE(RV::UISGSplash::Show(c.type));
    EXPECT_EQ(SlotViewHost::uiState, 1);
    EXPECT_EQ(splash.Info->Content(), c.info);
    EXPECT_EQ(splash.Info2->Content(), c.info2);
    EXPECT_EQ(splash.Title->Content(), "Congratulations !");
    // The life ends between 1.5 s and 1.65 s: still up after the first wait, hidden after the
    // second.
    t_.RunFor(1.5);
    EXPECT_TRUE(splash.Object().ActiveSelf());
    EXPECT_TRUE(screen().splashHides.empty());
    t_.RunFor(0.15);
    EXPECT_FALSE(splash.Object().ActiveSelf());
    // The screen is told once, with the type that was shown, and not before the splash is hidden.
    EXPECT_EQ(screen().splashHides, std::vector<int>{c.type});
    EXPECT_EQ(SlotViewHost::uiState, 0);
  }
}

TEST_F(SlotDialogsTest, TheOptionsShowTheStoredSwitchesAndStoreEachChange) {
  RV::UISGOption& options = *scene_.views.option;
  screen().musicVolume = 0;
  screen().soundVolume = 100;
  RV::UISGOption::Show();
  EXPECT_EQ(SlotViewHost::uiState, 1);
  // A switch is true while its volume is 0, so set means muted. Pressing the set music switch
  // below therefore turns the music on.
  EXPECT_TRUE(options.uiMusicToggle->Value());
  EXPECT_FALSE(options.uiSoundToggle->Value());
  EXPECT_TRUE(screen().calls.empty()) << "showing the stored state changes nothing";

  // With the music not playing, switching it on has to start it as well as store the volume.
  screen().musicPlaying = false;
  ASSERT_TRUE(Press(*options.uiMusicToggle));  // music on
  EXPECT_EQ(screen().musicVolume, 100);
  // The order is part of the check: the click, then the save, then the music.
  EXPECT_EQ(screen().calls, (std::vector<std::string>{"sound 0", "save", "music play"}));

  screen().calls.clear();
  ASSERT_TRUE(Press(*options.uiMusicToggle));  // music off
  EXPECT_EQ(screen().musicVolume, 0);
  EXPECT_EQ(screen().calls, (std::vector<std::string>{"sound 0", "save", "music stop"}));

  // The click comes before the change: switching sound off still clicks, on is silent.
  screen().calls.clear();
  ASSERT_TRUE(Press(*options.uiSoundToggle));
  ASSERT_TRUE(Press(*options.uiSoundToggle));
  EXPECT_EQ(screen().soundVolume, 100);
  EXPECT_EQ(screen().calls, (std::vector<std::string>{"sound 0", "save", "sound 0 muted", "save"}));

  UiInput::Current().PressBack();
  // No wait here: the options hide at once, unlike the message box.
  EXPECT_FALSE(options.Object().ActiveSelf());
  EXPECT_EQ(SlotViewHost::uiState, 0);

  // The menu button closes the options (this client has no kit lobby).
  RV::UISGOption::Show();
  ASSERT_TRUE(Press(options.Object(), "ButtonMenu"));
  EXPECT_FALSE(options.Object().ActiveSelf());
}

TEST_F(SlotDialogsTest, TheShopListsTheSixPacksWithTheirBonusTotals) {
  RV::UISGShop& shop = *scene_.views.shop;
  struct Case {
    int coin, bonus, total;
    const char *gold, *bonusText, *totalText, *price;
  };
  // A total is the coins plus the bonus percentage of them: 300000 with 30 % adds 90000 and gives
  // 390000, and 1500 with 2 % adds 30 and gives 1530.
  const Case cases[] = {
      {300000, 30, 390000, "300,000", "30 % Bonus", "390,000", "99.99$"},
      {120000, 20, 144000, "120,000", "20 % Bonus", "144,000", "49.99$"},
      {30000, 15, 34500, "30,000", "15 % Bonus", "34,500", "19.99$"},
      {12000, 10, 13200, "12,000", "10 % Bonus", "13,200", "9.99$"},
      {5000, 5, 5250, "5,000", "5 % Bonus", "5,250", "4.99$"},
      {1500, 2, 1530, "1,500", "2 % Bonus", "1,530", "1.99$"},
  };
  ASSERT_EQ(shop.ItemList.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // All six packs carry the same name, so only the index tells them apart.
    EXPECT_EQ(shop.ItemList[i].name, "shopitem0");
    EXPECT_EQ(shop.ItemList[i].coin, c.coin);
    EXPECT_EQ(shop.ItemList[i].total, c.total);
    SceneObject& row = shop.Toggles[i]->Object();
    auto text = [&](const char* name) { return row.FindChild(name)->GetComponent<canvas::Text>()->Content(); };
    EXPECT_EQ(text("LabelGold"), c.gold);
    EXPECT_EQ(text("LabelBonus"), c.bonusText);
    EXPECT_EQ(text("LabelTotal"), c.totalText);
    EXPECT_EQ(text("LabelPrice"), c.price);
  }
  // A total is cut toward zero: 1 coin with 50 % gives 1.
  EXPECT_EQ(RV::ShopItemDef("p", 1, 50, "").total, 1);
}

TEST_F(SlotDialogsTest, AShopChoiceCountsOnlyWhileAViewIsUpAndShowingClearsIt) {
  RV::UISGShop& shop = *scene_.views.shop;
  // Set silently so that the switch does not report the change; the direct call below is then the
  // only selection made.
  shop.Toggles[2]->SetValueSilently(true);
  shop.ItemSelected(2);  // no view up
  EXPECT_EQ(shop.Selected, -1);
  EXPECT_TRUE(screen().calls.empty());

  RV::UISGShop::Show();
  // The tick set before the shop was up is gone, so a pack can't look chosen while Selected is -1.
  EXPECT_FALSE(shop.Toggles[2]->Value());
  ASSERT_TRUE(Press(*shop.Toggles[4]));
  EXPECT_EQ(shop.Selected, 4);
  ASSERT_TRUE(Press(*shop.Toggles[1]));  // the group switches 4 off, then 1 on
  // Switching 4 off is a change too, but it must not win over the switching on of 1.
  EXPECT_EQ(shop.Selected, 1);

  RV::UISGShop::Show();
  // The shop was still up with pack 1 chosen; showing it again is enough to clear the choice.
  EXPECT_EQ(shop.Selected, -1);
  screen().calls.clear();
  ASSERT_TRUE(Press(shop.Object(), "ButtonBuy"));  // no pack chosen: only the click
  EXPECT_EQ(screen().calls, std::vector<std::string>{"sound 0"});
  // Buying with no pack chosen leaves the shop open, ready for a choice.
  EXPECT_TRUE(shop.Object().ActiveSelf());
  UiInput::Current().PressBack();
  EXPECT_FALSE(shop.Object().ActiveSelf());
  EXPECT_EQ(SlotViewHost::uiState, 0);
}

TEST_F(SlotDialogsTest, ViewsDoNotStackTheFirstHiddenClearsUiState) {
  RV::UISGOption::Show();
  RV::UISGShop::Show();
  scene_.views.option->Hide();
  // Both Shows wrote 1 and the single Hide wrote 0, so uiState does not tell that the shop is
  // still up.
  EXPECT_EQ(SlotViewHost::uiState, 0);
  EXPECT_TRUE(scene_.views.shop->Object().ActiveSelf());
}

TEST(SlotViewsWithoutScene, AStaticShowWithNoViewIsRefusedAndLogged) {
  // A runtime without the views' scene, so the static handles behind Show have no view to give.
  testing::TestRuntime t;
  EXPECT_FALSE(RV::UISGMessage::Show("a", "b", MsgType::Ok, nullptr));
  EXPECT_FALSE(RV::UISGShop::Show());
  EXPECT_TRUE(t.log().Contains("UISGShop: the scene has no such view"));
  // A refused Show has to return before it raises uiState, as no view would be there to lower it
  // again.
  EXPECT_EQ(SlotViewHost::uiState, 0);
}

TEST(MakeUIInsideScreenTest, APanelOverTheEdgeMovesBackByTheFirstCornerThatSticksOut) {
  testing::TestRuntime t;
  SceneObject* root = t->CreateObject("Canvas");
  root->AddComponent<canvas::Canvas>();  // 640 x 960, its centre at the screen's centre
  t.Step();
  struct Case {
    Vec2 at;  // the panel's centre on the screen; 100 x 100
    bool moved;
    Vec2 after;
  };
  // The panel reaches 50 to each side of its centre. At x 20 it starts at -30 and moves right by
  // 30; at x 630 it ends at 680, 40 past the width of 640, and moves left by 40. At y 950 it ends
  // at 1000, 40 past 960.
  const Case cases[] = {
      {{320, 480}, false, {320, 480}},
      {{20, 480}, true, {50, 480}},     // 30 over the left edge
      {{630, 480}, true, {590, 480}},   // 40 over the right edge
      {{20, 20}, true, {50, 50}},       // the bottom-left corner sticks out both ways
      {{320, 950}, true, {320, 910}},   // over the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    SceneObject* panel = t->CreateObject("Panel", root);
    panel->AddComponent<canvas::RectArea>()->SetSize({100, 100});
    panel->SetPosition({c.at.x, c.at.y, 0});
    // The return value tells whether the panel had to move; one that already fits must keep its
    // place.
    EXPECT_EQ(RV::RVUtil::MakeUIInsideScreen(*panel), c.moved);
    EXPECT_NEAR(panel->Position().x, c.after.x, 1e-3);
    EXPECT_NEAR(panel->Position().y, c.after.y, 1e-3);
    // Removed at once, so each case has the canvas to itself.
    t->DestroyNow(panel);
  }
}

}  // namespace
}  // namespace velmora
