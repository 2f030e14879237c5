#pragma once
// Painter: the few drawing operations the renderer needs, in software, on a 32-bit ARGB
// surface: blended rectangles, triangles and discs, masked fills, and blits of other
// surfaces tinted and faded. Everything stays inside the clip rectangle.
//
// A recording painter draws nothing: it keeps each operation in a PaintList, which can be
// compared with another frame's and replayed onto a surface, all of it or only inside a
// rectangle, with the same pixels as drawing it directly.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmora {

struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Channel by channel, a * b / 255.
inline Rgba Modulate(Rgba a, Rgba b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// One operation of a recording painter, with the clip it was asked under.
struct PaintOp {
  enum class Kind : uint8_t { Fill, Triangle, Disc, Masked, Blit, Copy };
  Kind kind = Kind::Fill;
  Rgba colour;        // the fill's colour, the blit's tint
  SDL_Rect clip{};    // already cut to the surface
  SDL_Rect rect{};    // the fill or masked rectangle, the blit's or copy's destination
  SDL_Rect source{};  // the blit's part of its source, when has_source
  bool has_source = false;
  SDL_Surface* surface = nullptr;  // what a blit or a copy draws
  std::array<float, 6> numbers{};  // a triangle's corners; a disc's centre and radius; what a mask depends on
  std::function<bool(float, float)> inside;  // the mask

  // The pixels it can change.
  SDL_Rect Bounds() const;
  // A blit scaled to another size: its pixels depend on where the clip cuts it.
  bool Scaled() const;
  // Draws the same pixels (a mask is compared by what it depends on; a surface by identity:
  // pictures do not change while they are drawn).
  bool operator==(const PaintOp& other) const;
};
using PaintList = std::vector<PaintOp>;

class Painter {
 public:
  // `target` must be SDL_PIXELFORMAT_ARGB8888 (or XRGB8888).
  explicit Painter(SDL_Surface* target);
  // Records into `list` what it would draw on a surface of this size.
  Painter(int width, int height, PaintList* list);

  int width() const { return width_; }
  int height() const { return height_; }
  // The clip, cut to the surface; an empty rectangle draws nothing.
  void SetClip(SDL_Rect clip);
  SDL_Rect clip() const { return clip_; }

  void Fill(Rgba colour);
  void FillRect(SDL_Rect rect, Rgba colour);
  void OutlineRect(SDL_Rect rect, Rgba colour, int thickness = 1);
  // Corners in pixels (any order); covers the pixels whose centres lie inside.
  void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba colour);
  void FillDisc(float cx, float cy, float radius, Rgba colour);
  // Fills the pixels of `rect` for which `inside(x, y)` holds (pixel centres, in pixels);
  // `key` holds what `inside` depends on, so that recorded frames compare.
  void FillMasked(SDL_Rect rect, Rgba colour, const std::function<bool(float, float)>& inside,
                  std::array<float, 6> key = {});
  // Draws `source` (any format SDL blits) at `dest`, scaled when the sizes differ, its
  // colour multiplied by `tint` and its alpha by tint.a.
  void Blit(SDL_Surface* source, const SDL_Rect* source_rect, SDL_Rect dest, Rgba tint);
  // What Blit draws for an ARGB8888 `source` with every pixel opaque, at its own size and
  // untinted: its rows copied, for cards drawn many times a frame.
  void CopyOpaque(SDL_Surface* source, int x, int y);

  // Draws a recorded operation, its clip cut further to `limit`.
  void Replay(const PaintOp& op, SDL_Rect limit);

 private:
  void Span(int y, int x0, int x1, Rgba colour);
  void Record(PaintOp op);

  SDL_Surface* target_ = nullptr;
  PaintList* list_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  SDL_Rect clip_;
};

// Whether every pixel of an ARGB8888 surface is opaque (false for any other format).
bool IsOpaque(const SDL_Surface* surface);

// The intersection of two rectangles (empty: zero width or height).
SDL_Rect Intersect(SDL_Rect a, SDL_Rect b);

// The areas of a surface that drawing `after` changes on a surface `before` was drawn on:
// disjoint rectangles (none when the two draw the same). Replaying `after` inside them
// gives the pixels of drawing it whole.
std::vector<SDL_Rect> ChangedAreas(const PaintList& before, const PaintList& after);

}  // namespace velmora
