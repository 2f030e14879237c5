/*
 * Draws with a software rasteriser, or records the same calls for later, depending on whether
 * list_ is set. Direct fills, triangles, discs and masks are reduced to horizontal runs handed to
 * Span, which clips and blends them; blits go through SDL and opaque copies through memcpy. When
 * recording, Record stamps the current clip on each operation, and Replay on a painter with a
 * target feeds it back through the same drawing methods. ChangedAreas compares two recorded lists
 * and yields the rectangles inside which the newer one has to be replayed, in list order.
 * Operations hold bare surface pointers, so the surfaces must outlive the lists.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmora {

SDL_Rect Intersect(SDL_Rect a, SDL_Rect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that only touch count as empty: {0,0,10,10} and {10,0,5,5} give x0 = x1 = 10. Width
  // and height become zero together, so callers need to test only w.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameColour(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

PaintOp Op(PaintOp::Kind kind, Rgba colour, SDL_Rect rect) {
  PaintOp op;
  op.kind = kind;
  op.colour = colour;
  op.rect = rect;
  return op;
}

}  // namespace

SDL_Rect PaintOp::Bounds() const {
  switch (kind) {
    case Kind::Triangle: {
      const float x0 = std::min({numbers[0], numbers[2], numbers[4]}), x1 = std::max({numbers[0], numbers[2], numbers[4]});
      const float y0 = std::min({numbers[1], numbers[3], numbers[5]}), y1 = std::max({numbers[1], numbers[3], numbers[5]});
      // Coordinates this large fall back to the whole clip, because converting a float outside the
      // range of int is undefined.
      if (!(x0 > -1e6f && x1 < 1e6f && y0 > -1e6f && y1 < 1e6f)) return clip;
      // One spare pixel on each side absorbs the rounding of the spans. For x from 2.3 to 5.6,
      // left is 1 and the width 7, while the spans fill at most pixels 2 to 5.
      const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
      return Intersect(clip, {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top});
    }
    case Kind::Disc: {
      const float cx = numbers[0], cy = numbers[1], r = numbers[2];
      // Written as a negated test so that a NaN centre or radius, which fails every comparison,
      // also ends up with the whole clip.
      if (!(cx - r > -1e6f && cx + r < 1e6f && cy - r > -1e6f && cy + r < 1e6f)) return clip;
      const int left = static_cast<int>(std::floor(cx - r)) - 1, top = static_cast<int>(std::floor(cy - r)) - 1;
      return Intersect(clip, {left, top, static_cast<int>(std::ceil(cx + r)) + 2 - left,
                              static_cast<int>(std::ceil(cy + r)) + 2 - top});
    }
    case Kind::Copy: return Intersect(clip, {rect.x, rect.y, surface->w, surface->h});
    default: return Intersect(clip, rect);
  }
}

bool PaintOp::Scaled() const {
  if (kind != Kind::Blit) return false;
  const int sw = has_source ? source.w : surface->w, sh = has_source ? source.h : surface->h;
  return sw != rect.w || sh != rect.h;
}

// The function in `inside` cannot be compared, so two masks with the same rectangle, colour, clip
// and key count as equal; a key that leaves out something the mask depends on would leave stale
// pixels on screen.
bool PaintOp::operator==(const PaintOp& o) const {
  return kind == o.kind && SameColour(colour, o.colour) && SameRect(clip, o.clip) && SameRect(rect, o.rect) &&
         has_source == o.has_source && (!has_source || SameRect(source, o.source)) && surface == o.surface &&
         numbers == o.numbers;
}

Painter::Painter(SDL_Surface* target)
    : target_(target), width_(target->w), height_(target->h), clip_{0, 0, target->w, target->h} {}

// target_ stays null here, so each drawing method has to return through Record before it reaches
// any pixel code.
Painter::Painter(int width, int height, PaintList* list)
    : list_(list), width_(width), height_(height), clip_{0, 0, width, height} {}

// Replaces the previous clip rather than narrowing it. Cutting it to the surface is what keeps the
// pixel addresses in Span and CopyOpaque inside the target.
void Painter::SetClip(SDL_Rect clip) { clip_ = Intersect(clip, {0, 0, width_, height_}); }

void Painter::Record(PaintOp op) {
  // The clip must be set before Bounds is asked, since Bounds cuts to it; operations that could
  // touch no pixel are dropped.
  op.clip = clip_;
  if (op.Bounds().w > 0) list_->push_back(std::move(op));
}

// Leaves the painter's clip at the operation's clip cut to `limit`; a caller that draws directly
// afterwards has to set its own.
void Painter::Replay(const PaintOp& op, SDL_Rect limit) {
  SetClip(Intersect(op.clip, limit));
  if (clip_.w == 0) return;
  switch (op.kind) {
    case PaintOp::Kind::Fill: FillRect(op.rect, op.colour); break;
    case PaintOp::Kind::Triangle: {
      const auto& n = op.numbers;
      FillTriangle(n[0], n[1], n[2], n[3], n[4], n[5], op.colour);
      break;
    }
    case PaintOp::Kind::Disc: FillDisc(op.numbers[0], op.numbers[1], op.numbers[2], op.colour); break;
    case PaintOp::Kind::Masked: FillMasked(op.rect, op.colour, op.inside); break;
    case PaintOp::Kind::Blit: Blit(op.surface, op.has_source ? &op.source : nullptr, op.rect, op.colour); break;
    case PaintOp::Kind::Copy: CopyOpaque(op.surface, op.rect.x, op.rect.y); break;
  }
}

// Fills pixels x0 up to but not including x1 on row y, so adjoining runs do not blend a shared
// pixel twice.
void Painter::Span(int y, int x0, int x1, Rgba c) {
  if (y < clip_.y || y >= clip_.y + clip_.h) return;
  x0 = std::max(x0, clip_.x);
  x1 = std::min(x1, clip_.x + clip_.w);
  if (x1 <= x0 || c.a == 0) return;
  auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
  if (c.a == 255) {
    const uint32_t p = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    std::fill(row + x0, row + x1, p);
    return;
  }
  // Premultiplied source over an opaque target, in 8-bit fixed point.
  const uint32_t a = c.a, ia = 255 - a;
  // The source terms are the same for the whole run. Adding 127 rounds to nearest: red 200 at
  // alpha 128 over 100 is (25600 + 12700 + 127) / 255 = 150.
  const uint32_t sr = c.r * a, sg = c.g * a, sb = c.b * a;
  for (int x = x0; x < x1; ++x) {
    const uint32_t d = row[x];
    const uint32_t r = (sr + ((d >> 16) & 0xFF) * ia + 127) / 255;
    const uint32_t g = (sg + ((d >> 8) & 0xFF) * ia + 127) / 255;
    const uint32_t b = (sb + (d & 0xFF) * ia + 127) / 255;
    row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
}

void Painter::Fill(Rgba colour) { FillRect({0, 0, width_, height_}, colour); }

void Painter::FillRect(SDL_Rect rect, Rgba colour) {
  const SDL_Rect r = Intersect(rect, clip_);
  if (r.w == 0 || colour.a == 0) return;
  // The uncut rectangle is recorded, as the clip travels separately; `r` only decides whether
  // there is anything to draw.
  if (list_ != nullptr) return Record(Op(PaintOp::Kind::Fill, colour, rect));
  for (int y = r.y; y < r.y + r.h; ++y) Span(y, r.x, r.x + r.w, colour);
}

void Painter::OutlineRect(SDL_Rect r, Rgba colour, int t) {
  if (r.w <= 0 || r.h <= 0) return;
  // The cap keeps each strip inside the rectangle: 10 by 4 with t = 9 gives t = 3. The side strips
  // then get height -2, which FillRect discards as empty.
  t = std::min({t, r.w / 2 + 1, r.h / 2 + 1});
  FillRect({r.x, r.y, r.w, t}, colour);
  FillRect({r.x, r.y + r.h - t, r.w, t}, colour);
  FillRect({r.x, r.y + t, t, r.h - 2 * t}, colour);
  FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, colour);
}

void Painter::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba colour) {
  if (list_ != nullptr) {
    if (colour.a == 0) return;
    PaintOp op = Op(PaintOp::Kind::Triangle, colour, {});
    op.numbers = {x0, y0, x1, y1, x2, y2};
    return Record(std::move(op));
  }
  const float min_y = std::min({y0, y1, y2}), max_y = std::max({y0, y1, y2});
  const int from = std::max(clip_.y, static_cast<int>(std::floor(min_y))),
            to = std::min(clip_.y + clip_.h - 1, static_cast<int>(std::ceil(max_y)));
  const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  for (int y = from; y <= to; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    float left = 1e30f, right = -1e30f;
    for (int e = 0; e < 3; ++e) {
      const float ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
      // An edge counts only if its ends lie on different sides of the row's centre line. This also
      // skips horizontal edges, which would divide by zero below, and counts a corner lying
      // exactly on the line consistently.
      if ((cy < ay) == (cy < by)) continue;  // the edge does not cross this row
      const float x = ax + (cy - ay) * (bx - ax) / (by - ay);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) continue;
    // Rounding picks the pixels whose centres are inside. For corners (0,0), (10,0), (0,10), row 2
    // is cut at cy = 2.5 from 0 to 7.5, which fills pixels 0 to 7.
    Span(y, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(right)), colour);
  }
}

void Painter::FillDisc(float cx, float cy, float radius, Rgba colour) {
  if (radius <= 0) return;
  if (list_ != nullptr) {
    if (colour.a == 0) return;
    PaintOp op = Op(PaintOp::Kind::Disc, colour, {});
    op.numbers = {cx, cy, radius};
    return Record(std::move(op));
  }
  const int from = static_cast<int>(std::floor(cy - radius)), to = static_cast<int>(std::ceil(cy + radius));
  for (int y = from; y <= to; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - cy;
    // Keeps the square root's argument from going negative. With centre 10,10 and radius 5, row 12
    // has dy = 2.5 and half = 4.33, filling pixels 6 to 13.
    if (std::abs(dy) > radius) continue;
    const float half = std::sqrt(radius * radius - dy * dy);
    Span(y, static_cast<int>(std::lround(cx - half)), static_cast<int>(std::lround(cx + half)), colour);
  }
}

void Painter::FillMasked(SDL_Rect rect, Rgba colour, const std::function<bool(float, float)>& inside,
                         std::array<float, 6> key) {
  const SDL_Rect r = Intersect(rect, clip_);
  if (list_ != nullptr) {
    if (r.w == 0 || colour.a == 0) return;
    PaintOp op = Op(PaintOp::Kind::Masked, colour, rect);
    op.numbers = key;
    // The function is copied, but anything it captured by reference must stay alive until the last
    // replay.
    op.inside = inside;
    return Record(std::move(op));
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    int run = -1;
    // Runs one step past the right edge, where `in` is false without calling `inside`, so a run
    // that reaches the edge is still closed and drawn.
    for (int x = r.x; x <= r.x + r.w; ++x) {
      const bool in = x < r.x + r.w && inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (in && run < 0) run = x;
      if (!in && run >= 0) {
        Span(y, run, x, colour);
        run = -1;
      }
    }
  }
}

void Painter::Blit(SDL_Surface* source, const SDL_Rect* source_rect, SDL_Rect dest, Rgba tint) {
  if (source == nullptr || tint.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  if (list_ != nullptr) {
    PaintOp op = Op(PaintOp::Kind::Blit, tint, dest);
    if (source_rect != nullptr) op.source = *source_rect;
    op.has_source = source_rect != nullptr;
    op.surface = source;
    return Record(std::move(op));
  }
  SDL_SetClipRect(target_, &clip_);
  // These settings stay on the source surface after the blit, so all three are set each time lest
  // an earlier tint carry over.
  SDL_SetSurfaceColorMod(source, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(source, tint.a);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
  const int sw = source_rect ? source_rect->w : source->w, sh = source_rect ? source_rect->h : source->h;
  if (sw == dest.w && sh == dest.h) {
    SDL_BlitSurface(source, source_rect, target_, &dest);
  } else {
    SDL_BlitScaled(source, source_rect, target_, &dest);
  }
  SDL_SetClipRect(target_, nullptr);
}

void Painter::CopyOpaque(SDL_Surface* source, int x, int y) {
  if (source == nullptr) return;
  const SDL_Rect r = Intersect({x, y, source->w, source->h}, clip_);
  if (r.w == 0) return;
  if (list_ != nullptr) {
    PaintOp op = Op(PaintOp::Kind::Copy, {}, {x, y, source->w, source->h});
    op.surface = source;
    return Record(std::move(op));
  }
  // Skips the part of the source cut off by the clip: with x = -3 and r.x = 0, reading starts 3
  // pixels, or 12 bytes, into the row. Nothing is converted, so both surfaces need the same 4-byte
  // layout.
  const auto* from = static_cast<const uint8_t*>(source->pixels) + (r.y - y) * source->pitch + (r.x - x) * 4;
  auto* to = static_cast<uint8_t*>(target_->pixels) + r.y * target_->pitch + r.x * 4;
  for (int row = 0; row < r.h; ++row, from += source->pitch, to += target_->pitch) {
    std::memcpy(to, from, static_cast<size_t>(r.w) * 4);
  }
}

namespace {

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(SDL_Rect a, SDL_Rect b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Past this many separate areas they are drawn as one.
constexpr size_t kMaxAreas = 8;

// Adds `r`, joining it with every area it overlaps, so the areas stay disjoint.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
  if (Empty(r)) return;
  for (size_t i = 0; i < areas.size();) {
    if (!Empty(Intersect(areas[i], r))) {
      r = Union(areas[i], r);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      // The grown rectangle may now reach areas already passed, so the search restarts. With
      // {4,0,1,1} and {6,0,2,6}, adding {4,4,3,2} misses the first, joins the second into
      // {4,0,4,6}, and that covers the first.
      i = 0;
    } else {
      ++i;
    }
  }
  areas.push_back(r);
  if (areas.size() > kMaxAreas) {
    SDL_Rect all = areas.front();
    for (const SDL_Rect& a : areas) all = Union(all, a);
    areas.assign(1, all);
  }
}

}  // namespace

std::vector<SDL_Rect> ChangedAreas(const PaintList& before, const PaintList& after) {
  // The same operations in the same order before and after a change draw the same pixels
  // outside the changed operations' bounds: a pixel sees the same operations in the same order.
  const size_t n = before.size(), m = after.size();
  // The common start and end are trimmed without overlapping. Inserting X into A, B, C after A
  // gives head 1 and tail 2, leaving only X's bounds.
  size_t head = 0, tail = 0;
  while (head < std::min(n, m) && before[head] == after[head]) ++head;
  while (tail < std::min(n, m) - head && before[n - 1 - tail] == after[m - 1 - tail]) ++tail;
  std::vector<SDL_Rect> areas;
  if (n == m) {
    for (size_t i = head; i < n - tail; ++i) {
      if (before[i] == after[i]) continue;
      // Both bounds are needed: the old ones to uncover what was there, the new ones to draw what
      // is there now.
      AddArea(areas, before[i].Bounds());
      AddArea(areas, after[i].Bounds());
    }
  } else {
    for (size_t i = head; i < n - tail; ++i) AddArea(areas, before[i].Bounds());
    for (size_t i = head; i < m - tail; ++i) AddArea(areas, after[i].Bounds());
  }
  // A scaled blit samples its source from where the clip starts: one an area cuts is drawn whole.
  for (bool grown = !areas.empty(); grown;) {
    // Adding a blit's bounds can merge areas into one that cuts another scaled blit, so passes
    // repeat until none is cut. Areas only grow, so this ends.
    grown = false;
    for (const PaintOp& op : after) {
      if (!op.Scaled()) continue;
      const SDL_Rect b = op.Bounds();
      for (const SDL_Rect& a : areas) {
        if (!Empty(Intersect(a, b)) && !Contains(a, b)) {
          AddArea(areas, b);
          grown = true;
          // AddArea has changed the vector being iterated, so this loop must not continue.
          break;
        }
      }
    }
  }
  return areas;
}

// Looks at each pixel until one is not opaque, so a fully opaque surface costs a complete scan.
bool IsOpaque(const SDL_Surface* surface) {
  if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

}  // namespace velmora
