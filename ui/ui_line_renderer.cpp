/*
 * Writes a thick polyline into the vertex list of a canvas graphic. RewriteMesh maps the points to
 * canvas units, offsets each segment end by half the thickness up and down, and turns those
 * corners to the segment's direction with RotatePointAroundPivot. SetVbo gathers the quads in a
 * separate list, which is copied over the mesh once its size is known.
 */
#include "ui/ui_line_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/scene_object.h"

namespace velmora {
namespace {

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

Vec3 UILineRenderer::RotatePointAroundPivot(Vec3 point, Vec3 pivot, Vec3 angles) {
  return pivot + RotateByEuler(point - pivot, angles);
}

void UILineRenderer::SetVbo(std::vector<canvas::MeshVertex>& list, const std::vector<Vec2>& vertices) const {
  for (Vec2 v : vertices) list.push_back({Vec3{v.x, v.y, 0}, color, Vec2{}});
}

void UILineRenderer::RewriteMesh(std::vector<canvas::MeshVertex>& vertices) {
  if (vertices.empty()) return;
  if (Points.size() < 2) Points = {Vec2{0, 0}, Vec2{1, 1}};

  const float s = vertices.front().position.y;
  // With s = 100, coordinates 0 to 1 map to -50 to 50; a margin of 10 makes that -45 to 45.
  Vec2 size{s, s};
  Vec2 offset{-0.5f * s, -0.5f * s};
  if (UseMargins) {
    size = size - Margin;
    offset = offset + Margin * 0.5f;
  }

  std::vector<canvas::MeshVertex> line;
  const float h = LineThikness * 0.5f;
  Vec2 previous_high;
  Vec2 previous_low;
  for (size_t i = 1; i < Points.size(); ++i) {
    const Vec3 a{Points[i - 1].x * size.x + offset.x, Points[i - 1].y * size.y + offset.y, 0};
    const Vec3 b{Points[i].x * size.x + offset.x, Points[i].y * size.y + offset.y, 0};
    // The rotation takes degrees, hence the conversion. Two equal points give an angle of 0 and a
    // quad without area.
    const float angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi_v<float>;
    const Vec3 turn{0, 0, angle};
    const Vec2 low_a = Flat(RotatePointAroundPivot(a + Vec3{0, -h, 0}, a, turn));
    const Vec2 high_a = Flat(RotatePointAroundPivot(a + Vec3{0, h, 0}, a, turn));
    const Vec2 high_b = Flat(RotatePointAroundPivot(b + Vec3{0, h, 0}, b, turn));
    const Vec2 low_b = Flat(RotatePointAroundPivot(b + Vec3{0, -h, 0}, b, turn));
    // With n points there are n - 1 segments and n - 2 joints, so three points give 12 vertices.
    if (i > 1) SetVbo(line, {previous_high, previous_low, low_a, high_a});
    SetVbo(line, {low_a, high_a, high_b, low_b});
    previous_high = high_b;
    previous_low = low_b;
  }

  if (vertices.size() < line.size()) vertices.resize(line.size());
  std::copy(line.begin(), line.end(), vertices.begin());
}

}  // namespace velmora
