#pragma once
// Card: one card of a table's set, and the base of every table's card view. The server
// names a card by its id; `number` is the rank the table's own rules use and `suite` its
// suit (1..4, or 2..5 in the 32-card set). A Deck makes its cards as plain objects; the
// card views derive from Card and live on scene objects.

#include <optional>

#include "platform/runtime/component.h"
#include "platform/runtime/resources.h"

namespace velmora {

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
};

}  // namespace velmora
