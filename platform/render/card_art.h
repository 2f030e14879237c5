#pragma once
// Card pictures drawn without image files: a face shows its rank and suit, a back a
// lattice pattern. The deck's sprite paths name the cards: "Deck/NewDeck/<n>" for n 1..52
// is rank (n - 1) / 4 + 1 (1 the ace, 13 the king) of suit (n - 1) % 4 (spades, clubs,
// diamonds, hearts); a sprite named "back" or "deck" is a card back.

#include <functional>
#include <optional>
#include <string>

#include "platform/render/painter.h"

namespace velmora {

enum class CardSuit { Spades, Clubs, Diamonds, Hearts };

struct CardFace {
  int rank = 1;  // 1 (ace) .. 13 (king)
  CardSuit suit = CardSuit::Spades;
  friend bool operator==(CardFace, CardFace) = default;
};

// The face a sprite path names; none for any other path.
std::optional<CardFace> CardFaceOf(const std::string& resource_path);
bool IsCardBack(const std::string& sprite_name);
// "A", "2".."10", "J", "Q", "K".
std::string RankText(int rank);

// Draws text centred in a rectangle at a pixel size, for the card's rank.
using CardTextDrawer = std::function<void(SDL_Rect rect, const std::string& text, int pixel_size, Rgba colour)>;

// The pictures, filling `rect` (target pixels), every colour multiplied by `tint`.
void DrawCardFace(Painter& painter, SDL_Rect rect, CardFace face, Rgba tint, const CardTextDrawer& draw_text);
void DrawCardBack(Painter& painter, SDL_Rect rect, Rgba tint);
// A suit's sign centred at (cx, cy), `size` pixels high.
void DrawSuit(Painter& painter, CardSuit suit, float cx, float cy, float size, Rgba colour);

}  // namespace velmora
