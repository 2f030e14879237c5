/*
 * Moves a factor between 0 and 1 frame by frame and puts the eased blend on an object's position,
 * scale, opacity or colour. A run sets the direction and enables the track; OnFrame waits out the
 * delay and hands the frame's time to Advance, which moves the factor by the repeat mode and shows
 * it through the subclass's Show. Rewind resets the factor without enabling the track.
 */
#include "platform/tween/tween_track.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/fade_target.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

// Absorbs rounding: ten steps of 0.1 add up to slightly under 1 and still count as the end.
constexpr double kFactorEpsilon = 1e-9;

}  // namespace

void TweenTrack::Rewind() {
  factor_ = 0;
  forward_ = true;
  run_starting_ = true;
  run_frame_ = Time::FrameCount();
  ShowFactor();
}

void TweenTrack::RunForward() { Run(true); }
void TweenTrack::RunBackward() { Run(false); }

void TweenTrack::Run(bool forward) {
  forward_ = forward;
  if (!IsPlaying()) {
    run_starting_ = true;
    run_frame_ = Time::FrameCount();
  }
  SetEnabled(true);
}

void TweenTrack::RunGroup(SceneObject* object, int group, bool forward) {
  if (object == nullptr) return;
  for (TweenTrack* track : object->GetComponents<TweenTrack>()) {
    if (track->group() == group) track->Run(forward);
  }
}

const MethodTable* TweenTrack::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("RunForward", &TweenTrack::RunForward)
                                       .Add("RunBackward", &TweenTrack::RunBackward)
                                       .Add("Rewind", &TweenTrack::Rewind);
  return &table;
}

void TweenTrack::OnFrame() {
  if (run_starting_) {
    run_starting_ = false;
    delay_left_ = start_delay_;
    ShowFactor();
  }
  if (run_frame_ == Time::FrameCount()) return;
  double dt = Time::Delta();
  if (delay_left_ > 0) {
    delay_left_ -= dt;
    if (delay_left_ > kFactorEpsilon) return;
    // With 0.02 s of delay left and a 0.05 s frame, 0.03 s goes on to Advance.
    dt = std::max(0.0, -delay_left_);  // what is left of this frame after the delay counts
    delay_left_ = 0;
  }
  Advance(dt);
}

void TweenTrack::Advance(double dt) {
  const double step = duration_ > 0 ? dt / duration_ : std::numeric_limits<double>::infinity();
  switch (repeat_) {
    case Repeat::Once: {
      factor_ += forward_ ? step : -step;
      bool at_end = forward_ ? factor_ >= 1 - kFactorEpsilon : factor_ <= kFactorEpsilon;
      if (!at_end) break;
      factor_ = forward_ ? 1 : 0;
      ShowFactor();
      SetEnabled(false);  // first: a finish target may run the track again
      finish_.Fire();
      return;
    }
    case Repeat::Loop:
      // A zero duration gives an infinite step, and floor or fmod on it would turn the factor into
      // NaN, so it is caught first.
      if (std::isinf(step)) {
        factor_ = forward_ ? 1 : 0;
        break;
      }
      factor_ += forward_ ? step : -step;
      // Wraps both ways: 1.2 becomes 0.2, and -0.1 becomes 0.9 when running backward.
      factor_ -= std::floor(factor_);
      break;
    case Repeat::PingPong: {
      if (std::isinf(step)) {
        factor_ = forward_ ? 1 : 0;
        break;
      }
      // Position on a there-and-back of length 2: 0..1 forward, 1..2 on the way back.
      double s = std::fmod((forward_ ? factor_ : 2 - factor_) + step, 2.0);
      // Forward at 0.9 with a step of 0.3, s is 1.2, so the track turns back at 0.8.
      forward_ = s <= 1;
      factor_ = forward_ ? s : 2 - s;
      break;
    }
  }
  ShowFactor();
}

void PositionTrack::Show(float eased) {
  Vec3 p = ValueAt(eased);
  if (world_space_) {
    Object().SetPosition(p);
  } else {
    Object().SetLocalPosition(p);
  }
}

void ScaleTrack::Show(float eased) { Object().SetLocalScale(ValueAt(eased)); }

void OpacityTrack::Show(float eased) {
  float a = ValueAt(eased);
  if (auto* panel = Object().GetComponent<Panel>()) {
    panel->SetOpacity(a);
    return;
  }
  for (const auto& c : Object().Components()) {
    if (c->IsDestroying()) continue;
    // FadeTarget is tested first, so a component that is also a Widget is set once, through
    // SetFadeAlpha.
    if (auto* t = dynamic_cast<FadeTarget*>(c.get())) {
      t->SetFadeAlpha(a);
    } else if (auto* w = dynamic_cast<Widget*>(c.get())) {
      w->SetAlpha(a);
    }
  }
}

void ColorTrack::Show(float eased) {
  Color c = ValueAt(eased);
  for (Widget* w : Object().GetComponents<Widget>()) w->SetColor(c);
}

}  // namespace velmora
