#pragma once
// Visual: the base of the canvas elements a front-end would draw (Image, Text). It sits on
// an object with a RectArea (its rectangle; without one the rectangle is empty) and keeps
// the mesh it was last built into: a list of vertices in the object's local space, four
// per quad in the order bottom-left, top-left, top-right, bottom-right.
//
// A rebuild makes the visual's own vertices, then hands them to each enabled MeshModifier
// component on the same object, in component order. Rebuilds happen in the canvas update
// (see canvas.h) when the visual was marked dirty or its rectangle changed; setters that
// change the look mark it dirty themselves.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/widget.h"

namespace velmora::canvas {

class RectArea;

struct MeshVertex {
  Vec3 position;
  Color color;
  Vec2 uv;
  friend bool operator==(const MeshVertex&, const MeshVertex&) = default;
};

// Implemented by components that rewrite the mesh of a visual on their object (shadows,
// gradients, bends). A modifier whose settings change calls MarkDirty on the visual.
class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  virtual void RewriteMesh(std::vector<MeshVertex>& vertices) = 0;
};

class Visual;

// A modifier component: enabling or disabling it marks the visual on its object dirty, so
// the change shows at the next canvas update.
class MeshEffect : public Component, public MeshModifier {
 protected:
  void OnEnabled() override { MarkTargetDirty(); }
  void OnDisabled() override { MarkTargetDirty(); }
  // The visual on the same object (null when there is none).
  Visual* Target() const;
  void MarkTargetDirty() const;
};

class Visual : public Component {
 public:
  Color BaseColor() const { return color_; }
  void SetColor(Color color);
  // A second colour multiplied in, owned by the control driving this visual (a button's
  // pressed / disabled look), so the designer's colour survives state changes.
  Color StateTint() const { return tint_; }
  void SetStateTint(Color tint);
  // Colour times tint, channel by channel.
  Color FinalColor() const;

  // Whether pointer input may hit the controls on this object through this visual.
  bool HitTestable() const { return hit_testable_; }
  void SetHitTestable(bool on) { hit_testable_ = on; }

  // Schedules a rebuild at the next canvas update.
  void MarkDirty() { dirty_ = true; }
  // Dirty, or the rectangle changed since the last build.
  bool NeedsRebuild() const;
  // Builds the mesh and runs the modifiers, now.
  void RebuildNow();
  const std::vector<MeshVertex>& Mesh() const { return mesh_; }
  // Rebuilds so far (diagnostics and tests).
  int RebuildCount() const { return rebuilds_; }

  RectArea* Area() const;
  // The rectangle in local space the mesh is built for (empty without a RectArea).
  Rect LocalRect() const;

 protected:
  // Appends the visual's own vertices for `rect`.
  virtual void BuildMesh(const Rect& rect, std::vector<MeshVertex>& out) const = 0;
  // Appends one quad, corners in the mesh order.
  static void AddQuad(std::vector<MeshVertex>& out, const MeshVertex (&corners)[4]);

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool hit_testable_ = true;
  bool dirty_ = true;
  Rect built_rect_;
  std::vector<MeshVertex> mesh_;
  int rebuilds_ = 0;
};

}  // namespace velmora::canvas
