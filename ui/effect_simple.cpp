/*
 * Animates labels, images and objects: money labels count up or down, images fade, and objects
 * slide. The counting and fading run as coroutines that hold handles and stop once their target is
 * gone, while the slides are handed to the tween library. EffectChangeValueMoney starts its
 * routine on the given host; the other routines are returned for the caller to start.
 */
#include "ui/effect_simple.h"

#include <string>

#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/tween/tween.h"
#include "ui/utility.h"

namespace velmora {
namespace {

// Amounts add as two's complement, so extreme values wrap instead of overflowing.
int64_t WrappingAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrappingSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t WrappingMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

}  // namespace

void EffectSimple::EffectChangeValueMoney(bool increase, Label* label, int64_t valueAdd, Component* host) {
  if (label == nullptr || host == nullptr) return;
  std::string digits = label->text();
  // Dots are dropped before parsing, so "1.500" is read as 1500.
  std::erase(digits, '.');
  Expected<int64_t> shown = ParseInt64(digits);
  if (!shown) {
    Log::Warning("EffectChangeValueMoney: the label shows no amount: \"" + label->text() + "\"");
    return;
  }
  host->StartRoutine(EffectChangeMoney(increase, label, *shown, valueAdd), "EffectChangeMoney");
}

Routine EffectSimple::EffectChangeMoney(bool increase, Label* label, int64_t valueBegin, int64_t valueAdd) {
  return CountMoney(increase, Handle<Label>(label), valueBegin, valueAdd);
}

Routine EffectSimple::CountMoney(bool increase, Handle<Label> label, int64_t valueBegin, int64_t valueAdd) {
  int64_t shown = valueBegin;
  // The increments grow from step to 19 x step, 190 steps in all. Adding 3000 gives a step of 10,
  // so the count covers 1900 and the last write jumps to the full 3000. Amounts under 300 give a
  // step of 0, and the label waits at its start value until that write.
  const int64_t step = valueAdd / 300;
  for (int64_t i = 1; i <= 19; ++i) {
    if (!label) co_return;
    shown = increase ? WrappingAdd(shown, WrappingMul(step, i)) : WrappingSub(shown, WrappingMul(step, i));
    label->SetText(Utility::ConvertMoneyFormat(shown));
    co_await Seconds(0.04);
  }
  if (!label) co_return;
  // Computed from the begin value, not the running one, so the end is exact despite the integer
  // division.
  const int64_t result = increase ? WrappingAdd(valueBegin, valueAdd) : WrappingSub(valueBegin, valueAdd);
  label->SetText(Utility::ConvertMoneyFormat(result));
}

Routine EffectSimple::EffectIncreaseAlpha(canvas::Image* image) { return Fade(Handle<canvas::Image>(image), 0, 0.1f); }

Routine EffectSimple::EffectReduceAlpha(canvas::Image* image) { return Fade(Handle<canvas::Image>(image), 1, -0.1f); }

// Steps the alpha from `from` while it has not passed the other end (single precision,
// ten steps), then lands on white at that end, whatever the colour was.
Routine EffectSimple::Fade(Handle<canvas::Image> image, float from, float step) {
  co_await Seconds(0.5);
  if (!image) co_return;
  Color color = image->BaseColor();
  color.a = from;
  image->SetColor(color);
  const bool rising = step > 0;
  while (rising ? image->BaseColor().a < 1 : image->BaseColor().a > 0) {
    color.a = image->BaseColor().a + step;
    image->SetColor(color);
    co_await Seconds(0.02);
    if (!image) co_return;
  }
  image->SetColor({1, 1, 1, rising ? 1.0f : 0.0f});
}

void EffectSimple::MoveUp(SceneObject* obj) {
  // Moves by an offset from where the object is, unlike the SlideTo calls below, which take an end
  // position.
  Tweens::SlideBy(obj, {0, 50, 0}, 2, {.ease = Ease::Linear, .space = Space::Local});
}

void EffectSimple::MoveToLinear(SceneObject* obj, Vec3 positionEnd) {
  Tweens::SlideTo(obj, positionEnd, 2, {.ease = Ease::Linear});
}

void EffectSimple::MoveToOldPosition(SceneObject* obj, Vec3 oldPostion) {
  Tweens::SlideTo(obj, oldPostion, 0.3, {.ease = Ease::QuadOut});
}

}  // namespace velmora
