#include "minigames/prize_wheel.h"

#include <fmt/format.h>

#include <cmath>
#include <numeric>

#include "home/main_menu.h"
#include "minigames/quayso_content.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "ui/hud_message.h"
#include "web/req_api.h"

namespace velmora {

namespace {

constexpr const char* kSpinTitle = "Quay số !";

}  // namespace

float PrizeWheel::SliceOf(size_t i, float total) const {
  const size_t n = rewardProbabilities.size();
  if (_Elements_EqualDistribution || total <= 0) return 360.f / static_cast<float>(n);
  return 360.f * rewardProbabilities[i] / total;
}

float PrizeWheel::GetRandomElement(int& index, float draw, float inner) const {
  const size_t n = rewardProbabilities.size();
  if (n == 0) return 0;
  const float total = std::accumulate(rewardProbabilities.begin(), rewardProbabilities.end(), 0.f);
  float r = index == -1 ? total * draw : total + 1;
  float angle = -SliceOf(0, total) / 2;
  size_t chosen = n - 1;
  for (size_t i = 0; i < n; ++i) {
    r -= rewardProbabilities[i];
    if (r < 0 || static_cast<int>(i) == index) {
      chosen = i;
      break;
    }
    angle += SliceOf(i, total);
  }
  const float slice = SliceOf(chosen, total);
  angle += mWheelMaxAngleForKnot;
  angle += _CenterOnElement ? slice / 2 : (0.2f + 0.6f * inner) * (slice - _Elements_Spread - mWheelMaxAngleForKnot);
  index = static_cast<int>(chosen);
  MainMenu::luckyWheelValue = index;
  Log::Info(fmt::format("wheel segment {}", index));
  return angle;
}

float PrizeWheel::Eased(float t, float speedUp, float friction) {
  t = std::clamp(t, 0.f, 1.f);
  const float s = std::clamp(speedUp, 0.f, 1.f);
  if (s > 0 && t < s) return s * std::pow(t / s, friction);
  if (s >= 1) return 1;
  const float u = (t - s) / (1 - s);
  return s + (1 - s) * (1 - std::pow(1 - u, friction));
}

void PrizeWheel::SetControls(bool on) {
  QuaysoContent* panel = QuaysoPanel.Get();
  if (panel == nullptr) return;
  for (const Handle<SceneObject>& control : panel->BtnCollider) {
    if (SceneObject* c = control.Get()) {
      if (Button* button = c->GetComponent<Button>()) button->SetEnabled(on);
    }
  }
}

void PrizeWheel::StartRound() {
  if (mIsPlaying) return;
  ControlHere();
}

void PrizeWheel::ControlHere() {
  mForceReward = -1;
  SetControls(false);
  QuaysoContent::PreviousCoins = MainMenu::USER_INFO ? MainMenu::USER_INFO->userCoins : 0;
  const std::string id = MainMenu::USER_INFO ? MainMenu::USER_INFO->userID : std::string();
  Handle<PrizeWheel> self(this);
  StartRoutine(ReqAPI::Instance().Spining(id, [self](bool ok, std::string coins, std::string spinsLeft, int result) {
    PrizeWheel* wheel = self.Get();
    if (wheel == nullptr) return;
    if (!ok) {
      wheel->Failed(coins);
      return;
    }
    // A segment the wheel does not have is a failed spin, never a wheel that waits.
    const Expected<int32_t> money = ParseInt32(coins);
    if (result < 1 || result > static_cast<int>(wheel->rewardProbabilities.size()) || !money) {
      Log::Warning(fmt::format("Spining: segment {} or coins \"{}\" do not fit the wheel", result, coins));
      wheel->Failed("Lỗi kết nối !!");
      return;
    }
    if (MainMenu::USER_INFO) {
      MainMenu::USER_INFO->userCoins = *money;
      MainMenu::USER_INFO->userSpinLeft = spinsLeft;
    }
    wheel->mForceReward = result - 1;
  }));
  CallRepeating("StartRoll", 0.4, 0.8);
}

void PrizeWheel::Failed(const std::string& message) {
  CancelCall("StartRoll");
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLSMALLMESSAGE(kSpinTitle, message);
  SetControls(true);
  if (QuaysoContent* panel = QuaysoPanel.Get()) {
    if (SceneObject* buy = panel->PanelMua.Get()) buy->SetActive(true);
  }
}

void PrizeWheel::StartRoll() {
  if (mForceReward == -1) {
    Log::Info("CHUA LAY DUOC SO -1");
    return;
  }
  Log::Info(fmt::format("FORCE CONTENT : {}", mForceReward));
  CancelAllCalls();
  int index = mForceReward;
  const float angle = GetRandomElement(index, 0, Random::Range(0.f, 1.f));
  DoPlay(index, angle);
}

void PrizeWheel::DoPlay(int index, float angle) {
  if (mIsPlaying) return;
  mIsPlaying = true;
  playIndex_ = index;
  startAngle_ = _Wheel ? _Wheel->LocalRotation().z : 0;
  float turn = std::fmod(angle - startAngle_, 360.f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  if (turn < 0) turn += 360;
  turn += 360.f * std::ceil(Random::Range(_Rotation_MinCycles, _Rotation_MaxCycles));
  turn_ = turn;
  duration_ = std::max(0.01f, Random::Range(_Rotation_MinTime, _Rotation_MaxTime));
  startTime_ = GetRuntime().Clock().game_time;
}

void PrizeWheel::OnFrame() {
  if (!mIsPlaying) return;
  const float t = static_cast<float>((GetRuntime().Clock().game_time - startTime_) / duration_);
  const float f = Eased(t, _SpeedUpTime / duration_, _Friction);
  float angle = startAngle_ + f * turn_;
  if (std::fabs(startAngle_ + turn_ - angle) < 0.5f) angle = startAngle_ + turn_;
  if (SceneObject* wheel = _Wheel.Get()) wheel->SetLocalRotation({0, 0, std::fmod(angle, 360.f)});
  if (f < 1) return;
  mIsPlaying = false;
  if (_OnFinishSpinning) _OnFinishSpinning(playIndex_);
  if (_TimeCollectReward >= 0) CallLater("CollectReward", _TimeCollectReward);
}

void PrizeWheel::CollectReward() {
  Log::Info("COMPLETED");
  QuaysoContent::SHOWRESULT = true;
}

const MethodTable* PrizeWheel::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("StartRound", &PrizeWheel::StartRound)
                                       .Add("StartRoll", &PrizeWheel::StartRoll)
                                       .Add("CollectReward", &PrizeWheel::CollectReward);
  return &table;
}

}  // namespace velmora
