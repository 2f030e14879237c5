#pragma once
// Small helpers of the card tables' views: show or hide an optional scene object or sprite,
// and put a result sprite on a mark.

#include <optional>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"

namespace velmora {

inline void SetShown(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}
inline void SetShown(const Handle<Sprite>& sprite, bool shown) {
  if (Sprite* s = sprite.Get()) s->Object().SetActive(shown);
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
