/*
 * Turns the pay line's points into textured quads for the canvas. BuildMesh places the points in
 * the graphic's rectangle, adds a cap point near either end, then walks the segments, turning a
 * flat quad to each one's direction and joining it to the one before. The setters skip equal
 * values or mark the graphic dirty to get a rebuild. The public fields have no such hook, so set
 * thickness, margins and scaling before calling SetPoints.
 */
#include "minigames/slot_line_renderer.h"

#include <cmath>
#include <numbers>

#include "ui/ui_line_renderer.h"

namespace velmora::RV {

namespace {

constexpr float kCapLength = 24;

Vec2 Unit(Vec2 from, Vec2 to) {
  Vec2 d = to - from;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Two points on one spot have no direction: the cap is then empty, never NaN.
  if (!(length > 0)) return {};
  return d * (1.0f / length);
}

Vec3 At(Vec2 p, float dy) { return {p.x, p.y + dy, 0}; }

}  // namespace

void SlotLineRenderer::set_texture(std::string value) {
  if (value == m_Texture) return;
  m_Texture = std::move(value);
  MarkDirty();
}

void SlotLineRenderer::set_uvRect(Rect value) {
  if (value == m_UVRect) return;
  m_UVRect = value;
  MarkDirty();
}

void SlotLineRenderer::SetPoints(std::vector<Vec2> points) {
  Points = std::move(points);
  MarkDirty();
}

void SlotLineRenderer::BuildMesh(const Rect& rect, std::vector<canvas::MeshVertex>& out) const {
  std::vector<Vec2> points = Points;
  // A line needs two ends, so an empty or single-point list becomes the unit diagonal, which spans
  // the whole rectangle when relativeSize is on.
  if (points.size() < 2) points = {{0, 0}, {1, 1}};

  float sx = relativeSize ? rect.width : 1;
  float sy = relativeSize ? rect.height : 1;
  Vec2 offset{rect.x, rect.y};  // -pivot × size
  // Half the margin goes on each side: with relativeSize, width 200, Margin.x 20 and rect.x 0, x =
  // 0 lands on 10 and x = 1 on 190.
  if (UseMargins) {
    sx -= Margin.x;
    sy -= Margin.y;
    offset = offset + Margin * 0.5f;
  }
  for (Vec2& p : points) p = {offset.x + sx * p.x, offset.y + sy * p.y};

  const size_t n = points.size();
  std::vector<Vec2> working;
  working.reserve(n + 2);
  working.push_back(points[0]);
  working.push_back(points[0] + Unit(points[0], points[1]) * kCapLength);
  for (size_t i = 1; i + 1 < n; ++i) working.push_back(points[i]);
  working.push_back(points[n - 1] - Unit(points[n - 2], points[n - 1]) * kCapLength);
  working.push_back(points[n - 1]);

  const Color color = FinalColor();
  const float half = LineThickness / 2;
  static constexpr Vec2 kStartUv[4] = {{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}};
  static constexpr Vec2 kEndUv[4] = {{0.5f, 0}, {0.5f, 1}, {1, 1}, {1, 0}};
  static constexpr Vec2 kBodyUv[4] = {{0.5f, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}};

  auto quad = [&](const Vec3 (&corners)[4], const Vec2 (&uv)[4]) {
    canvas::MeshVertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = {corners[k], color, uv[k]};
    AddQuad(out, v);
  };

  // n points give n + 2 working points, n + 1 segments and n joints, so two points make 5 quads.
  const size_t segments = working.size() - 1;
  Vec3 previous[4];
  for (size_t i = 0; i < segments; ++i) {
    Vec2 a = working[i];
    Vec2 b = working[i + 1];
    float angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / std::numbers::pi_v<float>;
    Vec3 turn{0, 0, angle};
    Vec3 pa{a.x, a.y, 0};
    Vec3 pb{b.x, b.y, 0};
    Vec3 corners[4] = {UILineRenderer::RotatePointAroundPivot(At(a, -half), pa, turn),
                       UILineRenderer::RotatePointAroundPivot(At(a, +half), pa, turn),
                       UILineRenderer::RotatePointAroundPivot(At(b, +half), pb, turn),
                       UILineRenderer::RotatePointAroundPivot(At(b, -half), pb, turn)};
    // Corners 2 and 3 are the far edge of the last quad, 0 and 1 the near edge of this one; on a
    // straight run the joint has no area.
    if (i > 0) {
      Vec3 joint[4] = {previous[2], previous[3], corners[0], corners[1]};
      quad(joint, kBodyUv);
    }
    quad(corners, i == 0 ? kStartUv : (i + 1 == segments ? kEndUv : kBodyUv));
    for (int k = 0; k < 4; ++k) previous[k] = corners[k];
  }
}

}  // namespace velmora::RV
