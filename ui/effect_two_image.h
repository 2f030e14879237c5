#pragma once
// EffectTwoImage: each time its object is enabled, the image on it blinks between two
// sprites, `spr1` first, each shown for `speed` seconds, for as long as it stays enabled.

#include <optional>

#include "platform/canvas/image.h"
#include "platform/runtime/component.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class EffectTwoImage : public Component {
 public:
  std::optional<SpriteAsset> spr1;
  std::optional<SpriteAsset> spr2;
  Handle<canvas::Image> img;
  bool f = true;  // spr1 comes next
  float speed = 0.3f;

 protected:
  void OnWake() override { img = Handle<canvas::Image>(GetComponent<canvas::Image>()); }
  void OnEnabled() override;

 private:
  Routine Blink();

  RoutineId blinking_;
};

}  // namespace velmora
