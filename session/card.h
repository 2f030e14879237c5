#pragma once
// Card: one card of a table's set, and the base of every table's card view. The server
// names a card by its id; `number` is the rank the table's own rules use and `suite` its
// suit (1..4, or 2..5 in the 32-card set). A Deck makes its cards as plain objects; the
// card views derive from Card and live on scene objects.

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class Sprite;

class Card : public Component {
 public:
  int id = 0;
  int number = 0;
  int suite = 0;
  std::optional<SpriteAsset> image;  // empty when the sprite resource is missing

  int Id() const { return id; }
  void SetId(int value) { id = value; }
  int Number() const { return number; }
  void SetNumber(int value) { number = value; }
  int Suite() const { return suite; }
  void SetSuite(int value) { suite = value; }
  const std::optional<SpriteAsset>& Image() const { return image; }
  void SetImage(std::optional<SpriteAsset> value) { image = std::move(value); }

  virtual void Create(int id, int number, int suite, std::optional<SpriteAsset> image);

  // What a card view does when it takes a deck card: its id, number, suit and face.
  void TakeFaceOf(const Card& card);
  // The sprite beside the card on its object; null for a plain card.
  Sprite* View() const;
  // The face on the View (the back the card's template shows stays without a face).
  void ShowFace();
  // A move tween of the card's object to (x, y) in `seconds`, in local or world coordinates.
  void Move(float x, float y, float seconds, bool local);
};

// The ids of a hand's selected cards, in the order they were lifted: `id` added when it is
// lifted (`lifted`), taken out when it is put back.
void KeepSelection(std::vector<int>& selected, int id, bool lifted);

// The live view of card `id` among a table's card views; null when none holds it.
template <class View>
View* FindCard(const std::vector<Handle<View>>& views, int id) {
  for (const Handle<View>& view : views) {
    if (View* card = view.Get(); card != nullptr && card->id == id) return card;
  }
  return nullptr;
}

// `card` taken out of a table's card views, and every view that is gone with it.
template <class View>
void RemoveCard(std::vector<Handle<View>>& views, const View* card) {
  std::erase_if(views, [card](const Handle<View>& v) { return v.Get() == card || !v; });
}

}  // namespace velmora
