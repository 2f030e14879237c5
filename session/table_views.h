#pragma once
// Small helpers of the card tables' views: show or hide an optional scene object or sprite,
// set a button's caption, and put a result sprite on a mark.

#include <optional>
#include <string>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace velmora {

inline void SetShown(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}
inline void SetShown(const Handle<Sprite>& sprite, bool shown) {
  if (Sprite* s = sprite.Get()) s->Object().SetActive(shown);
}

// The text of a button's caption: its child label named `caption`.
inline void SetButtonCaption(const Handle<SceneObject>& button, const std::string& text,
                             const std::string& caption = "Content") {
  SceneObject* child = button ? button->Find(caption) : nullptr;
  if (Label* label = child != nullptr ? child->GetComponent<Label>() : nullptr) label->SetText(text);
}

// `sprite` (when given) on `mark` at the sprite's own size, and the mark shown.
inline void SetMark(const Handle<Sprite>& mark, const std::optional<SpriteAsset>& sprite) {
  Sprite* s = mark.Get();
  if (s == nullptr) return;
  if (sprite) {
    s->SetAtlas(sprite->atlas);
    s->SetSpriteName(sprite->name);
    if (sprite->width > 0 && sprite->height > 0) s->SetSize(sprite->width, sprite->height);
  }
  s->Object().SetActive(true);
}

}  // namespace velmora
