/*
 * Carries a card's identity and face from deck cards to views, and tracks which cards are lifted.
 */
#include "session/card.h"

#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/sprite.h"

namespace velmora {

void Card::Create(int id_, int number_, int suite_, std::optional<SpriteAsset> image_) {
  id = id_;
  number = number_;
  suite = suite_;
  image = std::move(image_);
}

// Copies data only: the sprite keeps its old picture until ShowFace runs.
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

void Card::Move(float x, float y, float seconds, bool local) {
  Tweens::SlideTo(&Object(), Vec3{x, y, 0}, seconds, {.space = local ? Space::Local : Space::World});
}

// Putting 9 back in [7, 9, 12] leaves [7, 12]; an id not in the list changes nothing. Lifting does
// not check for duplicates.
void KeepSelection(std::vector<int>& selected, int id, bool lifted) {
  if (lifted) {
    selected.push_back(id);
  } else if (auto it = std::find(selected.begin(), selected.end(), id); it != selected.end()) {
    selected.erase(it);
  }
}

}  // namespace velmora
