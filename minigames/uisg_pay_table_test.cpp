// The pay table: one row per paying symbol with its pays for runs of 2 to 5, the lines two
// to a row in their colours, built once from the first machine shown.

#include "minigames/uisg_pay_table.h"

#include <gtest/gtest.h>

#include "minigames/slot_views_test_support.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/widgets/ui_input.h"

namespace velmora {
namespace {

using RV::SlotRules;
using RV::Symbol;
using RV::SymbolType;
using slot_views_test::ViewsScene;

// Nothing is checked for null, so a row without the child, or a child without a Text, crashes the
// test instead of failing one expectation.
std::string TextOf(SceneObject* row, const std::string& name) {
  return row->FindChild(name)->GetComponent<canvas::Text>()->Content();
}

// Seven paying symbols between a wild and a scatter: ids 1..7 pay.
SlotRules SevenSymbolMachine() {
  SlotRules rules;
  // The standard machine supplies what is left alone here, such as the pay lines. The symbol list
  // is then replaced whole, so ids are positions in the new list: wild 0, S0 to S6 1 to 7, scatter
  // 8.
  RV::FillStandardMachine(rules);
  rules.Symbols = {Symbol("Slot/Symbols/Wild", SymbolType::Wild, 3, "0,0,0,0,0")};
  for (int i = 0; i < 7; ++i) rules.Symbols.emplace_back("Slot/Symbols/S" + std::to_string(i), SymbolType::Normal, 10, "0,0,5,20,100");
  rules.Symbols.emplace_back("Slot/Symbols/Scatter", SymbolType::Scatter, 3, "0,0,5,10,20");
  // Index 2 is S1, and a pay sits at its run length less one: 3 for a run of 2, 1600 for a run of
  // 5. No other symbol here pays for a pair.
  rules.Symbols[2].reward = {0, 3, 65, 330, 1600};
  return rules;
}

class PayTableTest : public ::testing::Test {
 protected:
  // Declared before scene_, which is built from it, so it is made first and destroyed last.
  testing::TestRuntime t_;
  ViewsScene scene_{t_};
  RV::UISGPayTable& table() { return *scene_.views.payTable; }
};

TEST_F(PayTableTest, SymbolRowsOnlyForPayingSymbolsWithTheirPaysAndSprite) {
  // Only S0 gets a template, whose Image carries the sprite; the second row checks what is shown
  // when a symbol has none.
  t_->Assets().AddSprite({"Slot/Symbols/S0.png", "symbols", "S0", 100, 100});
  t_->Assets().AddTemplate({"Slot/Symbols/S0", "S0", true, [](SceneObject& root) {
                              SceneObject* art = root.GetRuntime().CreateObject("Art", &root);
                              art->AddComponent<canvas::Image>()->SetSprite(SpriteAsset{"Slot/Symbols/S0.png", "symbols", "S0", 100, 100});
                            }});
  SlotRules machine = SevenSymbolMachine();
  ASSERT_TRUE(RV::UISGPayTable::Show(machine));
  EXPECT_EQ(RV::SlotViewHost::uiState, 1);
  canvas::RectArea& content = *table().rtSymbolScrollContent;
  ASSERT_EQ(content.Object().ChildCount(), 7u);
  EXPECT_EQ(content.Size(), (Vec2{450, 875}));
  for (size_t k = 0; k < 7; ++k) {
    SceneObject* row = content.Object().Child(k);
    // Rows are named by symbol id, and the wild holds id 0 without getting a row, so row k shows
    // symbol k + 1.
    EXPECT_EQ(row->Name(), "Symbol" + std::to_string(k + 1));
    EXPECT_EQ(row->LocalPosition(), (Vec3{0, -125.0f * k, 0}));
  }
  SceneObject* first = content.Object().Child(0);
  EXPECT_EQ(TextOf(first, "Text2"), "");  // a run of 2 pays nothing
  EXPECT_EQ(TextOf(first, "Text3"), "3 = 5");
  EXPECT_EQ(TextOf(first, "Text4"), "4 = 20");
  EXPECT_EQ(TextOf(first, "Text5"), "5 = 100");
  SceneObject* second = content.Object().Child(1);
  EXPECT_EQ(TextOf(second, "Text2"), "2 = 3");
  EXPECT_EQ(TextOf(second, "Text5"), "5 = 1,600");
  EXPECT_EQ(first->FindChild("Symbol")->GetComponent<canvas::Image>()->SpriteName(), "S0");
  EXPECT_EQ(second->FindChild("Symbol")->GetComponent<canvas::Image>()->SpriteName(), "");  // no template
}

TEST_F(PayTableTest, TwentyFiveLinesMakeThirteenRowsTheLastWithoutItsRightHalf) {
  SlotRules machine;
  RV::FillStandardMachine(machine);
  RV::UISGPayTable::Show(machine);
  canvas::RectArea& content = *table().rtLineScrollContent;
  ASSERT_EQ(content.Object().ChildCount(), 13u);
  EXPECT_EQ(content.Size(), (Vec2{450, 1040}));
  SceneObject* last = content.Object().Child(12);
  EXPECT_EQ(last->Name(), "Symbol24");
  EXPECT_EQ(last->LocalPosition(), (Vec3{0, -960, 0}));
  EXPECT_FALSE(last->FindChild("Right")->ActiveSelf());
  EXPECT_EQ(TextOf(last->FindChild("Left"), "ID"), "25");

  // Row 1 holds lines 2 and 3 (0-based): rows {0,0,0,0,0} in "4080ff", {2,1,0,1,2} in "ffd040".
  SceneObject* row = content.Object().Child(1);
  SceneObject* left = row->FindChild("Left");
  SceneObject* right = row->FindChild("Right");
  EXPECT_TRUE(right->ActiveSelf());
  EXPECT_EQ(TextOf(left, "ID"), "3");
  EXPECT_EQ(TextOf(right, "ID"), "4");
  const Color blue{0x40 / 255.0f, 0x80 / 255.0f, 1, 1};
  EXPECT_EQ(left->FindChild("ID")->GetComponent<canvas::Text>()->BaseColor(), blue);
  // Picks the image by row first and reel second, whereas a line is written as one row number per
  // reel.
  auto cell = [](SceneObject* half, int row_, int reel) {
    return half->FindChild("Row" + std::to_string(row_))->FindChild("Image" + std::to_string(reel))->GetComponent<canvas::Image>()->BaseColor();
  };
  for (int reel = 0; reel < 5; ++reel) {
    EXPECT_EQ(cell(left, 0, reel), blue) << reel;
    EXPECT_EQ(cell(left, 1, reel), Color::White()) << reel;
  }
  const Color yellow{1, 0xd0 / 255.0f, 0x40 / 255.0f, 1};
  // Reels 0, 1 and 2 of {2,1,0,1,2} lie on rows 2, 1 and 0; row 2 at reel 2 is off the line and
  // stays white.
  EXPECT_EQ(cell(right, 2, 0), yellow);
  EXPECT_EQ(cell(right, 1, 1), yellow);
  EXPECT_EQ(cell(right, 0, 2), yellow);
  EXPECT_EQ(cell(right, 2, 2), Color::White());
}

TEST_F(PayTableTest, TheListsAreBuiltOnceAndTheBackButtonAndEscapeHide) {
  SlotRules standard;
  RV::FillStandardMachine(standard);
  RV::UISGPayTable::Show(standard);
  ASSERT_TRUE(slot_views_test::Press(table().Object(), "ButtonBack"));
  EXPECT_FALSE(table().Object().ActiveSelf());
  EXPECT_EQ(RV::SlotViewHost::uiState, 0);
  EXPECT_EQ(scene_.screen->calls, std::vector<std::string>{"sound 0"});

  SlotRules other = SevenSymbolMachine();
  RV::UISGPayTable::Show(other);
  t_.Step();
  // A rebuild would give seven rows, or sixteen if it appended.
  EXPECT_EQ(table().rtSymbolScrollContent->Object().ChildCount(), 9u);  // still the first machine's
  UiInput::Current().PressBack();
  EXPECT_FALSE(table().Object().ActiveSelf());
}

}  // namespace
}  // namespace velmora
