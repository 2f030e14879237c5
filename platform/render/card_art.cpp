/*
 * Turns sprite paths into card identities and paints cards from rectangles, triangles and discs.
 * CardFaceOf yields the rank and suit that DrawCardFace needs; the latter gets its text from
 * RankText and draws both suit signs with DrawSuit. DrawCardBack needs no identity. Sizes derive
 * from the target rectangle, with minimums that keep small cards readable, and the functions keep
 * no state between calls.
 */
#include "platform/render/card_art.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velmora {

namespace {

constexpr std::string_view kFacePrefix = "Deck/NewDeck/";

}  // namespace

std::optional<CardFace> CardFaceOf(const std::string& resource_path) {
  std::string_view path(resource_path);
  if (!path.starts_with(kFacePrefix)) return std::nullopt;
  path.remove_prefix(kFacePrefix.size());
  int n = 0;
  // The number must fill the rest of the path: "7" passes, while "7.png", an empty rest and a
  // value too large for int do not.
  auto [end, error] = std::from_chars(path.data(), path.data() + path.size(), n);
  if (error != std::errc() || end != path.data() + path.size() || n < 1 || n > 52) return std::nullopt;
  // Relies on CardSuit's declaration order. For n = 7, 6 / 4 + 1 is rank 2 and 6 % 4 is 2,
  // Diamonds; 52 gives rank 13 and suit 3, Hearts.
  return CardFace{(n - 1) / 4 + 1, static_cast<CardSuit>((n - 1) % 4)};
}

bool IsCardBack(const std::string& sprite_name) { return sprite_name == "back" || sprite_name == "deck"; }

std::string RankText(int rank) {
  switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
  }
}

// The shapes are placed in fractions of h, half the height, with y growing downwards. At size 100
// a heart has two discs of radius 25, centred 22.5 to each side and 15 above the middle, and a
// triangle whose tip lies 50 below it.
void DrawSuit(Painter& p, CardSuit suit, float cx, float cy, float size, Rgba c) {
  const float h = size / 2;
  switch (suit) {
    case CardSuit::Diamonds:
      p.FillTriangle(cx, cy - h, cx + h * 0.75f, cy, cx - h * 0.75f, cy, c);
      p.FillTriangle(cx, cy + h, cx + h * 0.75f, cy, cx - h * 0.75f, cy, c);
      break;
    case CardSuit::Hearts:
      p.FillDisc(cx - h * 0.45f, cy - h * 0.3f, h * 0.5f, c);
      p.FillDisc(cx + h * 0.45f, cy - h * 0.3f, h * 0.5f, c);
      p.FillTriangle(cx - h * 0.93f, cy - h * 0.12f, cx + h * 0.93f, cy - h * 0.12f, cx, cy + h, c);
      break;
    case CardSuit::Spades:
      p.FillDisc(cx - h * 0.45f, cy + h * 0.15f, h * 0.48f, c);
      p.FillDisc(cx + h * 0.45f, cy + h * 0.15f, h * 0.48f, c);
      p.FillTriangle(cx - h * 0.9f, cy + h * 0.05f, cx + h * 0.9f, cy + h * 0.05f, cx, cy - h, c);
      p.FillTriangle(cx, cy + h * 0.2f, cx - h * 0.35f, cy + h, cx + h * 0.35f, cy + h, c);
      break;
    case CardSuit::Clubs:
      p.FillDisc(cx, cy - h * 0.5f, h * 0.42f, c);
      p.FillDisc(cx - h * 0.48f, cy + h * 0.12f, h * 0.42f, c);
      p.FillDisc(cx + h * 0.48f, cy + h * 0.12f, h * 0.42f, c);
      p.FillTriangle(cx, cy, cx - h * 0.35f, cy + h, cx + h * 0.35f, cy + h, c);
      break;
  }
}

void DrawCardFace(Painter& p, SDL_Rect r, CardFace face, Rgba tint, const CardTextDrawer& draw_text) {
  if (r.w <= 0 || r.h <= 0) return;
  const bool red = face.suit == CardSuit::Diamonds || face.suit == CardSuit::Hearts;
  const Rgba ink = Modulate(red ? Rgba{200, 30, 40, 255} : Rgba{25, 25, 30, 255}, tint);
  p.FillRect(r, Modulate({250, 248, 240, 255}, tint));
  p.OutlineRect(r, Modulate({120, 120, 120, 255}, tint), std::max(1, r.w / 40));
  // The rank and a small suit in the top-left corner, a large suit in the middle.
  const int corner = std::max(8, std::min(r.w, r.h) * 3 / 10);
  const SDL_Rect rank_rect{r.x + r.w / 20, r.y + r.h / 30, corner, corner};
  // An empty drawer leaves the rank out; the suits are still drawn.
  if (draw_text) draw_text(rank_rect, RankText(face.rank), corner, ink);
  const float fx = static_cast<float>(r.x), fy = static_cast<float>(r.y);
  const float fw = static_cast<float>(r.w), fh = static_cast<float>(r.h);
  DrawSuit(p, face.suit, static_cast<float>(rank_rect.x) + static_cast<float>(corner) / 2,
           static_cast<float>(rank_rect.y + corner) + static_cast<float>(corner) * 0.4f, static_cast<float>(corner) * 0.6f,
           ink);
  DrawSuit(p, face.suit, fx + fw * 0.55f, fy + fh * 0.6f, std::min(fw, fh) * 0.45f, ink);
}

void DrawCardBack(Painter& p, SDL_Rect r, Rgba tint) {
  if (r.w <= 0 || r.h <= 0) return;
  p.FillRect(r, Modulate({250, 248, 240, 255}, tint));
  const int border = std::max(2, r.w / 12);
  const SDL_Rect inner{r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border};
  const Rgba dark = Modulate({40, 60, 140, 255}, tint), light = Modulate({80, 110, 200, 255}, tint);
  const float cell = std::max(3.f, static_cast<float>(r.w) / 8);
  // A lattice of diamonds: two shades by the parity of the diagonal bands.
  p.FillRect(inner, dark);
  // a and b number the bands along the two diagonals, and an even sum is light. With cell 12, the
  // offset (6, 3) gives 0 and 1000, light; (3, 6) gives 0 and 999, dark. Adding 1000 cells shifts
  // b by an even count, so the parity stays the same.
  p.FillMasked(inner, light, [&](float x, float y) {
    const int a = static_cast<int>(std::floor((x - static_cast<float>(r.x) + y - static_cast<float>(r.y)) / cell));
    const int b = static_cast<int>(std::floor((x - static_cast<float>(r.x) - y + static_cast<float>(r.y) + 1000 * cell) / cell));
    return ((a + b) & 1) == 0;
  });
  p.OutlineRect(r, Modulate({120, 120, 120, 255}, tint), 1);
}

}  // namespace velmora
