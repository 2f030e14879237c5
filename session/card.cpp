#include "session/card.h"

#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"

namespace velmora {

void Card::Create(int id_, int number_, int suite_, std::optional<SpriteAsset> image_) {
  id = id_;
  number = number_;
  suite = suite_;
  image = std::move(image_);
}

void Card::TakeFaceOf(const Card& card) {
  id = card.id;
  number = card.number;
  suite = card.suite;
  image = card.image;
}

Sprite* Card::View() const { return GetComponent<Sprite>(); }

void Card::ShowFace() {
  Sprite* sprite = View();
  if (sprite == nullptr || !image) return;
  sprite->SetAtlas(image->atlas);
  sprite->SetSpriteName(image->name);
}

}  // namespace velmora
