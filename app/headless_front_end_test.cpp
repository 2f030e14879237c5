// What a player would see shows in the headless run's log: scene changes, and each dialog
// and toast once when it comes up, again when its text changes.

#include "app/headless_front_end.h"

#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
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

  toast->ShowToast("Vui lòng chọn bài\nđể Dâng!", 1);
  t.Step(3);
  EXPECT_EQ(t.log().Count("front-end: toast: Vui lòng chọn bài để Dâng!"), 1u) << t.log().Text();
  t.RunFor(1.5);
  toast->ShowToast("Vui lòng chọn bài để Dâng!", 1);
  t.Step();
  EXPECT_EQ(t.log().Count("front-end: toast: Vui lòng chọn bài để Dâng!"), 2u) << "shown again after it hid";

  dialog->ShowAlerDialog("Thông báo", "Bạn không đủ tiền!!!");
  t.Step();
  EXPECT_TRUE(t.log().Contains("front-end: dialog: Thông báo | Bạn không đủ tiền!!!")) << t.log().Text();
  dialog->ShowAlerDialog("Thông báo", "Vui lòng chờ đối thủ!!!");
  t.Step();
  EXPECT_TRUE(t.log().Contains("front-end: dialog: Thông báo | Vui lòng chờ đối thủ!!!"));
  EXPECT_EQ(t.log().Count("front-end: dialog:"), 2u);
}

}  // namespace
}  // namespace velmora
