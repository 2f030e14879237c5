/*
 * Moves the content by the distance between the finger's world point at the start of the drag and
 * its point now, added to the content's starting position, so steps do not build up rounding
 * errors.
 */
#include "ui/scroll_view.h"

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"

namespace velmora::ui {

std::optional<Vec3> ScrollView::PointOnContent(Vec2 screen) const {
  const canvas::RectArea* area = content.Get();
  if (area == nullptr) return std::nullopt;
  std::optional<Vec2> local = area->ScreenToLocal(screen);
  if (!local) return std::nullopt;
  return area->Object().TransformPoint({local->x, local->y, 0});
}

bool ScrollView::OnDragBegin(PointerEvent& e) {
  Log::Debug("begin grag");
  canvas::RectArea* area = content.Get();
  if (area == nullptr) return true;
  posContentStart = area->Object().Position();
  if (std::optional<Vec3> point = PointOnContent(e.position)) posStart = *point;
  return true;
}

bool ScrollView::OnDrag(PointerEvent& e) {
  Log::Debug("OnDrag");
  std::optional<Vec3> point = PointOnContent(e.position);
  if (!point) return true;
  const Vec3 d = *point - posStart;
  // PointOnContent gives a point only when `content` is set, so no second null check is needed.
  content->Object().SetPosition(posContentStart + Vec3{isHori ? d.x : 0, isVer ? d.y : 0, 0});
  return true;
}

}  // namespace velmora::ui
