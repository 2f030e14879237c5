/*
 * Checks when visuals rebuild and what modifiers do to their meshes, using small modifiers that
 * shift, stretch, lift or throw. The tests set up a scene, step it so that the canvas update runs,
 * and then look at rebuild counts, vertex positions or the log. Boxes are centred on their local
 * origin, so a 20 x 10 box spans x -10 to 10 and y -5 to 5, and the expected edges follow from
 * that.
 */
#include "platform/canvas/visual.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/cell_grid.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

// Counts its calls, and so the rebuilds that reach it, and notes how many vertices it was handed
// before moving them.
class Shift : public Component, public MeshModifier {
 public:
  explicit Shift(Vec3 by) : by_(by) {}
  void RewriteMesh(std::vector<MeshVertex>& vertices) override {
    ++calls;
    seen = vertices.size();
    for (MeshVertex& v : vertices) v.position = v.position + by_;
  }
  int calls = 0;
  size_t seen = 0;

 private:
  Vec3 by_;
};

// Doubles x about the local origin. Scaling and shifting give different results in different
// orders, which makes the order of the modifiers visible.
class Stretch : public Component, public MeshModifier {
 public:
  void RewriteMesh(std::vector<MeshVertex>& vertices) override {
    for (MeshVertex& v : vertices) v.position.x *= 2;
  }
};

// Fails inside RebuildNow, after the visual's own quads have been made.
class Broken : public Component, public MeshModifier {
 public:
  void RewriteMesh(std::vector<MeshVertex>&) override { throw std::runtime_error("bad bend"); }
};

TEST(MeshModifier, RunsOncePerRebuildAndOnlyAfterAChange) {
  CanvasScene s;
  RectArea* area = s.AddBox("Image", {0.5f, 0.5f}, {0, 0}, {20, 10});
  Image* image = area->Object().AddComponent<Image>();
  Shift* shift = area->Object().AddComponent<Shift>(Vec3{1, 0, 0});
  EXPECT_TRUE(image->Mesh().empty()) << "nothing is built before the frame";

  s.t().Step();
  EXPECT_EQ(shift->calls, 1);
  ASSERT_EQ(image->Mesh().size(), 4u);
  // The unmodified left edge is -10, and the shift adds 1.
  EXPECT_EQ(image->Mesh()[0].position, (Vec3{-9, -5, 0})) << "the mesh kept is the modified one";

  s.t().Step(5);
  EXPECT_EQ(shift->calls, 1) << "no change, no rebuild";

  image->MarkDirty();
  EXPECT_EQ(shift->calls, 1) << "mark dirty waits for the frame";
  s.t().Step();
  EXPECT_EQ(shift->calls, 2);

  image->SetColor(Color::White());  // unchanged
  s.t().Step();
  EXPECT_EQ(shift->calls, 2);

  image->SetColor({1, 0, 0, 1});
  image->SetFillAmount(0.5f);  // two changes in a frame: one rebuild
  s.t().Step();
  EXPECT_EQ(shift->calls, 3);

  // NeedsRebuild sees that the local rectangle differs from the one last built for. That build
  // stores the new rectangle, so stepping further adds no second rebuild.
  area->SetSize({40, 10});  // a new rectangle rebuilds without being told
  s.t().Step(2);
  EXPECT_EQ(shift->calls, 4);
  EXPECT_EQ(image->RebuildCount(), 4);
}

TEST(MeshModifier, AppliedInComponentOrderSkippingDisabledOnes) {
  struct Row {
    bool shift_first;
    float want_left;  // the left edge, from -10
  };
  // Shift first gives (-10 + 3) * 2 = -14 and stretch first gives -10 * 2 + 3 = -17, so the two
  // orders cannot be mistaken for each other.
  for (Row row : {Row{true, (-10 + 3) * 2.f}, Row{false, -10 * 2.f + 3}}) {
    CanvasScene s;
    RectArea* area = s.AddBox("Image", {0.5f, 0.5f}, {0, 0}, {20, 10});
    SceneObject& o = area->Object();
    o.AddComponent<Image>();
    if (row.shift_first) o.AddComponent<Shift>(Vec3{3, 0, 0});
    o.AddComponent<Stretch>();
    if (!row.shift_first) o.AddComponent<Shift>(Vec3{3, 0, 0});
    // Added last and disabled: if it ran all the same, the edge would land 1000 further right.
    o.AddComponent<Shift>(Vec3{1000, 0, 0})->SetEnabled(false);
    s.t().Step();
    EXPECT_FLOAT_EQ(o.GetComponent<Image>()->Mesh()[0].position.x, row.want_left) << "shift first: " << row.shift_first;
  }
}

TEST(MeshModifier, SeesTheTextQuads) {
  CanvasScene s;
  RectArea* area = s.AddBox("Label", {0.5f, 0.5f}, {0, 0}, {200, 40});
  Text* text = area->Object().AddComponent<Text>();
  text->SetContent("<color=red>Ù</color> ok");
  Shift* shift = area->Object().AddComponent<Shift>(Vec3{});
  s.t().Step();
  // The tags and the space give no quads, which leaves Ù, o and k.
  EXPECT_EQ(shift->seen, 3u * 4u) << "three visible characters";
}

TEST(MeshModifier, AThrowingModifierIsLoggedAndOthersStillBuild) {
  CanvasScene s;
  RectArea* bad = s.AddBox("Bad", {0.5f, 0.5f}, {0, 0}, {20, 10});
  bad->Object().AddComponent<Image>();
  bad->Object().AddComponent<Broken>();
  RectArea* good = s.AddBox("Good", {0.5f, 0.5f}, {0, 0}, {20, 10});
  Image* image = good->Object().AddComponent<Image>();
  // Both images are due for their first build in this step, so the failure of one is met while the
  // other still needs its mesh.
  s.t().Step();
  EXPECT_TRUE(s.t().log().Contains("bad bend"));
  EXPECT_EQ(image->Mesh().size(), 4u);
}

TEST(CanvasUpdate, LayoutComesBeforeMeshesAndHiddenVisualsWait) {
  CanvasScene s;
  RectArea* grid_area = s.AddBox("Grid", {0.5f, 0.5f}, {0, 0}, {300, 300});
  grid_area->Object().AddComponent<CellGrid>()->SetCellSize({60, 30});
  RectArea* cell = s.AddBox("Cell", {0.5f, 0.5f}, {0, 0}, {10, 10}, grid_area);
  Image* image = cell->Object().AddComponent<Image>();
  RectArea* hidden_area = s.AddBox("Hidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
  Image* hidden = hidden_area->Object().AddComponent<Image>();
  hidden_area->Object().SetActive(false);

  s.t().Step();
  // A mesh built before the layout would be 10 wide, and a second build would be needed to reach
  // the cell's 60.
  EXPECT_EQ(image->RebuildCount(), 1) << "one build, already for the laid-out cell";
  ASSERT_EQ(image->Mesh().size(), 4u);
  EXPECT_FLOAT_EQ(image->Mesh()[2].position.x - image->Mesh()[0].position.x, 60);
  EXPECT_EQ(hidden->RebuildCount(), 0);

  // The hidden image was skipped with its initial dirty flag still set, so activating the object
  // is enough to get it built.
  hidden_area->Object().SetActive(true);
  s.t().Step();
  EXPECT_EQ(hidden->RebuildCount(), 1);
}

// Derives from MeshEffect, unlike the modifiers above, so switching it on or off marks the visual
// dirty with no call from the test.
class Lift : public MeshEffect {
 public:
  void RewriteMesh(std::vector<MeshVertex>& vertices) override {
    for (MeshVertex& v : vertices) v.position.y += 100;
  }
};

TEST(MeshEffect, SwitchingItOnOrOffRebuildsItsVisual) {
  CanvasScene s;
  RectArea* area = s.AddBox("Image", {0.5f, 0.5f}, {0, 0}, {20, 10});
  Image* image = area->Object().AddComponent<Image>();
  Lift* lift = area->Object().AddComponent<Lift>();
  s.t().Step();
  // The bottom edge is -5, lifted by 100.
  EXPECT_FLOAT_EQ(image->Mesh()[0].position.y, 95);

  lift->SetEnabled(false);
  s.t().Step();
  EXPECT_FLOAT_EQ(image->Mesh()[0].position.y, -5);
  lift->SetEnabled(true);
  s.t().Step();
  EXPECT_FLOAT_EQ(image->Mesh()[0].position.y, 95);
  // One build at the start and one for each of the two switches.
  EXPECT_EQ(image->RebuildCount(), 3);
}

}  // namespace
}  // namespace velmora::canvas
