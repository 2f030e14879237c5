#pragma once
// The one injectable input path: tests and any front-end feed pointer presses, moves,
// releases, typed text, submits and the back key through UiInput; widgets (and the
// canvas UI) receive them through the PointerTarget interface.
//
// Pointer events hit-test back to front (highest depth first, then the later object in
// tree order); an event goes to the topmost target that accepts it and bubbles up the
// target's parents until one accepts. A press-release pair on the same target is a click.
// A move of more than a few pixels while pressed starts a drag. The full rules are in
// docs/widgets.md.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"

namespace velmora {

class SceneObject;

struct PointerEvent {
  Vec2 position;          // screen position
  Vec2 delta;             // movement since the previous event of this pointer
  Vec2 press_position;    // where the pointer went down
  int touch_id = 0;
  bool used = false;      // a handler sets it to stop the bubbling
};

// The pointer handlers. Each answers whether it accepted the event. Components that react
// to the touches of a TouchArea on their object (buttons, toggles, scroll views...)
// implement this; the touch area forwards to them.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool OnPointerDown(PointerEvent&) { return false; }
  virtual bool OnPointerUp(PointerEvent&) { return false; }
  virtual bool OnPointerClick(PointerEvent&) { return false; }
  // The pointer came over the target (a hover, or back over the pressed target).
  virtual bool OnPointerEnter(PointerEvent&) { return false; }
  virtual bool OnPointerExit(PointerEvent&) { return false; }
  virtual bool OnDragBegin(PointerEvent&) { return false; }
  virtual bool OnDrag(PointerEvent&) { return false; }
  virtual bool OnDragEnd(PointerEvent&) { return false; }
  // A mouse wheel over the target: `delta` is how far the content under it should move,
  // as a drag by that much would move it.
  virtual bool OnScroll(PointerEvent&) { return false; }
};

// Anything that pointer input can reach. Implemented by components (touch areas, canvas
// rectangles). An event that no target on the bubbling path accepts is dropped.
class PointerTarget : public PointerHandler {
 public:
  virtual bool HitTest(Vec2 screen) const = 0;
  virtual int HitDepth() const = 0;
  virtual bool AcceptsPointer() const { return true; }
  // Where a click on the target lands (UiInput::ClickObject); none: it cannot be clicked
  // by object.
  virtual std::optional<Vec2> HitCenter() const { return std::nullopt; }
};

// Receives typed text, submit and the back key: the focused input field, and listeners.
class KeyTarget {
 public:
  virtual ~KeyTarget() = default;
  virtual void OnTextTyped(const std::string&) {}
  virtual void OnSubmit() {}
  virtual void OnFocusChanged(bool /*focused*/) {}
};

class UiInput {
 public:
  // How far (pixels) a pressed pointer moves before a drag begins.
  static constexpr float kDragThreshold = 5;

  // The input of the current runtime (made on first use, dropped with the runtime).
  static UiInput& Current();
  // The current runtime's input if one was made; never makes one.
  static UiInput* Existing();

  // Pointer input at screen positions.
  void Press(Vec2 screen, int touch_id = 0);
  void Move(Vec2 screen, int touch_id = 0);
  void Release(Vec2 screen, int touch_id = 0);
  // Press and release at one point.
  void Click(Vec2 screen, int touch_id = 0);
  // Press, moves in `steps` and release from `from` to `to`.
  void Drag(Vec2 from, Vec2 to, int steps = 8, int touch_id = 0);
  // The wheel at a screen position: `OnScroll` to the topmost target there, bubbling up.
  void Scroll(Vec2 screen, Vec2 delta);
  // Click in the middle of the object's touch area (its topmost pointer target); false
  // when the object has none or it is inactive or hidden behind another target.
  bool ClickObject(SceneObject* object);
  // Whether the pointer is down, and on which target its press landed (null: none).
  bool IsDown(int touch_id = 0) const;
  PointerTarget* PressedTarget(int touch_id = 0) const;

  // Keyboard: text goes to the focused key target. A press that lands outside the focused
  // component's object takes the focus away.
  void Focus(KeyTarget* target);
  KeyTarget* Focused() const;
  void Type(const std::string& text);
  void Submit();
  // The back key ("Escape"): only the newest listener is called (the view shown last, on
  // top); the others hear it once the newer ones are removed.
  void PressBack();
  using BackListener = std::function<void()>;
  int AddBackListener(BackListener listener);
  void RemoveBackListener(int id);

  // Registration, by the components that implement PointerTarget (on enable / disable).
  void Register(Component* component, PointerTarget* target);
  void Unregister(PointerTarget* target);

  // The topmost target under a screen point, or null.
  PointerTarget* TargetAt(Vec2 screen) const;

 private:
  struct Entry {
    Handle<Component> component;
    PointerTarget* target = nullptr;
    explicit operator bool() const { return target != nullptr && component; }
  };
  struct Pointer {
    bool down = false;
    bool dragging = false;       // moved past the threshold
    bool drag_accepted = false;  // a target took the drag: no click on release
    bool over_pressed = false;   // over the pressed target now
    Vec2 last;
    Vec2 press_position;
    Entry hit;      // topmost target under the press
    Entry pressed;  // the target that accepted the press
    Entry drag;     // the target that accepted the drag
    Entry hovered;  // topmost target under a pointer that is up
  };

  bool Live(const Entry& e) const;
  Entry TopAt(Vec2 screen) const;
  std::vector<Entry> ChainFrom(const Entry& start) const;
  Entry Dispatch(const std::vector<Entry>& chain, PointerEvent ev, bool (PointerHandler::*handler)(PointerEvent&));
  bool Send(const Entry& to, PointerEvent ev, bool (PointerHandler::*handler)(PointerEvent&));
  PointerEvent EventFor(const Pointer& p, Vec2 position, Vec2 delta, int touch_id) const;
  void Sweep();

  std::vector<Entry> targets_;
  std::map<int, Pointer> pointers_;  // a map: a handler may add pointers while one is walked
  Handle<Component> focused_;
  KeyTarget* focused_target_ = nullptr;
  bool focused_has_component_ = false;
  std::vector<std::pair<int, BackListener>> back_listeners_;
  int next_back_id_ = 1;
};

}  // namespace velmora
