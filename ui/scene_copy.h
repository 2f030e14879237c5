#pragma once
// A copy of a live scene object and its subtree, for effects that float a copy of
// something on screen (a bet label that rises). The runtime copies templates, not live
// objects, so this copies what such objects are made of, state included: names, tags,
// active flags, local transforms, and the widgets and canvas elements (RectArea, Image,
// Text, Label, Sprite, Panel). Components of other kinds are not copied; each is named in
// a warning.

namespace velmora {

class SceneObject;

// The copy goes under `parent` (a root when null) with the original's local transform and
// active flag; its wake calls run once the whole copy is built. Null for a null original.
SceneObject* CopySceneObject(const SceneObject* original, SceneObject* parent);

}  // namespace velmora
