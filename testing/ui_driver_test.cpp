/*
 * Tests UiDriver on a small login form built in code. The first test types a name, clicks the
 * button and reads the greeting, then checks how the hidden form behaves; the second checks the
 * failure messages for a missing object or component.
 */
#include "testing/ui_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "testing/test_runtime.h"

namespace velmora::testing {
namespace {

// A login form: typing a name and pressing OK greets the user and hides the form.
struct LoginScreen {
  // Has to stay above `ui`, which is initialised from this runtime; members are built in the order
  // they are declared.
  TestRuntime t;
  UiDriver ui{t.rt()};

  LoginScreen() {
    SceneObject* root = t->CreateObject("Login");
    SceneObject* form = t->CreateObject("Form", root);
    SceneObject* name = t->CreateObject("Name", form);
    name->SetLocalPosition({320, 600, 0});
    name->AddComponent<Label>()->SetSize(300, 40);
    auto* field = name->AddComponent<InputField>();
    SceneObject* ok = t->CreateObject("Ok", form);
    // The centres or corners lie 100 apart in y, more than the heights 40 and 50 together, so the
    // label and the sprite do not overlap.
    ok->SetLocalPosition({320, 500, 0});
    ok->AddComponent<Sprite>()->SetSize(120, 50);
    auto* status = t->CreateObject("Status", root)->AddComponent<Label>();
    // The field's text is read when the click happens, so the greeting shows what was typed by
    // then.
    ok->AddComponent<Button>()->SetOnClick([field, status, form] {
      status->SetText("[00ff00]Xin chào[-] [b]" + field->text() + "[/b]");
      form->SetActive(false);
    });
  }
};

TEST(UiDriver, TypesClicksAndReadsByPath) {
  LoginScreen s;
  EXPECT_TRUE(s.ui.IsActive("Login/Form/Ok"));
  ASSERT_TRUE(s.ui.Type("Login/Form/Name", "Minh"));
  ASSERT_TRUE(s.ui.Click("Login/Form/Ok"));
  EXPECT_EQ(s.ui.LabelText("Login/Status"), "[00ff00]Xin chào[-] [b]Minh[/b]");
  EXPECT_EQ(s.ui.PlainLabelText("Login/Status"), "Xin chào Minh");
  EXPECT_FALSE(s.ui.IsActive("Login/Form/Ok")) << "inactive objects are still found";
  // The object is found, so this is a plain false with no test failure recorded.
  EXPECT_FALSE(s.ui.Click("Login/Form/Ok"));
  // The object and its field still exist, so the false comes from the focus check in Type.
  EXPECT_FALSE(s.ui.Type("Login/Form/Name", "x"));
}

TEST(UiDriver, AMissingPathFailsTheTest) {
  LoginScreen s;
  // The macro expects exactly one non-fatal failure containing the text, so a lookup that reported
  // twice would fail here.
  EXPECT_NONFATAL_FAILURE(s.ui.Click("Login/Nope"), "no object at 'Login/Nope'");
  // "Ok" exists but carries a sprite and a button, so the lookup passes and the component check
  // reports.
  EXPECT_NONFATAL_FAILURE(s.ui.LabelText("Login/Form/Ok"), "no label");
  EXPECT_NONFATAL_FAILURE(s.ui.Type("Login/Form/Ok", "x"), "no input field");
}

}  // namespace
}  // namespace velmora::testing
