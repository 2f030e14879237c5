#pragma once
// Deck: a table's card set, made when the table starts. The 52-card set has ids 0..51
// (4 x face index + suit - 1, ace first) at the list position of their id; the stud
// tables' 32-card set runs from seven to ace with ids 24..55 at position id - 24. Card
// ids come from the server, so every lookup is checked: one outside the set gives none.

#include <memory>
#include <span>
#include <vector>

#include "session/card.h"

namespace velmora {

class Deck {
 public:
  static constexpr int kFaces = 13;
  // The pixel size of a card's sprite.
  static constexpr int kCardWidth = 80;
  static constexpr int kCardHeight = 110;

  // Puts the card sprites in the asset index: the 52 faces at "Deck/NewDeck/<id + 1>" and
  // the back at "Deck/back", so the cards a table makes carry their faces.
  static void RegisterSprites(Resources& assets);

  std::vector<std::unique_ptr<Card>> cards;  // in load order
  const std::vector<std::unique_ptr<Card>>& Cards() const { return cards; }

  // Appends the 52-card set, card number numbers[face index]. Anything but 13 numbers is
  // refused (logged) and adds nothing.
  void LoadDeck(std::span<const int> numbers);
  // Appends the 32-card set: faces 7..ace as numbers 7..14, suits 5, 2, 3, 4 per face.
  void LoadDeck();
  // Appends the 100-card Chắn set (numbers[0..7], suites[0..2]); nothing calls it.
  void Chan_LoadDeck_new(std::span<const int> numbers, std::span<const int> suites);

  // The card at list position id - 1; none outside the list.
  Card* GetCard(int id) const;
  // The card whose id is `id` (the server's name for it); none when the set has none.
  Card* CardById(int id) const;

 private:
  void Append(int id, int number, int suite, const std::string& sprite);
};

}  // namespace velmora
