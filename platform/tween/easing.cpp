#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace velmora {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each family is written once as its "in" curve; the "out" curve is its mirror and the
// "in-out" curve runs the in curve over the first half and the out curve over the second.
// The in curve is pinned inside the derived ones, so they are exact at their ends too,
// and every entry of the table is pinned once more for input outside 0..1.
template <EaseFunction Raw>
float Pinned(float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  return Raw(t);
}
template <EaseFunction In>
float Out(float t) {
  return 1 - Pinned<In>(1 - t);
}
template <EaseFunction In>
float InOut(float t) {
  return t < 0.5f ? Pinned<In>(2 * t) / 2 : 1 - Pinned<In>(2 - 2 * t) / 2;
}

float LinearRaw(float t) { return t; }
float QuadInRaw(float t) { return t * t; }
float CubicInRaw(float t) { return t * t * t; }
float SineInRaw(float t) { return 1 - std::cos(t * kPi / 2); }
// 2^(10t) rescaled to run through 0 and 1, so it needs no jump at the ends.
float ExpoInRaw(float t) { return (std::exp2(10 * t) - 1) / 1023; }
// Pulls back about 10% before it goes.
float BackInRaw(float t) {
  constexpr float kPull = 1.70158f;
  return t * t * ((kPull + 1) * t - kPull);
}
// A sine of period 0.3 under a rising exponential envelope.
float ElasticInRaw(float t) {
  constexpr float kOmega = 2 * kPi / 3;  // radians per tenth of progress
  return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kOmega);
}
// Bounces of falling height: four parabolas, the last one landing at 1.
float BounceOutRaw(float t) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
float BounceInRaw(float t) { return 1 - BounceOutRaw(1 - t); }

#define VELMORA_EASE_FAMILY(Family, InRaw)                               \
  EaseCurve{Ease::Family##In, #Family "In", &Pinned<InRaw>},            \
      EaseCurve{Ease::Family##Out, #Family "Out", &Pinned<Out<InRaw>>}, \
      EaseCurve{Ease::Family##InOut, #Family "InOut", &Pinned<InOut<InRaw>>}

constexpr std::array kCurves = {
    EaseCurve{Ease::Linear, "Linear", &Pinned<LinearRaw>},
    VELMORA_EASE_FAMILY(Quad, QuadInRaw),
    VELMORA_EASE_FAMILY(Cubic, CubicInRaw),
    VELMORA_EASE_FAMILY(Sine, SineInRaw),
    VELMORA_EASE_FAMILY(Expo, ExpoInRaw),
    VELMORA_EASE_FAMILY(Back, BackInRaw),
    VELMORA_EASE_FAMILY(Elastic, ElasticInRaw),
    VELMORA_EASE_FAMILY(Bounce, BounceInRaw),
};

#undef VELMORA_EASE_FAMILY

constexpr bool InEnumOrder() {
  for (size_t i = 0; i < kCurves.size(); ++i) {
    if (static_cast<size_t>(kCurves[i].ease) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "the table is indexed by the enum");

}  // namespace

std::span<const EaseCurve> EaseCurves() { return kCurves; }

EaseFunction EaseFunctionOf(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < kCurves.size() ? kCurves[i].function : kCurves[static_cast<size_t>(kDefaultEase)].function;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < kCurves.size() ? kCurves[i].name : std::string_view("?");
}

float PingPong(float t, float length) {
  if (!(length > 0)) return 0;
  float m = std::fmod(std::fabs(t), 2 * length);
  return m <= length ? m : 2 * length - m;
}

}  // namespace velmora
