/*
 * Checks the vertices that UILineRenderer writes, in most tests by calling RewriteMesh on a
 * hand-made mesh. QuadAt sets the scale through the first vertex, and ExpectQuad compares corners
 * in order from a given index. One test goes through a real image and its canvas rebuilds instead,
 * and the last one checks the rotation helper alone.
 */
#include "ui/ui_line_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/image.h"

namespace velmora {
namespace {

using canvas::MeshVertex;

// A mesh whose first vertex sits at y = s, as the line renderer reads its scale from it.
std::vector<MeshVertex> QuadAt(float s) {
  std::vector<MeshVertex> mesh(4);
  // The x of 7 has no part in the scale, so reading x in place of y would make the corner checks
  // fail.
  for (MeshVertex& v : mesh) v.position = {7, s, 0};
  return mesh;
}

void ExpectQuad(const std::vector<MeshVertex>& mesh, size_t first, std::vector<Vec2> corners, const std::string& what) {
  // A failed ASSERT leaves only this helper, not the calling test; here it keeps the indexing
  // below in range.
  ASSERT_GE(mesh.size(), first + corners.size()) << what;
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_NEAR(mesh[first + i].position.x, corners[i].x, 1e-3f) << what << " corner " << i;
    EXPECT_NEAR(mesh[first + i].position.y, corners[i].y, 1e-3f) << what << " corner " << i;
    EXPECT_EQ(mesh[first + i].position.z, 0.0f) << what << " corner " << i;
  }
}

TEST(UILineRenderer, OneSegmentIsABarAroundIt) {
  struct Case {
    const char* name;
    bool margins;
    Vec2 a, b;  // the mapped ends
  };
  const Case cases[] = {
      {"no margins: size (100, 100), offset (-50, -50)", false, {-50, -50}, {50, -50}},
      {"margins (10, 20): size (90, 80), offset (-45, -40)", true, {-45, -40}, {45, -40}},
  };
  for (const Case& c : cases) {
    UILineRenderer line;
    line.Points = {{0, 0}, {1, 0}};
    line.UseMargins = c.margins;
    // The margin is set in both cases, so the first one also shows that it is ignored while
    // UseMargins is false.
    line.Margin = {10, 20};
    line.color = {1, 0, 0, 1};
    std::vector<MeshVertex> mesh = QuadAt(100);
    line.RewriteMesh(mesh);
    ASSERT_EQ(mesh.size(), 4u) << c.name;
    // The default thickness of 2 puts the corners 1 below and 1 above each end, so without margins
    // the left end has y = -51 and -49.
    ExpectQuad(mesh, 0, {{c.a.x, c.a.y - 1}, {c.a.x, c.a.y + 1}, {c.b.x, c.b.y + 1}, {c.b.x, c.b.y - 1}}, c.name);
    for (const MeshVertex& v : mesh) {
      EXPECT_EQ(v.color, (Color{1, 0, 0, 1})) << c.name;
      EXPECT_EQ(v.uv, (Vec2{})) << c.name;
    }
  }
}

TEST(UILineRenderer, InnerPointsGetAJointQuadBetweenTheSegments) {
  UILineRenderer line;
  // At a scale of 100 these points land on (-50, -50), (50, -50) and (50, 50).
  line.Points = {{0, 0}, {1, 0}, {1, 1}};
  line.LineThikness = 2;
  std::vector<MeshVertex> mesh = QuadAt(100);
  line.RewriteMesh(mesh);
  ASSERT_EQ(mesh.size(), 12u) << "segment, joint, segment";
  ExpectQuad(mesh, 0, {{-50, -51}, {-50, -49}, {50, -49}, {50, -51}}, "first segment");
  // The second segment runs up: turned by 90 degrees, its low side is on the right.
  ExpectQuad(mesh, 4, {{50, -49}, {50, -51}, {51, -50}, {49, -50}}, "joint: end of the first, start of the second");
  // A quarter turn takes the low offset (0, -1) to (1, 0), which puts the low corners at x = 51
  // and the high ones at x = 49.
  ExpectQuad(mesh, 8, {{51, -50}, {49, -50}, {49, 50}, {51, 50}}, "second segment");
}

TEST(UILineRenderer, FewerThanTwoPointsDrawTheDiagonalAndKeepIt) {
  // A single point is replaced as a whole; it does not become the start of the diagonal.
  for (std::vector<Vec2> points : {std::vector<Vec2>{}, std::vector<Vec2>{{0.5f, 0.5f}}}) {
    UILineRenderer line;
    line.Points = points;
    line.LineThikness = 0;  // a thin line shows the ends themselves
    std::vector<MeshVertex> mesh = QuadAt(100);
    line.RewriteMesh(mesh);
    EXPECT_EQ(line.Points, (std::vector<Vec2>{{0, 0}, {1, 1}}));
    // At zero thickness the low and high corners coincide, so each mapped end appears twice.
    ExpectQuad(mesh, 0, {{-50, -50}, {-50, -50}, {50, 50}, {50, 50}}, "diagonal");
  }
}

TEST(UILineRenderer, TheLineReplacesTheMeshFromItsStart) {
  UILineRenderer line;
  line.Points = {{0, 0}, {1, 0}};
  std::vector<MeshVertex> longer = QuadAt(100);
  longer.resize(8, MeshVertex{{3, 3, 3}, Color::Black(), {}});
  line.RewriteMesh(longer);
  ASSERT_EQ(longer.size(), 8u);
  // One segment fills vertices 0 to 3, which makes vertex 4 the first that must keep its value.
  EXPECT_EQ(longer[4].position, (Vec3{3, 3, 3})) << "vertices beyond the line stay";

  line.Points = {{0, 0}, {1, 0}, {1, 1}};
  std::vector<MeshVertex> shorter = QuadAt(100);
  line.RewriteMesh(shorter);
  EXPECT_EQ(shorter.size(), 12u) << "a short mesh grows to hold the whole line";

  // Without a first vertex there is no y to take the scale from, so the call has to return before
  // reading it.
  std::vector<MeshVertex> empty;
  line.RewriteMesh(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(UILineRenderer, OnAnImageItRewritesTheMeshAtEveryRebuild) {
  canvas::testing::CanvasScene s;
  canvas::RectArea* area = s.AddBox("Line", {0.5f, 0.5f}, {0, 0}, {200, 200});
  area->Object().AddComponent<canvas::Image>();
  auto* line = area->Object().AddComponent<UILineRenderer>();
  line->LineThikness = 0;
  s.t().Step();
  // The check after the second rebuild reads through this same reference, so Mesh() has to hand
  // out the vector that rebuilds update.
  const auto& mesh = area->Object().GetComponent<canvas::Image>()->Mesh();
  // The first vertex of the image is its bottom-left corner, y = -100: the scale is
  // negative, so the diagonal runs from the top right to the bottom left.
  ExpectQuad(mesh, 0, {{50, 50}, {50, 50}, {-50, -50}, {-50, -50}}, "default diagonal");

  // With s = -100 the offset is 50, so (0, 0) maps to (50, 50) and (0.5, 0) to (0, 50).
  line->Points = {{0, 0}, {0.5f, 0}};
  // Points is a plain field and assigning it notifies nobody, so the image is marked dirty to get
  // its mesh rebuilt.
  area->Object().GetComponent<canvas::Image>()->MarkDirty();
  s.t().Step();
  ExpectQuad(mesh, 0, {{50, 50}, {50, 50}, {0, 50}, {0, 50}}, "new points after a rebuild");
}

TEST(UILineRenderer, RotatesAPointAboutAPivot) {
  // Relative to the pivot the point is (1, 0); a quarter turn makes it (0, 1), and adding the
  // pivot back gives (1, 2).
  Vec3 p = UILineRenderer::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 90});
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 2, 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
}

}  // namespace
}  // namespace velmora
