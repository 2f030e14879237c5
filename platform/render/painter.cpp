#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmora {

SDL_Rect Intersect(SDL_Rect a, SDL_Rect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Painter::Painter(SDL_Surface* target) : target_(target), clip_{0, 0, target->w, target->h} {}

void Painter::SetClip(SDL_Rect clip) { clip_ = Intersect(clip, {0, 0, target_->w, target_->h}); }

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
  const uint32_t sr = c.r * a, sg = c.g * a, sb = c.b * a;
  for (int x = x0; x < x1; ++x) {
    const uint32_t d = row[x];
    const uint32_t r = (sr + ((d >> 16) & 0xFF) * ia + 127) / 255;
    const uint32_t g = (sg + ((d >> 8) & 0xFF) * ia + 127) / 255;
    const uint32_t b = (sb + (d & 0xFF) * ia + 127) / 255;
    row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
}

void Painter::Fill(Rgba colour) { FillRect({0, 0, target_->w, target_->h}, colour); }

void Painter::FillRect(SDL_Rect rect, Rgba colour) {
  const SDL_Rect r = Intersect(rect, clip_);
  if (r.w == 0 || colour.a == 0) return;
  for (int y = r.y; y < r.y + r.h; ++y) Span(y, r.x, r.x + r.w, colour);
}

void Painter::OutlineRect(SDL_Rect r, Rgba colour, int t) {
  if (r.w <= 0 || r.h <= 0) return;
  t = std::min({t, r.w / 2 + 1, r.h / 2 + 1});
  FillRect({r.x, r.y, r.w, t}, colour);
  FillRect({r.x, r.y + r.h - t, r.w, t}, colour);
  FillRect({r.x, r.y + t, t, r.h - 2 * t}, colour);
  FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, colour);
}

void Painter::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba colour) {
  const float min_y = std::min({y0, y1, y2}), max_y = std::max({y0, y1, y2});
  const int from = std::max(clip_.y, static_cast<int>(std::floor(min_y))),
            to = std::min(clip_.y + clip_.h - 1, static_cast<int>(std::ceil(max_y)));
  const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  for (int y = from; y <= to; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    float left = 1e30f, right = -1e30f;
    for (int e = 0; e < 3; ++e) {
      const float ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
      if ((cy < ay) == (cy < by)) continue;  // the edge does not cross this row
      const float x = ax + (cy - ay) * (bx - ax) / (by - ay);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) continue;
    Span(y, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(right)), colour);
  }
}

void Painter::FillDisc(float cx, float cy, float radius, Rgba colour) {
  if (radius <= 0) return;
  const int from = static_cast<int>(std::floor(cy - radius)), to = static_cast<int>(std::ceil(cy + radius));
  for (int y = from; y <= to; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - cy;
    if (std::abs(dy) > radius) continue;
    const float half = std::sqrt(radius * radius - dy * dy);
    Span(y, static_cast<int>(std::lround(cx - half)), static_cast<int>(std::lround(cx + half)), colour);
  }
}

void Painter::FillMasked(SDL_Rect rect, Rgba colour, const std::function<bool(float, float)>& inside) {
  const SDL_Rect r = Intersect(rect, clip_);
  for (int y = r.y; y < r.y + r.h; ++y) {
    int run = -1;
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
  SDL_SetClipRect(target_, &clip_);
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
  const auto* from = static_cast<const uint8_t*>(source->pixels) + (r.y - y) * source->pitch + (r.x - x) * 4;
  auto* to = static_cast<uint8_t*>(target_->pixels) + r.y * target_->pitch + r.x * 4;
  for (int row = 0; row < r.h; ++row, from += source->pitch, to += target_->pitch) {
    std::memcpy(to, from, static_cast<size_t>(r.w) * 4);
  }
}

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
