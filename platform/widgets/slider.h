#pragma once
// Slider: a progress bar the user sets. A press or drag on its object's TouchArea (added
// on wake when missing) sets the value from where the pointer lies along the area; a
// thumb object, if given, is kept at the value's place.

#include "platform/runtime/handle.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/ui_input.h"

namespace velmora {

class SceneObject;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ProgressBar, public PointerHandler {
 public:
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d) { direction_ = d; }
  void SetThumb(SceneObject* thumb);
  // The value a pointer at this screen point means.
  float ValueAt(Vec2 screen) const;

  bool OnPointerDown(PointerEvent& e) override;
  bool OnDragBegin(PointerEvent& e) override;
  bool OnDrag(PointerEvent& e) override;

 protected:
  void OnWake() override;
  void ShowValue() override;

 private:
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<SceneObject> thumb_;
};

}  // namespace velmora
