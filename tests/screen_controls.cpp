/*
 * Finds the pressable controls a scene currently shows and checks that a player could press them.
 * ShownControls walks the object trees and keeps what ControlAt accepts, each with its object, its
 * input target and its world rectangle. ScreenFault then takes one such control and Overlap a pair
 * of rectangles. The results hold pointers into the live scene, and hit tests ask the current
 * UiInput, so use them before the scene changes.
 */
#include "tests/screen_controls.h"

#include <algorithm>

#include "platform/canvas/pressable.h"
#include "platform/canvas/rect_area.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"

namespace velmora {
namespace {

bool IsControl(const SceneObject& o) {
  // A Pressable is enough by itself; a TouchArea counts only beside one of the widgets below, so a
  // bare one is no control.
  if (o.GetComponent<canvas::Pressable>() != nullptr) return true;
  if (o.GetComponent<TouchArea>() == nullptr) return false;
  return o.GetComponent<Button>() != nullptr || o.GetComponent<Toggle>() != nullptr ||
         o.GetComponent<InputField>() != nullptr || o.GetComponent<Slider>() != nullptr ||
         o.GetComponent<PopupList>() != nullptr;
}

// A hit on a child, such as a button's label, counts for the object; a hit on its parent does not.
bool Covers(const SceneObject& hit, const SceneObject& object) { return &hit == &object || hit.IsDescendantOf(&object); }

}  // namespace

std::optional<ScreenControl> ControlAt(SceneObject& o) {
  if (!o.ActiveInHierarchy() || !IsControl(o)) return std::nullopt;
  if (auto* pressable = o.GetComponent<canvas::Pressable>()) {
    if (!pressable->IsActiveAndEnabled()) return std::nullopt;
    // An object with a Pressable must also carry a RectArea, which supplies the rectangle.
    return ScreenControl{&o, pressable, o.GetComponent<canvas::RectArea>()->WorldRect()};
  }
  auto* area = o.GetComponent<TouchArea>();
  if (!area->IsActiveAndEnabled()) return std::nullopt;
  return ScreenControl{&o, area, area->WorldRect()};
}

std::vector<ScreenControl> ShownControls(Runtime& runtime) {
  std::vector<ScreenControl> all;
  for (SceneObject* root : runtime.Roots()) {
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      if (!o->ActiveInHierarchy()) continue;
      // An object named BG is left out, but its children are still walked.
      if (auto c = ControlAt(*o); c && o->Name() != "BG") all.push_back(*c);
      for (SceneObject* child : o->Children()) stack.push_back(child);
    }
  }
  return all;
}

bool TopmostAtCentre(const ScreenControl& c) {
  auto* component = dynamic_cast<Component*>(UiInput::Current().TargetAt(c.Centre()));
  return component != nullptr && Covers(component->Object(), *c.object);
}

float Overlap(Rect a, Rect b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  // Overlaps of half a unit or less in either direction count as touching: 0.4 by 50 gives 0, 10
  // by 4 gives 40.
  return w > 0.5f && h > 0.5f ? w * h : 0;
}

std::string PathOf(const SceneObject& o) {
  std::string path;
  for (const SceneObject* p = &o; p != nullptr; p = p->Parent()) path = "/" + p->Name() + path;
  return path.substr(1);
}

// Returns an empty string when the control passes; bounds are tested first, with half a unit of
// tolerance, so x = -0.4 passes and -0.6 fails.
std::string ScreenFault(const ScreenControl& c) {
  const Rect r = c.rect;
  if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > kScreenWidth + 0.5f || r.y + r.height > kScreenHeight + 0.5f) {
    return PathOf(*c.object) + ": (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
           std::to_string(r.width) + " x " + std::to_string(r.height) + ") is not inside the screen";
  }
  if (!TopmostAtCentre(c)) {
    auto* top = dynamic_cast<Component*>(UiInput::Current().TargetAt(c.Centre()));
    return PathOf(*c.object) + ": covered at its centre by " +
           (top != nullptr ? PathOf(top->Object()) : std::string("nothing"));
  }
  return {};
}

}  // namespace velmora
