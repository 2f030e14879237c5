#pragma once
// Painter: the few drawing operations the renderer needs, in software, on a 32-bit ARGB
// surface: blended rectangles, triangles and discs, masked fills, and blits of other
// surfaces tinted and faded. Everything stays inside the clip rectangle.

#include <SDL.h>

#include <cstdint>
#include <functional>

namespace velmora {

struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Channel by channel, a * b / 255.
inline Rgba Modulate(Rgba a, Rgba b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

class Painter {
 public:
  // `target` must be SDL_PIXELFORMAT_ARGB8888 (or XRGB8888).
  explicit Painter(SDL_Surface* target);

  int width() const { return target_->w; }
  int height() const { return target_->h; }
  // The clip, cut to the surface; an empty rectangle draws nothing.
  void SetClip(SDL_Rect clip);
  SDL_Rect clip() const { return clip_; }

  void Fill(Rgba colour);
  void FillRect(SDL_Rect rect, Rgba colour);
  void OutlineRect(SDL_Rect rect, Rgba colour, int thickness = 1);
  // Corners in pixels (any order); covers the pixels whose centres lie inside.
  void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba colour);
  void FillDisc(float cx, float cy, float radius, Rgba colour);
  // Fills the pixels of `rect` for which `inside(x, y)` holds (pixel centres, in pixels).
  void FillMasked(SDL_Rect rect, Rgba colour, const std::function<bool(float, float)>& inside);
  // Draws `source` (any format SDL blits) at `dest`, scaled when the sizes differ, its
  // colour multiplied by `tint` and its alpha by tint.a.
  void Blit(SDL_Surface* source, const SDL_Rect* source_rect, SDL_Rect dest, Rgba tint);
  // What Blit draws for an ARGB8888 `source` with every pixel opaque, at its own size and
  // untinted: its rows copied, for cards drawn many times a frame.
  void CopyOpaque(SDL_Surface* source, int x, int y);

 private:
  void Span(int y, int x0, int x1, Rgba colour);

  SDL_Surface* target_;
  SDL_Rect clip_;
};

// Whether every pixel of an ARGB8888 surface is opaque (false for any other format).
bool IsOpaque(const SDL_Surface* surface);

// The intersection of two rectangles (empty: zero width or height).
SDL_Rect Intersect(SDL_Rect a, SDL_Rect b);

}  // namespace velmora
