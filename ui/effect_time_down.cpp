#include "ui/effect_time_down.h"

namespace velmora {

void EffectTimeDown::OnEnabled() {
  if (img) img->SetFillAmount(1);
  // Start over: a step left paused from an earlier enable would double the speed.
  CancelCall("TimeDownInvoke");
  CallRepeating("TimeDownInvoke", kPeriod, kPeriod);
}

void EffectTimeDown::TimeDownInvoke() {
  if (!img) {
    CancelCall("TimeDownInvoke");
    return;
  }
  img->SetFillAmount(img->FillAmount() - kStep);
  if (img->FillAmount() <= 0) CancelCall("TimeDownInvoke");
}

const MethodTable* EffectTimeDown::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods()).Add("TimeDownInvoke", &EffectTimeDown::TimeDownInvoke);
  return &table;
}

}  // namespace velmora
