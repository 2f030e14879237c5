/*
 * Drives the dialog through a built canvas as a player would: a Rig builds one dialog, a test
 * opens it with some form, clicks buttons by scene path and compares the notes that the actions
 * left behind. Each note says whether the dialog was open when the action ran, which is how the
 * order of action and close is checked. The later tests cover the loading backdrop, the floating
 * messages, whose life is followed by running the test clock, and the calls made by name.
 */
#include "ui/alert_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/runtime/runtime.h"
#include "session/loading_controller.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"
#include "ui/ui_services_builder.h"

namespace velmora {
namespace {

using testing::TestRuntime;
using testing::UiDriver;

constexpr const char* kOk = "Canvas/AlertDialog/panelAlerDialog/BtnOK";
constexpr const char* kCancel = "Canvas/AlertDialog/panelAlerDialog/BtnCancel";

// One runtime with a canvas and a dialog. The actions from Note capture the Rig's address, so it
// must stay in place while they can run.
struct Rig {
  Rig() {
    SceneObject* root = t->CreateObject("Canvas");
    root->AddComponent<canvas::Canvas>();
    dialog = BuildAlertDialog(root);
  }
  // An action that records its name and whether the dialog was open when it ran.
  AlertDialog::Action Note(const std::string& name) {
    return [this, name] { events.push_back(name + (dialog->IsOpen() ? " while open" : " while closed")); };
  }
  std::string Title() const { return dialog->txtTitle->Content(); }
  std::string Content() const { return dialog->txtContent->Content(); }
  bool Shown(const char* path) const { return ui.IsActive(path); }
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  // Declared before `ui`, which is built from its runtime; members are initialised in declaration
  // order.
  TestRuntime t;
  UiDriver ui{t.rt()};
  AlertDialog* dialog = nullptr;
  std::vector<std::string> events;
};

TEST(AlertDialog, StartsClosedAsTheInstanceOfItsScene) {
  Rig r;
  EXPECT_EQ(AlertDialog::Instance(), r.dialog);
  EXPECT_FALSE(r.dialog->IsOpen());
  EXPECT_FALSE(r.Shown("Canvas/AlertDialog/panelAlerDialog"));
  EXPECT_FALSE(r.Shown("Canvas/AlertDialog/popupCover"));

  r.dialog->IsOpen(true);
  EXPECT_TRUE(r.Shown("Canvas/AlertDialog/panelAlerDialog"));
  EXPECT_TRUE(r.Shown("Canvas/AlertDialog/popupCover"));
}

// Walks a table of the show forms, checking title, text and visible buttons, then pressing each
// shown button. An empty expected list means the press only closes the dialog.
TEST(AlertDialog, EachFormShowsItsButtonsAndRunsTheCallersActionBeforeClosing) {
  struct Case {
    const char* form;
    std::function<void(Rig&)> show;
    const char* title;
    bool okShown;
    bool cancelShown;
    std::vector<std::string> afterOk;
    std::vector<std::string> afterCancel;
  };
  const std::vector<Case> cases = {
      {"content", [](Rig& r) { r.dialog->ShowAlerDialog("text"); }, "Thông báo", false, true, {}, {}},
      {"title, content", [](Rig& r) { r.dialog->ShowAlerDialog("Rời phòng !!", "text"); }, "Rời phòng !!", false,
       true, {}, {}},
      {"content, ok", [](Rig& r) { r.dialog->ShowAlerDialog("text", r.Note("ok")); }, "Thông báo", true, true,
       {"ok while open"}, {}},
      {"title, content, ok", [](Rig& r) { r.dialog->ShowAlerDialog("T", "text", r.Note("ok")); }, "T", true, true,
       {"ok while open"}, {}},
      {"content, ok, cancel", [](Rig& r) { r.dialog->ShowAlerDialog("text", r.Note("ok"), r.Note("cancel")); },
       "Thông báo", true, true, {"ok while open"}, {"cancel while open"}},
      {"title, content, ok, cancel",
       [](Rig& r) { r.dialog->ShowAlerDialog("T", "text", r.Note("ok"), r.Note("cancel")); }, "T", true, true,
       {"ok while open"}, {"cancel while open"}},
      {"disconnect", [](Rig& r) { r.dialog->ShowDisconect("T", "text", r.Note("ok")); }, "T", true, false,
       {"ok while open"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // A new Rig for each case keeps actions wired by one form from reaching the next.
    Rig r;
    c.show(r);
    EXPECT_TRUE(r.dialog->IsOpen());
    EXPECT_TRUE(r.Shown("Canvas/AlertDialog/popupCover"));
    EXPECT_EQ(r.Title(), c.title);
    EXPECT_EQ(r.Content(), "text");
    EXPECT_EQ(r.Shown(kOk), c.okShown);
    EXPECT_EQ(r.Shown(kCancel), c.cancelShown);

    if (c.okShown) {
      EXPECT_TRUE(r.ui.Click(kOk));
      EXPECT_EQ(r.TakeEvents(), c.afterOk);
      EXPECT_FALSE(r.dialog->IsOpen());
      EXPECT_FALSE(r.Shown("Canvas/AlertDialog/panelAlerDialog"));
      // The OK press closed the dialog, so it is shown again before Cancel is tried.
      c.show(r);
    }
    if (c.cancelShown) {
      EXPECT_TRUE(r.ui.Click(kCancel));
      EXPECT_EQ(r.TakeEvents(), c.afterCancel);
      EXPECT_FALSE(r.dialog->IsOpen());
    }
  }
}

// Showing twice without a press between must replace the actions, not stack them: OK gives only
// ok2, with no ok1 before it.
TEST(AlertDialog, OnlyTheLatestCallsActionsAreAttached) {
  Rig r;
  r.dialog->ShowAlerDialog("one", r.Note("ok1"), r.Note("cancel1"));
  r.dialog->ShowAlerDialog("two", r.Note("ok2"), r.Note("cancel2"));
  EXPECT_EQ(r.Content(), "two");
  r.ui.Click(kOk);
  EXPECT_EQ(r.TakeEvents(), std::vector<std::string>{"ok2 while open"});

  r.dialog->ShowAlerDialog("three", r.Note("ok3"), r.Note("cancel3"));
  r.ui.Click(kCancel);
  EXPECT_EQ(r.TakeEvents(), std::vector<std::string>{"cancel3 while open"});
}

// The one-text form hides OK and leaves its wiring alone, so the earlier action is still attached
// but out of reach.
TEST(AlertDialog, AFormThatHidesOkNeverRunsItsEarlierAction) {
  Rig r;
  r.dialog->ShowAlerDialog("first", r.Note("ok"));
  r.dialog->ShowAlerDialog("second");
  EXPECT_FALSE(r.Shown(kOk));
  EXPECT_FALSE(r.ui.Click(kOk)) << "a hidden button cannot be pressed";
  EXPECT_TRUE(r.ui.Click(kCancel));
  // Cancel was wired without an action by both forms, so its press leaves no note.
  EXPECT_TRUE(r.TakeEvents().empty());
  EXPECT_FALSE(r.dialog->IsOpen());

  // A later form that shows OK again replaces what it held.
  r.dialog->ShowAlerDialog("third", r.Note("ok3"));
  r.ui.Click(kOk);
  EXPECT_EQ(r.TakeEvents(), std::vector<std::string>{"ok3 while open"});
}

// The first OK action itself calls ShowAlerDialog, which rewires OK in the middle of the press.
// The texts of the inner call stay, but the close that follows the action takes the dialog down.
TEST(AlertDialog, AnOkThatOpensTheDialogAgainIsClosedByThePressThatRanIt) {
  Rig r;
  r.dialog->ShowAlerDialog("question", [&r] { r.dialog->ShowAlerDialog("again", r.Note("ok2")); });
  r.ui.Click(kOk);
  EXPECT_FALSE(r.dialog->IsOpen());
  EXPECT_EQ(r.Content(), "again");

  // Opening through IsOpen wires nothing, so this press shows what the inner call left on OK.
  r.dialog->IsOpen(true);
  r.ui.Click(kOk);
  EXPECT_EQ(r.TakeEvents(), std::vector<std::string>{"ok2 while open"}) << "the reopening call wired OK";
}

TEST(AlertDialog, TheTitledFormHidesTheRoomLoadingBackdrop) {
  Rig r;
  // The template's build callback gives the controller a backdrop object, whose active state is
  // what the checks below read.
  r.t->Assets().AddTemplate(TemplateAsset{.path = "Prefab/Loading", .name = "Loading", .active = true,
                                          .build = [](SceneObject& root) {
                                            auto* loading = root.AddComponent<LoadingController>();
                                            loading->loadingBg =
                                                root.GetRuntime().CreateObject("loadingBg", &root);
                                          }});
  LoadingController* loading = LoadingController::Instance();
  ASSERT_NE(loading, nullptr);
  loading->IsLoad(true);

  r.dialog->ShowAlerDialog("only content");
  EXPECT_TRUE(loading->loadingBg->ActiveSelf()) << "the one-text form leaves it";
  r.dialog->ShowAlerDialog("Rời phòng !!", "Bạn vừa bị kick khỏi phòng chơi !!!");
  EXPECT_FALSE(loading->loadingBg->ActiveSelf());
  EXPECT_TRUE(r.dialog->IsOpen());
}

TEST(AlertDialog, FloatingMessagesRiseEachOnItsOwnCopyAndGoAfterTwoSeconds) {
  Rig r;
  SceneObject* root = &r.dialog->Object();
  // Copies already marked for destruction are left out, so a message counts as gone even if its
  // object is still listed as a child.
  auto floating = [root] {
    std::vector<SceneObject*> out;
    for (SceneObject* child : root->Children()) {
      if (child->Name() == "AlertGame" && !child->IsDestroying()) out.push_back(child);
    }
    return out;
  };

  r.dialog->ShowAlertInGame("one");
  auto first = floating();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->LocalPosition(), (Vec3{0, -250, 0}));
  EXPECT_EQ(first[0]->LocalScale(), Vec3::One());
  EXPECT_EQ(first[0]->Child(0)->GetComponent<canvas::Text>()->Content(), "one");
  EXPECT_FALSE(r.dialog->IsOpen()) << "floating messages leave the dialog closed";

  r.t.RunFor(0.4);
  r.dialog->AlertCannotCreatePhom();
  r.t.RunFor(0.4);
  r.dialog->CallByName("ShowAlertInGame", std::string("three"));
  EXPECT_EQ(floating().size(), 3u);

  r.t.RunFor(0.3);  // 1.1 s after the first
  EXPECT_EQ(first[0]->LocalPosition(), (Vec3{0, 100, 0})) << "arrived after 1 s";
  r.t.RunFor(0.95);  // 2.05 s after the first
  ASSERT_EQ(floating().size(), 2u);
  // The first is gone, so the oldest copy left is the canned one from 0.4 s.
  EXPECT_EQ(floating()[0]->Child(0)->GetComponent<canvas::Text>()->Content(), "Không thể tạo phỏm!!!");
  // At 2.45 s the second has gone, and the third stays until 2.8 s.
  r.t.RunFor(0.4);
  EXPECT_EQ(floating().size(), 1u);
  r.t.RunFor(0.4);
  EXPECT_TRUE(floating().empty());
}

TEST(AlertDialog, CannedCallsShowTheirTexts) {
  struct Case {
    const char* call;
    const char* text;
    bool floats;
  };
  const Case cases[] = {
      {"ALertFirstHit", "Bạn là người đánh trước!!!", false},
      {"AlertCannotHitCard", "Vui lòng chọn quân bài khác!!!", false},
      {"AlertNotEnoughMoney", "Bạn không đủ tiền!!!", false},
      {"AlertNotReady", "Vui lòng chờ đối thủ!!!", false},
      {"AlertCannotCreatePhom", "Không thể tạo phỏm!!!", true},
      {"AlertCannotCatchCard", "Không thể ăn bài!!!", true},
      {"AlertCannotSendCard", "Không thể gửi bài!!!", true},
      {"AlertCannotShowPhom", "Vui lòng tạo phỏm!!!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Rig r;
    ASSERT_TRUE(r.dialog->CallByName(c.call));
    // Canned calls either float a message, leaving the dialog closed, or open it with the one-text
    // form.
    EXPECT_EQ(r.dialog->IsOpen(), !c.floats);
    if (c.floats) {
      SceneObject* copy = r.dialog->Object().FindChild("AlertGame");
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->Child(0)->GetComponent<canvas::Text>()->Content(), c.text);
    } else {
      EXPECT_EQ(r.Title(), "Thông báo");
      EXPECT_EQ(r.Content(), c.text);
      EXPECT_FALSE(r.Shown(kOk));
    }
  }
  // No canned call in the table uses this text, so it is compared directly.
  EXPECT_EQ(AlertDialog::CANNOT_KICK, "Không thể kick người chơi khi game đang bắt đầu!!!");
}

}  // namespace
}  // namespace velmora
