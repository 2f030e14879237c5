/*
 * Animates pop-in scaling and moves panels back inside the screen. ImageScale and ObjectScale
 * share ScaleRoutine, which waits out the delay, tints an image if asked and applies the scales
 * that PopInCurve yields. PopInSteps runs the same curve without waiting and returns its values.
 * PopIn is the ready-made form for dialogs, while MakeUIInsideScreen works apart from the
 * animation.
 */
#include "minigames/rv_util.h"

#include <array>

#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/runtime/scene_object.h"
#include "ui/display_size.h"

namespace velmora::RV {

namespace {

constexpr float kStep = 0.03f;

// One pop-in's values, stepped as the routines step them: the scale shown after each step.
class PopInCurve {
 public:
  PopInCurve(float start, float max, float end, float time)
      : max_(max), end_(end), time_(time), value_(start), speed_((max + (max - end) - start) / time) {}

  bool Done() const { return done_; }
  float Step() {
    age_ += kStep;
    value_ += speed_ * kStep;
    if (age_ > time_) {
      value_ = end_;
      done_ = true;
    }
    // The raw value climbs in a straight line and is mirrored at the maximum, which makes the
    // fall. From 1 over 1.1 to 1 in 0.1 seconds it gains 0.06 a step: raw 1.06, 1.12 and 1.18 show
    // as 1.06, 1.08 and 1.02, and the fourth step passes the time and gives exactly 1.
    return value_ <= max_ ? value_ : max_ - (value_ - max_);
  }

 private:
  float max_, end_, time_;
  float value_;
  float speed_;
  float age_ = 0;
  bool done_ = false;
};

Routine ScaleRoutine(Handle<SceneObject> target, Handle<canvas::Image> img, Color color, bool colour, float start,
                     float max, float end, float time, float delay) {
  if (delay > 0.01f) co_await Seconds(delay);
  if (colour) {
    canvas::Image* image = img.Get();
    // The image is looked up after the delay, since it may have gone by then; its object becomes
    // the one to scale.
    if (image == nullptr) co_return;
    image->SetColor(color);
    target = Handle<SceneObject>(&image->Object());
  }
  if (!target) co_return;
  target->SetLocalScale({start, start, start});
  // Written as a negation so that NaN is caught too; the curve divides by this time.
  if (!(time > 0)) {  // no time to rise in: straight to the end
    target->SetLocalScale({end, end, end});
    co_return;
  }
  PopInCurve curve(start, max, end, time);
  while (!curve.Done()) {
    co_await Seconds(kStep);
    float s = curve.Step();
    // Looked up again after each wait, because the object can be destroyed between steps.
    SceneObject* object = target.Get();
    if (object == nullptr) co_return;
    object->SetLocalScale({s, s, s});
  }
}

}  // namespace

void RVUtil::OnWake() { instance = Handle<RVUtil>(this); }

std::vector<float> RVUtil::PopInSteps(float ScaleStart, float ScaleMax, float ScaleEnd, float ScaleTime) {
  std::vector<float> steps;
  if (!(ScaleTime > 0)) return {ScaleEnd};
  PopInCurve curve(ScaleStart, ScaleMax, ScaleEnd, ScaleTime);
  while (!curve.Done()) steps.push_back(curve.Step());
  return steps;
}

Routine RVUtil::ImageScale(Handle<canvas::Image> img, Color color, float ScaleStart, float ScaleMax, float ScaleEnd,
                           float ScaleTime, float fDelay) {
  return ScaleRoutine({}, std::move(img), color, true, ScaleStart, ScaleMax, ScaleEnd, ScaleTime, fDelay);
}

Routine RVUtil::ObjectScale(Handle<SceneObject> tr, float ScaleStart, float ScaleMax, float ScaleEnd, float ScaleTime,
                            float fDelay) {
  return ScaleRoutine(std::move(tr), {}, Color::White(), false, ScaleStart, ScaleMax, ScaleEnd, ScaleTime, fDelay);
}

void RVUtil::PopIn(Component& host, const Handle<canvas::Image>& dialog) {
  canvas::Image* image = dialog.Get();
  if (image == nullptr) return;
  // Ends a pop-in still running on this host, so that two routines do not both set the scale.
  host.StopRoutine("PopIn");
  host.StartRoutine(ImageScale(dialog, image->BaseColor(), 1, 1.1f, 1, 0.1f, 0), "PopIn");
}

bool RVUtil::MakeUIInsideScreen(SceneObject& tr) {
  auto* area = tr.GetComponent<canvas::RectArea>();
  if (area == nullptr) return false;
  Vec2 screen;
  if (canvas::Canvas* canvas = canvas::Canvas::Above(tr)) {
    screen = canvas->ScreenSize();
  } else {
    ScreenSize size = DisplaySize::Current();
    screen = {static_cast<float>(size.width), static_cast<float>(size.height)};
  }
  // One axis of a corner: below 0 or beyond the screen's extent widens the offset.
  auto fit = [](float v, float extent, float& offset) {
    // An edge at -30 asks for an offset of +30; one at 1300 on an extent of 1280 asks for -20.
    if (v < 0 && offset < -v) {
      offset = -v;
      return true;
    }
    if (v > extent && offset > extent - v) {
      offset = extent - v;
      return true;
    }
    return false;
  };
  Vec3 offset;
  for (const Vec3& corner : area->WorldCorners()) {
    bool moved_x = fit(corner.x, screen.x, offset.x);
    // Both axes are worked out before the test, so a move in x does not skip the one in y.
    bool moved_y = fit(corner.y, screen.y, offset.y);
    if (moved_x || moved_y) {
      tr.SetPosition(tr.Position() + offset);
      return true;
    }
  }
  return false;
}

}  // namespace velmora::RV
