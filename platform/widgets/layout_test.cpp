/*
 * Checks where Grid and Table put their children. The grid tests compare local positions, since a
 * grid places the child's own origin. The table tests compare the rectangles of the sprites, since
 * a table lines up edges whatever the pivot. Layout is started either by calling Reposition or by
 * stepping the runtime, which covers the first frame and the delayed request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/table.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// Results come in child order and without z, so depth needs a check of its own.
std::vector<Vec2> Positions(const SceneObject* parent) {
  std::vector<Vec2> out;
  for (const SceneObject* c : parent->Children()) out.push_back({c->LocalPosition().x, c->LocalPosition().y});
  return out;
}

TEST(Grid, PlacesChildrenByArrangement) {
  struct Case {
    const char* name;
    GridArrangement arrangement;
    int max_per_line;
    bool hide_inactive;
    std::vector<Vec2> want;  // child 2 is inactive
  };
  const float w = 50, h = 30;
  for (const Case& c : {
           Case{"one row", GridArrangement::Horizontal, 0, true, {{0, 0}, {w, 0}, {9, 9}, {2 * w, 0}, {3 * w, 0}}},
           Case{"rows of two", GridArrangement::Horizontal, 2, true, {{0, 0}, {w, 0}, {9, 9}, {0, -h}, {w, -h}}},
           Case{"columns of two", GridArrangement::Vertical, 2, true, {{0, 0}, {0, -h}, {9, 9}, {w, 0}, {w, -h}}},
           Case{"one column", GridArrangement::Vertical, 0, true, {{0, 0}, {0, -h}, {9, 9}, {0, -2 * h}, {0, -3 * h}}},
           Case{"inactive keeps its cell", GridArrangement::Horizontal, 3, false,
                {{0, 0}, {w, 0}, {2 * w, 0}, {0, -h}, {w, -h}}},
       }) {
    TestRuntime t;
    SceneObject* root = t->CreateObject("Seats");
    for (int i = 0; i < 5; ++i) {
      SceneObject* child = t->CreateObject("Seat", root);
      child->SetLocalPosition({9, 9, 4});
      if (i == 2) child->SetActive(false);
    }
    auto* grid = root->AddComponent<Grid>();
    grid->SetCellSize(w, h);
    grid->SetArrangement(c.arrangement);
    grid->SetMaxPerLine(c.max_per_line);
    grid->SetHideInactive(c.hide_inactive);
    grid->Reposition();
    EXPECT_EQ(Positions(root), c.want) << c.name;
    EXPECT_EQ(root->Child(0)->LocalPosition().z, 4) << "depth along z is kept";
  }
}

TEST(Grid, RepositionsOnItsFirstFrameAndOnTheFrameAfterAsked) {
  TestRuntime t;
  SceneObject* root = t->CreateObject("Cards");
  auto* grid = root->AddComponent<Grid>();
  grid->SetCellSize(20, 20);
  t->CreateObject("A", root)->SetLocalPosition({5, 5, 0});
  t->CreateObject("B", root)->SetLocalPosition({5, 5, 0});
  // No request was made; this first frame lays out through OnStart.
  t.Step();
  EXPECT_EQ(Positions(root), (std::vector<Vec2>{{0, 0}, {20, 0}}));

  SceneObject* c = t->CreateObject("C", root);
  // As first child it takes cell 0 and pushes A and B one cell to the right.
  c->SetAsFirstSibling();
  grid->RepositionNextFrame();
  EXPECT_EQ(c->LocalPosition(), (Vec3{})) << "not before the frame";
  // A new object already sits at the origin, which is also its target cell. Moving it off shows
  // that the grid really places it.
  c->SetLocalPosition({1, 1, 0});
  t.Step();
  EXPECT_EQ(Positions(root), (std::vector<Vec2>{{0, 0}, {20, 0}, {40, 0}}));
  EXPECT_FALSE(grid->reposition_pending());

  grid->SetEnabled(false);
  root->Child(0)->SetLocalPosition({7, 7, 0});
  // The request is only noted here, as OnFrame does not run while the grid is disabled.
  grid->RepositionNextFrame();
  t.Step();
  EXPECT_EQ(root->Child(0)->LocalPosition(), (Vec3{7, 7, 0})) << "a disabled grid waits";
}

TEST(Table, SizesColumnsAndRowsByTheirChildren) {
  TestRuntime t;
  SceneObject* root = t->CreateObject("Ranks");
  root->SetLocalPosition({100, 800, 0});
  auto* table = root->AddComponent<Table>();
  table->SetColumns(2);
  table->SetPadding({5, 2});
  // Cells: widths 40 / 60 wide, rows 20 / 30 high.
  struct Size {
    int w, h;
    Pivot pivot;
  };
  // The column widths are the largest in each column, 40 of 40, 30 and 20, and 60 of 60 and 10.
  // The fifth child is alone in the third row.
  for (const Size& s : {Size{40, 10, {0.5f, 0.5f}}, Size{60, 20, {0, 1}}, Size{30, 30, {0.5f, 0.5f}},
                        Size{10, 10, {0.5f, 0.5f}}, Size{20, 20, {0, 0}}}) {
    auto* sprite = t->CreateObject("Row", root)->AddComponent<Sprite>();
    sprite->SetSize(s.w, s.h);
    sprite->SetPivot(s.pivot);
  }
  table->Reposition();
  // Column lefts: 5 and 5+40+10 = 55; row tops: -2, -(2+20+4) = -26, -(26+30+4) = -60.
  std::vector<Rect> want = {{105, 788, 40, 10}, {155, 778, 60, 20}, {105, 744, 30, 30}, {155, 764, 10, 10},
                            {105, 720, 20, 20}};
  for (size_t i = 0; i < want.size(); ++i) {
    // The rectangles are in world units with y at the bottom edge. For the first sprite, 100 + 5
    // gives x 105, and 800 - 2 - 10 gives y 788. The second shares that top edge at 798 and, being
    // 20 high, starts at 778.
    EXPECT_EQ(root->Child(i)->GetComponent<Sprite>()->WorldRect(), want[i]) << i;
  }
}

TEST(Table, NoColumnsMeansOneRowAndNestedBoundsCount) {
  TestRuntime t;
  SceneObject* root = t->CreateObject("Chips");
  auto* table = root->AddComponent<Table>();
  SceneObject* a = t->CreateObject("A", root);
  SceneObject* part = t->CreateObject("Part", a);  // the bounds come from below the child
  part->SetLocalPosition({10, 0, 0});
  part->AddComponent<Sprite>()->SetSize(20, 20);
  t->CreateObject("B", root)->AddComponent<Sprite>()->SetSize(10, 10);
  t.Step();  // lays out on its first frame
  // A has no widget of its own, so its 20 by 20 box is that of Part. Its top is brought to 0, and
  // B starts at its right edge, x 20, with its top at 0 as well.
  EXPECT_EQ(WidgetBounds(*a), (Rect{0, -20, 20, 20}));
  EXPECT_EQ(root->Child(1)->GetComponent<Sprite>()->WorldRect(), (Rect{20, -10, 10, 10}));
  (void)table;
}

}  // namespace
}  // namespace velmora
