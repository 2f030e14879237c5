#pragma once
// ImmediateGui: drawing by call rather than by component. A component calls Label from its
// OnGuiPass hook every frame it wants the label shown; the calls of the current frame are
// kept in a list a front-end (or a test) reads after the frame. The list is emptied at the
// start of each frame (an early-phase frame hook of the current runtime), so a label that
// is not drawn again is gone the next frame.

#include <string>
#include <vector>

#include "platform/widgets/widget.h"

namespace velmora::canvas {

struct LabelDraw {
  Rect screen_rect;
  std::string text;
  friend bool operator==(const LabelDraw&, const LabelDraw&) = default;
};

class ImmediateGui {
 public:
  // Records a label in a screen rectangle for this frame (dropped, logged, without a runtime).
  static void Label(Rect screen_rect, std::string text);
  // The labels drawn since the start of the current frame, in call order.
  static std::vector<LabelDraw> Labels();
};

}  // namespace velmora::canvas
