#pragma once
// EffectSimple: effect routines that a caller runs on a component of its own (so they stop
// when it goes): the money count-up of a seat's coin label, image fades, straight moves.
// It keeps no state; each running routine keeps its own counters.

#include <cstdint>

#include "platform/canvas/image.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/label.h"

namespace velmora {

class SceneObject;

class EffectSimple {
 public:
  // Reads the amount the label shows (a ConvertMoneyFormat text: every "." removed, the
  // rest a signed 64-bit number) and runs the count-up on `host`. A label that shows no
  // such amount is left alone (logged).
  void EffectChangeValueMoney(bool increase, Label* label, int64_t valueAdd, Component* host);
  // 19 updates 0.04 s apart moving by (valueAdd / 300) x i at update i, then the exact
  // valueBegin +/- valueAdd.
  Routine EffectChangeMoney(bool increase, Label* label, int64_t valueBegin, int64_t valueAdd);

  // After 0.5 s, alpha from 0 (or 1) in steps of 0.1 every 0.02 s; ends opaque (or
  // transparent) white whatever the image's colour was.
  Routine EffectIncreaseAlpha(canvas::Image* image);
  Routine EffectReduceAlpha(canvas::Image* image);

  // 50 units up its y axis in 2 s, linear.
  void MoveUp(SceneObject* obj);
  // To a world position: in 2 s linear, or in 0.3 s easing out.
  void MoveToLinear(SceneObject* obj, Vec3 positionEnd);
  void MoveToOldPosition(SceneObject* obj, Vec3 oldPostion);

 private:
  // The routines hold handles from the moment they are made, so one started later (or
  // outliving its label or image) never reaches a destroyed widget.
  static Routine CountMoney(bool increase, Handle<Label> label, int64_t valueBegin, int64_t valueAdd);
  static Routine Fade(Handle<canvas::Image> image, float from, float step);
};

}  // namespace velmora
