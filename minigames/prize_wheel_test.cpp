// The lucky wheel: landing angles inside the named slice, the turn's easing, and spins and
// bought turns against the web-service peer (the service decides; the signed "buynbspin"
// carries the rolling key and its answer brings the next one).

#include "minigames/prize_wheel.h"

#include <gtest/gtest.h>

#include "minigames/quayso_content.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "web/web_test_fixture.h"

namespace velmora {
namespace {

using web_test::kDigestConstant;
using web_test::kKey;
using web_test::kNextKey;
using web_test::PlayerReply;

// A wheel with one prize per probability under its "Rewards", laid out.
PrizeWheel* MakeWheel(Runtime& rt, const std::vector<float>& probabilities) {
  SceneObject* root = rt.CreateObject("Wheel");
  auto* wheel = root->AddComponent<PrizeWheel>();
  wheel->_Wheel = rt.CreateObject("Disc", root);
  wheel->_Rewards = rt.CreateObject("Rewards", wheel->_Wheel.Get());
  for (size_t i = 0; i < probabilities.size(); ++i) {
    SceneObject* prize = rt.CreateObject("Prize" + std::to_string(i + 1), wheel->_Rewards.Get());
    prize->AddComponent<PrizeWheel_Reward>()->Probability = probabilities[i];
  }
  wheel->SetupGame();
  return wheel;
}

TEST(PrizeWheelAngleTest, TheForcedSegmentsSliceInsideItsInnerSixtyPercent) {
  testing::TestRuntime rt;
  PrizeWheel& wheel = *MakeWheel(rt.rt(), std::vector<float>(12, 1.f));
  struct Case {
    int segment;
    float inner;
    float angle;
  };
  // Slices of 30 degrees, the first centred on 0.
  const Case cases[] = {{0, 0, -15 + 6}, {0, 1, -15 + 24}, {11, 0, 315 + 6}, {11, 1, 315 + 24}, {6, 0.5f, 180}};
  for (const Case& c : cases) {
    int index = c.segment;
    EXPECT_FLOAT_EQ(wheel.GetRandomElement(index, 0, c.inner), c.angle) << c.segment;
    EXPECT_EQ(index, c.segment);
  }
  wheel._CenterOnElement = true;
  int index = 3;
  EXPECT_FLOAT_EQ(wheel.GetRandomElement(index, 0, 0.9f), 90);

  // Slices by probability: 1, 2, 1 of 4 → 90, 180, 90 degrees.
  PrizeWheel& weighted = *MakeWheel(rt.rt(), {1, 2, 1});
  index = 1;
  EXPECT_FLOAT_EQ(weighted.GetRandomElement(index, 0, 0), -45 + 90 + 36);
  index = -1;  // a free choice: a draw of 0.5 of the total falls in the second slice
  weighted.GetRandomElement(index, 0.5f, 0);
  EXPECT_EQ(index, 1);
}

TEST(PrizeWheelAngleTest, TheTurnAcceleratesThenSlowsToItsEnd) {
  EXPECT_FLOAT_EQ(PrizeWheel::Eased(0, 0.05f, 5), 0);
  EXPECT_FLOAT_EQ(PrizeWheel::Eased(1, 0.05f, 5), 1);
  EXPECT_FLOAT_EQ(PrizeWheel::Eased(2, 0.05f, 5), 1);
  EXPECT_NEAR(PrizeWheel::Eased(0.05f, 0.05f, 5), 0.05f, 1e-6);
  float last = 0;
  for (float t = 0.01f; t <= 1; t += 0.01f) {
    const float f = PrizeWheel::Eased(t, 0.05f, 5);
    EXPECT_GE(f, last);
    last = f;
  }
}

class LuckyWheelTest : public web_test::WebTest {
 protected:
  void SetUp() override {
    web_test::WebTest::SetUp();
    SceneObject* root = rt_->CreateObject("LuckyWheel");
    panel = root->AddComponent<QuaysoContent>();
    wheel = root->AddComponent<PrizeWheel>();
    wheel->QuaysoPanel = panel;
    wheel->_Wheel = rt_->CreateObject("Wheel", root);
    wheel->_Rewards = rt_->CreateObject("Rewards", wheel->_Wheel.Get());
    for (int i = 1; i <= 12; ++i) {
      rt_->CreateObject("Prize" + std::to_string(i), wheel->_Rewards.Get())->AddComponent<PrizeWheel_Reward>();
    }
    wheel->SetupGame();
    panel->wheel = wheel;
    panel->SPINLEFT = rt_->CreateObject("SPINLEFT", root)->AddComponent<Label>();
    panel->TienHienTai = rt_->CreateObject("TienHienTai", root)->AddComponent<Label>();
    panel->PanelMua = rt_->CreateObject("PanelMua", root, false);
    for (const char* name : {"BtnSpin", "BtnBuy"}) {
      SceneObject* control = rt_->CreateObject(name, root);
      control->AddComponent<Button>();
      panel->BtnCollider.emplace_back(control);
    }
    wheel->_OnFinishSpinning = [this](int segment) { landed = segment; };
    rt_.Step(2);
  }
  bool ControlsOn() const {
    for (const auto& c : panel->BtnCollider) {
      if (!c->GetComponent<Button>()->Enabled()) return false;
    }
    return true;
  }
  static float Normal(float degrees) { return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f); }

  QuaysoContent* panel = nullptr;
  PrizeWheel* wheel = nullptr;
  int landed = -1;
};

TEST_F(LuckyWheelTest, TheServiceNamesTheSegmentAndTheWheelLandsInIt) {
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));  // result 7, coins 1500, 2 turns left
  wheel->StartRound();
  EXPECT_FALSE(ControlsOn());
  ASSERT_TRUE(rt_.PumpUntil([&] { return wheel->mIsPlaying; }));
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/spin/42");
  EXPECT_EQ(wheel->mForceReward, 6);
  ASSERT_TRUE(rt_.RunUntil([&] { return landed != -1; }, 6));
  EXPECT_EQ(landed, 6);
  // Slice 6 spans 165..195 degrees; the landing point keeps inside 171..189.
  const float at = Normal(wheel->_Wheel->LocalRotation().z);
  EXPECT_GE(at, 171 - 0.01f);
  EXPECT_LE(at, 189 + 0.01f);
  rt_.Step(3);
  EXPECT_EQ(panel->TienHienTai->text(), "1500");
  EXPECT_EQ(panel->SPINLEFT->text(), "2");
  EXPECT_TRUE(ControlsOn());
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500);
}

TEST_F(LuckyWheelTest, ARefusalOrASegmentTheWheelHasNotTakesTheFailurePath) {
  for (const std::string& reply :
       {std::string(R"({"error":true,"message":"Hết lượt quay"})"),
        [] {
          std::string r = PlayerReply();
          r.replace(r.find("\"result\":7"), 10, "\"result\":13");
          return r;
        }()}) {
    panel->PanelMua->SetActive(false);
    peer_.QueueReply(WebServiceReply::Json(reply));
    wheel->StartRound();
    ASSERT_TRUE(rt_.PumpUntil([&] { return panel->PanelMua->ActiveSelf(); })) << reply;
    EXPECT_TRUE(ControlsOn());
    rt_.RunFor(2);
    EXPECT_FALSE(wheel->mIsPlaying);
    EXPECT_EQ(landed, -1);
  }
}

TEST_F(LuckyWheelTest, BoughtTurnsAreSignedWithTheRollingKeyAndBringTheNextOne) {
  panel->onClick5();
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));
  panel->PanelMua->SetActive(true);
  panel->onClickMua();
  ASSERT_TRUE(rt_.PumpUntil([&] { return !panel->PanelMua->ActiveSelf(); }));
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/buynbspin/42/5/" +
                                    Md5Hex(std::string("42") + "5" + kKey + kDigestConstant));
  EXPECT_EQ(MainMenu::USER_INFO->userKey, kNextKey);
  EXPECT_EQ(panel->SPINLEFT->text(), "2");
  EXPECT_EQ(panel->TienHienTai->text(), "1500");
  // A refusal changes nothing but closes the panel.
  peer_.QueueReply(WebServiceReply::Json(R"({"error":true,"message":"Không đủ tiền"})"));
  panel->PanelMua->SetActive(true);
  panel->onClickMua();
  ASSERT_TRUE(rt_.PumpUntil([&] { return !panel->PanelMua->ActiveSelf(); }));
  EXPECT_EQ(MainMenu::USER_INFO->userKey, kNextKey);
}

}  // namespace
}  // namespace velmora
