#pragma once
// Scene builders of the UI services. The login scene builds the persistent ones (sound,
// effects) once. Objects are named after the fields they fill.
//
// Configuration read from the asset index:
//   clips      "Sound/<field>" for each clip field of SoundManager ("Sound/audioClick"),
//              every clip under "Sound/Backgrounds/" for the background rotation;
//   effects    "Effects/Sparkle<i>" for template i (0..3) of NoticeManager when
//              registered, else a plain image showing the sprite of that path.

namespace velmora {

class NoticeManager;
class Runtime;
class SceneObject;
class SoundManager;

// "SoundManager" with three short-effect sources, a loop source and a music source.
SoundManager* BuildSoundManager(Runtime& runtime);
// "NoticeManager" with the four effect templates.
NoticeManager* BuildNoticeManager(Runtime& runtime);

}  // namespace velmora
