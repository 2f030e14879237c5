/*
 * Checks the mesh an Image builds for its fill settings, along with its sprite and vertex colours.
 * The mesh tests call setters on a fresh scene, then force a rebuild and read the vertices back.
 * Linear and radial fills run from tables of cases: the linear test reduces the mesh to position
 * and uv bounds, the radial one to covered area and the quarter it lies in.
 */
#include "platform/canvas/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

// A 200 x 100 image centred on the screen: its local rectangle is (-100, -50, 200, 100).
struct ImageScene : CanvasScene {
  ImageScene() {
    area = AddBox("Image", {0.5f, 0.5f}, {0, 0}, {200, 100});
    image = area->Object().AddComponent<Image>();
  }
  const std::vector<MeshVertex>& Build() {
    image->RebuildNow();
    return image->Mesh();
  }
  RectArea* area;
  Image* image;
};

struct Bounds {
  float x0, y0, x1, y1;
};

Bounds PositionBounds(const std::vector<MeshVertex>& mesh) {
  // The box starts inside out, so the first vertex replaces all four limits. An empty mesh would
  // leave it that way, which is why the linear test returns before asking for bounds.
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : mesh) {
    b = {std::min(b.x0, v.position.x), std::min(b.y0, v.position.y), std::max(b.x1, v.position.x), std::max(b.y1, v.position.y)};
  }
  return b;
}

Bounds UvBounds(const std::vector<MeshVertex>& mesh) {
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : mesh) b = {std::min(b.x0, v.uv.x), std::min(b.y0, v.uv.y), std::max(b.x1, v.uv.x), std::max(b.y1, v.uv.y)};
  return b;
}

// Area covered by the mesh's quads (each a simple polygon).
float CoveredArea(const std::vector<MeshVertex>& mesh) {
  float total = 0;
  for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
    // The shoelace sum gives twice the signed area. For the whole image each of the four edges
    // adds 10000, so 40000 / 2 = 20000 = 200 x 100. A repeated vertex adds 0, which lets a cut
    // quarter count as a triangle.
    float twice = 0;
    for (size_t i = 0; i < 4; ++i) {
      Vec3 a = mesh[q + i].position, b = mesh[q + (i + 1) % 4].position;
      twice += a.x * b.y - b.x * a.y;
    }
    // The absolute value is taken per quad, so winding does not matter and quads cannot cancel
    // out.
    total += std::fabs(twice) / 2;
  }
  return total;
}

TEST(ImageFill, AmountIsClampedToZeroOne) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    float set, want;
  };
  for (Row r : {Row{-1, 0}, Row{0.3f, 0.3f}, Row{2, 1}, Row{std::nanf(""), 0}, Row{inf, 1}, Row{-inf, 0}}) {
    ImageScene s;
    // Starts from 0.5, which no row expects, so a setter that ignored an out-of-range or NaN value
    // would fail the row.
    s.image->SetFillAmount(0.5f);
    s.image->SetFillAmount(r.set);
    EXPECT_EQ(s.image->FillAmount(), r.want) << "set " << r.set;
  }
}

struct LinearCase {
  std::string name;
  FillMode mode;
  FillStart start;
  float amount;
  size_t vertices;
  Bounds position;
  Bounds uv;
};
void PrintTo(const LinearCase& c, std::ostream* os) { *os << c.name; }

class ImageLinearFill : public ::testing::TestWithParam<LinearCase> {};

TEST_P(ImageLinearFill, MeshCoversTheFilledPart) {
  const LinearCase& c = GetParam();
  ImageScene s;
  s.image->SetFill(c.mode);
  s.image->SetFillStart(c.start);
  s.image->SetFillAmount(c.amount);
  const std::vector<MeshVertex>& mesh = s.Build();
  ASSERT_EQ(mesh.size(), c.vertices);
  if (mesh.empty()) return;
  Bounds p = PositionBounds(mesh), uv = UvBounds(mesh);
  EXPECT_NEAR(p.x0, c.position.x0, 1e-3);
  EXPECT_NEAR(p.y0, c.position.y0, 1e-3);
  EXPECT_NEAR(p.x1, c.position.x1, 1e-3);
  EXPECT_NEAR(p.y1, c.position.y1, 1e-3);
  EXPECT_NEAR(uv.x0, c.uv.x0, 1e-6);
  EXPECT_NEAR(uv.y0, c.uv.y0, 1e-6);
  EXPECT_NEAR(uv.x1, c.uv.x1, 1e-6);
  EXPECT_NEAR(uv.y1, c.uv.y1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageLinearFill,
    ::testing::Values(
        LinearCase{"WholeIgnoresAmount", FillMode::Whole, FillStart::Bottom, 0.3f, 4, {-100, -50, 100, 50}, {0, 0, 1, 1}},
        LinearCase{"FromLeft", FillMode::Horizontal, FillStart::Left, 0.25f, 4, {-100, -50, -50, 50}, {0, 0, 0.25f, 1}},
        LinearCase{"FromRight", FillMode::Horizontal, FillStart::Right, 0.25f, 4, {50, -50, 100, 50}, {0.75f, 0, 1, 1}},
        LinearCase{"HorizontalFromTopMeansLeft", FillMode::Horizontal, FillStart::Top, 0.5f, 4, {-100, -50, 0, 50}, {0, 0, 0.5f, 1}},
        LinearCase{"FromBottom", FillMode::Vertical, FillStart::Bottom, 0.5f, 4, {-100, -50, 100, 0}, {0, 0, 1, 0.5f}},
        LinearCase{"FromTop", FillMode::Vertical, FillStart::Top, 0.2f, 4, {-100, 30, 100, 50}, {0, 0.8f, 1, 1}},
        LinearCase{"VerticalFromLeftMeansBottom", FillMode::Vertical, FillStart::Left, 0.2f, 4, {-100, -50, 100, -30}, {0, 0, 1, 0.2f}},
        LinearCase{"NothingAtZero", FillMode::Horizontal, FillStart::Left, 0, 0, {}, {}}),
    [](const auto& info) { return info.param.name; });

struct RadialCase {
  std::string name;
  FillStart start;
  bool clockwise;
  float amount;
  size_t quads;
  Vec2 quarter;  // for a quarter fill: the signs of x and y of every vertex; {0, 0} skips
};
void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }

class ImageRadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(ImageRadialFill, SweepCoversItsShareInTheRightDirection) {
  const RadialCase& c = GetParam();
  ImageScene s;
  s.image->SetFill(FillMode::Radial);
  s.image->SetFillStart(c.start);
  s.image->SetClockwise(c.clockwise);
  s.image->SetFillAmount(c.amount);
  const std::vector<MeshVertex>& mesh = s.Build();
  ASSERT_EQ(mesh.size(), c.quads * 4);
  // The share of area equals the amount here because the rows use multiples of an eighth, where
  // the sweep ends on an edge's middle or a corner. Elsewhere it differs: 1/12 covers about 1443
  // of the 20000, not 1667.
  EXPECT_NEAR(CoveredArea(mesh), c.amount * 200 * 100, 0.5);
  if (c.quarter.x != 0) {
    for (const MeshVertex& v : mesh) {
      // Multiplying by the sign makes the wanted side positive: with sign -1, a vertex at -100
      // gives 100 and passes, one at 100 gives -100 and fails. The tolerance allows for rounding
      // on the centre lines.
      EXPECT_GE(v.position.x * c.quarter.x, -1e-3) << v.position.x;
      EXPECT_GE(v.position.y * c.quarter.y, -1e-3) << v.position.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRadialFill,
    ::testing::Values(
        RadialCase{"Full", FillStart::Bottom, true, 1, 4, {0, 0}},
        RadialCase{"ThreeQuarters", FillStart::Top, false, 0.75f, 3, {0, 0}},
        RadialCase{"Half", FillStart::Right, true, 0.5f, 2, {0, 0}},
        RadialCase{"EighthReachesTheCorner", FillStart::Bottom, true, 0.125f, 1, {-1, -1}},
        RadialCase{"BottomClockwiseTurnsLeft", FillStart::Bottom, true, 0.25f, 1, {-1, -1}},
        RadialCase{"BottomCounterClockwiseTurnsRight", FillStart::Bottom, false, 0.25f, 1, {1, -1}},
        RadialCase{"TopClockwiseTurnsRight", FillStart::Top, true, 0.25f, 1, {1, 1}},
        RadialCase{"LeftClockwiseTurnsUp", FillStart::Left, true, 0.25f, 1, {-1, 1}},
        RadialCase{"Nothing", FillStart::Bottom, true, 0, 0, {0, 0}}),
    [](const auto& info) { return info.param.name; });

// Counter-clockwise from the right edge's middle (100, 0), the sweep climbs that edge and stops at
// about (100, 28.9), short of the corner at 45 degrees. Vertex 3 is the end point and vertex 2 the
// corner's slot.
TEST(ImageRadialFill, PartOfAQuarterStopsOnTheEdgeAtItsAngle) {
  ImageScene s;
  s.image->SetFill(FillMode::Radial);
  s.image->SetFillStart(FillStart::Right);
  s.image->SetClockwise(false);
  s.image->SetFillAmount(1 / 12.f);  // 30 degrees on the uv square: tan(30) of the half height
  const std::vector<MeshVertex>& mesh = s.Build();
  ASSERT_EQ(mesh.size(), 4u);
  EXPECT_NEAR(mesh[3].position.x, 100, 1e-3);
  EXPECT_NEAR(mesh[3].position.y, 50 * std::tan(3.14159265f / 6), 1e-2);
  EXPECT_EQ(mesh[2].position, mesh[3].position) << "a quarter that stops before its corner";
}

TEST(ImageSprite, ByPathFromTheResourcesAndNativeSize) {
  ImageScene s;
  s.t()->Assets().AddSprite({"Common/ButtonOk", "Common", "ButtonOk", 120, 48});
  s.image->SetSprite("Common/ButtonOk");
  EXPECT_EQ(s.image->SpriteName(), "ButtonOk");
  s.image->SetNativeSize();
  EXPECT_EQ(s.area->Size(), (Vec2{120, 48}));

  // A sprite is set at this point, so this shows that a failed lookup drops the old one.
  s.image->SetSprite("Common/Missing");
  EXPECT_FALSE(s.image->Sprite().has_value());
  EXPECT_EQ(s.image->SpriteName(), "");
  EXPECT_TRUE(s.t().log().Contains("no sprite at 'Common/Missing'"));
}

TEST(ImageColour, VerticesCarryColourTimesStateTint) {
  ImageScene s;
  s.image->SetColor({1, 0.5f, 0, 0.8f});
  s.image->SetStateTint({0.5f, 0.5f, 0.5f, 0.5f});
  // Alpha is multiplied too: 0.8 x 0.5 = 0.4. Halving these floats is exact, so no tolerance is
  // needed.
  for (const MeshVertex& v : s.Build()) EXPECT_EQ(v.color, (Color{0.5f, 0.25f, 0, 0.4f}));
}

}  // namespace
}  // namespace velmora::canvas
