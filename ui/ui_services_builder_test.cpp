/*
 * Runs the builders for the sound service, the alert dialog and the toast in a test runtime and
 * checks what they return. The first test puts clips into the asset index before it builds,
 * because the service's fields are compared with those entries straight afterwards. The second
 * builds both popups under one canvas, finds their parts by path, and then clicks through the UI
 * driver to see whether the open dialog shields what lies behind it.
 */
#include "ui/ui_services_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"
#include "testing/ui_driver.h"
#include "ui/alert_dialog.h"
#include "ui/sound_manager.h"
#include "ui/toast.h"

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(UiServicesBuilder, TheSoundServiceTakesItsClipsFromTheAssetIndex) {
  TestRuntime t;
  t->Assets().AddClip({"Sounds/audioWin", "fanfare", 2});
  t->Assets().AddClip({"Sounds/audioClick", "tap", 0.1});
  t->Assets().AddClip({"Sounds/Backgrounds/lobby1", "lobby1", 60});
  t->Assets().AddClip({"Sounds/Backgrounds/night/lobby2", "lobby2", 60});
  t->Assets().AddClip({"Sounds/Other", "other", 1});
  SoundManager* service = BuildSoundManager(t.rt());

  // An ASSERT, because the next check dereferences audioWin and must not run when it is empty.
  ASSERT_TRUE(service->audioWin);
  EXPECT_EQ(service->audioWin->name, "fanfare");
  EXPECT_EQ(service->audioClick->name, "tap");
  EXPECT_FALSE(service->audioLose) << "a clip not in the index is none";
  // Of the five clips, the two below Sounds/Backgrounds count, including lobby2 one folder deeper;
  // Sounds/Other does not.
  EXPECT_EQ(service->audioMusicBackgrounds.size(), 2u);
  EXPECT_EQ(service->shortSources.size(), 3u);
  for (const auto& source : service->shortSources) EXPECT_TRUE(source);
  EXPECT_TRUE(service->loopSources);
  EXPECT_TRUE(service->musicSource);
}

TEST(UiServicesBuilder, DialogAndToastAreBuiltUnderTheCanvasWithTheirPartsNamed) {
  TestRuntime t;
  SceneObject* root = t->CreateObject("Canvas");
  root->AddComponent<canvas::Canvas>();
  AlertDialog* dialog = BuildAlertDialog(root);
  Toast* toast = BuildToast(root);
  testing::UiDriver ui(t.rt());

  for (const char* path : {"Canvas/AlertDialog/popupCover", "Canvas/AlertDialog/panelAlerDialog",
                           "Canvas/AlertDialog/panelAlerDialog/txtTitle", "Canvas/AlertDialog/panelAlerDialog/txtContent",
                           "Canvas/AlertDialog/panelAlerDialog/BtnOK", "Canvas/AlertDialog/panelAlerDialog/BtnCancel",
                           "Canvas/Toast/panelToast", "Canvas/Toast/panelToast/imgBackGroundToast",
                           "Canvas/Toast/panelToast/txtContent"}) {
    EXPECT_NE(ui.Find(path), nullptr) << path;
  }
  EXPECT_EQ(dialog->panelAlerDialog.Get(), ui.Find("Canvas/AlertDialog/panelAlerDialog"));
  EXPECT_EQ(&dialog->BtnOK->Object(), ui.Find("Canvas/AlertDialog/panelAlerDialog/BtnOK"));
  EXPECT_NE(dialog->alertGameTemplate, nullptr);
  EXPECT_EQ(toast->panelToast.Get(), ui.Find("Canvas/Toast/panelToast"));
  EXPECT_FALSE(ui.IsActive("Canvas/Toast/panelToast"));

  // The cover takes presses meant for what lies behind the open dialog.
  int behind = 0;
  SceneObject* under = t->CreateObject("Under", root);
  // Index 0 places the button ahead of the dialog and the toast among the canvas's children, so it
  // lies behind them.
  under->SetSiblingIndex(0);
  under->AddComponent<canvas::RectArea>()->SetPlacement({{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  under->AddComponent<canvas::Button>()->Clicked().Add([&behind] { ++behind; });
  ui.Click("Canvas/Under");
  // Without this first click the last check would also pass for a button that never reacts.
  ASSERT_EQ(behind, 1) << "reachable while the dialog is closed";
  dialog->ShowAlerDialog("text");
  ui.Click("Canvas/Under");
  EXPECT_EQ(behind, 1);
}

}  // namespace
}  // namespace velmora
