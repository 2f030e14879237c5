#pragma once
// What a player can press on the phone's 640 x 960 screen, as the input path sees it: the
// shown controls of every scene root, where a press lands (UiInput's hit test, the one a
// click uses), and the checks the screen tests share: inside the screen, topmost at the
// centre, clear of one another.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/vec.h"
#include "platform/widgets/widget.h"

namespace velmora {

class PointerTarget;
class Runtime;
class SceneObject;

inline constexpr float kScreenWidth = 640;
inline constexpr float kScreenHeight = 960;

// A control: what a player presses, with the rectangle the input path hits.
struct ScreenControl {
  SceneObject* object = nullptr;
  PointerTarget* target = nullptr;
  Rect rect;
  Vec2 Centre() const { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }
};

// The object as a control when it is one and is shown and enabled.
std::optional<ScreenControl> ControlAt(SceneObject& o);
// Every shown control below the roots of the runtime, modal backdrops ("BG") left out.
std::vector<ScreenControl> ShownControls(Runtime& runtime);
// Whether a press at the control's centre reaches it (or an object below it).
bool TopmostAtCentre(const ScreenControl& c);
// The area two rectangles share; 0 when they only touch.
float Overlap(Rect a, Rect b);
// "Root/Child/…" of the object.
std::string PathOf(const SceneObject& o);
// Why the control is not inside the screen and what a press at its centre reaches; empty
// when it is.
std::string ScreenFault(const ScreenControl& c);

}  // namespace velmora
