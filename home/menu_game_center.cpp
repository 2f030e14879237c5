/*
 * Springs the scrolled content until a chosen child lies in the middle of the view. Start,
 * re-enabling and drag end all lead to Recenter, which finds the view on first use, allows for
 * momentum, picks the nearest active child and hands it to CenterOn. That starts the spring,
 * reports the item and sends its name to the home menu. The next-item rule also needs the content
 * position OnFrame stores between drags and the flag OnDragFinished raises around its call.
 */
#include "home/menu_game_center.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/spring_panel.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

// The momentum's carry is judged as a spring of this strength would damp it over this time.
constexpr float kPickDamping = 9;
constexpr float kPickSeconds = 2;

// Left squared because Recenter only compares distances, and the order is the same without the
// root.
float SquaredDistance(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Turns counterclockwise for positive degrees: (1, 0) by 90 gives (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Stored as a size because Recenter compares against both it and its negative; -50 becomes 50.
void MenuGameCenter::SetNextPageThreshold(float threshold) { nextPageThreshold_ = std::fabs(threshold); }

void MenuGameCenter::OnStart() { Recenter(); }

void MenuGameCenter::OnEnabled() {
  if (mScrollView) Recenter();
}

void MenuGameCenter::OnFrame() {
  ScrollView* view = mScrollView.Get();
  // Frozen while a drag runs, so at its end the difference from the current position is the whole
  // drag.
  if (view != nullptr && !view->IsDragging()) dragOrigin_ = Object().Position();
}

void MenuGameCenter::OnDragFinished() {
  if (!Enabled()) return;
  // Raised only around this call, so a Recenter from start or re-enabling never applies the
  // next-item rule.
  touchEnded_ = true;
  Recenter();
  touchEnded_ = false;
}

bool MenuGameCenter::FindScrollView() {
  // Returning early for a known view also keeps the drag-end target below from being added again.
  if (mScrollView) return true;
  SceneObject* parent = Object().Parent();
  ScrollView* view = parent != nullptr ? parent->GetComponentInParent<ScrollView>() : nullptr;
  if (view == nullptr) {
    Log::Warning("MenuGameCenter requires ScrollView on a parent object in order to work");
    SetEnabled(false);
    return false;
  }
  mScrollView = Handle<ScrollView>(view);
  dragOrigin_ = Object().Position();
  // The toolkit's scroll views have no scroll bars: the view's own drag end is the one
  // notification there is.
  view->drag_finished_targets().Add(&Object(), "OnDragFinished");
  return true;
}

Vec3 MenuGameCenter::PanelCenter() const {
  Vec3 corners[4];
  mScrollView->ClipCorners(corners);
  // Corners 0 and 2 are diagonally opposite, so their mean is the middle.
  return (corners[0] + corners[2]) * 0.5f;
}

Vec2 MenuGameCenter::ProjectedTravel() const {
  // The distance a momentum decaying as e^(-k t) still covers in the given time.
  return mScrollView->momentum() * ((1 - std::exp(-kPickDamping * kPickSeconds)) / kPickDamping);
}

Vec2 MenuGameCenter::DragOfEndedTouch() const {
  Vec3 moved = Object().Position() - dragOrigin_;
  return Turned({moved.x, moved.y}, Object().WorldRotation().z);
}

void MenuGameCenter::Recenter() {
  if (!FindScrollView()) return;
  ScrollView* view = mScrollView.Get();
  if (view->panel() == nullptr || Object().ChildCount() == 0) return;

  const Vec3 center = PanelCenter();
  const Vec2 travel = ProjectedTravel();
  // The item that would drift into the middle now lies against the travel: with the centre at 0
  // and a travel of -100, the search is around +100.
  const Vec3 pick = center - Vec3{travel.x, travel.y, 0};

  // The grid lays its items out in child order, so the children are the candidates either way.
  std::vector<SceneObject*> candidates;
  for (SceneObject* child : Object().Children()) {
    if (child->ActiveSelf() && !child->IsDestroying()) candidates.push_back(child);
  }
  if (candidates.empty()) {
    // Goes through CenterOn all the same, so the old item is forgotten and onCenter hears null.
    CenterOn(nullptr, center);
    return;
  }
  size_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < candidates.size(); ++i) {
    float d = SquaredDistance(candidates[i]->Position(), pick);
    // The strict comparison lets the earlier child win a tie.
    if (d < best) {
      best = d;
      nearest = i;
    }
  }

  size_t target = nearest;
  // If another item is already nearest, the drag itself has changed the choice, and stepping on
  // would skip one.
  if (nextPageThreshold_ > 0 && touchEnded_ && candidates[nearest] == mCenteredObject.Get()) {
    Vec2 drag = DragOfEndedTouch();
    float along = view->axes() == ScrollAxes::Horizontal ? drag.x
                  : view->axes() == ScrollAxes::Vertical ? drag.y
                                                          : std::sqrt(drag.x * drag.x + drag.y * drag.y);
    // No wrap-around content here: the ends stay where they are.
    if (along > nextPageThreshold_) {
      // Content dragged right or up shows an earlier item. With a threshold of 50 and item 2
      // centred, +80 gives item 1, -80 gives item 3 and 30 either way stays.
      target = nearest > 0 ? nearest - 1 : 0;
    } else if (along < -nextPageThreshold_) {
      target = nearest + 1 < candidates.size() ? nearest + 1 : candidates.size() - 1;
    }
  }
  CenterOn(candidates[target], center);
}

void MenuGameCenter::CenterOn(SceneObject* item, Vec3 panelCenter) {
  ScrollView* view = mScrollView.Get();
  if (item != nullptr && view != nullptr && view->panel() != nullptr) {
    mCenteredObject = Handle<SceneObject>(item);
    SceneObject* parent = Object().Parent();
    auto local = [parent](Vec3 world) { return parent != nullptr ? parent->InverseTransformPoint(world) : world; };
    // Both points are taken into the parent's space, where the content's own local position is
    // measured. With the item at 200, the middle at 0 and the content at -100, the spring aims at
    // -300.
    Vec3 offset = local(item->Position()) - local(panelCenter);
    if (view->axes() == ScrollAxes::Vertical) offset.x = 0;
    if (view->axes() == ScrollAxes::Horizontal) offset.y = 0;
    offset.z = 0;
    // The view's own momentum would carry the content past the item the spring aims at.
    const bool momentum = view->momentum_enabled();
    view->SetMomentumEnabled(false);
    // The saved value goes back at once, so a view set up without momentum stays without it.
    view->SetMomentumEnabled(momentum);
    SpringPanel::Begin(&Object(), Object().LocalPosition() - offset, springStrength, onFinished);
  } else {
    mCenteredObject = Handle<SceneObject>();
    item = nullptr;
  }
  // Runs as the spring starts, not on arrival; onFinished is passed to the spring for that.
  if (onCenter) onCenter(item);
  if (item == nullptr) return;
  // Keeps the item's place along x but puts it back to zero in y and z.
  item->SetLocalPosition({item->LocalPosition().x, 0, 0});
  if (MainMenu* home = MainMenu::instance.Get()) {
    GetRuntime().SendMessage(&home->Object(), "ChangeLuatChoi", item->Name());
  }
}

void MenuGameCenter::CenterOn(SceneObject* item) {
  ScrollView* view = mScrollView.Get();
  // Checked before PanelCenter, which uses the view without a check of its own.
  if (view == nullptr || view->panel() == nullptr) return;
  CenterOn(item, PanelCenter());
}

// The view's drag-finished target names OnDragFinished by string, so this entry is what makes the
// notification arrive.
const MethodTable* MenuGameCenter::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("OnDragFinished", &MenuGameCenter::OnDragFinished).Add("Recenter", &MenuGameCenter::Recenter);
  return &table;
}

}  // namespace velmora
