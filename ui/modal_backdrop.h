#pragma once
// The backdrop of a modal panel: a dimmed sprite "BG" over the whole screen (twice its size,
// so a panel that slides or pops in still covers it) whose touch area takes every press
// that no control of the panel takes, so nothing beneath the panel reacts while it is open.
// Put it under the panel's own Panel before the panel's box, so the box is drawn over it.

#include <string>

namespace velmora {

class SceneObject;
class Sprite;

Sprite* AddModalBackdrop(SceneObject& panel, const std::string& atlas);

}  // namespace velmora
