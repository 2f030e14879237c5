#pragma once
// Restart_Position: replays the toolkit tween tracks on its object when a control or an
// animation calls RestartTween (also by name). The position and scale tracks start over
// from their beginning `TIME` seconds later (the wait stops if the object is deactivated);
// the opacity track plays forward at once from where it stands.

#include "platform/runtime/component.h"

namespace velmora {

class Restart_Position : public Component {
 public:
  float TIME = 0;
  bool IS_POSTION = false;
  bool IS_ALPHA = false;
  bool IS_SCALE = false;

  void RestartTween();

  const MethodTable* Methods() const override;

 private:
  template <class Track>
  Routine ReplayAfterDelay();
};

}  // namespace velmora
