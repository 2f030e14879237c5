#pragma once
// RectArea: a rectangle anchored in its parent's rectangle (the parent object's RectArea,
// or the Canvas, which covers the screen). Anchors are fractions of the parent rectangle
// (0..1 on each axis); when min and max differ on an axis the rectangle stretches with the
// parent on that axis. Its size is
//     size = (anchor_max - anchor_min) * parent_size + extra_size
// and its pivot (a fraction of its own rectangle) sits at
//     reference + anchor_offset, reference = parent point at lerp(anchor_min, anchor_max, pivot)
// in the parent's local space.
//
// The object's transform stays the one truth for where it is: the anchor offset is read
// from (and written to) the local position, so tweens and code that move the object just
// work. When a rectangle changes shape, every rectangle below it keeps its anchor offset
// (stretching children follow). See docs/canvas.md.

#include <array>
#include <functional>
#include <optional>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/widget.h"

namespace velmora::canvas {

// The four values that place a rectangle in its parent, set together by layouts.
struct RectPlacement {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 anchor_offset;
  Vec2 extra_size{100, 100};
  friend bool operator==(const RectPlacement&, const RectPlacement&) = default;
};

class RectArea : public Component {
 public:
  Vec2 AnchorMin() const { return anchor_min_; }
  Vec2 AnchorMax() const { return anchor_max_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchors(Vec2 point) { SetAnchors(point, point); }
  // Where the pivot sits relative to the anchor reference point (parent local units).
  Vec2 AnchorOffset() const;
  void SetAnchorOffset(Vec2 offset);
  // The size beyond the anchor span; for point anchors it is the size itself.
  Vec2 ExtraSize() const { return extra_size_; }
  void SetExtraSize(Vec2 extra);
  // Sets the extra size so that Size() becomes `size`.
  void SetSize(Vec2 size);
  Vec2 PivotPoint() const { return pivot_; }
  void SetPivot(Vec2 pivot);

  RectPlacement Placement() const;
  void SetPlacement(const RectPlacement& placement);

  // Size in the object's local units.
  virtual Vec2 Size() const;
  // The rectangle in the object's local space (the pivot is the origin).
  Rect LocalRect() const;
  // World (screen) corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> WorldCorners() const;
  // The axis-aligned bounds of the world corners.
  Rect WorldRect() const;

  // The local point where the view ray through a screen point meets the rectangle's
  // plane (the view looks straight down the z axis). Empty when the plane is seen
  // edge-on, so no single point answers.
  std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // The rectangle of the parent object (null when it has none).
  RectArea* ParentArea() const;

 protected:
  // Places the pivot at `offset` from the reference point (the object's local x, y).
  void PlaceAt(Vec2 offset);
  // Runs a change of shape keeping this rectangle's and every lower rectangle's offset.
  void Reshape(const std::function<void()>& change);

 private:
  Vec2 ReferencePoint() const;
  Rect ParentRect() const;

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 extra_size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace velmora::canvas
