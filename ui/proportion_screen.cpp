/*
 * Converts percentages into anchored offsets, sizes and grid measures. The methods follow one
 * pattern: find the rectangles, choose the base length (parent, screen or grid cell), move the
 * object if a new parent is given, then write the result. Missing objects or rectangles are found
 * before the first write, so a failed call logs a warning and changes nothing. The methods store
 * nothing on the component, and a base is measured at the moment of the call, so a later resize
 * has no effect until the method is called again.
 */
#include "ui/proportion_screen.h"

#include <cstdint>
#include <string>

#include "platform/canvas/rect_area.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "ui/display_size.h"

namespace velmora {
namespace {

using canvas::CellGrid;
using canvas::RectArea;

// The rectangle of `object`; null (and a warning naming the operation) when it has none.
RectArea* AreaOf(const SceneObject* object, const char* operation) {
  // Null is accepted, so callers can pass a handle's object or a parent without checking it first.
  RectArea* area = object != nullptr ? object->GetComponent<RectArea>() : nullptr;
  if (area == nullptr) {
    Log::Warning(std::string("ProportionScreen.") + operation + ": " +
                 (object != nullptr ? "'" + object->Name() + "' has no rectangle" : std::string("no object")));
  }
  return area;
}

// An object at the root has no parent; that ends in the "no object" warning, and the caller gives
// up.
RectArea* ParentAreaOf(const SceneObject* object, const char* operation) {
  return AreaOf(object != nullptr ? object->Parent() : nullptr, operation);
}

// Keeps the fraction, unlike IntPercent: 33 percent of 1280 is 422.4 here and 422 there.
float Percent(int percent, float base) { return static_cast<float>(percent) * base / 100.0f; }
// Serves the grid's cell size and spacing, whose percentages are floats themselves.
float Percent(float percent, float base) { return percent * base / 100.0f; }
// The product in 64 bits, so a large percentage cannot overflow before the division.
int IntPercent(int percent, int base) { return static_cast<int>(int64_t{percent} * base / 100); }

// Puts `obj` under `parent` (world position kept); false when either is missing.
bool MoveUnder(SceneObject* obj, SceneObject* parent, const char* operation) {
  if (obj == nullptr || parent == nullptr) {
    Log::Warning(std::string("ProportionScreen.") + operation + ": no object or no parent");
    return false;
  }
  // Keeping the world position makes the offset relative to the new parent, so callers must write
  // their own offset after this call, not before.
  obj->SetParent(parent, true);
  return true;
}

// One base length serves the horizontal offset and both sides, which keeps the result square
// whatever the shape of the parent. The vertical offset is set to 0, so an earlier one is lost.
// With position 10, side 20 and base 200 the offset is (20, 0) and the size 40 x 40.
void PlaceSquare(RectArea* area, int position, int side, float base) {
  area->SetAnchorOffset({Percent(position, base), 0});
  area->SetExtraSize({Percent(side, base), Percent(side, base)});
}

// Horizontal values use the parent's width and vertical ones its height. In a 300 x 50 parent, 30,
// 40, 50 and 60 percent give offset (90, 20) and size 150 x 30.
void PlaceByParentSize(RectArea* area, Vec2 parent, int px, int py, int sx, int sy) {
  area->SetAnchorOffset({Percent(px, parent.x), Percent(py, parent.y)});
  area->SetExtraSize({Percent(sx, parent.x), Percent(sy, parent.y)});
}

}  // namespace

void ProportionScreen::SetPositionLeftOrRight(SceneObject* obj, int proportionPercentPostion,
                                              int proportionDistancePercent) {
  RectArea* area = AreaOf(obj, "SetPositionLeftOrRight");
  // The parent is looked up after the object's own rectangle was found, so a failed call logs one
  // warning instead of two.
  RectArea* parent = area != nullptr ? ParentAreaOf(obj, "SetPositionLeftOrRight") : nullptr;
  if (parent == nullptr) return;
  // The base is the parent's height, for the horizontal offset too: in a 400 x 200 parent, 10
  // percent moves the object by 20, not 40.
  PlaceSquare(area, proportionPercentPostion, proportionDistancePercent, parent->Size().y);
}

void ProportionScreen::SetPositionLeftByParent(SceneObject* obj, int proportionPercentPostion,
                                               int proportionDistancePercent) {
  SetPositionLeftOrRight(obj, proportionPercentPostion, proportionDistancePercent);
}

// Measures and adopts `objParent` in place of the current parent. The object's local scale is not
// reset here, in contrast to the SetPositionLeftCustomizeByParent overload that takes a parent.
void ProportionScreen::SetPositionLeftByParent(SceneObject* obj, int proportionPercentPostion,
                                               int proportionDistancePercent, SceneObject* objParent) {
  RectArea* area = AreaOf(obj, "SetPositionLeftByParent");
  RectArea* parent = area != nullptr ? AreaOf(objParent, "SetPositionLeftByParent") : nullptr;
  // The new parent's rectangle is required before the move, so an object is never left under a
  // parent it could not be measured against.
  if (parent == nullptr || !MoveUnder(obj, objParent, "SetPositionLeftByParent")) return;
  PlaceSquare(area, proportionPercentPostion, proportionDistancePercent, parent->Size().y);
}

void ProportionScreen::SetPositionLeftCustomizeByParent(SceneObject* obj, int proportionPositionX,
                                                        int proportionPositionY, int proportionSizeX,
                                                        int proportionSizeY) {
  RectArea* area = AreaOf(obj, "SetPositionLeftCustomizeByParent");
  RectArea* parent = area != nullptr ? ParentAreaOf(obj, "SetPositionLeftCustomizeByParent") : nullptr;
  // The object keeps its current parent and its scale.
  if (parent == nullptr) return;
  PlaceByParentSize(area, parent->Size(), proportionPositionX, proportionPositionY, proportionSizeX, proportionSizeY);
}

void ProportionScreen::SetPositionLeftCustomizeByParent(SceneObject* obj, int proportionPositionX,
                                                        int proportionPositionY, int proportionSizeX,
                                                        int proportionSizeY, SceneObject* objParent) {
  RectArea* area = AreaOf(obj, "SetPositionLeftCustomizeByParent");
  RectArea* parent = area != nullptr ? AreaOf(objParent, "SetPositionLeftCustomizeByParent") : nullptr;
  if (parent == nullptr || !MoveUnder(obj, objParent, "SetPositionLeftCustomizeByParent")) return;
  // Comes after the move, so the object ends with local scale one under the new parent, whatever
  // scale it had before.
  obj->SetLocalScale(Vec3::One());
  PlaceByParentSize(area, parent->Size(), proportionPositionX, proportionPositionY, proportionSizeX, proportionSizeY);
}

void ProportionScreen::SetPositionLeftCustomizeByScreen(SceneObject* obj, int proportionPositionX,
                                                        int proportionPositionY, int proportionSizeX,
                                                        int proportionSizeY) {
  RectArea* area = AreaOf(obj, "SetPositionLeftCustomizeByScreen");
  if (area == nullptr) return;
  // The base is the whole screen even when the object sits inside a smaller parent. Results are
  // cut toward zero to whole pixels: 33 percent of 1280 gives 422, and -33 percent gives -422.
  const ScreenSize screen = DisplaySize::Current();
  area->SetAnchorOffset({static_cast<float>(IntPercent(proportionPositionX, screen.width)),
                         static_cast<float>(IntPercent(proportionPositionY, screen.height))});
  area->SetExtraSize({static_cast<float>(IntPercent(proportionSizeX, screen.width)),
                      static_cast<float>(IntPercent(proportionSizeY, screen.height))});
}

// Changes the size alone; the offset and the parent stay as they were. The side is a percentage of
// the parent's height, so 20 percent of 200 gives 40 x 40.
void ProportionScreen::SetSizeByParent(SceneObject* obj, int proportionDistancePercent) {
  RectArea* area = AreaOf(obj, "SetSizeByParent");
  RectArea* parent = area != nullptr ? ParentAreaOf(obj, "SetSizeByParent") : nullptr;
  if (parent == nullptr) return;
  const float side = Percent(proportionDistancePercent, parent->Size().y);
  area->SetExtraSize({side, side});
}

// Differs from the last overload in the order of its final two arguments and in keeping the
// object's scale, so swapping those arguments at a call changes the behaviour without a compile
// error.
void ProportionScreen::SetPositionRightByCellSize(SceneObject* obj, int proportionPercentPostion,
                                                  int proportionDistancePercent, SceneObject* objParent,
                                                  float cellSize) {
  RectArea* area = AreaOf(obj, "SetPositionRightByCellSize");
  // `objParent` needs no rectangle of its own, since the base is the cell size and not the
  // parent's.
  if (area == nullptr || !MoveUnder(obj, objParent, "SetPositionRightByCellSize")) return;
  PlaceSquare(area, proportionPercentPostion, proportionDistancePercent, cellSize);
}

// Leaves the object under its current parent, which is not measured and may even be absent.
void ProportionScreen::SetPositionRightByCellSize(SceneObject* obj, int proportionPercentPostion,
                                                  int proportionDistancePercent, float cellSize) {
  RectArea* area = AreaOf(obj, "SetPositionRightByCellSize");
  if (area == nullptr) return;
  PlaceSquare(area, proportionPercentPostion, proportionDistancePercent, cellSize);
}

void ProportionScreen::SetPositionRightByCellSize(SceneObject* obj, int proportionPercentPostion,
                                                  int proportionDistancePercent, float cellSize,
                                                  SceneObject* objParent) {
  RectArea* area = AreaOf(obj, "SetPositionRightByCellSize");
  if (area == nullptr || !MoveUnder(obj, objParent, "SetPositionRightByCellSize")) return;
  PlaceSquare(area, proportionPercentPostion, proportionDistancePercent, cellSize);
  // The step that sets this overload apart from the one taking the parent before the cell size.
  obj->SetLocalScale(Vec3::One());
}

void ProportionScreen::SetProportionPosByScreen(SceneObject* obj, int proportionPercentX, int proportionPercentY) {
  RectArea* area = AreaOf(obj, "SetProportionPosByScreen");
  if (area == nullptr) return;
  const ScreenSize screen = DisplaySize::Current();
  // Fractions of a pixel are kept here, whereas SetPositionLeftCustomizeByScreen cuts them off;
  // the two can differ by less than a pixel for the same percentages.
  area->SetAnchorOffset({Percent(proportionPercentX, static_cast<float>(screen.width)),
                         Percent(proportionPercentY, static_cast<float>(screen.height))});
}

// Leaves the offset alone, so it can be called before or after SetProportionPosByScreen with the
// same result.
void ProportionScreen::SetProportionWidthHeightByScreen(SceneObject* obj, int proportionPercentWidth,
                                                        int proportionPercentHeight) {
  RectArea* area = AreaOf(obj, "SetProportionWidthHeightByScreen");
  if (area == nullptr) return;
  const ScreenSize screen = DisplaySize::Current();
  area->SetExtraSize({Percent(proportionPercentWidth, static_cast<float>(screen.width)),
                      Percent(proportionPercentHeight, static_cast<float>(screen.height))});
}

namespace {

// The grid operation on a base of W x H (cell size) and W' x H' (padding, whole pixels).
void SunderGrid(CellGrid* grid, Vec2 base, int padding_width, int padding_height, Vec2 cell, PercentPadding padding,
                Vec2 spacing) {
  // Two zeros mean "leave the cell size as it is". If just one is zero it counts as a real value:
  // (10, 0) on a 1280 wide base gives a cell 128 wide and 0 high.
  if (cell.x != 0 || cell.y != 0) grid->SetCellSize({Percent(cell.x, base.x), Percent(cell.y, base.y)});
  // One non-zero side is enough to write all four, so the sides given as 0 lose their earlier
  // padding.
  if (padding.left != 0 || padding.right != 0 || padding.top != 0 || padding.bottom != 0) {
    grid->SetPadding({static_cast<float>(IntPercent(padding.left, padding_width)),
                      static_cast<float>(IntPercent(padding.right, padding_width)),
                      static_cast<float>(IntPercent(padding.top, padding_height)),
                      static_cast<float>(IntPercent(padding.bottom, padding_height))});
  }
  if (spacing.x != 0 || spacing.y != 0) {
    // Spacing is a percentage of the cell, not of the base, so it must be read after the cell size
    // is set above. A 50 percent spacing on a new 128 x 144 cell gives 64 x 72; when the cell
    // percentages are both zero, the grid's existing cell is used.
    const Vec2 now = grid->CellSize();
    grid->SetSpacing({Percent(spacing.x, now.x), Percent(spacing.y, now.y)});
  }
}

}  // namespace

void ProportionScreen::SunderProportionGridLayoutByScreenOrParent(CellGrid* gridLayout, Vec2 proportionCellSize,
                                                                  PercentPadding proportionPadding,
                                                                  Vec2 proportionSpacing) {
  if (gridLayout == nullptr) {
    Log::Warning("ProportionScreen.SunderProportionGridLayoutByScreenOrParent: no grid");
    return;
  }
  const ScreenSize screen = DisplaySize::Current();
  // The screen size goes in twice: as floats for the cell, which may be fractional, and as
  // integers for the padding, which is cut to whole pixels.
  SunderGrid(gridLayout, {static_cast<float>(screen.width), static_cast<float>(screen.height)}, screen.width,
             screen.height, proportionCellSize, proportionPadding, proportionSpacing);
}

void ProportionScreen::SunderProportionGridLayoutByScreenOrParent(CellGrid* gridLayout, Vec2 proportionCellSize,
                                                                  PercentPadding proportionPadding,
                                                                  Vec2 proportionSpacing, SceneObject* objParent) {
  // The parent is checked before the grid, so when both are missing the parent's warning is the
  // one logged.
  RectArea* parent = AreaOf(objParent, "SunderProportionGridLayoutByScreenOrParent");
  if (parent == nullptr) return;
  if (gridLayout == nullptr) {
    Log::Warning("ProportionScreen.SunderProportionGridLayoutByScreenOrParent: no grid");
    return;
  }
  const Vec2 size = parent->Size();
  // The parent's size loses its fraction before the padding is worked out: at a width of 399.5, a
  // 10 percent cell is 39.95 wide, while a 10 percent padding comes from 399 and is 39.
  SunderGrid(gridLayout, size, static_cast<int>(size.x), static_cast<int>(size.y), proportionCellSize,
             proportionPadding, proportionSpacing);
}

}  // namespace velmora
