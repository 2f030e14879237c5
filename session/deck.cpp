/*
 * Creates the cards of a table's set and finds them again by position or by id. The loaders append
 * to one list in id order, and those that take number tables add nothing when a table has an
 * unusable size. Each card looks up its sprite once, while it is appended, so sprites have to be
 * registered before a deck is loaded to appear on its cards.
 */
#include "session/deck.h"

#include <string>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

constexpr const char* kCardSprites = "Deck/NewDeck/";

}  // namespace

void Deck::RegisterSprites(Resources& assets) {
  for (int id = 0; id < kFaces * 4; ++id) {
    const std::string name = std::to_string(id + 1);
    assets.AddSprite({kCardSprites + name, "Deck/NewDeck", name, kCardWidth, kCardHeight});
  }
  assets.AddSprite({"Deck/back", "Deck", "back", kCardWidth, kCardHeight});
}

void Deck::Append(int id, int number, int suite, const std::string& sprite) {
  auto card = std::make_unique<Card>();
  std::optional<SpriteAsset> image;
  // Without a runtime the card is still made, just without an image.
  if (Runtime* runtime = Runtime::CurrentOrNull()) image = runtime->Assets().Sprite(sprite);
  card->Create(id, number, suite, std::move(image));
  cards.push_back(std::move(card));
}

void Deck::LoadDeck(std::span<const int> numbers) {
  if (numbers.size() != kFaces) {
    Log::Error("deck: " + std::to_string(numbers.size()) + " rank numbers instead of 13; no cards");
    return;
  }
  for (int face = 0; face < kFaces; ++face) {
    for (int suit = 1; suit <= 4; ++suit) {
      int id = 4 * face + suit - 1;
      Append(id, numbers[face], suit, kCardSprites + std::to_string(id + 1));
    }
  }
}

void Deck::LoadDeck() {
  for (int number = 7; number <= 14; ++number) {
    for (int k = 0; k < 4; ++k) {
      // The seven with k = 0 gets id 24 and suit 5; the ace with k = 0 gets id 52 but sprite 1
      // instead of 53.
      int id = 4 * (number - 7) + 24 + k;
      int suite = k == 0 ? 5 : k + 1;
      // The ace reuses the sprites of the 52-card aces, 1 to 4.
      int sprite = number == 14 ? k + 1 : id + 1;
      Append(id, number, suite, kCardSprites + std::to_string(sprite));
    }
  }
}

void Deck::Chan_LoadDeck_new(std::span<const int> numbers, std::span<const int> suites) {
  if (numbers.size() < 8 || suites.size() < 3) {
    Log::Error("deck: the Chắn set needs 8 numbers and 3 suits; no cards");
    return;
  }
  int id = 0;
  for (int i = 0; i < 4; ++i) Append(id++, 1, 1, "DeckChan/1");
  for (int j = 0; j < 8; ++j) {
    for (int k = 0; k < 3; ++k) {
      std::string sprite = "DeckChan/" + std::to_string(numbers[j]) + std::to_string(suites[k]);
      // After ids 0 to 3 come 8 x 3 x 4 = 96 cards, so the last id is 99.
      for (int copy = 0; copy < 4; ++copy) Append(id++, numbers[j], suites[k], sprite);
    }
  }
}

Card* Deck::GetCard(int id) const {
  if (id < 1 || id > static_cast<int>(cards.size())) return nullptr;
  return cards[id - 1].get();
}

Card* Deck::CardById(int id) const {
  if (cards.empty()) return nullptr;
  // Both sets keep their ids in a run from the first card's id.
  long index = static_cast<long>(id) - cards.front()->id;
  // In a 32-card set id 30 is at index 6. Loading a second set breaks the run; where the id test
  // then fails, the scan below decides, taking the first match.
  if (index >= 0 && index < static_cast<long>(cards.size()) && cards[index]->id == id) {
    return cards[index].get();
  }
  for (const auto& card : cards) {
    if (card->id == id) return card.get();
  }
  return nullptr;
}

}  // namespace velmora
