// The layout components: which mode runs, and when.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/cell_grid.h"
#include "platform/canvas/rect_area.h"
#include "ui/display_size.h"
#include "ui/proportion_child.h"
#include "ui/proportion_grid_layout.h"
#include "ui/proportion_home.h"
#include "ui/proportion_screen.h"

namespace velmora {
namespace {

using canvas::CellGrid;
using canvas::RectArea;
using canvas::testing::CanvasScene;

// The tolerance absorbs float rounding in the percentages; `what` names the failing case, which
// matters in the tests that loop over a table.
void ExpectVec(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// A 1280 x 720 screen; "Parent" 400 x 200; "Other" 300 x 50; a grid whose cells are 80
// high. `Add` puts an inactive "Obj" (offset (7, 9), size 10 x 10) under Parent with a
// layout component wired to all of them; activating it wakes the component.
struct Scene {
  Scene() {
    DisplaySize::Set({1280, 720});
    parent = s.AddBox("Parent", {0.5f, 0.5f}, {0, 0}, {400, 200});
    other = s.AddBox("Other", {0.5f, 0.5f}, {0, 100}, {300, 50});
    grid = s.AddBox("Grid", {0.5f, 0.5f}, {0, -200}, {300, 300})->Object().AddComponent<CellGrid>();
    grid->SetCellSize({100, 80});
    screen = s.t()->CreateObject("Proportion")->AddComponent<ProportionScreen>();
  }
  // Works for types that have the percentage fields of ProportionChild. The object is created
  // inactive because OnWake reads the flags once: a test can set them on the returned component
  // first and then activate the object.
  template <class T>
  T* Add() {
    SceneObject* o = s.t()->CreateObject("Obj", &parent->Object(), false);
    obj = o->AddComponent<RectArea>();
    obj->SetPlacement({{0.5f, 0.5f}, {0.5f, 0.5f}, {7, 9}, {10, 10}});
    T* child = o->AddComponent<T>();
    // The six percentages all differ, so a mode that reads the wrong field shows up in the offset
    // or the size.
    child->proportionPercentPosition = 10;
    child->proportionDistancePercent = 20;
    child->proportionPositionX = 30;
    child->proportionPositionY = 40;
    child->proportionSizeX = 50;
    child->proportionSizeY = 60;
    child->objParent = &other->Object();
    child->proportionScreen = screen;
    child->gridLayout = grid;
    return child;
  }

  CanvasScene s;
  RectArea* parent = nullptr;
  RectArea* other = nullptr;
  RectArea* obj = nullptr;
  CellGrid* grid = nullptr;
  ProportionScreen* screen = nullptr;
};

// One row of the table: the flag and the rectangle it should lead to. For example, leftOrRight
// takes 10 and 20 percent of the parent's height 200, giving offset 20 and side 40, while
// leftByParent takes them of the 50 high "Other", giving 5 and 10. leftCustomizeScreen takes 30
// and 40 percent of 1280 x 720, giving (384, 288).
struct Mode {
  const char* flag;
  Vec2 offset;
  Vec2 size;
  // True for the modes that move the object from "Parent" to "Other".
  bool under_other;
};

// With the percentages of Scene::Add, in the order the flags are tested.
const Mode kModes[] = {
    {"leftOrRight", {20, 0}, {40, 40}, false},
    {"leftParent", {20, 0}, {40, 40}, false},
    {"leftByParent", {5, 0}, {10, 10}, true},
    {"leftCustomizeParent", {120, 80}, {200, 120}, false},
    {"leftCustomizeScreen", {384, 288}, {640, 432}, false},
    {"leftCustomizeByParent", {90, 20}, {150, 30}, true},
    {"fixSizeByParent", {7, 9}, {40, 40}, false},
    {"rightByCellSize", {8, 0}, {16, 16}, true},
};

// Maps a name of the table to the member it stands for. A name that is not matched falls through
// to rightByCellSize, so a new row needs its own line here.
bool* Flag(ProportionChild* c, const std::string& name) {
  if (name == "leftOrRight") return &c->leftOrRight;
  if (name == "leftParent") return &c->leftParent;
  if (name == "leftByParent") return &c->leftByParent;
  if (name == "leftCustomizeParent") return &c->leftCustomizeParent;
  if (name == "leftCustomizeScreen") return &c->leftCustomizeScreen;
  if (name == "leftCustomizeByParent") return &c->leftCustomizeByParent;
  if (name == "fixSizeByParent") return &c->fixSizeByParent;
  return &c->rightByCellSize;
}

// Proves the order of the flags: round `first` sets that flag and every one after it, and the
// result must be that of `first`. The last round therefore runs rightByCellSize alone, with 10 and
// 20 percent of the cell height 80, giving offset 8 and side 16.
TEST(ProportionChild, TheFirstFlagSetInOrderWinsWhenItsObjectWakes) {
  const size_t n = std::size(kModes);
  for (size_t first = 0; first < n; ++first) {
    const Mode& mode = kModes[first];
    // Each round needs a new scene, since an object that has woken is not laid out again.
    Scene scene;
    ProportionChild* child = scene.Add<ProportionChild>();
    for (size_t i = first; i < n; ++i) *Flag(child, kModes[i].flag) = true;  // every later flag too
    ExpectVec(scene.obj->AnchorOffset(), {7, 9}, "nothing before the wake");
    // Activation runs OnWake at once, so the results can be read without stepping the runtime.
    scene.obj->Object().SetActive(true);
    ExpectVec(scene.obj->AnchorOffset(), mode.offset, std::string(mode.flag) + ": position");
    ExpectVec(scene.obj->ExtraSize(), mode.size, std::string(mode.flag) + ": size");
    EXPECT_EQ(scene.obj->Object().Parent(), mode.under_other ? &scene.other->Object() : &scene.parent->Object())
        << mode.flag;
    // The earlier rounds set leftCustomizeByParent too, but a flag before it wins, so the name
    // must not be logged there.
    EXPECT_EQ(scene.s.t().log().Contains(LogLevel::Debug, "Obj"), std::string(mode.flag) == "leftCustomizeByParent")
        << mode.flag << ": only that mode writes the object's name";

    // The offset (1, 1) acts as a marker: a second layout on reactivation or in the next step
    // would replace it.
    scene.obj->SetAnchorOffset({1, 1});
    scene.obj->Object().SetActive(false);
    scene.obj->Object().SetActive(true);
    scene.s.t().Step();
    ExpectVec(scene.obj->AnchorOffset(), {1, 1}, std::string(mode.flag) + ": once per object life");
  }
}

// Removing the ProportionScreen as well shows that the flags are tested first: no mode means no
// lookup and no warning.
TEST(ProportionChild, NoFlagDoesNothing) {
  Scene scene;
  scene.Add<ProportionChild>()->proportionScreen = nullptr;
  scene.obj->Object().SetActive(true);
  ExpectVec(scene.obj->AnchorOffset(), {7, 9}, "position");
  ExpectVec(scene.obj->ExtraSize(), {10, 10}, "size");
  EXPECT_EQ(scene.s.t().log().Count(LogLevel::Warning), 0u);
}

// Here a mode is set, so the missing ProportionScreen must be reported and the offset (7, 9) must
// survive.
TEST(ProportionChild, WithoutTheArithmeticComponentNothingIsLaidOut) {
  Scene scene;
  ProportionChild* child = scene.Add<ProportionChild>();
  child->leftOrRight = true;
  child->proportionScreen = nullptr;
  scene.obj->Object().SetActive(true);
  ExpectVec(scene.obj->AnchorOffset(), {7, 9}, "position");
  EXPECT_TRUE(scene.s.t().log().Contains(LogLevel::Warning, "no ProportionScreen"));
}

// Each case drops the winning flag of the one before, so the three rows walk down the tail of the
// mode order. Both cell-size rows give 10 percent of 80 = 8 and are told apart by parent and
// scale.
TEST(ProportionLastChild, SharesTheModesAndAddsTheCellSizeByParentMode) {
  struct Case {
    const char* name;
    bool leftCustomizeByParent, rightByCellSize, rightByCellSizeByParent;
    Vec2 offset;
    bool under_other;
    float scale;
  };
  const Case cases[] = {
      {"customize by parent, no name line", true, true, true, {90, 20}, true, 1},
      {"cell size keeps the parent", false, true, true, {8, 0}, false, 2},
      {"cell size by parent moves and resets the scale", false, false, true, {8, 0}, true, 1},
  };
  for (const Case& c : cases) {
    Scene scene;
    auto* child = scene.Add<ProportionLastChild>();
    // A starting scale other than one reveals which modes reset it: the two that move the object
    // end at 1, the one that keeps the parent stays at 2.
    scene.obj->Object().SetLocalScale({2, 2, 2});
    child->leftCustomizeByParent = c.leftCustomizeByParent;
    child->rightByCellSize = c.rightByCellSize;
    child->rightByCellSizeByParent = c.rightByCellSizeByParent;
    scene.obj->Object().SetActive(true);
    ExpectVec(scene.obj->AnchorOffset(), c.offset, c.name);
    EXPECT_EQ(scene.obj->Object().Parent(), c.under_other ? &scene.other->Object() : &scene.parent->Object()) << c.name;
    EXPECT_EQ(scene.obj->Object().LocalScale().x, c.scale) << c.name;
    // Holds for the first case too, where leftCustomizeByParent does run, because
    // ProportionLastChild asks for no name line.
    EXPECT_FALSE(scene.s.t().log().Contains(LogLevel::Debug, "Obj")) << c.name;
  }
}

template <class T>
class ProportionGroups : public ::testing::Test {};
using GroupTypes = ::testing::Types<ProportionHome, ProportionLayout>;
// Runs the group test once for each of the two types, so ProportionLayout is held to the behaviour
// it inherits.
TYPED_TEST_SUITE(ProportionGroups, GroupTypes);

// Covers two full groups around an empty one, and a list longer than its arrays. listMiddle is
// left empty and must not stop the Bottom group from being laid out.
TYPED_TEST(ProportionGroups, LaysOutEachGroupByScreenPercentagesSkippingEmptyOnes) {
  Scene scene;
  // The boxes start at offset (1, 1) and size 1 x 1, values that none of the percentages below
  // produce, so an untouched box can be recognised.
  RectArea* top0 = scene.s.AddBox("Top0", {0.5f, 0.5f}, {1, 1}, {1, 1});
  RectArea* top1 = scene.s.AddBox("Top1", {0.5f, 0.5f}, {1, 1}, {1, 1});
  RectArea* bottom = scene.s.AddBox("Bottom0", {0.5f, 0.5f}, {1, 1}, {1, 1});
  RectArea* unlisted = scene.s.AddBox("Short", {0.5f, 0.5f}, {1, 1}, {1, 1});
  SceneObject* holder = scene.s.t()->CreateObject("Home", nullptr, false);
  auto* home = holder->AddComponent<TypeParam>();
  home->proportionScreen = scene.screen;
  home->listTop = {&top0->Object(), &top1->Object()};
  home->arrProportionTopX = {10, 20};
  home->arrProportionTopY = {50, 40};
  home->arrProportionTopWidth = {25, 5};
  home->arrProportionTopHeight = {10, 5};
  home->listBottom = {&bottom->Object(), &unlisted->Object()};  // the second has no entries
  // Negative percentages are valid and place an item on the other side of its anchor: -10 percent
  // of 1280 is -128, and -45 percent of 720 is -324.
  home->arrProportionBottomX = {-10};
  home->arrProportionBottomY = {-45};
  home->arrProportionBottomWidth = {100};
  home->arrProportionBottomHeight = {10};

  holder->SetActive(true);
  ExpectVec(top0->AnchorOffset(), {128, 360}, "top 0 position");
  ExpectVec(top0->ExtraSize(), {320, 72}, "top 0 size");
  ExpectVec(top1->AnchorOffset(), {256, 288}, "top 1 position");
  ExpectVec(top1->ExtraSize(), {64, 36}, "top 1 size");
  ExpectVec(bottom->AnchorOffset(), {-128, -324}, "bottom after an empty middle");
  ExpectVec(bottom->ExtraSize(), {1280, 72}, "bottom size");
  ExpectVec(unlisted->AnchorOffset(), {1, 1}, "an item without percentages stays");
  EXPECT_TRUE(scene.s.t().log().Contains(LogLevel::Warning, "Bottom item 1"));
}

// Runs the same percentages against the 1280 x 720 screen and the 400 x 200 parent.
TEST(ProportionGridLayout, SetsTheGridWhenItStartsAgainstTheScreenOrItsParent) {
  for (bool by_parent : {false, true}) {
    Scene scene;
    // This holder is active from the beginning, yet its fields can still be filled in, because
    // OnStart waits for the first Step.
    SceneObject* holder = scene.s.t()->CreateObject("GridLayout");
    auto* layout = holder->AddComponent<ProportionGridLayout>();
    layout->proportionScreen = scene.screen;
    layout->gridLayout = scene.grid;
    layout->proportionByParent = by_parent;
    layout->objParent = &scene.parent->Object();
    layout->vtProportionCellSize = {10, 20};
    layout->iProportionPaddingCell = {1, 0, 0, 10};
    layout->vtProportionSpacing = {50, 50};
    ExpectVec(scene.grid->CellSize(), {100, 80}, "not before the start");
    scene.s.t().Step();
    if (by_parent) {
      // 10 percent of 400 and 20 percent of 200 are both 40, and the spacing is 50 percent of that
      // new cell, 20.
      ExpectVec(scene.grid->CellSize(), {40, 40}, "parent: cell");
      EXPECT_EQ(scene.grid->GetPadding(), (canvas::Padding{4, 0, 0, 20}));
      ExpectVec(scene.grid->Spacing(), {20, 20}, "parent: spacing");
    } else {
      ExpectVec(scene.grid->CellSize(), {128, 144}, "screen: cell");
      // 1 percent of 1280 is 12.8, and padding is cut to whole pixels, hence 12; 10 percent of 720
      // is exactly 72.
      EXPECT_EQ(scene.grid->GetPadding(), (canvas::Padding{12, 0, 0, 72}));
      // Half of the new 128 x 144 cell. Half of the old 100 x 80 cell would give (50, 40), so this
      // also checks that the cell size is set first.
      ExpectVec(scene.grid->Spacing(), {64, 72}, "screen: spacing");
    }
  }
}

}  // namespace
}  // namespace velmora
