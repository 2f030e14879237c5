#include "session/loading_controller.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene_object.h"
#include "session/boot_scene.h"
#include "session/scenes.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

TEST(LoadingController, ComesFromItsTemplateOnceAndStaysAcrossScenes) {
  testing::TestRuntime rt;
  EXPECT_EQ(LoadingController::Instance(), nullptr) << "no template yet";
  EXPECT_TRUE(rt.log().Contains("null"));

  RegisterSessionResources(rt.rt());
  rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  LoadingController* controller = LoadingController::Instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(LoadingController::Instance(), controller);
  ASSERT_TRUE(controller->loadingBg);
  EXPECT_FALSE(controller->loadingBg->ActiveSelf());

  // A second copy destroys itself; the first stays.
  rt->Instantiate(LoadingController::kTemplatePath);
  rt.Step();
  EXPECT_EQ(LoadingController::instance.Get(), controller);
  size_t controllers = 0;
  for (SceneObject* root : rt->Roots()) controllers += root->GetComponent<LoadingController>() != nullptr;
  EXPECT_EQ(controllers, 1u);

  controller->LoadScene("ConnectRoom");
  EXPECT_TRUE(controller->loadingBg->ActiveSelf()) << "shown while the scene changes";
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), "ConnectRoom");
  EXPECT_EQ(LoadingController::instance.Get(), controller) << "it survives the scene change";
  rt.Step();
  EXPECT_FALSE(controller->loadingBg->ActiveSelf());
  EXPECT_TRUE(rt.log().Contains("ConnectRoom"));

  controller->SetIsLoad(true);
  EXPECT_TRUE(controller->loadingBg->ActiveSelf());
  controller->SetIsLoad(false);
  EXPECT_FALSE(controller->loadingBg->ActiveSelf());
}

TEST(LoadingController, TheBackgroundLoadRecordsTheSceneAndHidesTheBackdropWhenDone) {
  testing::TestRuntime rt;
  RegisterSessionResources(rt.rt());
  rt->RegisterScene("GamePhom", [](Runtime&) {});
  LoadingController* controller = LoadingController::Instance();
  ASSERT_NE(controller, nullptr);
  Scenes::CURRENTSCENE = "MainMenu_new";
  Scenes::PREV_SCENES = {"LoginScene", "MainMenu_new"};
  controller->StartRoutine(controller->IELoadScene("GamePhom"));
  EXPECT_TRUE(controller->loadingBg->ActiveSelf());
  EXPECT_EQ(Scenes::PREV_SCENES, std::vector<std::string>{"MainMenu_new"}) << "emptied, then the current one";
  EXPECT_EQ(Scenes::CURRENTSCENE, "GamePhom");
  rt.Step(4);
  EXPECT_EQ(rt->CurrentSceneName(), "GamePhom");
  EXPECT_FALSE(controller->loadingBg->ActiveSelf());
  Scenes::CURRENTSCENE.clear();
  Scenes::PREV_SCENES.clear();
}

}  // namespace
}  // namespace velmora
