#pragma once
// RVUtil: the slot kit's shared view helpers: the pop-in (a scale that rises to a peak and
// settles, stepped every 0.03 s rather than every frame) and the fitting of a panel inside
// the screen. The views need one in the scene.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/vec.h"

namespace velmora {
class SceneObject;
namespace canvas {
class Image;
}
}  // namespace velmora

namespace velmora::RV {

class RVUtil : public Component {
 public:
  static inline Handle<RVUtil> instance;

  // The scale shown after each 0.03 s step of a pop-in, the end value last.
  static std::vector<float> PopInSteps(float ScaleStart, float ScaleMax, float ScaleEnd, float ScaleTime);

  // Routines the caller starts on one of its own components. The image form also sets the
  // image's colour when it begins.
  [[nodiscard]] static Routine ImageScale(Handle<canvas::Image> img, Color color, float ScaleStart, float ScaleMax,
                                          float ScaleEnd, float ScaleTime, float fDelay);
  [[nodiscard]] static Routine ObjectScale(Handle<SceneObject> tr, float ScaleStart, float ScaleMax, float ScaleEnd,
                                           float ScaleTime, float fDelay);
  // Moves the object so that its rectangle lies inside the screen; true when it moved.
  static bool MakeUIInsideScreen(SceneObject& tr);

  // The views' pop-in on their dialog (1, 1.1, 1 in 0.1 s), started on `host`.
  static void PopIn(Component& host, const Handle<canvas::Image>& dialog);

 protected:
  void OnWake() override;
};

}  // namespace velmora::RV
