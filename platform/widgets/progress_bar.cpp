/*
 * Clamps and snaps a progress value, shows it on the foreground and reports it when it differs
 * from the stored one. SetSteps sends the stored value through SetValue again, so it fires only if
 * snapping moves it.
 */
#include "platform/widgets/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/sprite.h"

namespace velmora {

float ProgressBar::Snapped(float value) const {
  // NaN would pass through the clamp and never equal the stored value.
  if (std::isnan(value)) value = 0;
  value = std::clamp(value, 0.f, 1.f);
  if (steps_ >= 2) {
    float n = static_cast<float>(steps_ - 1);
    // With 5 steps n is 4, so 0.6 becomes round(2.4) / 4 = 0.5.
    value = std::round(value * n) / n;
  }
  return value;
}

void ProgressBar::SetValue(float value) {
  value = Snapped(value);
  if (value == value_) return;
  value_ = value;
  ShowValue();
  change_targets_.Fire(static_cast<double>(value));
  if (on_change_) {
    auto handler = on_change_;
    handler(value);
  }
}

void ProgressBar::SetSteps(int steps) {
  steps_ = std::max(steps, 0);
  SetValue(value_);
}

void ProgressBar::SetForeground(Widget* widget) {
  foreground_ = Handle<Widget>(widget);
  if (widget != nullptr) full_width_ = widget->width();
  ShowValue();
}

void ProgressBar::ShowValue() {
  Widget* w = foreground_.Get();
  if (w == nullptr) return;
  auto* sprite = dynamic_cast<Sprite*>(w);
  if (sprite != nullptr && sprite->fill_direction() != FillDirection::None) {
    sprite->SetFillAmount(value_);
  } else {
    // A full width of 200 at value 0.25 gives 50.
    w->SetSize(static_cast<int>(std::lround(static_cast<float>(full_width_) * value_)), w->height());
  }
}

}  // namespace velmora
