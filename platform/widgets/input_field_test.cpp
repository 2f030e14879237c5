/*
 * Drives an InputField through simulated clicks and typing and checks its text, its label and the
 * calls it makes. Each test builds a Form, a small screen with one field and a background behind
 * it. The form's submit and finished handlers append to one shared list, so a comparison with that
 * list checks the order of the calls as well as their texts.
 */
#include "platform/widgets/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"

namespace velmora {
namespace {

using testing::TestRuntime;
using testing::UiDriver;

// The handlers capture this, so a Form has to stay at the address where it was built. The runtime
// is declared before the driver because members are initialised in that order and the driver needs
// it.
struct Form {
  TestRuntime t;
  UiDriver ui{t.rt()};
  InputField* name = nullptr;
  Label* shown = nullptr;
  std::vector<std::string> events;

  Form() {
    SceneObject* root = t->CreateObject("Login");
    SceneObject* field = t->CreateObject("Name", root);
    field->SetLocalPosition({320, 600, 0});
    field->AddComponent<TouchArea>()->SetSize(300, 50);
    SceneObject* text = t->CreateObject("Text", field);
    // The label is in place before the field is added, so OnWake finds it among the children.
    shown = text->AddComponent<Label>();
    name = field->AddComponent<InputField>();
    name->SetDefaultText("[808080]Tên đăng nhập[-]");
    name->SetOnSubmit([this](const std::string& s) { events.push_back("submit " + s); });
    name->SetOnFinished([this](const std::string& s) { events.push_back("finished " + s); });
    SceneObject* elsewhere = t->CreateObject("Background", root);
    elsewhere->AddComponent<TouchArea>()->SetSize(2000, 2000);
    elsewhere->GetComponent<TouchArea>()->SetBlocksInput(true);
    elsewhere->GetComponent<TouchArea>()->SetDepth(-1);
  }
};

TEST(InputField, ClickFocusesTypingEditsAndSubmitEnds) {
  Form f;
  EXPECT_EQ(f.shown->PlainText(), "Tên đăng nhập") << "default text while empty";
  UiInput& in = UiInput::Current();
  in.Type("ignored");  // nothing has the focus
  EXPECT_EQ(f.name->text(), "");

  ASSERT_TRUE(f.ui.Type("Login/Name", "vinh"));
  EXPECT_TRUE(f.name->IsFocused());
  // "vinh" grows to "vinhx", the two backspaces leave "vin", and "y [b]" makes it "viny [b]".
  in.Type("x\b\by [b]");
  EXPECT_EQ(f.name->text(), "viny [b]");
  EXPECT_EQ(f.shown->PlainText(), "viny [b]") << "typed brackets are shown as typed";
  in.Submit();
  // Submit comes first because OnSubmit calls its handlers before it unfocuses.
  EXPECT_EQ(f.events, (std::vector<std::string>{"submit viny [b]", "finished viny [b]"}));
  EXPECT_FALSE(f.name->IsFocused());
  in.Type("more");
  EXPECT_EQ(f.name->text(), "viny [b]");
}

TEST(InputField, PressElsewhereFinishesEditingWithoutSubmit) {
  Form f;
  ASSERT_TRUE(f.ui.Type("Login/Name", "an"));
  // This point is far from the field, which sits at {320, 600} with an area of 300 by 50.
  UiInput::Current().Click({10, 10});
  EXPECT_EQ(f.events, (std::vector<std::string>{"finished an"}));
  EXPECT_FALSE(f.name->IsFocused());
}

TEST(InputField, NewlineSubmitsAndHidingEndsEditing) {
  Form f;
  ASSERT_TRUE(f.ui.Type("Login/Name", "ab\ncd"));
  EXPECT_EQ(f.name->text(), "ab") << "typing stops at the submit";
  EXPECT_EQ(f.events, (std::vector<std::string>{"submit ab", "finished ab"}));
  f.events.clear();
  // The submit left "ab" in the field, so this adds to it and the next report is "abc".
  ASSERT_TRUE(f.ui.Type("Login/Name", "c"));
  // The object is only hidden, not destroyed, so OnDisabled leaves the finished call on.
  f.name->Object().SetActive(false);
  EXPECT_EQ(f.events, (std::vector<std::string>{"finished abc"}));
  EXPECT_EQ(UiInput::Current().Focused(), nullptr);
}

TEST(InputField, LimitsContentAndCountsCharactersNotBytes) {
  struct Case {
    const char* name;
    int limit;
    InputContent content;
    std::string typed;
    std::string want;
  };
  // In the digits case the Arabic digit is dropped because it takes more than one byte. In the
  // last case the literal is split after \xff, as the hex escape would otherwise take the "c" as
  // another digit.
  for (const Case& c : {Case{"limit", 4, InputContent::Any, "abcdef", "abcd"},
                        Case{"limit counts code points", 3, InputContent::Any, "Mậu Binh", "Mậu"},
                        Case{"backspace removes a whole character", 0, InputContent::Any, "Xì\b", "X"},
                        Case{"room again after backspace", 2, InputContent::Any, "ab\bcd", "ac"},
                        Case{"digits only", 0, InputContent::Digits, "09a1 ٣2", "0912"},
                        Case{"control and invalid bytes dropped", 0, InputContent::Any, "a\tb\x01\xff" "c", "abc"}}) {
    Form f;
    f.name->SetCharLimit(c.limit);
    f.name->SetContent(c.content);
    ASSERT_TRUE(f.ui.Type("Login/Name", c.typed)) << c.name;
    EXPECT_EQ(f.name->text(), c.want) << c.name;
  }
}

TEST(InputField, SetTextAndPasswordShowing) {
  Form f;
  f.name->SetCharLimit(5);
  f.name->SetText("abcdefgh");
  EXPECT_EQ(f.name->text(), "abcde") << "cut to the limit";
  EXPECT_TRUE(f.events.empty()) << "setting from code is no edit";
  f.name->SetPassword(true);
  EXPECT_EQ(f.shown->text(), "*****");
  f.name->SetText("");
  // Emptiness is tested before the password flag, so the default text is not masked.
  EXPECT_EQ(f.shown->PlainText(), "Tên đăng nhập");
  f.name->Focus();
  EXPECT_EQ(f.shown->text(), "") << "a focused empty field shows no default text";
}

}  // namespace
}  // namespace velmora
