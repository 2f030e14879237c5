#include "session/loading_controller.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

void AddLoadingTemplate(Runtime& rt) {
  rt.Assets().AddTemplate(TemplateAsset{.path = "Prefab/Loading", .name = "Loading", .active = true,
                                        .build = [](SceneObject& root) {
                                          auto* loading = root.AddComponent<LoadingController>();
                                          loading->loadingBg = root.GetRuntime().CreateObject("loadingBg", &root);
                                        }});
}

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
  EXPECT_TRUE(second->IsDestroying());
  t->LoadScene("Next");
  t.Step(2);
  EXPECT_EQ(LoadingController::Instance(), first);
  EXPECT_TRUE(first->Object().IsPersistent());
}

TEST(LoadingController, WithoutTheTemplateThereIsNone) {
  TestRuntime t;
  EXPECT_EQ(LoadingController::Instance(), nullptr);
  EXPECT_TRUE(t.log().Contains(LogLevel::Info, "null"));
}

}  // namespace
}  // namespace velmora
