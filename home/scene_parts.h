#pragma once
// The small building steps the home screen's scene builders share: objects, sprites of the
// "Home" atlas, labels, textures, buttons that call a method by name, and popup panels.

#include <string>

#include "platform/runtime/vec.h"

namespace velmora {

class Label;
class SceneObject;
class Sprite;
class TextureView;

namespace scene_parts {

inline constexpr const char* kAtlas = "Home";
inline constexpr int kPanelDepth = 10;
// The option button's place in the header; the option menu drops down from it.
inline constexpr float kOptionButtonX = 270;
inline constexpr float kOptionButtonY = 430;

SceneObject* Add(SceneObject* parent, std::string name, Vec3 at = {}, bool active = true);
Sprite* AddSprite(SceneObject* parent, std::string name, int width, int height, Vec3 at = {});
Label* AddLabel(SceneObject* parent, std::string name, Vec3 at = {});
TextureView* AddTexture(SceneObject* parent, std::string name, Vec3 at = {});
// A sprite face with a button calling `method` on `target`.
SceneObject* AddButton(SceneObject* parent, std::string name, Vec3 at, SceneObject* target, std::string method);
// A popup's close button at the top-right corner of its "Main" box.
SceneObject* AddCloseButton(SceneObject* box, SceneObject* target, std::string method);
// A popup panel: hidden, its own hit layer, a modal backdrop ("BG") that takes the presses
// outside its controls, and the "Main" box the hub's open effect animates.
SceneObject* AddPopup(SceneObject* parent, std::string name);

}  // namespace scene_parts
}  // namespace velmora
