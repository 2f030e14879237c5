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

namespace velmora {

class AlertDialog;
class NoticeManager;
class Runtime;
class SceneObject;
class SoundManager;
class Toast;

// "SoundManager" with three short-effect sources, a loop source and a music source.
SoundManager* BuildSoundManager(Runtime& runtime);
// "NoticeManager" with the four effect templates.
NoticeManager* BuildNoticeManager(Runtime& runtime);
// "AlertDialog" under `canvas` (a canvas object or a rectangle under one): the cover, the
// panel with title, text, OK and Cancel, and the floating message template.
AlertDialog* BuildAlertDialog(SceneObject* canvas);
// "Toast" under `canvas`: the hidden toast panel with its background and text.
Toast* BuildToast(SceneObject* canvas);

}  // namespace velmora
