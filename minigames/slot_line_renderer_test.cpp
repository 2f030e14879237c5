// The pay-line graphic: capped ends of 24 units, one quad per segment and a joining quad
// per inner joint, the texture's halves on the caps, the scaling and the fallback line.

#include "minigames/slot_line_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/rect_area.h"
#include "platform/runtime/scene_object.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using canvas::MeshVertex;

class LineRendererTest : public ::testing::Test {
 protected:
  LineRendererTest() {
    SceneObject* object = t_->CreateObject("Line");
    area_ = object->AddComponent<canvas::RectArea>();
    area_->SetSize({200, 100});
    area_->SetPivot({0, 0});
    line_ = object->AddComponent<RV::SlotLineRenderer>();
  }
  const std::vector<MeshVertex>& Build() {
    line_->RebuildNow();
    return line_->Mesh();
  }
  static void ExpectAt(const MeshVertex& v, float x, float y) {
    EXPECT_NEAR(v.position.x, x, 1e-3);
    EXPECT_NEAR(v.position.y, y, 1e-3);
  }

  testing::TestRuntime t_;
  canvas::RectArea* area_ = nullptr;
  RV::SlotLineRenderer* line_ = nullptr;
};

TEST_F(LineRendererTest, AStraightLineHasCapsOfTwentyFourUnitsWithTheTexturesHalves) {
  line_->LineThickness = 4;
  line_->SetColor({1, 0, 0, 1});
  line_->SetPoints({{0, 0}, {100, 0}});
  const auto& mesh = Build();
  // Working points 0, 24, 76, 100: three segments and two joints.
  ASSERT_EQ(mesh.size(), 5u * 4);
  ExpectAt(mesh[0], 0, -2);
  ExpectAt(mesh[1], 0, 2);
  ExpectAt(mesh[2], 24, 2);
  ExpectAt(mesh[3], 24, -2);
  EXPECT_EQ(mesh[0].uv, (Vec2{0, 0}));
  EXPECT_EQ(mesh[2].uv, (Vec2{0.5f, 1}));
  // The joint from the cap's end corners to the body's start corners.
  ExpectAt(mesh[4], 24, 2);
  ExpectAt(mesh[5], 24, -2);
  ExpectAt(mesh[6], 24, -2);
  ExpectAt(mesh[7], 24, 2);
  // Body, joint, end cap.
  ExpectAt(mesh[8], 24, -2);
  ExpectAt(mesh[10], 76, 2);
  for (int k = 8; k < 16; ++k) EXPECT_FLOAT_EQ(mesh[k].uv.x, 0.5f) << k;
  ExpectAt(mesh[19], 100, -2);
  EXPECT_EQ(mesh[18].uv, (Vec2{1, 1}));
  EXPECT_EQ(mesh[16].uv, (Vec2{0.5f, 0}));
  for (const MeshVertex& v : mesh) EXPECT_EQ(v.color, (Color{1, 0, 0, 1}));
}

TEST_F(LineRendererTest, EachInnerPointAddsASegmentAndAJointAlongItsDirection) {
  line_->LineThickness = 2;
  line_->SetPoints({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
  const auto& mesh = Build();
  // 6 working points: 5 segments, 4 joints.
  ASSERT_EQ(mesh.size(), 9u * 4);
  // The first cap goes up: its thickness lies along x.
  ExpectAt(mesh[0], 1, 0);
  ExpectAt(mesh[1], -1, 0);
  ExpectAt(mesh[2], -1, 24);
  // The last cap goes down, ending at (100, 0).
  ExpectAt(mesh[35], 99, 0);
  ExpectAt(mesh[34], 101, 0);
}

TEST_F(LineRendererTest, ScalingAndMarginsPlaceThePointsInTheRectangle) {
  struct Case {
    bool relative, margins;
    Vec2 pivot;
    Vec2 start;  // where point (0, 0) is drawn
    Vec2 end;    // where point (1, 1) is drawn
  };
  const Case cases[] = {
      {false, false, {0, 0}, {0, 0}, {1, 1}},
      {true, false, {0, 0}, {0, 0}, {200, 100}},
      {true, false, {0.5f, 0.5f}, {-100, -50}, {100, 50}},
      {true, true, {0, 0}, {10, 5}, {190, 95}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end.x);
    line_->relativeSize = c.relative;
    line_->UseMargins = c.margins;
    line_->Margin = {20, 10};
    area_->SetPivot(c.pivot);
    line_->LineThickness = 0;
    line_->SetPoints({{0, 0}, {1, 1}});
    const auto& mesh = Build();
    ExpectAt(mesh.front(), c.start.x, c.start.y);
    ExpectAt(mesh.back(), c.end.x, c.end.y);
  }
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawTheDiagonalAndTwoPointsOnOneSpotStayFinite) {
  line_->LineThickness = 0;
  line_->SetPoints({{5, 5}});
  const auto& one = Build();
  ASSERT_FALSE(one.empty());
  ExpectAt(one.front(), 0, 0);
  ExpectAt(one.back(), 1, 1);

  line_->SetPoints({{3, 3}, {3, 3}});
  for (const MeshVertex& v : Build()) {
    EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  }
}

TEST_F(LineRendererTest, ATextureOrUvRectChangeRebuildsOnlyWhenItDiffers) {
  EXPECT_EQ(line_->mainTexture(), RV::SlotLineRenderer::kWhiteTexture);
  Build();
  line_->set_texture("");
  EXPECT_FALSE(line_->NeedsRebuild());
  line_->set_texture("Slot/line");
  EXPECT_TRUE(line_->NeedsRebuild());
  EXPECT_EQ(line_->mainTexture(), "Slot/line");
  Build();
  line_->set_uvRect({0, 0, 1, 1});
  EXPECT_FALSE(line_->NeedsRebuild());
  line_->set_uvRect({0, 0, 0.5f, 1});
  EXPECT_TRUE(line_->NeedsRebuild());
}

}  // namespace
}  // namespace velmora
