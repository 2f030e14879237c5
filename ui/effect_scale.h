#pragma once
// EffectScale: each time its object is enabled, its direct children pop in one after the
// other: all drop to scale 0, then child i grows back to 1 (overshooting a little) after
// `timeDelayBoforeStart` + i x `speedDelayEveryItem` seconds, in `speedScale` seconds.

#include "platform/runtime/component.h"

namespace velmora {

class EffectScale : public Component {
 public:
  float speedScale = 0.5f;
  float timeDelayBoforeStart = 1;
  float speedDelayEveryItem = 0.05f;

 protected:
  void OnEnabled() override;

 private:
  Routine PopIn();

  RoutineId popping_;
};

}  // namespace velmora
