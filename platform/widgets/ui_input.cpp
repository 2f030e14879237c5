/*
 * Turns raw presses, moves and releases into events for registered targets. TopAt finds the
 * topmost live target, ChainFrom lists it with the targets on its ancestors, and Dispatch offers
 * the event along that chain until one accepts. Each touch id has a Pointer record that remembers
 * who took the press and the drag, which decides whether a release is also a click. Handlers may
 * hide, destroy or press again while they run, so entries hold handles and Send checks them before
 * each call. Keyboard focus and back listeners are kept separately.
 */
#include "platform/widgets/ui_input.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora {
namespace {

// Tree order as a path of sibling indices from the roots; later in the tree is drawn
// later, so on top. A descendant comes after its ancestor.
std::vector<int> TreePath(const SceneObject* o) {
  // The third child of the first root gives {0, 2}. Vectors compare element by element and a
  // prefix is smaller, so {0} < {0, 2} < {1}.
  std::vector<int> path;
  for (; o != nullptr; o = o->Parent()) path.push_back(o->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

UiInput& UiInput::Current() {
  Runtime& rt = Runtime::Current();
  return rt.Service<UiInput>([&rt] {
    auto* input = new UiInput();
    // Runs each frame in the late phase, to drop entries whose component is gone but was never
    // unregistered.
    rt.AddFrameHook(FramePhase::Late, [input] { input->Sweep(); });
    return input;
  });
}

UiInput* UiInput::Existing() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt != nullptr ? rt->FindService<UiInput>() : nullptr;
}

// --- Targets -----------------------------------------------------------------------------

void UiInput::Register(Component* component, PointerTarget* target) {
  if (component == nullptr || target == nullptr) return;
  for (const Entry& e : targets_) {
    // Registering a live target twice changes nothing. An entry with the same address but a dead
    // component is stale and is replaced below.
    if (e.target == target && e.component) return;
  }
  std::erase_if(targets_, [target](const Entry& e) { return e.target == target; });
  targets_.push_back({Handle<Component>(component), target});
}

void UiInput::Unregister(PointerTarget* target) {
  std::erase_if(targets_, [target](const Entry& e) { return e.target == target; });
  // A target that goes away (hidden, disabled, destroyed) loses whatever it had begun.
  for (auto& [id, p] : pointers_) {
    // Only the entries are cleared. drag_accepted stays set, so when a drag's owner goes away the
    // rest of the gesture is silent and ends without a click.
    for (Entry* e : {&p.hit, &p.pressed, &p.drag, &p.hovered}) {
      if (e->target == target) *e = {};
    }
    if (p.pressed.target == nullptr) p.over_pressed = false;
  }
}

void UiInput::Sweep() {
  std::erase_if(targets_, [](const Entry& e) { return !e.component; });
}

bool UiInput::Live(const Entry& e) const {
  // The handle comes first: the raw target pointer may only be followed while its component still
  // exists.
  Component* c = e.component.Get();
  return c != nullptr && e.target != nullptr && c->IsActiveAndEnabled() && !c->Object().IsDestroying() &&
         e.target->AcceptsPointer();
}

UiInput::Entry UiInput::TopAt(Vec2 screen) const {
  const Entry* best = nullptr;
  int best_depth = 0;
  std::vector<int> best_path;
  for (const Entry& e : targets_) {
    if (!Live(e) || !e.target->HitTest(screen)) continue;
    int depth = e.target->HitDepth();
    // A lower depth loses at once; at equal depth the tree path decides, so {0, 2} beats {0, 1}.
    // On a full tie the target registered later wins.
    if (best != nullptr && depth < best_depth) continue;
    std::vector<int> path = TreePath(&e.component->Object());
    if (best != nullptr && depth == best_depth && path < best_path) continue;
    best = &e;
    best_depth = depth;
    best_path = std::move(path);
  }
  return best != nullptr ? *best : Entry{};
}

PointerTarget* UiInput::TargetAt(Vec2 screen) const { return TopAt(screen).target; }

std::vector<UiInput::Entry> UiInput::ChainFrom(const Entry& start) const {
  std::vector<Entry> chain;
  if (!start) return chain;
  chain.push_back(start);
  // Nearest ancestor first. Other targets on the starting object itself are not added. The chain
  // is a copy, so handlers can register or unregister while it is walked.
  for (SceneObject* o = start.component->Object().Parent(); o != nullptr; o = o->Parent()) {
    for (const Entry& e : targets_) {
      if (e && &e.component->Object() == o) chain.push_back(e);
    }
  }
  return chain;
}

bool UiInput::Send(const Entry& to, PointerEvent ev, bool (PointerHandler::*handler)(PointerEvent&)) {
  if (!Live(to)) return false;
  // The runtime keeps a destroyed component's memory until the end of the frame, so the
  // target outlives its own callback; the handle is checked again before any later use.
  return (to.target->*handler)(ev) || ev.used;
}

UiInput::Entry UiInput::Dispatch(const std::vector<Entry>& chain, PointerEvent ev,
                                 bool (PointerHandler::*handler)(PointerEvent&)) {
  for (const Entry& e : chain) {
    if (Send(e, ev, handler)) return e;
  }
  return {};
}

PointerEvent UiInput::EventFor(const Pointer& p, Vec2 position, Vec2 delta, int touch_id) const {
  PointerEvent ev;
  ev.position = position;
  ev.delta = delta;
  ev.press_position = p.press_position;
  ev.touch_id = touch_id;
  return ev;
}

// --- Pointer input -------------------------------------------------------------------------

void UiInput::Press(Vec2 screen, int touch_id) {
  // A second press without a release ends the first one where it last was, so its target still
  // gets its up event.
  if (pointers_[touch_id].down) Release(pointers_[touch_id].last, touch_id);
  Pointer& p = pointers_[touch_id];
  if (p.hovered) {
    Entry old = p.hovered;
    // Cleared before the call, so the hover is already over when the exit handler runs.
    p.hovered = {};
    Send(old, EventFor(p, screen, {}, touch_id), &PointerHandler::OnPointerExit);
  }
  Pointer& fresh = pointers_[touch_id] = Pointer{};
  fresh.down = true;
  fresh.press_position = fresh.last = screen;
  // The topmost target is kept even if it refuses the press, because a drag may still start from
  // it.
  fresh.hit = TopAt(screen);
  Entry accepted = Dispatch(ChainFrom(fresh.hit), EventFor(fresh, screen, {}, touch_id), &PointerHandler::OnPointerDown);
  Pointer& after = pointers_[touch_id];
  after.pressed = accepted;
  after.over_pressed = static_cast<bool>(accepted);

  if (Focused() != nullptr) {
    Component* focused = focused_.Get();
    Component* took = accepted.component.Get();
    // Objects are compared, not components, since the press is taken by a touch area while the
    // focus may be on a field beside it. A press that nobody accepts also drops the focus.
    if (focused == nullptr || took == nullptr || &took->Object() != &focused->Object()) Focus(nullptr);
  }
}

void UiInput::Move(Vec2 screen, int touch_id) {
  Pointer& p = pointers_[touch_id];
  Vec2 delta = screen - p.last;
  p.last = screen;
  if (!p.down) {
    Entry top = TopAt(screen);
    // Still over the same target, or still over none: no enter or exit is due.
    if (top.target == p.hovered.target && top.component == p.hovered.component) return;
    Entry old = p.hovered;
    p.hovered = top;
    Send(old, EventFor(p, screen, delta, touch_id), &PointerHandler::OnPointerExit);
    Send(top, EventFor(p, screen, delta, touch_id), &PointerHandler::OnPointerEnter);
    return;
  }

  // The distance must exceed 5: a move by (3, 4) is exactly 5 and starts nothing. `dragging` is
  // set once, so the drag is offered a single time per press; if nobody takes it, the press can
  // still end as a click.
  if (!p.dragging && Distance(screen, p.press_position) > kDragThreshold) {
    p.dragging = true;
    // When nobody accepted the press, the drag bubbles from the topmost target instead.
    Entry start = p.pressed ? p.pressed : p.hit;
    Entry drag = Dispatch(ChainFrom(start), EventFor(p, screen, {}, touch_id), &PointerHandler::OnDragBegin);
    Pointer& q = pointers_[touch_id];
    q.drag = drag;
    q.drag_accepted = static_cast<bool>(drag);
    if (drag) {
      // The whole movement since the press, so the drag's deltas add up to the pointer's.
      Send(drag, EventFor(q, screen, screen - q.press_position, touch_id), &PointerHandler::OnDrag);
    }
    Pointer& r = pointers_[touch_id];
    if (r.drag_accepted) {
      if (r.over_pressed && !(r.drag.target == r.pressed.target)) {
        // The press became someone else's drag (a list scrolled from a button in it).
        r.over_pressed = false;
        Send(r.pressed, EventFor(r, screen, delta, touch_id), &PointerHandler::OnPointerExit);
      }
      return;
    }
  } else if (p.drag_accepted) {
    // `drag` may have been emptied by Unregister; the move is then swallowed.
    if (p.drag) Send(p.drag, EventFor(p, screen, delta, touch_id), &PointerHandler::OnDrag);
    return;
  }

  // No drag: the pressed target hears the pointer leave it and come back.
  Pointer& q = pointers_[touch_id];
  if (!q.pressed) return;
  bool over = q.pressed.target->HitTest(screen);
  // Only a crossing of the edge is reported, not each move.
  if (over == q.over_pressed) return;
  q.over_pressed = over;
  Send(q.pressed, EventFor(q, screen, delta, touch_id),
       over ? &PointerHandler::OnPointerEnter : &PointerHandler::OnPointerExit);
}

void UiInput::Release(Vec2 screen, int touch_id) {
  auto it = pointers_.find(touch_id);
  if (it == pointers_.end() || !it->second.down) return;
  // A release somewhere new first counts as a move, so it can still begin a drag or leave the
  // pressed target.
  if (!(screen == it->second.last)) Move(screen, touch_id);
  Pointer p = pointers_[touch_id];  // a copy: handlers may press again
  // Reset before any handler runs, so IsDown already answers false and a new press made by a
  // handler is kept.
  pointers_[touch_id] = Pointer{};
  pointers_[touch_id].last = screen;

  PointerEvent ev = EventFor(p, screen, {}, touch_id);
  Send(p.pressed, ev, &PointerHandler::OnPointerUp);
  if (p.drag) Send(p.drag, ev, &PointerHandler::OnDragEnd);
  // The order is up, drag end, click. An accepted drag rules out the click even when the pointer
  // came back to where it started.
  if (p.drag_accepted || !p.pressed) return;
  // A click: released over the pressed target, or over something whose events bubble to it.
  for (const Entry& e : ChainFrom(TopAt(screen))) {
    if (e.target == p.pressed.target && e.component == p.pressed.component) {
      Send(p.pressed, ev, &PointerHandler::OnPointerClick);
      return;
    }
  }
}

void UiInput::Click(Vec2 screen, int touch_id) {
  Press(screen, touch_id);
  Release(screen, touch_id);
}

void UiInput::Drag(Vec2 from, Vec2 to, int steps, int touch_id) {
  // At least one step, which also avoids dividing by zero. Four steps from x 0 to 100 move to 25,
  // 50, 75 and 100.
  steps = std::max(steps, 1);
  Press(from, touch_id);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Move(from + (to - from) * t, touch_id);
  }
  Release(to, touch_id);
}

void UiInput::Scroll(Vec2 screen, Vec2 delta) {
  PointerEvent ev;
  ev.position = screen;
  ev.press_position = screen;
  ev.delta = delta;
  // The wheel leaves the pointer records alone, so it does not disturb a press in progress.
  Dispatch(ChainFrom(TopAt(screen)), ev, &PointerHandler::OnScroll);
}

bool UiInput::ClickObject(SceneObject* object) {
  if (object == nullptr || !object->IsAlive() || !object->ActiveInHierarchy()) return false;
  const Entry* best = nullptr;
  for (const Entry& e : targets_) {
    if (!Live(e) || &e.component->Object() != object) continue;
    if (best == nullptr || e.target->HitDepth() > best->target->HitDepth()) best = &e;
  }
  if (best == nullptr) return false;
  std::optional<Vec2> center = best->target->HitCenter();
  // The middle may lie outside a panel's clip, in which case the object cannot be clicked there.
  if (!center || !best->target->HitTest(*center)) return false;
  Entry top = TopAt(*center);
  if (!top) return false;
  SceneObject* hit = &top.component->Object();
  // A descendant on top is fine, because what it does not accept bubbles up to this object.
  if (hit != object && !hit->IsDescendantOf(object)) return false;  // covered by another target
  Click(*center);
  // True means the click was sent, not that a handler accepted it.
  return true;
}

bool UiInput::IsDown(int touch_id) const {
  auto it = pointers_.find(touch_id);
  return it != pointers_.end() && it->second.down;
}

PointerTarget* UiInput::PressedTarget(int touch_id) const {
  auto it = pointers_.find(touch_id);
  if (it == pointers_.end() || !it->second.down || !it->second.pressed) return nullptr;
  return it->second.pressed.target;
}

// --- Keyboard ----------------------------------------------------------------------------

void UiInput::Focus(KeyTarget* target) {
  KeyTarget* old = Focused();
  if (old == target) return;
  // The new focus is in place before the old target is told, so its handler sees the final state
  // and may move the focus again.
  focused_target_ = target;
  auto* component = dynamic_cast<Component*>(target);
  focused_ = Handle<Component>(component);
  // Tells a target that is not a component, and so has no handle to watch, from one whose
  // component has been destroyed.
  focused_has_component_ = component != nullptr;
  if (old != nullptr) old->OnFocusChanged(false);
  // The old target's handler may have moved the focus on; only announce it if it stuck.
  if (target != nullptr && Focused() == target) target->OnFocusChanged(true);
}

KeyTarget* UiInput::Focused() const {
  if (focused_target_ == nullptr) return nullptr;
  if (!focused_has_component_) return focused_target_;
  Component* c = focused_.Get();
  // An inactive or disabled component gets no text or submit, though the stored target is not
  // cleared here.
  if (c == nullptr || !c->IsActiveAndEnabled()) return nullptr;
  return focused_target_;
}

void UiInput::Type(const std::string& text) {
  if (KeyTarget* t = Focused()) t->OnTextTyped(text);
}

void UiInput::Submit() {
  if (KeyTarget* t = Focused()) t->OnSubmit();
}

void UiInput::PressBack() {
  if (back_listeners_.empty()) return;
  // A copy: the listener may remove itself (a view that hides) or add others.
  BackListener listener = back_listeners_.back().second;
  listener();
}

int UiInput::AddBackListener(BackListener listener) {
  // Ids count up and are not reused, so removing a listener twice cannot hit a newer one.
  int id = next_back_id_++;
  back_listeners_.emplace_back(id, std::move(listener));
  return id;
}

void UiInput::RemoveBackListener(int id) {
  std::erase_if(back_listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace velmora
