#pragma once
// Scene builders of the UI services. The login scene builds the persistent ones (sound,
// effects) once; every scene that shows a dialog or a toast builds its own under its
// canvas. Objects are named after the fields they fill.
//
// Configuration read from the asset index:
//   clips      "Sounds/<field>" for each clip field of SoundManager ("Sounds/audioClick"),
//              every clip under "Sounds/Backgrounds/" for the background rotation;
//   effects    "Effects/Sparkle<i>" for template i (0..3) of NoticeManager when
//              registered, else a plain image showing the sprite of that path.

#include <string>

#include "platform/canvas/rect_area.h"
#include "platform/runtime/vec.h"

namespace velmora {

class AlertDialog;
class NoticeManager;
class Runtime;
class SceneObject;
class SoundManager;
class Toast;
namespace canvas {
class Button;
class Text;
}

// "SoundManager" with three short-effect sources, a loop source and a music source.
SoundManager* BuildSoundManager(Runtime& runtime);
// "NoticeManager" with the four effect templates.
NoticeManager* BuildNoticeManager(Runtime& runtime);
// "AlertDialog" under `canvas` (a canvas object or a rectangle under one): the cover, the
// panel with title, text, OK and Cancel, and the floating message template.
AlertDialog* BuildAlertDialog(SceneObject* canvas);
// "Toast" under `canvas`: the hidden toast panel with its background and text.
Toast* BuildToast(SceneObject* canvas);

// The canvas pieces these builders are made of, for other builders of canvas screens: a
// rectangle filling its parent's, one of `size` at `offset` from the parent's centre, an
// object with a rectangle, a centred text on an object, and a 160 x 56 button with a
// caption (its child "Text").
inline constexpr canvas::RectPlacement kStretchedRect{{0, 0}, {1, 1}, {0, 0}, {0, 0}};
canvas::RectPlacement CentredRect(Vec2 offset, Vec2 size);
SceneObject* AddCanvasRect(Runtime& runtime, const std::string& name, SceneObject* parent,
                           const canvas::RectPlacement& placement, bool active = true);
canvas::Text* AddCanvasText(SceneObject* object, int fontSize, std::string content = {});
canvas::Button* AddCanvasButton(Runtime& runtime, const std::string& name, SceneObject* parent, Vec2 offset,
                                const std::string& caption);

}  // namespace velmora
