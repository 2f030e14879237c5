#pragma once
// Something a fade can drive besides a Widget: a canvas graphic implements it on its
// component, and fades and opacity tracks then reach it like any widget.

namespace velmora {

class FadeTarget {
 public:
  virtual ~FadeTarget() = default;
  virtual float FadeAlpha() const = 0;
  virtual void SetFadeAlpha(float alpha) = 0;
};

}  // namespace velmora
