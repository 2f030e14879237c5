#pragma once
// Tween tracks: retained-mode tween components that the screens configure on an object
// (a popup that scales in, a label that pulses its colour) and play by code or by name.
//
// A track blends one property from `from` to `to` over `duration` seconds of game time,
// by its factor (0 at `from`, 1 at `to`) through an easing curve. It plays while it is
// enabled (and its object active): a track added to an active object starts at once;
// disable it to keep it for later. A Once track disables itself at its end and fires
// its finish targets, running forward or backward; Loop and PingPong tracks never end.
//
//   auto* pop = popup->AddComponent<ScaleTrack>(Vec3{0, 0, 1}, Vec3::One(), 0.25);
//   pop->SetEnabled(false);
//   pop->FinishTargets().Add(screen, "OnPopupShown");
//   ...
//   pop->Rewind(); pop->RunForward();      // show
//   pop->RunBackward();                    // hide, from wherever it stands
//
// Tracks step in OnFrame; code tweens step later in the frame, so on one property a code
// tween wins.

#include <cstdint>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"

namespace velmora {

class TweenTrack : public Component {
 public:
  double duration() const { return duration_; }
  void SetDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
  // Waited out each time a run starts from rest (not when a running track turns round).
  double start_delay() const { return start_delay_; }
  void SetStartDelay(double seconds) { start_delay_ = seconds > 0 ? seconds : 0; }
  Ease ease() const { return ease_; }
  void SetEase(Ease ease) { ease_ = ease; }
  Repeat repeat() const { return repeat_; }
  void SetRepeat(Repeat repeat) { repeat_ = repeat; }
  // Tracks of one group on an object play together (RunGroup).
  int group() const { return group_; }
  void SetGroup(int group) { group_ = group; }
  // Fired once each time a Once track reaches its end, whichever way it runs.
  CallTargets& FinishTargets() { return finish_; }

  double factor() const { return factor_; }
  bool RunsForward() const { return forward_; }
  bool IsPlaying() const { return IsActiveAndEnabled(); }

  // Back to the beginning (factor 0), shown at once; the next run waits its delay again.
  void Rewind();
  // Plays (enables the track) from where it stands to the end, or back to the beginning.
  void RunForward();
  void RunBackward();
  // Every track of `group` on the object.
  static void RunGroup(SceneObject* object, int group, bool forward);

  // Also offered by name ("RunForward", "RunBackward", "Rewind") for buttons and finish
  // targets; a message reaches every track on the object.
  const MethodTable* Methods() const override;

 protected:
  explicit TweenTrack(double duration) { SetDuration(duration); }
  void OnFrame() override;
  // Puts the property at the blend `eased` (0 at from, 1 at to; beyond for overshooting
  // curves).
  virtual void Show(float eased) = 0;

 private:
  void Run(bool forward);
  void Advance(double dt);
  void ShowFactor() { Show(Eased(ease_, static_cast<float>(factor_))); }

  double duration_ = 1;
  double start_delay_ = 0;
  Ease ease_ = kDefaultEase;
  Repeat repeat_ = Repeat::Once;
  int group_ = 0;
  CallTargets finish_;

  double factor_ = 0;
  bool forward_ = true;
  bool run_starting_ = true;  // the next step begins a run: show the factor, arm the delay
  double delay_left_ = 0;
  int64_t run_frame_ = -1;  // the frame a run was asked for; its time counts from the next
};

// A track of a value type with from and to, changeable while it runs.
template <class T>
class ValueTrack : public TweenTrack {
 public:
  ValueTrack(T from, T to, double duration) : TweenTrack(duration), from_(from), to_(to) {}
  T from() const { return from_; }
  void SetFrom(T value) { from_ = value; }
  T to() const { return to_; }
  void SetTo(T value) { to_ = value; }

 protected:
  T ValueAt(float eased) const { return Mix(from_, to_, eased); }

 private:
  T from_;
  T to_;
};

// Local position (or world position with SetWorldSpace).
class PositionTrack : public ValueTrack<Vec3> {
 public:
  explicit PositionTrack(Vec3 from = {}, Vec3 to = {}, double duration = 1) : ValueTrack(from, to, duration) {}
  bool world_space() const { return world_space_; }
  void SetWorldSpace(bool world) { world_space_ = world; }

 protected:
  void Show(float eased) override;

 private:
  bool world_space_ = false;
};

class ScaleTrack : public ValueTrack<Vec3> {
 public:
  explicit ScaleTrack(Vec3 from = Vec3::One(), Vec3 to = Vec3::One(), double duration = 1)
      : ValueTrack(from, to, duration) {}

 protected:
  void Show(float eased) override;
};

// The opacity of the object's Panel when it has one (which covers every widget below),
// else the alpha of every Widget and FadeTarget on the object itself.
class OpacityTrack : public ValueTrack<float> {
 public:
  explicit OpacityTrack(float from = 1, float to = 1, double duration = 1) : ValueTrack(from, to, duration) {}

 protected:
  void Show(float eased) override;
};

// The colour (alpha included) of every Widget on the object.
class ColorTrack : public ValueTrack<Color> {
 public:
  explicit ColorTrack(Color from = Color::White(), Color to = Color::White(), double duration = 1)
      : ValueTrack(from, to, duration) {}

 protected:
  void Show(float eased) override;
};

}  // namespace velmora
