#include "session/card.h"

namespace velmora {

void Card::Create(int id_, int number_, int suite_, std::optional<SpriteAsset> image_) {
  id = id_;
  number = number_;
  suite = suite_;
  image = std::move(image_);
}

}  // namespace velmora
