#pragma once
// Scene builders of the UI services. The login scene builds the persistent ones (sound,
// effects) once; every scene that shows a dialog or a toast builds its own under its
// canvas. Objects are named after the fields they fill.
//
// Configuration read from the asset index:
//   clips      "Sound/<field>" for each clip field of SoundManager ("Sound/audioClick"),
//              every clip under "Sound/Backgrounds/" for the background rotation.

namespace velmora {

class Runtime;
class SceneObject;
class SoundManager;

// "SoundManager" with three short-effect sources, a loop source and a music source.
SoundManager* BuildSoundManager(Runtime& runtime);

}  // namespace velmora
