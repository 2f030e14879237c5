/*
 * Checks rectangle placement by comparing world rectangles with hand-computed ones on a 640 x 960
 * screen. One table covers anchors, pivots and nesting; separate tests cover the canvas scale
 * factor, changes of shape, objects moved directly and an area with no rectangle above it. A
 * second table sends screen points through rotated and scaled boxes, and checks both the local
 * point and the hit test. Each test builds its own scene, so no state passes between them.
 */
#include "platform/canvas/rect_area.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_test_scene.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;
using testing::ExpectRectNear;

// Covers the whole parent: the anchors span it and no extra size is added.
const RectPlacement kFullStretch{{0, 0}, {1, 1}, {0, 0}, {0, 0}};

struct PlacementCase {
  std::string name;
  RectPlacement parent;
  Vec2 parent_pivot;
  RectPlacement child;
  Vec2 child_pivot;
  Rect want;  // the child's world rectangle on the default 640 x 960 screen
};
// GoogleTest finds this by overload and prints the case name on a failure instead of the raw bytes
// of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class AnchoredRect : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(AnchoredRect, WorldRectFollowsAnchorsPivotAndParent) {
  const PlacementCase& c = GetParam();
  CanvasScene s;
  RectArea* parent = s.AddArea("Parent", c.parent, nullptr, c.parent_pivot);
  RectArea* child = s.AddArea("Child", c.child, parent, c.child_pivot);
  ExpectRectNear(child->WorldRect(), c.want);
  std::array<Vec3, 4> corners = child->WorldCorners();
  EXPECT_NEAR(corners[0].x, c.want.x, 1e-3) << "bottom-left first";
  EXPECT_NEAR(corners[2].y, c.want.y + c.want.height, 1e-3) << "top-right third";
  // The offset is derived from the local position, so this checks the way there and back. The
  // comparison is exact, unlike the ones above.
  EXPECT_EQ(child->Placement().anchor_offset, c.child.anchor_offset) << "placement reads back";
}

// NestedPartialAnchorsWithOffset, worked through: the parent covers x 100 to 300 and y 200 to 300.
// The child is 0.5 * 200 + 0 = 100 wide and 20 high, its reference point is the parent's middle
// (200, 250), and the offset moves the pivot to (210, 250). Taking off half the size gives the
// corner (160, 240).
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredRect,
    ::testing::Values(
        PlacementCase{"CentrePoint", kFullStretch, {0.5f, 0.5f}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {0.5f, 0.5f}, {270, 455, 100, 50}},
        PlacementCase{"StretchWithMargins", kFullStretch, {0.5f, 0.5f}, {{0, 0}, {1, 1}, {0, 0}, {-20, -40}}, {0.5f, 0.5f}, {10, 20, 620, 920}},
        PlacementCase{"TopRightCorner", kFullStretch, {0.5f, 0.5f}, {{1, 1}, {1, 1}, {-10, -10}, {50, 50}}, {1, 1}, {580, 900, 50, 50}},
        PlacementCase{"BottomLeftCorner", kFullStretch, {0.5f, 0.5f}, {{0, 0}, {0, 0}, {5, 5}, {10, 20}}, {0, 0}, {5, 5, 10, 20}},
        PlacementCase{"TopBarStretchedAcross", kFullStretch, {0.5f, 0.5f}, {{0, 1}, {1, 1}, {0, 0}, {0, 80}}, {0.5f, 1}, {0, 880, 640, 80}},
        PlacementCase{"PivotAtTopLeft", kFullStretch, {0.5f, 0.5f}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {0, 1}, {320, 430, 100, 50}},
        PlacementCase{"NestedStretchInCornerBox", {{0, 0}, {0, 0}, {100, 200}, {200, 100}}, {0, 0}, {{0, 0}, {1, 1}, {0, 0}, {-10, -10}}, {0.5f, 0.5f}, {105, 205, 190, 90}},
        PlacementCase{"NestedPartialAnchorsWithOffset", {{0, 0}, {0, 0}, {100, 200}, {200, 100}}, {0, 0}, {{0.25f, 0.5f}, {0.75f, 0.5f}, {10, 0}, {0, 20}}, {0.5f, 0.5f}, {160, 240, 100, 20}},
        PlacementCase{"NestedInParentWithCornerPivot", {{1, 1}, {1, 1}, {0, 0}, {200, 100}}, {1, 1}, {{0, 0}, {0, 0}, {0, 0}, {10, 10}}, {0, 0}, {440, 860, 10, 10}}),
    [](const auto& info) { return info.param.name; });

TEST(AnchoredRectScale, ScaleFactorShrinksCanvasUnitsButKeepsTheScreen) {
  CanvasScene s;
  s.canvas()->SetScaleFactor(2);
  // The canvas measures in its own units: 640 / 2 by 960 / 2.
  EXPECT_EQ(s.canvas()->Size(), (Vec2{320, 480}));
  RectArea* full = s.AddArea("Full", kFullStretch);
  RectArea* box = s.AddBox("Box", {0.5f, 0.5f}, {10, 0}, {100, 100});
  ExpectRectNear(full->WorldRect(), {0, 0, 640, 960});
  // In canvas units the centre is (160 + 10, 240) and the corner (120, 190); times 2 that is (240,
  // 380), with sides of 200.
  ExpectRectNear(box->WorldRect(), {240, 380, 200, 200});

  // A refused value leaves the old factor in force and writes a log line, and both are checked.
  s.canvas()->SetScaleFactor(0);  // refused
  EXPECT_EQ(s.canvas()->ScaleFactor(), 2);
  EXPECT_TRUE(s.t().log().Contains("refused scale factor"));
}

TEST(AnchoredRectReshape, ChildrenKeepTheirOffsetsWhenAParentChangesShape) {
  CanvasScene s;
  RectArea* full = s.AddArea("Full", kFullStretch);
  RectArea* panel = s.AddBox("Panel", {0.5f, 0.5f}, {0, 0}, {200, 100}, full);
  RectArea* inset = s.AddArea("Inset", {{0, 0}, {1, 1}, {0, 0}, {-20, -20}}, panel);
  RectArea* badge = s.AddBox("Badge", {1, 1}, {-5, -5}, {10, 10}, panel, {1, 1});
  // Two levels below the panel, so it shows that the re-placing reaches further than direct
  // children.
  RectArea* dot = s.AddBox("Dot", {0.5f, 0.5f}, {3, 4}, {2, 2}, inset);

  panel->SetSize({400, 300});
  ExpectRectNear(panel->WorldRect(), {120, 330, 400, 300});
  ExpectRectNear(inset->WorldRect(), {130, 340, 380, 280});
  // The panel's top right corner is now (520, 630). The offset puts the badge's own top right
  // corner at (515, 625), and its 10 x 10 size puts the bottom left at (505, 615).
  ExpectRectNear(badge->WorldRect(), {505, 615, 10, 10});
  ExpectRectNear(dot->WorldRect(), {322, 483, 2, 2});
  EXPECT_EQ(badge->AnchorOffset(), (Vec2{-5, -5}));

  // The screen itself changing shape reaches the whole tree.
  s.canvas()->SetScreenSize({1280, 720});
  ExpectRectNear(full->WorldRect(), {0, 0, 1280, 720});
  ExpectRectNear(panel->WorldRect(), {440, 210, 400, 300});
  ExpectRectNear(badge->WorldRect(), {825, 495, 10, 10});

  // Changing own anchors or pivot keeps the offset too.
  badge->SetAnchors({0, 0});
  // The pivot stays at the badge's top right, so from the panel's corner (440, 210) it goes back 5
  // for the offset and 10 for its size.
  ExpectRectNear(badge->WorldRect(), {440 - 15, 210 - 15, 10, 10});
  EXPECT_EQ(badge->AnchorOffset(), (Vec2{-5, -5}));
}

TEST(AnchoredRectReshape, MovingTheObjectMovesTheAnchorOffset) {
  CanvasScene s;
  RectArea* box = s.AddBox("Box", {1, 0}, {-50, 50}, {20, 20});
  // A tween or screen code moves the object directly.
  Vec3 p = box->Object().LocalPosition();
  // Nothing tells the area about this move; the new offset shows because it is worked out from the
  // position on each read.
  box->Object().SetLocalPosition({p.x - 100, p.y, p.z});
  EXPECT_EQ(box->AnchorOffset(), (Vec2{-150, 50}));
  ExpectRectNear(box->WorldRect(), {480, 40, 20, 20});
}

TEST(AnchoredRectReshape, WithoutARectangleAboveAnchorsDoNothing) {
  velmora::testing::TestRuntime t;
  SceneObject* root = t->CreateObject("Loose");
  root->SetLocalPosition({50, 60, 0});
  RectArea* area = root->AddComponent<RectArea>();
  area->SetAnchors({0, 0}, {1, 1});
  area->SetExtraSize({30, 40});
  // The anchors span a parent of zero size, so only the extra size counts.
  EXPECT_EQ(area->Size(), (Vec2{30, 40}));
  EXPECT_EQ(area->AnchorOffset(), (Vec2{50, 60}));
  // The default pivot is the middle, so the corner is (50 - 15, 60 - 20).
  ExpectRectNear(area->WorldRect(), {35, 40, 30, 40});
}

struct ProjectionCase {
  std::string name;
  Vec3 rotation;
  Vec3 scale;
  Vec2 screen;
  std::optional<Vec2> want_local;
  bool inside;
};
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class ScreenProjection : public ::testing::TestWithParam<ProjectionCase> {};

// A 200 x 100 box centred on the screen centre (320, 480), transformed as given.
TEST_P(ScreenProjection, ScreenPointMapsIntoTheRectanglesPlane) {
  // The box reaches 100 to each side and 50 up and down in its own space, whatever its transform;
  // the inside column follows from those limits.
  const ProjectionCase& c = GetParam();
  CanvasScene s;
  RectArea* box = s.AddBox("Box", {0.5f, 0.5f}, {0, 0}, {200, 100});
  box->Object().SetLocalRotation(c.rotation);
  box->Object().SetLocalScale(c.scale);

  std::optional<Vec2> local = box->ScreenToLocal(c.screen);
  // Has to stop the test on a mismatch, since the lines below read the expected point whenever the
  // result has one.
  ASSERT_EQ(local.has_value(), c.want_local.has_value());
  if (local) {
    EXPECT_NEAR(local->x, c.want_local->x, 1e-3);
    EXPECT_NEAR(local->y, c.want_local->y, 1e-3);
  }
  EXPECT_EQ(box->ContainsScreenPoint(c.screen), c.inside);
}

// In the tilted cases a turn of 60 degrees about x halves the height seen on screen, so 20 units
// above the centre is 40 on the box and 50 is 100. Inverting the screen point at depth 0 would
// give 10 for the first, which is why ScreenToLocal finds the depth on the plane first. Turned by
// 90 degrees about z, a point 90 to the right lands at local y -90, past the limit of 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenProjection,
    ::testing::Values(
        ProjectionCase{"PlainInside", {0, 0, 0}, {1, 1, 1}, {330, 490}, Vec2{10, 10}, true},
        ProjectionCase{"PlainOutside", {0, 0, 0}, {1, 1, 1}, {430, 480}, Vec2{110, 0}, false},
        ProjectionCase{"TurnedAlongLongSide", {0, 0, 90}, {1, 1, 1}, {320, 570}, Vec2{90, 0}, true},
        ProjectionCase{"TurnedPointNowOutside", {0, 0, 90}, {1, 1, 1}, {410, 480}, Vec2{0, -90}, false},
        ProjectionCase{"Scaled", {0, 0, 0}, {2, 1, 1}, {500, 480}, Vec2{90, 0}, true},
        ProjectionCase{"TiltedInside", {60, 0, 0}, {1, 1, 1}, {320, 500}, Vec2{0, 40}, true},
        ProjectionCase{"TiltedOutside", {60, 0, 0}, {1, 1, 1}, {320, 530}, Vec2{0, 100}, false},
        ProjectionCase{"EdgeOn", {90, 0, 0}, {1, 1, 1}, {320, 480}, std::nullopt, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::canvas
