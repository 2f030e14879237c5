// What a player would see shows in the headless run's log: scene changes, each dialog and
// toast once when it comes up, again when its text changes, and a hand's result in words.

#include "app/headless_front_end.h"

#include <gtest/gtest.h>

#include "home/main_menu.h"
#include "platform/canvas/canvas.h"
#include "session/flying_money.h"
#include "session/player.h"
#include "testing/test_runtime.h"
#include "ui/alert_dialog.h"
#include "ui/toast.h"
#include "ui/ui_services_builder.h"

namespace velmora {
namespace {

TEST(HeadlessFrontEnd, LogsTheTextOfEachDialogAndToastWhenItComesUp) {
  testing::TestRuntime t;
  HeadlessFrontEnd front_end(t.rt());
  SceneObject* canvas = t->CreateObject("Canvas");
  canvas->AddComponent<canvas::Canvas>();
  Toast* toast = BuildToast(canvas);
  AlertDialog* dialog = BuildAlertDialog(canvas);
  t.Step();

  // The line break checks that the logged text is flattened to one line.
  toast->ShowToast("Vui lòng chọn bài\nđể Dâng!", 1);
  // The toast stays up for several frames, yet only the first may log it.
  t.Step(3);
  EXPECT_EQ(t.log().Count("front-end: toast: Vui lòng chọn bài để Dâng!"), 1u) << t.log().Text();
  // Longer than the 1 passed to ShowToast, so the toast hides and its remembered text becomes
  // empty.
  t.RunFor(1.5);
  toast->ShowToast("Vui lòng chọn bài để Dâng!", 1);
  t.Step();
  EXPECT_EQ(t.log().Count("front-end: toast: Vui lòng chọn bài để Dâng!"), 2u) << "shown again after it hid";

  dialog->ShowAlerDialog("Thông báo", "Bạn không đủ tiền!!!");
  t.Step();
  EXPECT_TRUE(t.log().Contains("front-end: dialog: Thông báo | Bạn không đủ tiền!!!")) << t.log().Text();
  // The dialog is not closed in between, so the changed content alone must cause the second line.
  dialog->ShowAlerDialog("Thông báo", "Vui lòng chờ đối thủ!!!");
  t.Step();
  EXPECT_TRUE(t.log().Contains("front-end: dialog: Thông báo | Vui lòng chờ đối thủ!!!"));
  EXPECT_EQ(t.log().Count("front-end: dialog:"), 2u);
}

TEST(HeadlessFrontEnd, LogsEachSeatsShareOfAHandsResultInWords) {
  testing::TestRuntime t;
  UserData me;
  me.userID = "u1001";
  // Matches the id of the second seat only, so just that one gets "(you)".
  MainMenu::USER_INFO = me;
  Player* bot = t->CreateObject("Seat0")->AddComponent<Player>();
  bot->idUser = "bot1";
  bot->nameUser = "Minh";
  Player* own = t->CreateObject("Seat1")->AddComponent<Player>();
  own->idUser = "u1001";
  own->nameUser = "Lan";
  {
    // The inner scope destroys the front-end while the runtime and both seats live on.
    HeadlessFrontEnd front_end(t.rt());
    ShowFlyingMoney(nullptr, nullptr, nullptr, 9700, true, *bot);
    // The amount is negative, but the expected line has no minus sign: "lost" carries it.
    ShowFlyingMoneyAsSent(nullptr, nullptr, nullptr, -10000, false, *own);
  }
  // No listener is left, so this win must add no line to the two counted below.
  ShowFlyingMoney(nullptr, nullptr, nullptr, 500, true, *bot);
  // USER_INFO is static and would carry over into later tests.
  MainMenu::USER_INFO.reset();
  EXPECT_EQ(t.log().Count("front-end: result: Minh won 9.700"), 1u) << t.log().Text();
  EXPECT_EQ(t.log().Count("front-end: result: Lan (you) lost 10.000"), 1u) << t.log().Text();
  EXPECT_EQ(t.log().Count("front-end: result:"), 2u) << "nothing once the front-end has gone";
}

}  // namespace
}  // namespace velmora
