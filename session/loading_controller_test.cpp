/*
 * Checks the loading backdrop on a test runtime: how the one controller is made from its template
 * and kept, and how its two scene loads show and hide the backdrop. The first two tests register
 * their own template or none, the last two use the session's. The controller's instance handle and
 * the scene history are static and so shared between tests, while the runtime is new in each.
 */
#include "session/loading_controller.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/boot_scene.h"
#include "session/scenes.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// The backdrop is created without the false that RegisterTemplate passes, so the test using this
// template sets its visibility first and does not count on a starting state.
void AddLoadingTemplate(Runtime& rt) {
  rt.Assets().AddTemplate(TemplateAsset{.path = "Prefab/Loading", .name = "Loading", .active = true,
                                        .build = [](SceneObject& root) {
                                          auto* loading = root.AddComponent<LoadingController>();
                                          loading->loadingBg = root.GetRuntime().CreateObject("loadingBg", &root);
                                        }});
}

// The first Instance call finds no live controller and copies the template; the next returns the
// same one.
TEST(LoadingController, InstanceMakesOneFromTheTemplateThatOutlivesScenes) {
  TestRuntime t;
  AddLoadingTemplate(t.rt());
  t->RegisterScene("Next", [](Runtime&) {});

  LoadingController* first = LoadingController::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LoadingController::Instance(), first);
  first->IsLoad(false);
  EXPECT_FALSE(first->loadingBg->ActiveSelf());
  first->IsLoad(true);
  EXPECT_TRUE(first->loadingBg->ActiveSelf());

  // A second copy destroys itself when it wakes.
  SceneObject* second = t->Instantiate("Prefab/Loading");
  // True without a frame in between: the template is active, so the copy wakes inside Instantiate
  // and loses the claim to the first controller there.
  EXPECT_TRUE(second->IsDestroying());
  t->LoadScene("Next");
  // A scene load completes at the end of a frame, so the steps carry the controller past the
  // change.
  t.Step(2);
  EXPECT_EQ(LoadingController::Instance(), first);
  EXPECT_TRUE(first->Object().IsPersistent());
}

// The instance handle is static, so this also needs a controller left from an earlier runtime to
// read as gone.
TEST(LoadingController, WithoutTheTemplateThereIsNone) {
  TestRuntime t;
  EXPECT_EQ(LoadingController::Instance(), nullptr);
  EXPECT_TRUE(t.log().Contains(LogLevel::Debug, "null"));
}

// LoadScene shows the backdrop at once, the first step completes the load, and the hiding routine,
// which waits one frame, runs in the second. Hiding it sooner would uncover the old scene.
TEST(LoadingController, ItsSceneLoadShowsTheBackdropUntilTheSceneIsThere) {
  TestRuntime rt;
  RegisterSessionResources(rt.rt());
  rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  LoadingController* controller = LoadingController::Instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->loadingBg);
  EXPECT_FALSE(controller->loadingBg->ActiveSelf()) << "the session's template starts hidden";

  controller->LoadScene("ConnectRoom");
  EXPECT_TRUE(controller->loadingBg->ActiveSelf());
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), "ConnectRoom");
  EXPECT_EQ(LoadingController::instance.Get(), controller) << "it survives the scene change";
  rt.Step();
  EXPECT_FALSE(controller->loadingBg->ActiveSelf());
  EXPECT_TRUE(rt.log().Contains("ConnectRoom"));
}

TEST(LoadingController, TheBackgroundLoadRecordsTheSceneAndHidesTheBackdropWhenDone) {
  TestRuntime rt;
  RegisterSessionResources(rt.rt());
  rt->RegisterScene("GamePhom", [](Runtime&) {});
  LoadingController* controller = LoadingController::Instance();
  ASSERT_NE(controller, nullptr);
  // The history is set as if the player had gone from the login screen to the menu. IELoadScene
  // empties the list before recording, so LoginScene drops out and only the scene being left
  // remains.
  Scenes::CURRENTSCENE = "MainMenu_new";
  Scenes::PREV_SCENES = {"LoginScene", "MainMenu_new"};
  controller->StartRoutine(controller->IELoadScene("GamePhom"));
  // Checked before any step, since the routine runs up to its first wait when it is started.
  EXPECT_TRUE(controller->loadingBg->ActiveSelf());
  EXPECT_EQ(Scenes::PREV_SCENES, std::vector<std::string>{"MainMenu_new"}) << "emptied, then the current one";
  EXPECT_EQ(Scenes::CURRENTSCENE, "GamePhom");
  rt.Step(4);
  EXPECT_EQ(rt->CurrentSceneName(), "GamePhom");
  EXPECT_FALSE(controller->loadingBg->ActiveSelf());
  // The history is static and would otherwise leak into later tests.
  Scenes::CURRENTSCENE.clear();
  Scenes::PREV_SCENES.clear();
}

}  // namespace
}  // namespace velmora
