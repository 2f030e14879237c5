// The lucky wheel: landing angles inside the named slice, the turn's easing, and spins and
// bought turns against the web-service peer (the service decides; the signed "buynbspin"
// carries the rolling key and its answer brings the next one).

#include "minigames/prize_wheel.h"

#include <gtest/gtest.h>

#include "minigames/quayso_content.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "ui/hud_message.h"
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
  // Comes after the prizes are in place, since the layout divides the circle among the prizes
  // under _Rewards.
  wheel->SetupGame();
  return wheel;
}

// A forced segment keeps its index, and `inner` moves the landing point between 0.2 and 0.8 of the
// slice. Segment 11 starts at -15 + 11 × 30 = 315, so it can land from 321 to 339; segment 6
// starts at 165 and its middle is 180.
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
  // With _CenterOnElement the `inner` value is ignored: slice 3 is centred on 3 × 30 = 90, where
  // an inner of 0.9 would otherwise give 75 + 0.74 × 30 = 97.2.
  EXPECT_FLOAT_EQ(wheel.GetRandomElement(index, 0, 0.9f), 90);

  // Slices by probability: 1, 2, 1 of 4 → 90, 180, 90 degrees.
  PrizeWheel& weighted = *MakeWheel(rt.rt(), {1, 2, 1});
  index = 1;
  // The first slice is 90 wide and centred on 0, so the second starts at -45 + 90 = 45. It is 180
  // wide, and a fifth of that is 36, which gives 81.
  EXPECT_FLOAT_EQ(weighted.GetRandomElement(index, 0, 0), -45 + 90 + 36);
  index = -1;  // a free choice: a draw of 0.5 of the total falls in the second slice
  weighted.GetRandomElement(index, 0.5f, 0);
  // The draw is scaled by the total weight: 0.5 × 4 = 2, past the first prize's 1 and within the
  // second's range up to 3. The choice comes back through the reference argument.
  EXPECT_EQ(index, 1);
}

TEST(PrizeWheelAngleTest, TheTurnAcceleratesThenSlowsToItsEnd) {
  EXPECT_FLOAT_EQ(PrizeWheel::Eased(0, 0.05f, 5), 0);
  EXPECT_FLOAT_EQ(PrizeWheel::Eased(1, 0.05f, 5), 1);
  // A time fraction past the end is held at 1, so a late frame cannot carry the wheel beyond its
  // target.
  EXPECT_FLOAT_EQ(PrizeWheel::Eased(2, 0.05f, 5), 1);
  // The speeding-up part ends with progress equal to its share of the time; the slowing part has
  // to continue from that same value, or the wheel would jump.
  EXPECT_NEAR(PrizeWheel::Eased(0.05f, 0.05f, 5), 0.05f, 1e-6);
  float last = 0;
  for (float t = 0.01f; t <= 1; t += 0.01f) {
    const float f = PrizeWheel::Eased(t, 0.05f, 5);
    // Progress may not fall between samples, as that would show as the wheel turning backwards in
    // mid-spin.
    EXPECT_GE(f, last);
    last = f;
  }
}

// Twelve equal slices with a pointer 80 long and a peg of 20 on every border, 200 from
// the centre: the pointer is pushed 14.04 degrees at most, over 5.73 degrees of turn.
class PeggedWheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wheel = MakeWheel(rt.rt(), std::vector<float>(12, 1.f));
    SceneObject* pointer = rt->CreateObject("Selector", &wheel->Object());
    pointer->AddComponent<Sprite>()->SetSize(8, 80);
    wheel->_Selector = pointer;
    wheel->_Knots = rt->CreateObject("Knots", wheel->_Wheel.Get());
    for (int k = 0; k < 13; ++k) {  // one more than the borders
      SceneObject* knot = rt->CreateObject("Knot" + std::to_string(k), wheel->_Knots.Get());
      // All pegs start at the same spot; the layout has to spread them round the circle, keeping
      // this distance of 200 as their radius.
      knot->SetLocalPosition({0, 200, 0});
      knot->AddComponent<Sprite>()->SetSize(20, 20);
    }
    wheel->_Sounds_KnotCollision = {ClipAsset{"Sounds/Knot1", "Knot1"}, ClipAsset{"Sounds/Knot2", "Knot2"}};
    wheel->_PlayKnotSound = [this](const ClipAsset& clip, float volume) {
      clicks.push_back(clip.path);
      volumes.push_back(volume);
    };
    wheel->_OnFinishSpinning = [this](int segment) {
      landed = segment;
      landedAt = rt->Clock().game_time;
    };
    // A second setup, because the one in MakeWheel ran before the pointer and pegs existed. It
    // measures them for the push limits and places the pegs.
    wheel->SetupGame();
    rt.Step();
  }
  // Puts the wheel at `angle` (as a turn of nothing would) and moves the pointer.
  void TurnTo(float angle, bool back = false) {
    // A total rotation of 0 leaves the wheel exactly at the initial angle, whatever the time.
    // UpdateSelector then reads that turn, so the two calls must stay in this order.
    wheel->UpdateRotation(angle, 0, rt->Clock().game_time, 1, 0);
    wheel->UpdateSelector(knot, back);
  }

  testing::TestRuntime rt;
  PrizeWheel* wheel = nullptr;
  std::vector<std::string> clicks;
  std::vector<float> volumes;
  // Passed by reference to UpdateSelector and kept between TurnTo calls. This memory is what tells
  // a peg still under the pointer from a newly met one, which would click again.
  int knot = -1;
  int landed = -1;
  double landedAt = 0;
};

TEST_F(PeggedWheelTest, PegsSitOnTheBordersAndTheirSizesGiveThePushLimits) {
  // The angle whose tangent is peg size over pointer length: atan(20 / 80) = 14.036 degrees.
  EXPECT_NEAR(wheel->mSelectorMaxAngle, 14.036f, 0.001f);
  // The peg's size as an arc at its radius: 20 / 200 = 0.1 radian, or 5.7296 degrees.
  EXPECT_NEAR(wheel->mWheelMaxAngleForKnot, 5.7296f, 0.001f);
  ASSERT_EQ(wheel->KnotAngles().size(), 12u);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    // Border k is where slice k starts, running from -15 for the first to 315 for the last.
    const float border = -15.f + 30.f * k;
    EXPECT_FLOAT_EQ(wheel->KnotAngles()[k], border);
    SceneObject* peg = wheel->mKnots[k].Get();
    EXPECT_TRUE(peg->ActiveSelf());
    // Compared without wrapping: the peg at place 315 has to read -315, not 45.
    EXPECT_FLOAT_EQ(peg->LocalRotation().z, -border);
    // The negative rotation carries a peg from straight up towards positive x. For border 15 that
    // gives x = 51.8 and y = 193.2.
    EXPECT_NEAR(peg->LocalPosition().x, 200 * std::sin(border * 3.14159265f / 180), 0.01f);
    EXPECT_NEAR(peg->LocalPosition().y, 200 * std::cos(border * 3.14159265f / 180), 0.01f);
  }
  // Twelve slices have twelve borders, so the surplus peg is switched off instead of being stacked
  // on another.
  EXPECT_FALSE(wheel->mKnots[12]->ActiveSelf());
  // The landing point also keeps clear of the peg's reach past the slice's start.
  int index = 2;
  // The peg takes 5.7296 of the slice's 30 degrees, leaving 24.2704 free. A fifth of that is
  // 4.854, so the landing point is 45 + 5.7296 + 4.854 = 55.584.
  EXPECT_NEAR(wheel->GetRandomElement(index, 0, 0), 45 + 5.7296f + 0.2f * (30 - 5.7296f), 0.001f);
}

TEST_F(PeggedWheelTest, APegClicksPushesThePointerAndLetsItSwingBack) {
  const float reach = wheel->mWheelMaxAngleForKnot;
  TurnTo(-20);
  EXPECT_EQ(knot, -1);
  EXPECT_TRUE(clicks.empty());
  // Half the reach past the border at -15 means half the greatest push, about 7.02 degrees.
  TurnTo(-15 + reach / 2);
  EXPECT_EQ(knot, 0);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_GE(volumes[0], 0.2f);
  EXPECT_LE(volumes[0], 1.0f);
  EXPECT_NEAR(wheel->SelectorDeflection(), wheel->mSelectorMaxAngle / 2, 0.001f);
  EXPECT_NEAR(wheel->_Selector->LocalRotation().z, wheel->mSelectorMaxAngle / 2, 0.001f);
  TurnTo(-15 + reach * 0.9f);  // still the same peg: no second click
  EXPECT_EQ(clicks.size(), 1u);
  TurnTo(-15 + reach + 1);  // free
  EXPECT_EQ(knot, -1);
  // No game time has passed since the last push, so the swing back is still at its start: 0.9 ×
  // 14.036 = 12.63 degrees.
  EXPECT_NEAR(wheel->SelectorDeflection(), wheel->mSelectorMaxAngle * 0.9f, 0.01f);
  rt.RunFor(0.5);
  // The wheel stays at the same angle; the call is repeated because the swing depends on the clock
  // and UpdateSelector works it out anew. Halfway through the one-second return, less than a tenth
  // of the push may be left.
  TurnTo(-15 + reach + 1);
  EXPECT_LT(std::fabs(wheel->SelectorDeflection()), wheel->mSelectorMaxAngle * 0.9f * 0.1f);
  rt.RunFor(0.6);  // past the second of the return
  TurnTo(-15 + reach + 1);
  EXPECT_FLOAT_EQ(wheel->SelectorDeflection(), 0);
  // Turning back over a peg makes no sound.
  TurnTo(-15 + reach / 2, true);
  EXPECT_EQ(knot, 0);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PeggedWheelTest, EveryPegPassedClicksOnceEvenAtFullSpeed) {
  // Already at rest on the target: still at least two whole turns.
  int index = 0;
  // The free part starts at -15 + 5.7296, and its middle is about 2.86 degrees. Starting and
  // ending here makes the whole journey a number of full turns.
  const float angle = wheel->GetRandomElement(index, 0, 0.5f);
  wheel->UpdateRotation(angle, 0, rt->Clock().game_time, 1, 0);
  wheel->DoPlay(0, angle);
  float travelled = 0, last = wheel->_Wheel->LocalRotation().z, at = last;
  int crossings = 0;
  while (wheel->mIsPlaying && rt->Clock().game_time < 10) {
    rt.Step();
    const float now = wheel->_Wheel->LocalRotation().z;
    // The rotation may wrap between frames, so the difference is brought into the range above -180
    // up to 180. From 350 to 10 it is -340 + 720 = 380, which leaves 20. This holds as long as the
    // wheel turns less than half a circle per frame.
    float step = std::fmod(now - last + 720.f, 360.f);
    if (step > 180) step -= 360;
    // Borders sit at 15 + 30k.
    crossings += static_cast<int>(std::floor((at + step - 15) / 30) - std::floor((at - 15) / 30));
    at += step;
    travelled += step;
    last = now;
  }
  EXPECT_FALSE(wheel->mIsPlaying);
  EXPECT_GE(travelled, 720 - 0.01f);
  EXPECT_LE(travelled, 4 * 360 + 0.01f);
  // A frame may jump over several pegs; each must still click, so UpdateSelector cannot look just
  // at the peg now under the pointer.
  EXPECT_EQ(static_cast<int>(clicks.size()), crossings);
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(knot, -1);
}

TEST_F(PeggedWheelTest, StoppingAgainstAPegTurnsBackUntilThePointerIsFree) {
  const float reach = wheel->mWheelMaxAngleForKnot;
  const float border = 75;  // between slices 2 and 3
  const double start = rt->Clock().game_time;
  // The landing angle is given directly, since GetRandomElement would keep clear of the peg. It
  // lies about 2.86 degrees past the border, where the peg still holds the pointer aside.
  wheel->DoPlay(3, border + reach / 2);
  ASSERT_TRUE(rt.RunUntil([&] { return landed != -1; }, 10));
  EXPECT_EQ(landed, 3);
  // The turn itself takes at most 4 s; the back-turn 2 s more.
  EXPECT_GE(landedAt - start, 3 + 2 - 0.05);
  const float at = std::fmod(wheel->_Wheel->LocalRotation().z + 360.f, 360.f);
  // The wheel backs up to the border itself, where the push is zero. The segment reported is the
  // one passed to DoPlay and is not read from this resting angle.
  EXPECT_NEAR(at, border, 0.01f);
  EXPECT_NEAR(wheel->SelectorDeflection(), 0, 0.001f);
}

TEST(PrizeWheelAngleTest, TheElasticReturnStartsAtItsStartOvershootsAndEndsAtItsEnd) {
  // The distance is 10, so an amplitude of 0 is raised to 10 while 20 is used as given; both
  // branches must meet the same ends.
  for (float amplitude : {0.f, 20.f}) {
    SCOPED_TRACE(amplitude);
    EXPECT_FLOAT_EQ(PrizeWheel::GetElasticOut(0, 10, 0, amplitude, 0), 10);
    EXPECT_FLOAT_EQ(PrizeWheel::GetElasticOut(1, 10, 0, amplitude, 0), 0);
    float lowest = 10;
    for (float t = 0.01f; t < 1; t += 0.01f) {
      const float v = PrizeWheel::GetElasticOut(t, 10, 0, amplitude, 0);
      ASSERT_TRUE(std::isfinite(v));
      lowest = std::min(lowest, v);
    }
    EXPECT_LT(lowest, 0);  // it swings past its rest
    EXPECT_NEAR(PrizeWheel::GetElasticOut(0.9f, 10, 0, amplitude, 0), 0, 0.05f);
  }
  // Start and end are equal, so the default amplitude is 0 as well; the result must still be a
  // plain 3 and not an invalid number.
  EXPECT_FLOAT_EQ(PrizeWheel::GetElasticOut(0.5f, 3, 3, 0, 0), 3);
}

class LuckyWheelTest : public web_test::WebTest {
 protected:
  void SetUp() override {
    web_test::WebTest::SetUp();
    SceneObject* hubObject = rt_->CreateObject("Hub");
    HudMessage* hub = hubObject->AddComponent<HudMessage>();
    hub->Title = rt_->CreateObject("Title", hubObject)->AddComponent<Label>();
    hub->Content = rt_->CreateObject("Content", hubObject)->AddComponent<Label>();
    message = hub->Content;
    SceneObject* root = rt_->CreateObject("LuckyWheel");
    panel = root->AddComponent<QuaysoContent>();
    wheel = root->AddComponent<PrizeWheel>();
    // The two refer to each other: the wheel shows results and switches controls through the
    // panel, and the panel is given the wheel below.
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
    // Created inactive, so that its becoming active can serve as the sign that a spin has failed.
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
  // fmod keeps the sign of its input, hence the added circle and second fmod: -30 becomes 330, and
  // 725 becomes 5.
  static float Normal(float degrees) { return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f); }

  QuaysoContent* panel = nullptr;
  PrizeWheel* wheel = nullptr;
  Handle<Label> message;  // the hub's small message
  int landed = -1;
};

TEST_F(LuckyWheelTest, TheServiceNamesTheSegmentAndTheWheelLandsInIt) {
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));  // result 7, coins 1500, 2 turns left
  wheel->StartRound();
  // The controls go off within StartRound itself, before an answer can arrive, so a second press
  // cannot start another spin.
  EXPECT_FALSE(ControlsOn());
  ASSERT_TRUE(rt_.PumpUntil([&] { return wheel->mIsPlaying; }));
  EXPECT_EQ(LastRequest().raw_path, "/servicevelmora/spin/42");
  // The service counts segments from 1 and the wheel from 0.
  EXPECT_EQ(wheel->mForceReward, 6);
  // Six seconds cover the longest turn of 4 s; this wheel has no pegs, so there is no back-turn to
  // add.
  ASSERT_TRUE(rt_.RunUntil([&] { return landed != -1; }, 6));
  EXPECT_EQ(landed, 6);
  // Slice 6 spans 165..195 degrees; the landing point keeps inside 171..189.
  const float at = Normal(wheel->_Wheel->LocalRotation().z);
  EXPECT_GE(at, 171 - 0.01f);
  EXPECT_LE(at, 189 + 0.01f);
  // The landing is raised before the reward is collected, so the labels and controls need a few
  // more frames.
  rt_.Step(3);
  EXPECT_EQ(panel->TienHienTai->text(), "1500");
  EXPECT_EQ(panel->SPINLEFT->text(), "2");
  EXPECT_TRUE(ControlsOn());
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500);
}

TEST_F(LuckyWheelTest, EverySpinThatGivesNoSegmentTakesTheFailurePath) {
  std::string segment13 = PlayerReply();
  // Becomes index 12, one past the last of the twelve prizes, and must be refused before the wheel
  // starts turning.
  segment13.replace(segment13.find("\"result\":7"), 10, "\"result\":13");
  WebServiceReply cut = WebServiceReply::Json(PlayerReply());
  cut.fault = WebServiceReply::Fault::TruncateBody;
  // A well-formed success with the player's data but no wheel result: having no error is not
  // enough to start a roll.
  const std::string noResult = R"({"error":false,"message":"ok","data":[{"User":[)" +
                               web_test::PlayerJson("42", kNextKey) + "]}]}";
  struct Case {
    const char* what;
    WebServiceReply reply;
    const char* shown;
  };
  const Case cases[] = {
      {"refused", WebServiceReply::Json(R"({"error":true,"message":"Hết lượt quay"})"), "Hết lượt quay"},
      {"a segment the wheel has not", WebServiceReply::Json(segment13), "Lỗi kết nối !!"},
      {"an error page", WebServiceReply::Text("<html>502</html>", 502), "Lỗi kết nối !!"},
      {"garbage", WebServiceReply::Json("{\"error\":fal"), "Lỗi kết nối !!"},
      {"cut short", cut, "Lỗi kết nối !!"},
      {"no wheel result", WebServiceReply::Json(noResult), "Lỗi kết nối !!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left behind; otherwise the wait below would end at once on the
    // old panel and text.
    panel->PanelMua->SetActive(false);
    message->SetText("");
    peer_.QueueReply(c.reply);
    wheel->StartRound();
    ASSERT_TRUE(rt_.PumpUntil([&] { return panel->PanelMua->ActiveSelf(); }));
    EXPECT_EQ(message->text(), c.shown);
    EXPECT_TRUE(ControlsOn());
    // The polling must end along with the failure, or it would go on waiting for an answer that is
    // already settled.
    EXPECT_FALSE(wheel->IsCallPending("StartRoll"));
    // Leaves time for a roll that starts late to show itself.
    rt_.RunFor(2);
    EXPECT_FALSE(wheel->mIsPlaying);
    EXPECT_EQ(landed, -1);
  }
}

TEST_F(LuckyWheelTest, ASpinThatIsNeverAnsweredEndsInTheFailurePath) {
  Settings settings = CurrentSettings();
  // A short limit, so that the request gives up by itself; the silent peer would never end it.
  settings.Set("web.timeout_seconds", "0.3");
  SetCurrentSettings(settings);
  peer_.QueueReply(WebServiceReply::NeverAnswer());
  wheel->StartRound();
  EXPECT_FALSE(ControlsOn());
  ASSERT_TRUE(rt_.PumpUntil([&] { return panel->PanelMua->ActiveSelf(); }));
  EXPECT_EQ(message->text(), "Lỗi kết nối !!");
  EXPECT_TRUE(ControlsOn());
  EXPECT_FALSE(wheel->IsCallPending("StartRoll"));

  SCOPED_TRACE("no connection");
  panel->PanelMua->SetActive(false);
  RefusingPort closed;
  settings.Set("web.base_url", closed.Url("/servicevelmora"));
  SetCurrentSettings(settings);
  wheel->StartRound();
  ASSERT_TRUE(rt_.PumpUntil([&] { return panel->PanelMua->ActiveSelf(); }));
  EXPECT_TRUE(ControlsOn());
}

TEST_F(LuckyWheelTest, APanelClosedWhileTheServiceAnswersRollsWhenShownAgain) {
  WebServiceReply late = WebServiceReply::Json(PlayerReply());
  // The delay leaves time to hide the panel before the answer comes.
  late.delay = std::chrono::milliseconds(200);
  peer_.QueueReply(late);
  wheel->StartRound();
  rt_.Step();
  // The panel and the wheel are components of one object, so hiding it stops the wheel's polling
  // and turning too.
  panel->Object().SetActive(false);
  // The answer is still taken in while the object is hidden: the segment is stored, and the roll
  // waits for the object to be shown.
  ASSERT_TRUE(rt_.PumpUntil([&] { return wheel->mForceReward == 6; }));
  EXPECT_FALSE(wheel->mIsPlaying);
  panel->Object().SetActive(true);
  ASSERT_TRUE(rt_.RunUntil([&] { return landed != -1; }, 6));
  EXPECT_EQ(landed, 6);
}

TEST_F(LuckyWheelTest, BoughtTurnsAreSignedWithTheRollingKeyAndBringTheNextOne) {
  panel->onClick5();
  peer_.QueueReply(WebServiceReply::Json(PlayerReply()));
  panel->PanelMua->SetActive(true);
  panel->onClickMua();
  ASSERT_TRUE(rt_.PumpUntil([&] { return !panel->PanelMua->ActiveSelf(); }));
  // The digest covers the player id, the number of turns, the key and the constant, joined in that
  // order. It uses the key held before this request, as the next one arrives with the answer.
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
  // A refusal brings no new key, so the one from the previous purchase must stay for signing the
  // next request.
  EXPECT_EQ(MainMenu::USER_INFO->userKey, kNextKey);
}

}  // namespace
}  // namespace velmora
