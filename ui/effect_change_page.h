#pragma once
// EffectChangePage: page slides of a canvas rectangle, made by moving the x of its pivot
// 0.05 a step (one step a frame in practice) between -0.5, 0.5 and 1.5 while its y stays
// 0.5. Sliding in ends at 0.5; sliding out destroys the rectangle's object.

#include "platform/canvas/rect_area.h"
#include "platform/runtime/routine.h"

namespace velmora {

class EffectChangePage {
 public:
  Routine FromRight(canvas::RectArea* rect);
  Routine FromLeft(canvas::RectArea* rect);
  Routine ToLeft(canvas::RectArea* rect);
  Routine ToRight(canvas::RectArea* rect);
};

}  // namespace velmora
