/*
 * Keeps a visual's mesh in line with its colours and rectangle. A changed look sets the dirty
 * flag, while a changed rectangle is noticed by comparing it with the one last built for;
 * RebuildNow then refills the mesh through BuildMesh and passes it along the object's active
 * modifiers.
 */
#include "platform/canvas/visual.h"

#include "platform/canvas/rect_area.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {

void Visual::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  dirty_ = true;
}

void Visual::SetStateTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  dirty_ = true;
}

Color Visual::FinalColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

bool Visual::NeedsRebuild() const { return dirty_ || LocalRect() != built_rect_; }

void Visual::RebuildNow() {
  // Cleared before the build, so a MarkDirty made by a modifier while it runs survives and asks
  // for another rebuild. It also means that when a modifier throws, the visual is not dirty and
  // waits for the next change.
  dirty_ = false;
  built_rect_ = LocalRect();
  mesh_.clear();
  BuildMesh(built_rect_, mesh_);
  for (const auto& component : Object().Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    // MeshModifier is not a Component itself, so modifiers are picked out of the component list by
    // a cast.
    if (auto* modifier = dynamic_cast<MeshModifier*>(component.get())) modifier->RewriteMesh(mesh_);
  }
  ++rebuilds_;
}

RectArea* Visual::Area() const { return Object().GetComponent<RectArea>(); }

Rect Visual::LocalRect() const {
  RectArea* area = Area();
  return area != nullptr ? area->LocalRect() : Rect{};
}

Visual* MeshEffect::Target() const { return GetComponent<Visual>(); }

void MeshEffect::MarkTargetDirty() const {
  if (Visual* visual = Target()) visual->MarkDirty();
}

void Visual::AddQuad(std::vector<MeshVertex>& out, const MeshVertex (&corners)[4]) {
  out.insert(out.end(), corners, corners + 4);
}

}  // namespace velmora::canvas
