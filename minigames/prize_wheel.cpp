/*
 * Lays prizes out as slices of a wheel, asks the web service which one a spin wins, and turns the
 * wheel or its pointer there. ApplyLayout must run first, since slices, peg angles and the
 * pointer's reach come from it. StartRound sends the request while StartRoll polls mForceReward;
 * once the segment is known, GetRandomElement gives its angle and DoPlay starts the turn. OnFrame
 * then moves it through the phases until Finish, after which CollectReward executes the prize.
 * Angles are in degrees, and slices run clockwise from the top.
 */
#include "minigames/prize_wheel.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "minigames/mini_game_controller.h"
#include "minigames/quayso_content.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget.h"
#include "session/room_requests.h"
#include "ui/hud_message.h"
#include "web/account_state.h"
#include "web/req_api.h"

namespace velmora {

namespace {

constexpr const char* kSpinTitle = "Quay số !";
constexpr const char* kConnectionError = "Lỗi kết nối !!";
constexpr float kBackTurnTime = 2;
constexpr float kBackTurnSpeedUp = 1;

float Degrees(float radians) { return radians * 180.f / std::numbers::pi_v<float>; }
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

// In [0, 360).
float Normal(float degrees) {
  // fmod keeps the sign of its input, so a negative rest is lifted by a full turn: -30 becomes
  // 330.
  float d = std::fmod(degrees, 360.f);
  return d < 0 ? d + 360.f : d;
}

void SetZ(SceneObject* object, float z) {
  if (object == nullptr) return;
  Vec3 r = object->LocalRotation();
  r.z = z;
  object->SetLocalRotation(r);
}

}  // namespace

// ---- prizes -------------------------------------------------------------------------

void PrizeWheel_Reward::ApplyLayout(float angle, float sliceSize, const PrizeWheel& wheel) {
  // The angle is the slice's starting border. It is negated because slices run clockwise while a
  // positive z rotation turns the other way.
  SetZ(&Object(), -angle);
  if (SceneObject* content = _Content.Get()) {
    // The pivot has to be centred before the radius is read below, as centring it can move the
    // content.
    CollapseTransform(content);
    // On its circle, at the slice's centre.
    const float centre = sliceSize / 2 + wheel._Elements_Offset;
    // The distance from the origin is kept and only the direction changes. For a slice of 90 with
    // no offset the centre is 45, which puts the content at about 0.71 of the radius on both axes.
    const Vec3 at = content->LocalPosition();
    const float radius = std::hypot(at.x, at.y);
    content->SetLocalPosition({radius * std::sin(Radians(centre)), radius * std::cos(Radians(centre)), at.z});
    SetZ(content, -centre);
  }
  if (_OnBackgroundSetFillAmount) _OnBackgroundSetFillAmount(sliceSize / 360.f);
}

void PrizeWheel_Reward::CollapseTransform(SceneObject* rectangle) {
  if (rectangle == nullptr) return;
  Widget* area = rectangle->GetComponent<Widget>();
  if (area == nullptr) return;
  // The pivot moves to the centre and the object with it, so the rectangle stays put.
  const Pivot pivot = area->pivot();
  const Vec3 at = rectangle->LocalPosition();
  // With a pivot of (0, 0) and a size of 100 by 40, the object moves by (50, 20). Once the pivot
  // is centred the shift is zero, so laying out again leaves it in place.
  rectangle->SetLocalPosition({at.x + (0.5f - pivot.x) * static_cast<float>(area->width()),
                               at.y + (0.5f - pivot.y) * static_cast<float>(area->height()), at.z});
  area->SetPivot({});
}

void PrizeWheel_Reward::SpinningUpdate() {
  if (_RotateContent) return;
  SceneObject* content = _Content.Get();
  if (content == nullptr) return;
  // Taking the world angle off the local one leaves the content upright on screen. It has to be
  // repeated each frame, because the wheel turns the content along with it.
  SetZ(content, content->LocalRotation().z - content->WorldRotation().z);
}

// ---- layout ---------------------------------------------------------------------------

float PrizeWheel::TotalProbability() const {
  float total = 0;
  for (const auto& reward : mRewards) total += reward ? reward->Probability : 0;
  return total;
}

// Probabilities 1 and 3 give slices of 90 and 270. Equal slices are used when asked for, when the
// probabilities add up to nothing, and for an entry whose prize is gone.
float PrizeWheel::SliceOf(size_t i) const {
  const size_t n = mRewards.size();
  const float total = TotalProbability();
  if (n == 0) return 0;
  if (_Elements_EqualDistribution || total <= 0 || !mRewards[i]) return 360.f / static_cast<float>(n);
  return 360.f * mRewards[i]->Probability / total;
}

float PrizeWheel::SelectorRestAngle() const {
  return 90.f * static_cast<float>(_SelectorDirection) + (_AnchorSelectorToCenter ? 180.f : 0.f);
}

void PrizeWheel::ApplyLayout() {
  mForceReward = -1;
  MiniGame::ApplyLayout();
  SetZ(_Wheel.Get(), 0);
  // Starting half a slice back puts the middle of the first slice at angle 0. Four equal slices
  // begin at -45, 45, 135 and 225. GetRandomElement steps back by the same half, so the two must
  // change together.
  const float start = mRewards.empty() ? 0 : -SliceOf(0) / 2;
  float angle = start;
  for (size_t i = 0; i < mRewards.size(); ++i) {
    if (auto* reward = dynamic_cast<PrizeWheel_Reward*>(mRewards[i].Get())) {
      ShowObject(reward->_Separator.Get());
      reward->ApplyLayout(angle, SliceOf(i), *this);
    }
    angle += SliceOf(i);
  }
  SetZ(_Selector.Get(), SelectorRestAngle());
  // The pegs come before GetSelectorAngles, which reads the first peg and the list of peg angles.
  ApplyLayout_Knots(start);
  GetSelectorAngles();
}

// Puts the k-th peg on the starting border of slice k, shifted by _KnotsOffset. mKnots takes every
// child, while knotAngles_ takes only the pegs in use, so hidden ones neither click nor push the
// pointer.
void PrizeWheel::ApplyLayout_Knots(float startAngle) {
  mKnots.clear();
  knotAngles_.clear();
  SceneObject* parent = _Knots.Get();
  if (parent == nullptr) return;
  float border = startAngle + _KnotsOffset;
  for (size_t k = 0; k < parent->ChildCount(); ++k) {
    SceneObject* knot = parent->Child(k);
    mKnots.emplace_back(knot);
    if (k >= mRewards.size()) {
      HideObject(knot);  // one peg per border
      continue;
    }
    ShowObject(knot);
    knotAngles_.push_back(border);
    // On its circle, at the border's place on the wheel.
    const Vec3 at = knot->LocalPosition();
    // The radius is the peg's present distance from the centre, so the scene decides how far out
    // the pegs sit.
    const float radius = std::hypot(at.x, at.y);
    knot->SetLocalPosition({radius * std::sin(Radians(border)), radius * std::cos(Radians(border)), at.z});
    SetZ(knot, -border);
    border += SliceOf(k);
  }
}

// Works out how far a peg can push the pointer and for how much of the turn it does so. Both
// values stay 0 if the pointer, a peg or a usable size is missing, and the wheel then spins
// without any deflection.
void PrizeWheel::GetSelectorAngles() {
  mSelectorMaxAngle = 0;
  mWheelMaxAngleForKnot = 0;
  SceneObject* selector = _Selector.Get();
  if (selector == nullptr || knotAngles_.empty()) return;
  Widget* pointer = selector->GetComponent<Widget>();
  SceneObject* knot = mKnots.front().Get();
  Widget* peg = knot ? knot->GetComponent<Widget>() : nullptr;
  if (pointer == nullptr || peg == nullptr) return;
  const float length = static_cast<float>(pointer->height());
  const float pegRadius = static_cast<float>(peg->width()) / 2;
  const Vec3 at = knot->LocalPosition();
  const float circle = std::hypot(at.x, at.y);
  if (length <= 0 || pegRadius <= 0 || circle <= 0) return;
  // The peg pushes the pointer's tip aside by its width at most, and stays against it
  // while the wheel turns through the arc of that width on the pegs' circle.
  mSelectorMaxAngle = Degrees(std::atan2(2 * pegRadius, length));
  mWheelMaxAngleForKnot = Degrees(2 * pegRadius / circle);
}

// ---- landing --------------------------------------------------------------------------

float PrizeWheel::GetRandomElement(int& index, float draw, float inner) const {
  const size_t n = mRewards.size();
  if (n == 0) return 0;
  const float total = TotalProbability();
  // For a named slice, r starts above the sum of all weights and can't drop below zero, so only
  // the index test ends the loop.
  float r = index == -1 ? total * draw : total + 1;
  float angle = _RotateSelector ? SelectorRestAngle() : 0;
  angle -= SliceOf(0) / 2;
  size_t chosen = n - 1;
  for (size_t i = 0; i < n; ++i) {
    r -= mRewards[i] ? mRewards[i]->Probability : 0;
    if (r < 0 || static_cast<int>(i) == index) {
      chosen = i;
      break;
    }
    angle += SliceOf(i);
  }
  const float slice = SliceOf(chosen);
  // Moves the landing point beyond the arc in which the slice's first peg still holds the pointer.
  angle += mWheelMaxAngleForKnot;
  // Off centre, the point falls between 20% and 80% of the room left in the slice. For slice 2 of
  // eight equal ones, with an arc of 5, no spread and inner 0.5, the angle is 67.5 + 5 + 0.5 * 40
  // = 92.5, inside 67.5 to 112.5.
  angle += _CenterOnElement ? slice / 2 : (0.2f + 0.6f * inner) * (slice - _Elements_Spread - mWheelMaxAngleForKnot);
  index = static_cast<int>(chosen);
  AccountState::luckyWheelValue = index;
  Log::Debug(fmt::format("wheel segment {}", index));
  return angle;
}

// Joins two power curves at the point (s, s): one gathers speed up to s, the other slows down to
// 1. With s 0.5 and friction 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
float PrizeWheel::Eased(float t, float speedUp, float friction) {
  t = std::clamp(t, 0.f, 1.f);
  const float s = std::clamp(speedUp, 0.f, 1.f);
  if (s > 0 && t < s) return s * std::pow(t / s, friction);
  // Also keeps the division by 1 - s below from dividing by zero.
  if (s >= 1) return 1;
  const float u = (t - s) / (1 - s);
  return s + (1 - s) * (1 - std::pow(1 - u, friction));
}

// A decaying sine that swings around b. The shift is chosen so that the curve leaves exactly from
// a; an amplitude smaller than the change can't reach a, so the change itself is used with a
// quarter period.
float PrizeWheel::GetElasticOut(float t, float a, float b, float amplitude, float period) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  const float change = b - a;
  if (change == 0) return a;
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  const float p = period == 0 ? 0.3f : period;
  float amp = amplitude;
  float shift;
  if (amp == 0 || amp < std::fabs(change)) {
    amp = change;
    shift = p / 4;
  } else {
    shift = p / kTwoPi * std::asin(change / amp);
  }
  return amp * std::pow(2.f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + change + a;
}

// ---- the spin -------------------------------------------------------------------------

void PrizeWheel::SetControls(bool on) {
  QuaysoContent* panel = QuaysoPanel.Get();
  if (panel == nullptr) return;
  for (const Handle<SceneObject>& control : panel->BtnCollider) {
    if (SceneObject* c = control.Get()) {
      if (Button* button = c->GetComponent<Button>()) button->SetEnabled(on);
    }
  }
}

void PrizeWheel::StartSpinning(int forceReward) {
  mForceReward = forceReward;
  TryPlayingRound();
}

void PrizeWheel::StartRound() {
  // mIsPlaying is set by DoPlay, so this turns a request away only while the wheel is already
  // moving.
  if (mIsPlaying) return;
  if (_OnStartSpinning) _OnStartSpinning();
  ControlHere();
}

void PrizeWheel::ControlHere() {
  // -1 tells StartRoll that no segment is known yet. Clearing it before the request keeps an
  // earlier result from starting this roll.
  mForceReward = -1;
  SetControls(false);
  // Taken before the reply, which replaces userCoins with the new balance.
  QuaysoContent::PreviousCoins = AccountState::USER_INFO ? AccountState::USER_INFO->userCoins : 0;
  Handle<PrizeWheel> self(this);
  // Hosted by the client, not by the wheel: the panel can be closed while the service
  // answers, and a spin it has counted must still roll when the panel is shown again.
  ReqAPI& api = ReqAPI::Instance();
  api.StartRoutine(api.Spining(PlayerId(), [self](bool ok, std::string coins, std::string spinsLeft, int result) {
    PrizeWheel* wheel = self.Get();
    if (wheel == nullptr) return;
    if (!ok) {
      // No reply (or none that reads) comes without the service's words.
      wheel->Failed(coins.empty() ? kConnectionError : coins);
      return;
    }
    // A segment the wheel does not have is a failed spin, never a wheel that waits.
    const Expected<int32_t> money = ParseInt32(coins);
    if (result < 1 || result > wheel->NumChoices() || !money) {
      Log::Warning(fmt::format("Spining: segment {} or coins \"{}\" do not fit the wheel", result, coins));
      wheel->Failed(kConnectionError);
      return;
    }
    if (AccountState::USER_INFO) {
      AccountState::USER_INFO->userCoins = *money;
      AccountState::USER_INFO->userSpinLeft = spinsLeft;
    }
    // The service counts segments from 1 and mRewards from 0. Setting this is what lets the next
    // StartRoll call go ahead.
    wheel->mForceReward = result - 1;
  }));
  CallRepeating("StartRoll", 0.4, 0.8);
}

void PrizeWheel::Failed(const std::string& message) {
  // No segment will arrive after a failure, so the polling has to be stopped or it would go on
  // finding -1.
  CancelCall("StartRoll");
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLSMALLMESSAGE(kSpinTitle, message);
  SetControls(true);
  if (QuaysoContent* panel = QuaysoPanel.Get()) {
    if (SceneObject* buy = panel->PanelMua.Get()) buy->SetActive(true);
  }
}

void PrizeWheel::StartRoll() {
  if (mForceReward == -1) {
    Log::Debug("CHUA LAY DUOC SO -1");
    return;
  }
  Log::Debug(fmt::format("FORCE CONTENT : {}", mForceReward));
  // Ends the repeated StartRoll calls along with any other call still pending on this wheel, such
  // as a NewRound.
  CancelAllCalls();
  int index = mForceReward;
  // The index is already known, so the draw argument of 0 has no effect; the random number only
  // picks the place inside the slice.
  const float angle = GetRandomElement(index, 0, Random::Range(0.f, 1.f));
  DoPlay(index, angle);
}

// Reads the turn back from the scene as the reverse of SetTurn, so a new spin starts from where
// the last one stopped.
float PrizeWheel::CurrentTurn() const {
  if (_RotateSelector) {
    if (SceneObject* selector = _Selector.Get()) return SelectorRestAngle() - selector->LocalRotation().z;
  }
  return _Wheel ? _Wheel->LocalRotation().z : 0;
}

void PrizeWheel::SetTurn(float angle) {
  turnNow_ = angle;
  // The pointer's single rotation carries both the turn and its deflection by a peg, so both are
  // taken off the rest angle here.
  if (_RotateSelector && _Selector) {
    // The pointer sweeps the slices in their order: against the way a wheel would turn.
    SetZ(_Selector.Get(), Normal(SelectorRestAngle() - angle - deflection_));
    return;
  }
  SetZ(_Wheel.Get(), Normal(angle));
}

void PrizeWheel::DoPlay(int index, float angle) {
  if (mIsPlaying) return;
  mIsPlaying = true;
  playIndex_ = index;
  startAngle_ = CurrentTurn();
  // Brings the difference into [0, 360), so the wheel never starts backwards: from 350 to 10 it
  // turns 20, and from 10 to 350 it turns 340.
  float turn = std::fmod(angle - startAngle_, 360.f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  if (turn < 0) turn += 360;
  // The extra cycles are rounded up to whole turns, which keeps the landing angle. A pick of 3.2
  // adds 4 turns, or 1440 degrees.
  turn += 360.f * std::ceil(Random::Range(_Rotation_MinCycles, _Rotation_MaxCycles));
  turn_ = turn;
  duration_ = std::max(0.01f, Random::Range(_Rotation_MinTime, _Rotation_MaxTime));
  speedUp_ = _SpeedUpTime;
  startTime_ = GetRuntime().Clock().game_time;
  turnNow_ = startAngle_;
  lastTurn_ = startAngle_;
  phase_ = Phase::Turning;
}

bool PrizeWheel::UpdateRotation(float initialAngle, float totalRotation, double initialTime, float totalTime,
                                float speedUpTime) {
  const double now = GetRuntime().Clock().game_time;
  const float t = static_cast<float>((now - initialTime) / std::max(0.01f, totalTime));
  const float f = Eased(t, speedUpTime / std::max(0.01f, totalTime), _Friction);
  float angle = initialAngle + f * totalRotation;
  // Within half a degree the turn jumps to its exact end, which cuts off the slow tail of the
  // easing. The return value still waits for the eased fraction to reach 1.
  if (std::fabs(initialAngle + totalRotation - angle) < 0.5f) angle = initialAngle + totalRotation;
  SetTurn(angle);
  return f >= 1;
}

// Clicks for the pegs passed in this frame and sets the pointer's deflection. It has to follow
// UpdateRotation once per frame, because it measures the movement since its own last call through
// lastTurn_. currentKnot carries the pushing peg between frames, with -1 for none.
void PrizeWheel::UpdateSelector(int& currentKnot, bool rotateBack) {
  const double now = GetRuntime().Clock().game_time;
  const float rest = _RotateSelector ? SelectorRestAngle() : 0;
  const float place = turnNow_ - rest;
  const float moved = turnNow_ - lastTurn_;
  lastTurn_ = turnNow_;
  const float reach = mWheelMaxAngleForKnot;

  // Pegs that reached the pointer since the last frame click, even when a fast turn
  // carried them past it within the frame.
  bool reached = false;
  if (!rotateBack && moved > 0) {
    for (float border : knotAngles_) {
      // Distance from the last frame's place to the peg. Moving from 40 to 55 past a peg at 45
      // gives 5 of 15, so it clicks. A peg exactly at the end of one frame has distance 0 in the
      // next and doesn't click twice.
      const float ahead = Normal(border - (place - moved));
      if (ahead <= 0 || ahead > moved) continue;
      reached = true;
      if (_Sounds_KnotCollision.empty() || !_PlayKnotSound) continue;
      const int pick = Random::Range(0, static_cast<int>(_Sounds_KnotCollision.size()));
      _PlayKnotSound(_Sounds_KnotCollision[static_cast<size_t>(pick)],
                     Random::Range(_Sound_KnotCollision_MinVolume, _Sound_KnotCollision_MaxVolume));
    }
  }

  int pushing = -1;
  float into = 0;
  if (reach > 0) {
    for (size_t k = 0; k < knotAngles_.size(); ++k) {
      const float past = Normal(place - knotAngles_[k]);
      if (past < reach) {
        pushing = static_cast<int>(k);
        into = past;
        break;
      }
    }
  }
  if (pushing != -1) {
    currentKnot = pushing;
    // The push grows evenly along the peg's arc: halfway through it, the pointer is at half of
    // mSelectorMaxAngle.
    deflection_ = mSelectorMaxAngle * into / reach;
    elastic_ = false;
  } else {
    if (currentKnot != -1 || (reached && reach > 0)) {
      // Free of the peg: it swings back from where the peg left it.
      mSelectorElasticStartTime = now;
      // A peg that was passed entirely within one frame never set a deflection, so the swing then
      // starts from the full push.
      mSelectorElasticStartAngle = currentKnot != -1 ? deflection_ : mSelectorMaxAngle;
      elastic_ = true;
      currentKnot = -1;
    }
    if (elastic_) {
      const float t = static_cast<float>((now - mSelectorElasticStartTime) / std::max(0.01f, _SelectorElasticDuration));
      deflection_ = GetElasticOut(t, mSelectorElasticStartAngle, 0, _SelectorElasticAmplitud, _SelectorElasticPeriod);
      if (t >= 1) elastic_ = false;
    } else {
      deflection_ = 0;
    }
  }
  if (_RotateSelector) {
    // UpdateRotation drew the pointer with the previous deflection, so the same turn is applied
    // again with the new one.
    SetTurn(turnNow_);
  } else {
    SetZ(_Selector.Get(), SelectorRestAngle() + deflection_);
  }
}

void PrizeWheel::OnFrame() {
  if (phase_ == Phase::Idle) return;
  const double now = GetRuntime().Clock().game_time;
  if (phase_ == Phase::Turning) {
    const bool done = UpdateRotation(startAngle_, turn_, startTime_, duration_, speedUp_);
    UpdateSelector(currentKnot_, false);
    for (const auto& reward : mRewards) {
      if (auto* prize = dynamic_cast<PrizeWheel_Reward*>(reward.Get())) prize->SpinningUpdate();
    }
    if (!done) return;
    if (currentKnot_ == -1 || mSelectorMaxAngle <= 0) {
      Finish();
      return;
    }
    // Stopped against a peg: the wheel turns back until the peg lets the pointer go.
    const float share = deflection_ / mSelectorMaxAngle;
    startAngle_ = turnNow_;
    // The share equals the part of the arc already covered, so this turns back exactly to the
    // peg's border. With half of a 5.7 degree arc covered, it goes back 2.85.
    turn_ = -share * mWheelMaxAngleForKnot;
    startTime_ = now;
    duration_ = kBackTurnTime;
    speedUp_ = kBackTurnSpeedUp;
    phase_ = Phase::TurningBack;
    return;
  }
  const bool done = UpdateRotation(startAngle_, turn_, startTime_, duration_, speedUp_);
  UpdateSelector(currentKnot_, true);
  // The elastic swing can pass through zero or below it, so a small deflection counts as rest only
  // once the swing has ended.
  const bool settled = deflection_ <= 0.001f && !elastic_;
  if (done && settled) Finish();
}

void PrizeWheel::Finish() {
  // The state is cleared before the listener runs, so a listener that asks for a new round isn't
  // turned away by StartRound. A negative _TimeCollectReward leaves the prize uncollected by this
  // path.
  phase_ = Phase::Idle;
  mIsPlaying = false;
  if (_OnFinishSpinning) _OnFinishSpinning(playIndex_);
  if (_TimeCollectReward >= 0) CallLater("CollectReward", _TimeCollectReward);
}

void PrizeWheel::CollectReward() {
  const bool known = playIndex_ >= 0 && playIndex_ < NumChoices() && mRewards[static_cast<size_t>(playIndex_)];
  if (known) {
    // A null parent shows the prize where it stands. Execute also raises SHOWRESULT, which the
    // other branch has to do itself.
    mRewards[static_cast<size_t>(playIndex_)]->Execute(this, nullptr);
  } else {
    // The panel still turns its controls back on.
    Log::Warning(fmt::format("wheel: no prize at segment {}", playIndex_));
    QuaysoContent::SHOWRESULT = true;
  }
  if (_TimeNewRound >= 0 && _Controller) CallLater("NewRound", _TimeNewRound);
}

void PrizeWheel::NewRound() {
  if (MiniGame_Controller* controller = _Controller.Get()) controller->OnReadyForNextRound();
}

const MethodTable* PrizeWheel::Methods() const {
  // StartRoll, CollectReward and NewRound are scheduled by these names above, so the strings must
  // match. The cast picks the StartSpinning overload without arguments.
  static const MethodTable table = MethodTable(MiniGame::Methods())
                                       .Add("StartRound", &PrizeWheel::StartRound)
                                       .Add("StartSpinning", static_cast<void (PrizeWheel::*)()>(&PrizeWheel::StartSpinning))
                                       .Add("StartRoll", &PrizeWheel::StartRoll)
                                       .Add("CollectReward", &PrizeWheel::CollectReward)
                                       .Add("NewRound", &PrizeWheel::NewRound);
  return &table;
}

}  // namespace velmora
