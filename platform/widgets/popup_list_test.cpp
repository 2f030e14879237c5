/*
 * Drives a popup with simulated clicks and checks its value, label, reported changes and list
 * object. A shared rig places the popup and an unrelated button on one screen and records what
 * both report. The tests pick a row, press outside the list, and then edit the items and hide the
 * popup.
 */
#include "platform/widgets/popup_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"

namespace velmora {
namespace {

using testing::TestRuntime;
using testing::UiDriver;

// The handlers capture the rig's address, so a rig must stay where it was built.
struct PopupRig {
  TestRuntime t;
  // Built from t's runtime, so it has to stay declared after t.
  UiDriver ui{t.rt()};
  PopupList* popup = nullptr;
  Label* shown = nullptr;
  std::vector<std::string> changes;
  int behind_clicks = 0;

  PopupRig() {
    SceneObject* screen = t->CreateObject("Cashier");
    SceneObject* behind = t->CreateObject("Pay", screen);
    behind->SetLocalPosition({320, 300, 0});
    behind->AddComponent<Sprite>()->SetSize(200, 60);
    behind->AddComponent<Button>()->SetOnClick([this] { ++behind_clicks; });
    SceneObject* o = t->CreateObject("Telco", screen);
    o->SetLocalPosition({320, 600, 0});
    o->AddComponent<Sprite>()->SetSize(240, 50);
    // The label exists before the popup is added, so the popup's search among its children can
    // find it.
    shown = t->CreateObject("Value", o)->AddComponent<Label>();
    popup = o->AddComponent<PopupList>();
    for (const char* item : {"Viettel", "Mobifone", "Vinaphone"}) popup->AddItem(item);
    popup->SetValue("Viettel");
    // Set after the first value, so changes starts out empty.
    popup->SetOnChange([this](const std::string& v) { changes.push_back(v); });
  }
};

TEST(PopupList, ClickOpensAndAnItemClickSelectsAndCloses) {
  PopupRig r;
  EXPECT_EQ(r.shown->text(), "Viettel");
  ASSERT_TRUE(r.ui.Click("Cashier/Telco"));
  ASSERT_TRUE(r.popup->IsOpen());
  EXPECT_EQ(r.ui.LabelText("Telco List/Item 2"), "Vinaphone");
  ASSERT_TRUE(r.ui.Click("Telco List/Item 1"));
  EXPECT_FALSE(r.popup->IsOpen());
  EXPECT_EQ(r.popup->value(), "Mobifone");
  EXPECT_EQ(r.popup->selected_index(), 1);
  EXPECT_EQ(r.shown->text(), "Mobifone");
  EXPECT_EQ(r.changes, (std::vector<std::string>{"Mobifone"}));
  r.t.Step();
  EXPECT_EQ(r.t->FindObject("Telco List"), nullptr) << "the list is gone";

  // Choosing the same item again is no change.
  ASSERT_TRUE(r.ui.Click("Cashier/Telco"));
  // Select still runs and closes the list, but SetValue returns early on equal text.
  ASSERT_TRUE(r.ui.Click("Telco List/Item 1"));
  EXPECT_EQ(r.changes.size(), 1u);
}

TEST(PopupList, APressOutsideClosesWithoutReachingWhatIsBehind) {
  PopupRig r;
  ASSERT_TRUE(r.ui.Click("Cashier/Telco"));
  EXPECT_FALSE(UiInput::Current().ClickObject(r.t->FindObject("Pay"))) << "the list's backdrop covers the screen";
  // This is the centre of the button behind, yet the backdrop takes the press.
  UiInput::Current().Click({320, 300});
  EXPECT_FALSE(r.popup->IsOpen());
  EXPECT_EQ(r.behind_clicks, 0);
  EXPECT_TRUE(r.changes.empty());
  r.t.Step();
  ASSERT_TRUE(r.ui.Click("Cashier/Pay"));
  EXPECT_EQ(r.behind_clicks, 1);
}

TEST(PopupList, ClearSelectAndHiding) {
  PopupRig r;
  // Three items give the indexes 0 to 2, so 3 is the first one refused.
  EXPECT_FALSE(r.popup->Select(3));
  EXPECT_TRUE(r.popup->Select(2));
  EXPECT_EQ(r.popup->value(), "Vinaphone");
  r.popup->Clear();
  EXPECT_TRUE(r.popup->items().empty());
  EXPECT_EQ(r.popup->value(), "Vinaphone") << "the value stays";
  EXPECT_EQ(r.popup->selected_index(), -1);
  r.popup->AddItem("Gate");
  r.popup->Open();
  ASSERT_TRUE(r.popup->IsOpen());
  r.popup->Object().SetActive(false);
  EXPECT_FALSE(r.popup->IsOpen()) << "a hidden popup closes its list";
}

}  // namespace
}  // namespace velmora
