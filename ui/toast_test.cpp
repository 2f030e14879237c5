/*
 * Checks a toast made by BuildToast under a bare canvas, with TestRuntime moving the clock. Each
 * test makes its own Rig, calls the toast directly or by name, and reads back the panel's active
 * flag and, where it matters, the text. The timed tests look shortly before and shortly after the
 * moment the panel should hide.
 */
#include "ui/toast.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"
#include "ui/ui_services_builder.h"

namespace velmora {
namespace {

using testing::TestRuntime;

struct Rig {
  Rig() {
    SceneObject* root = t->CreateObject("Canvas");
    root->AddComponent<canvas::Canvas>();
    toast = BuildToast(root);
  }
  bool Shown() const { return toast->panelToast->ActiveSelf(); }
  std::string Text() const { return toast->txtContent->Content(); }

  TestRuntime t;
  Toast* toast = nullptr;
};

TEST(Toast, ShowsItsTextForItsTimeThenHides) {
  struct Case {
    const char* form;
    std::function<void(Toast&)> show;
    double seconds;
  };
  const std::vector<Case> cases = {
      {"ShowToast", [](Toast& t) { t.ShowToast("Vui lòng chọn bài để Dâng!"); }, 3},
      {"ShowToastGame", [](Toast& t) { t.ShowToastGame("Vui lòng chọn bài để Dâng!"); }, 3},
      {"ShowToast with a time", [](Toast& t) { t.ShowToast("Vui lòng chọn bài để Dâng!", 1.5f); }, 1.5},
      {"by name", [](Toast& t) { t.CallByName("ShowToast", std::string("Vui lòng chọn bài để Dâng!")); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    Rig r;
    // From the second case on, the previous rig has already set instance, so this also needs a
    // handle to test false once its object is gone.
    EXPECT_FALSE(Toast::instance) << "set when its object starts";
    EXPECT_FALSE(r.Shown());
    r.t.Step();
    EXPECT_EQ(Toast::instance, r.toast);

    c.show(*r.toast);
    EXPECT_TRUE(r.Shown());
    EXPECT_EQ(r.Text(), "Vui lòng chọn bài để Dâng!");
    // For the 1.5 s case the panel must still be up at 1.45 s and be down at 1.55 s.
    r.t.RunFor(c.seconds - 0.05);
    EXPECT_TRUE(r.Shown());
    r.t.RunFor(0.1);
    EXPECT_FALSE(r.Shown());
  }
}

// The earlier hide used to cut a newer toast short; the newer one now gets its full time.
TEST(Toast, ANewerToastCancelsTheEarlierHide) {
  Rig r;
  r.t.Step();
  r.toast->ShowToast("first");
  r.t.RunFor(2);
  r.toast->ShowToast("second", 3);
  EXPECT_EQ(r.Text(), "second") << "replaced at once";
  r.t.RunFor(1.5);  // past the first toast's 3 s
  EXPECT_TRUE(r.Shown());
  EXPECT_EQ(r.Text(), "second");
  // This reaches 2.9 s after the second toast, and the next run 3.1 s.
  r.t.RunFor(1.4);
  EXPECT_TRUE(r.Shown());
  r.t.RunFor(0.2);  // 3 s after the second
  EXPECT_FALSE(r.Shown());
}

TEST(Toast, OpenAndCloseShowAndHideThePanel) {
  Rig r;
  // No Step comes first: both calls just switch the panel that BuildToast has wired, so they do
  // not depend on OnStart.
  r.toast->OpenToast();
  EXPECT_TRUE(r.Shown());
  r.toast->CloseToast();
  EXPECT_FALSE(r.Shown());
}

}  // namespace
}  // namespace velmora
