/*
 * Builds a small canvas scene, runs ProportionScreen operations on it and compares the rectangle
 * or grid with numbers worked out by hand. The table tests give each case its own Layout, so no
 * case sees what another left behind. The screen size is shared through DisplaySize: building a
 * Layout sets it, so a test that wants another size has to set it afterwards.
 */
#include "ui/proportion_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/cell_grid.h"
#include "platform/canvas/rect_area.h"
#include "ui/display_size.h"

namespace velmora {
namespace {

using canvas::CellGrid;
using canvas::RectArea;
using canvas::testing::CanvasScene;

// The tolerance absorbs single-precision rounding, yet is narrow enough to tell a kept fraction
// from a cut one, such as 422.73 from 422.
void ExpectVec(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// A 1281 x 721 screen; "Parent" 400 x 200 holds "Obj" (offset (7, 9), size 10 x 10, scale
// 2); "Other" (300 x 50) is the rectangle some operations move it under.
struct Layout {
  // The odd screen size makes cut and kept fractions differ: 33% of 1281 is 422.73, or 422 in
  // whole pixels. The two rectangles differ in width and height, so a percentage of the wrong side
  // or of the wrong rectangle gives another number.
  Layout() {
    DisplaySize::Set({1281, 721});
    parent = s.AddBox("Parent", {0.5f, 0.5f}, {0, 0}, {400, 200});
    obj = s.AddBox("Obj", {0.5f, 0.5f}, {7, 9}, {10, 10}, parent);
    obj->Object().SetLocalScale({2, 2, 2});
    other = s.AddBox("Other", {0.5f, 0.5f}, {-100, 200}, {300, 50});
    screen = s.t()->CreateObject("Proportion")->AddComponent<ProportionScreen>();
  }
  SceneObject* Obj() { return &obj->Object(); }
  SceneObject* Other() { return &other->Object(); }

  CanvasScene s;
  RectArea* parent = nullptr;
  RectArea* obj = nullptr;
  RectArea* other = nullptr;
  ProportionScreen* screen = nullptr;
};

TEST(ProportionScreen, PlacesRectanglesByPercentagesOfTheirBase) {
  using Op = std::function<void(Layout&)>;
  struct Case {
    const char* name;
    Op op;
    Vec2 offset;
    Vec2 size;
    bool moved_under_other;
    float scale;
  };
  // 150% of the parent's height 200 is 300 and 80% is 160; of Other's height 50 they are 75 and
  // 40. On the screen 33 x 1281 / 100 is 422, and -33 gives -422 where rounding down would give
  // -423. The cell-size forms take 50% and 25% of 80; the order of the last two arguments alone
  // picks the form that resets the scale.
  const Case cases[] = {
      {"LeftOrRight: the parent's height", [](Layout& l) { l.screen->SetPositionLeftOrRight(l.Obj(), 150, 80); },
       {300, 0}, {160, 160}, false, 2},
      {"LeftByParent without a parent: the same",
       [](Layout& l) { l.screen->SetPositionLeftByParent(l.Obj(), 150, 80); }, {300, 0}, {160, 160}, false, 2},
      {"LeftByParent under objParent: its height",
       [](Layout& l) { l.screen->SetPositionLeftByParent(l.Obj(), 150, 80, l.Other()); }, {75, 0}, {40, 40}, true, 2},
      {"LeftCustomizeByParent: the parent's width and height",
       [](Layout& l) { l.screen->SetPositionLeftCustomizeByParent(l.Obj(), 10, 20, 30, 40); }, {40, 40}, {120, 80},
       false, 2},
      {"LeftCustomizeByParent under objParent, scale reset",
       [](Layout& l) { l.screen->SetPositionLeftCustomizeByParent(l.Obj(), 10, 20, 30, 40, l.Other()); }, {30, 10},
       {90, 20}, true, 1},
      {"LeftCustomizeByScreen: whole pixels",
       [](Layout& l) { l.screen->SetPositionLeftCustomizeByScreen(l.Obj(), 33, 50, 25, 10); }, {422, 360}, {320, 72},
       false, 2},
      {"SizeByParent: the position stays", [](Layout& l) { l.screen->SetSizeByParent(l.Obj(), 50); }, {7, 9},
       {100, 100}, false, 2},
      {"RightByCellSize under objParent",
       [](Layout& l) { l.screen->SetPositionRightByCellSize(l.Obj(), 50, 25, l.Other(), 80); }, {40, 0}, {20, 20},
       true, 2},
      {"RightByCellSize in place", [](Layout& l) { l.screen->SetPositionRightByCellSize(l.Obj(), 50, 25, 80.0f); },
       {40, 0}, {20, 20}, false, 2},
      {"RightByCellSize under objParent, scale reset",
       [](Layout& l) { l.screen->SetPositionRightByCellSize(l.Obj(), 50, 25, 80, l.Other()); }, {40, 0}, {20, 20},
       true, 1},
      {"PosByScreen: fractions kept", [](Layout& l) { l.screen->SetProportionPosByScreen(l.Obj(), 33, 50); },
       {422.73f, 360.5f}, {10, 10}, false, 2},
      {"WidthHeightByScreen", [](Layout& l) { l.screen->SetProportionWidthHeightByScreen(l.Obj(), 25, 10); }, {7, 9},
       {320.25f, 72.1f}, false, 2},
      {"negative percentages cut toward zero",
       [](Layout& l) { l.screen->SetPositionLeftCustomizeByScreen(l.Obj(), -33, 0, 0, 0); }, {-422, 0}, {0, 0}, false,
       2},
  };
  for (const Case& c : cases) {
    Layout l;
    c.op(l);
    ExpectVec(l.obj->AnchorOffset(), c.offset, std::string(c.name) + ": position");
    ExpectVec(l.obj->ExtraSize(), c.size, std::string(c.name) + ": size");
    EXPECT_EQ(l.Obj()->Parent(), c.moved_under_other ? l.Other() : &l.parent->Object()) << c.name;
    EXPECT_EQ(l.Obj()->LocalScale().x, c.scale) << c.name;
  }
}

// The operations read the screen size when called, so the size set after the Layout counts: 10% of
// 1280 is 128 and 25% is 320. Each leaves the other's result alone, so both can be checked at the
// end.
TEST(ProportionScreen, TheScreenRowsOfTheEdgeCasesOnARoundScreen) {
  Layout l;
  DisplaySize::Set({1280, 720});
  l.screen->SetProportionPosByScreen(l.Obj(), 10, 50);
  l.screen->SetProportionWidthHeightByScreen(l.Obj(), 25, 10);
  ExpectVec(l.obj->AnchorOffset(), {128, 360}, "position");
  ExpectVec(l.obj->ExtraSize(), {320, 72}, "size");
}

TEST(ProportionScreen, GridAgainstTheScreenOrAParentKeepsWhatIsZero) {
  struct Case {
    const char* name;
    bool by_parent;
    Vec2 cell_percent;
    PercentPadding padding;
    Vec2 spacing_percent;
    Vec2 cell;
    canvas::Padding padding_px;
    Vec2 spacing;
  };
  const canvas::Padding kept{1, 2, 3, 4};
  // Padding is cut to whole pixels: 1% and 2% of 1280 give 12 and 25, 3% and 4% of 720 give 21 and
  // 28. Spacing follows the new cell, half of 128 x 72 being 64 x 36. In the second case one
  // non-zero padding percentage is enough to replace all four sides, so right and top go from 2
  // and 3 to 0. In the third, 10% is taken of the kept 120 x 80.
  const Case cases[] = {
      {"screen form", false, {10, 10}, {1, 2, 3, 4}, {50, 50}, {128, 72}, {12, 25, 21, 28}, {64, 36}},
      {"parent form: padding from the whole pixels of the parent", true, {10, 50}, {5, 0, 0, 10}, {0, 0},
       {100.07f, 25.05f}, {50, 0, 0, 5}, {9, 9}},
      {"zero percentages keep the grid's own; spacing of the kept cell", true, {0, 0}, {}, {10, 10}, {120, 80}, kept,
       {12, 8}},
  };
  for (const Case& c : cases) {
    Layout l;
    DisplaySize::Set({1280, 720});
    RectArea* holder = l.s.AddBox("Holder", {0.5f, 0.5f}, {0, 0}, {1000.7f, 50.1f});
    CellGrid* grid = l.s.AddBox("Grid", {0.5f, 0.5f}, {0, 0}, {300, 300})->Object().AddComponent<CellGrid>();
    grid->SetCellSize({120, 80});
    grid->SetPadding(kept);
    grid->SetSpacing({9, 9});
    if (c.by_parent) {
      l.screen->SunderProportionGridLayoutByScreenOrParent(grid, c.cell_percent, c.padding, c.spacing_percent,
                                                           &holder->Object());
    } else {
      l.screen->SunderProportionGridLayoutByScreenOrParent(grid, c.cell_percent, c.padding, c.spacing_percent);
    }
    ExpectVec(grid->CellSize(), c.cell, std::string(c.name) + ": cell");
    EXPECT_EQ(grid->GetPadding(), c.padding_px) << c.name;
    ExpectVec(grid->Spacing(), c.spacing, std::string(c.name) + ": spacing");
  }
}

// Each call lacks one thing: the object's rectangle, the new parent's rectangle, the new parent
// itself, the grid. One warning for each makes four. Obj must still be under Parent, so the target
// has to be checked before the object is moved.
TEST(ProportionScreen, MissingRectanglesAreLeftAloneWithAWarning) {
  Layout l;
  SceneObject* bare = l.s.t()->CreateObject("Bare");
  l.screen->SetPositionLeftOrRight(bare, 10, 10);
  l.screen->SetPositionLeftByParent(l.Obj(), 10, 10, bare);
  l.screen->SetPositionRightByCellSize(l.Obj(), 10, 10, nullptr, 80);
  l.screen->SunderProportionGridLayoutByScreenOrParent(nullptr, {1, 1}, {}, {});
  EXPECT_EQ(l.Obj()->Parent(), &l.parent->Object());
  ExpectVec(l.obj->AnchorOffset(), {7, 9}, "untouched");
  EXPECT_EQ(l.s.t().log().Count(LogLevel::Warning), 4u);
  EXPECT_TRUE(l.s.t().log().Contains("'Bare' has no rectangle"));
}

}  // namespace
}  // namespace velmora
