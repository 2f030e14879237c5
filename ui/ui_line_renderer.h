#pragma once
// UILineRenderer: turns the canvas graphic on its object into a thick polyline. On every
// rebuild of the graphic's mesh it draws `Points` (at least two; fewer are replaced by the
// diagonal (0, 0)-(1, 1), and the replacement is kept) as one quad `LineThikness` wide
// around each segment, plus a joint quad at each inner point that closes the gap between
// consecutive segments.
//
// Scale: s = the y coordinate of the graphic's first vertex; a point p is drawn at
// p x (s, s) + (-s/2, -s/2), with `Margin` taken off the size and half of it added to the
// offset when `UseMargins` is set.
//
// The line's quads replace the graphic's vertices from the first on (quads are four
// vertices: low and high end of the segment's start, high and low end of its end); a
// graphic with more vertices keeps the rest, one with fewer grows to hold the line. An
// empty mesh stays empty.

#include <vector>

#include "platform/canvas/visual.h"
#include "platform/runtime/vec.h"

namespace velmora {

class UILineRenderer : public canvas::MeshEffect {
 public:
  float LineThikness = 2;
  bool UseMargins = false;
  Vec2 Margin;
  std::vector<Vec2> Points;
  Color color = Color::White();

  void RewriteMesh(std::vector<canvas::MeshVertex>& vertices) override;

  // pivot + the rotation by `angles` (Euler degrees) of point - pivot.
  static Vec3 RotatePointAroundPivot(Vec3 point, Vec3 pivot, Vec3 angles);
  // Appends one vertex per point: position (x, y, 0), colour `color`, uv (0, 0).
  void SetVbo(std::vector<canvas::MeshVertex>& list, const std::vector<Vec2>& vertices) const;
};

}  // namespace velmora
