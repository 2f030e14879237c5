/*
 * Checks where a grid puts its cells and when it lays them out again. The fixture builds a grid
 * with a chosen number of children and converts world rectangles to offsets from the grid's
 * top-left corner, y down, so expected spots read like the layout itself. The parameterised cases
 * call LayoutNow directly, while the remaining tests step frames and rely on the canvas update to
 * notice changes.
 */
#include "platform/canvas/cell_grid.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

// A 300 x 200 grid centred on the screen; its top-left corner is at (170, 580).
struct GridScene : CanvasScene {
  explicit GridScene(int children) {
    area = AddBox("Grid", {0.5f, 0.5f}, {0, 0}, {300, 200});
    grid = area->Object().AddComponent<CellGrid>();
    grid->SetCellSize({80, 40});
    // Mixed pivots: the cells must not depend on them.
    const Vec2 pivots[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.2f, 0.7f}};
    for (int i = 0; i < children; ++i) {
      cells.push_back(AddBox("Cell" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {10, 10}, area, pivots[i % 4]));
    }
  }
  // A cell's top-left corner from the grid's top-left corner (x right, y down).
  Vec2 Spot(const RectArea* cell) const {
    // The canvas scale factor is 1 here, so world units equal canvas units; the cell's top edge is
    // y plus height because y points up.
    Rect r = cell->WorldRect();
    return {r.x - 170, 580 - (r.y + r.height)};
  }
  RectArea* area;
  CellGrid* grid;
  std::vector<RectArea*> cells;
};

// One layout setup with its expected shape and the expected top-left corner of each cell, in child
// order.
struct GridCase {
  std::string name;
  GridConstraint constraint;
  int count;
  GridCorner corner;
  Padding padding;
  Vec2 spacing;
  int columns, rows;
  std::vector<Vec2> spots;
};
// GoogleTest calls this to print a parameter, so a failure shows the case name.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridPositions : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridPositions, CellsFollowConstraintCornerPaddingAndSpacing) {
  const GridCase& c = GetParam();
  // Five cells leave the last row incomplete in all the cases, which exercises the rounding of
  // rows and columns.
  GridScene s(5);
  s.grid->SetConstraint(c.constraint, c.count);
  s.grid->SetStartCorner(c.corner);
  s.grid->SetPadding(c.padding);
  s.grid->SetSpacing(c.spacing);
  s.grid->LayoutNow();
  EXPECT_EQ(s.grid->Columns(), c.columns);
  EXPECT_EQ(s.grid->Rows(), c.rows);
  // An assertion that stops the test, because the loop indexes both vectors with the same i.
  ASSERT_EQ(c.spots.size(), s.cells.size());
  for (size_t i = 0; i < s.cells.size(); ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    Vec2 spot = s.Spot(s.cells[i]);
    EXPECT_NEAR(spot.x, c.spots[i].x, 1e-3);
    EXPECT_NEAR(spot.y, c.spots[i].y, 1e-3);
    // The children start at 10 x 10, so this shows that the grid sets their size as well as their
    // place.
    EXPECT_EQ(s.cells[i]->Size(), (Vec2{80, 40}));
  }
}

// Padding is given as left, right, top, bottom. In the last case the first cell is at x 300 - 4 -
// 80 = 216 and y 200 - 6 - 40 = 154; the next one is a cell and a gap further left, at 216 - 85 =
// 131.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPositions,
    ::testing::Values(
        GridCase{"FlexibleFitsThree", GridConstraint::Flexible, 1, GridCorner::TopLeft, {}, {}, 3, 2,
                 {{0, 0}, {80, 0}, {160, 0}, {0, 40}, {80, 40}}},
        GridCase{"FlexiblePaddingLeavesRoomForTwo", GridConstraint::Flexible, 1, GridCorner::TopLeft, {30, 30, 5, 0}, {20, 10}, 2, 3,
                 {{30, 5}, {130, 5}, {30, 55}, {130, 55}, {30, 105}}},
        GridCase{"TwoColumnsFromTopRight", GridConstraint::FixedColumns, 2, GridCorner::TopRight, {}, {}, 2, 3,
                 {{220, 0}, {140, 0}, {220, 40}, {140, 40}, {220, 80}}},
        GridCase{"TwoRowsFromBottomLeft", GridConstraint::FixedRows, 2, GridCorner::BottomLeft, {0, 0, 0, 10}, {}, 3, 2,
                 {{0, 150}, {80, 150}, {160, 150}, {0, 110}, {80, 110}}},
        GridCase{"ThreeColumnsFromBottomRight", GridConstraint::FixedColumns, 3, GridCorner::BottomRight, {0, 4, 0, 6}, {5, 5}, 3, 2,
                 {{216, 154}, {131, 154}, {46, 154}, {216, 109}, {131, 109}}}),
    [](const auto& info) { return info.param.name; });

TEST(GridChildren, ChangesToTheActiveChildrenRelayoutAtTheNextFrame) {
  GridScene s(3);
  s.grid->SetConstraint(GridConstraint::FixedColumns, 2);
  s.t().Step();
  EXPECT_EQ(s.Spot(s.cells[1]), (Vec2{80, 0}));

  s.cells[0]->Object().SetActive(false);
  EXPECT_EQ(s.Spot(s.cells[1]), (Vec2{80, 0})) << "not before the frame";
  s.t().Step();
  // With the first child inactive the others close up, so cell 1 takes the first spot.
  EXPECT_EQ(s.Spot(s.cells[1]), (Vec2{0, 0}));
  EXPECT_EQ(s.Spot(s.cells[2]), (Vec2{80, 0}));

  s.cells[0]->Object().SetActive(true);
  // The child order becomes 2, 0, 1, so with two columns cell 1 drops to the second row.
  s.cells[2]->Object().SetAsFirstSibling();
  s.t().Step();
  EXPECT_EQ(s.Spot(s.cells[2]), (Vec2{0, 0}));
  EXPECT_EQ(s.Spot(s.cells[0]), (Vec2{80, 0}));
  EXPECT_EQ(s.Spot(s.cells[1]), (Vec2{0, 40}));

  // A child without a rectangle takes no cell; a new one is laid out; a destroyed one frees its cell.
  s.t()->CreateObject("Plain", &s.area->Object(), true);
  RectArea* added = s.AddBox("Added", {0.5f, 0.5f}, {0, 0}, {10, 10}, s.area);
  s.t()->Destroy(&s.cells[1]->Object());
  s.t().Step();
  s.t().Step();  // the destroy takes effect at the end of the first frame
  // The remaining cells are 2, 0 and the added one, which is third and so starts the second row.
  EXPECT_EQ(s.Spot(added), (Vec2{0, 40}));
  EXPECT_EQ(s.grid->Rows(), 2);
}

TEST(GridChildren, AFlexibleGridFollowsItsOwnWidth) {
  GridScene s(4);
  s.t().Step();
  EXPECT_EQ(s.grid->Columns(), 3);
  // No grid setting changes here; the layout runs because the recorded size differs. 170 / 80
  // leaves room for 2 columns, where 300 / 80 gave 3.
  s.area->SetSize({170, 200});
  s.t().Step();
  EXPECT_EQ(s.grid->Columns(), 2);
  EXPECT_EQ(s.grid->Rows(), 2);
}

}  // namespace
}  // namespace velmora::canvas
