/*
 * Turns an image's sprite and fill settings into coloured, textured quads. Setters store a value
 * and mark the mesh dirty, and BuildMesh later emits vertices for the current fill mode, handing
 * the radial case to BuildRadial. Position and uv both come from the same point of the unit
 * square, so a partial fill crops the picture instead of squeezing it.
 */
#include "platform/canvas/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/rect_area.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora::canvas {
namespace {

// A point of the uv square as a vertex of `rect`.
MeshVertex At(const Rect& rect, Color color, Vec2 uv) {
  return {{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height, 0}, color, uv};
}

// Corners go round the edge, up the left side first, which is clockwise with y up.
void AddUvQuad(std::vector<MeshVertex>& out, const Rect& rect, Color color, Vec2 uv_min, Vec2 uv_max) {
  out.push_back(At(rect, color, uv_min));
  out.push_back(At(rect, color, {uv_min.x, uv_max.y}));
  out.push_back(At(rect, color, uv_max));
  out.push_back(At(rect, color, {uv_max.x, uv_min.y}));
}

}  // namespace

void Image::SetSprite(SpriteAsset sprite) {
  sprite_ = std::move(sprite);
  MarkDirty();
}

void Image::SetSprite(const std::string& path) {
  std::optional<SpriteAsset> found = GetRuntime().Assets().Sprite(path);
  if (!found) Log::Warning("Image '" + Object().Name() + "': no sprite at '" + path + "'");
  // A failed lookup also clears the sprite; the previous one is not kept.
  sprite_ = std::move(found);
  MarkDirty();
}

void Image::ClearSprite() {
  if (!sprite_) return;
  sprite_.reset();
  MarkDirty();
}

void Image::SetNativeSize() {
  RectArea* area = Area();
  if (!sprite_ || area == nullptr) return;
  area->SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

void Image::SetFill(FillMode mode) {
  if (mode == fill_mode_) return;
  fill_mode_ = mode;
  MarkDirty();
}

void Image::SetFillStart(FillStart start) {
  if (start == fill_start_) return;
  fill_start_ = start;
  MarkDirty();
}

void Image::SetClockwise(bool clockwise) {
  if (clockwise == clockwise_) return;
  clockwise_ = clockwise;
  MarkDirty();
}

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through, and as NaN never equals itself, each later call would mark
  // the mesh dirty again.
  amount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
  if (amount == fill_amount_) return;
  fill_amount_ = amount;
  MarkDirty();
}

void Image::BuildMesh(const Rect& rect, std::vector<MeshVertex>& out) const {
  Color color = FinalColor();
  float f = fill_amount_;
  switch (fill_mode_) {
    case FillMode::Whole:
      AddUvQuad(out, rect, color, {0, 0}, {1, 1});
      break;
    case FillMode::Horizontal:
      // An empty fill adds no vertices at all, rather than a quad of zero width.
      if (f <= 0) break;
      if (fill_start_ == FillStart::Right) {
        // At amount 0.25 the quad covers x from 0.75 to 1 of the rectangle. Any start other than
        // Right fills from the left.
        AddUvQuad(out, rect, color, {1 - f, 0}, {1, 1});
      } else {
        AddUvQuad(out, rect, color, {0, 0}, {f, 1});
      }
      break;
    case FillMode::Vertical:
      if (f <= 0) break;
      if (fill_start_ == FillStart::Top) {
        AddUvQuad(out, rect, color, {0, 1 - f}, {1, 1});
      } else {
        AddUvQuad(out, rect, color, {0, 0}, {1, f});
      }
      break;
    case FillMode::Radial:
      BuildRadial(rect, color, out);
      break;
  }
}

// Builds the radial fill as up to four quads that share the centre, one for each quarter turn
// begun.
void Image::BuildRadial(const Rect& rect, Color color, std::vector<MeshVertex>& out) const {
  // Work on the square [-1, 1]^2 around the centre; `a` is the axis a quarter starts on and
  // `b` the axis it turns towards.
  Vec2 a;
  switch (fill_start_) {
    case FillStart::Left: a = {-1, 0}; break;
    case FillStart::Right: a = {1, 0}; break;
    case FillStart::Top: a = {0, 1}; break;
    case FillStart::Bottom: a = {0, -1}; break;
  }
  // A quarter turn: clockwise takes the top (0, 1) to the right (1, 0), counter-clockwise to the
  // left (-1, 0).
  auto turn = [this](Vec2 v) { return clockwise_ ? Vec2{v.y, -v.x} : Vec2{-v.y, v.x}; };
  auto vertex = [&](Vec2 square) { return At(rect, color, {0.5f + square.x / 2, 0.5f + square.y / 2}); };

  // An amount of 0.375 gives 1.5, meaning one full quarter and then half of the next.
  double remaining = static_cast<double>(fill_amount_) * 4;  // in quarters
  for (int quarter = 0; quarter < 4 && remaining > 0; ++quarter) {
    Vec2 b = turn(a);
    double part = std::min(remaining, 1.0);
    double angle = part * std::numbers::pi / 2;
    double ca = std::cos(angle), sa = std::sin(angle);
    // Dividing by the larger component pushes the point from the circle onto the square's edge. At
    // a third of a quarter, 30 degrees, the end is a plus about 0.577 of b.
    double reach = std::max(ca, sa);  // scales the direction out to the square's edge
    Vec2 end{static_cast<float>((a.x * ca + b.x * sa) / reach), static_cast<float>((a.y * ca + b.y * sa) / reach)};
    // The computed cosine of a right angle is not exactly 0; using b makes this quarter end
    // precisely where the next begins.
    if (part >= 1) end = b;  // exact at the quarter's end
    // Past half a quarter the edge has gone round the square's corner, so the quad needs that
    // corner. Up to there the third vertex repeats the end and the quad collapses to a triangle.
    Vec2 corner = part > 0.5 ? a + b : end;
    MeshVertex quad[4] = {vertex({0, 0}), vertex(a), vertex(corner), vertex(end)};
    AddQuad(out, quad);
    remaining -= part;
    a = b;
  }
}

}  // namespace velmora::canvas
