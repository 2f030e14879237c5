/*
 * An endless routine, restarted on every enable, swaps the image's sprite; a side without a sprite
 * clears the image instead of keeping the other side's picture.
 */
#include "ui/effect_two_image.h"

namespace velmora {

void EffectTwoImage::OnEnabled() {
  f = true;
  StopRoutine(blinking_);
  blinking_ = StartRoutine(Blink(), "EffectTwoImage");
}

Routine EffectTwoImage::Blink() {
  while (true) {
    const std::optional<SpriteAsset>& next = f ? spr1 : spr2;
    if (img) {
      if (next) {
        img->SetSprite(*next);
      } else {
        img->ClearSprite();
      }
    }
    f = !f;
    co_await Seconds(speed);
  }
}

}  // namespace velmora
