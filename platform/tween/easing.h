#pragma once
// Easing curves: pure float(float) functions from progress 0..1 to an eased factor. Every
// curve maps 0 to exactly 0 and 1 to exactly 1, and clamps progress outside 0..1, so a
// tween that ends on progress 1 lands exactly on its end value. Back and elastic curves
// overshoot in between on purpose.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/runtime/vec.h"

namespace velmora {

enum class Ease : uint8_t {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  SineIn, SineOut, SineInOut,
  ExpoIn, ExpoOut, ExpoInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
};

// A quick start that settles softly: what the screens want for cards and popups.
inline constexpr Ease kDefaultEase = Ease::ExpoOut;

using EaseFunction = float (*)(float);

struct EaseCurve {
  Ease ease;
  std::string_view name;
  EaseFunction function;
};

// Every curve, in the order of the enum.
std::span<const EaseCurve> EaseCurves();
EaseFunction EaseFunctionOf(Ease ease);
std::string_view EaseName(Ease ease);
inline float Eased(Ease ease, float progress) { return EaseFunctionOf(ease)(progress); }

// Blends that return exactly `a` at 0 and exactly `b` at 1 (a + (b - a) * t need not).
inline float Mix(float a, float b, float t) { return (1 - t) * a + t * b; }
inline double Mix(double a, double b, double t) { return (1 - t) * a + t * b; }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
inline Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Back and forth over [0, length]: t for t in [0, length], then down to 0 at 2 × length,
// and so on (negative t mirrors). A length that is not positive gives 0.
float PingPong(float t, float length = 1);

}  // namespace velmora
