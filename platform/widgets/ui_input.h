#pragma once
// The one injectable input path: tests and any front-end feed pointer presses, moves,
// releases, typed text, submits and the back key through UiInput; widgets (and the
// canvas UI) receive them through the PointerTarget interface.
//
// Pointer events hit-test back to front (highest depth first, then the later object in
// tree order); an event goes to the topmost target that accepts it and bubbles up the
// target's parents until one accepts. A press-release pair on the same target is a click.
// A move of more than a few pixels while pressed starts a drag.

#include <functional>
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

// Anything that pointer input can reach. Implemented by components (touch areas, canvas
// rectangles). Each handler answers whether it accepted the event; an event that no
// target on the bubbling path accepts is dropped.
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual bool HitTest(Vec2 screen) const = 0;
  virtual int HitDepth() const = 0;
  virtual bool AcceptsPointer() const { return true; }
  virtual bool OnPointerDown(PointerEvent&) { return false; }
  virtual bool OnPointerUp(PointerEvent&) { return false; }
  virtual bool OnPointerClick(PointerEvent&) { return false; }
  virtual bool OnPointerExit(PointerEvent&) { return false; }
  virtual bool OnDragBegin(PointerEvent&) { return false; }
  virtual bool OnDrag(PointerEvent&) { return false; }
  virtual bool OnDragEnd(PointerEvent&) { return false; }
};

// Receives typed text, submit and the back key: the focused input field, and listeners.
class KeyTarget {
 public:
  virtual ~KeyTarget() = default;
  virtual void OnTextTyped(const std::string&) {}
  virtual void OnSubmit() {}
};

class UiInput {
 public:
  // The input of the current runtime (made on first use, dropped with the runtime).
  static UiInput& Current();

  // Pointer input at screen positions.
  void Press(Vec2 screen, int touch_id = 0);
  void Move(Vec2 screen, int touch_id = 0);
  void Release(Vec2 screen, int touch_id = 0);
  // Press and release at one point.
  void Click(Vec2 screen, int touch_id = 0);
  // Press, moves in `steps` and release from `from` to `to`.
  void Drag(Vec2 from, Vec2 to, int steps = 8, int touch_id = 0);
  // Click in the middle of the object's touch area (its topmost pointer target); false
  // when the object has none or it is inactive or hidden behind another target.
  bool ClickObject(SceneObject* object);

  // Keyboard: text goes to the focused key target.
  void Focus(KeyTarget* target);
  KeyTarget* Focused() const;
  void Type(const std::string& text);
  void Submit();
  // The back key ("Escape"): every listener is called, newest first.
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
    PointerTarget* target;
  };
  struct Pointer {
    int touch_id = 0;
    bool down = false;
    bool dragging = false;
    Vec2 last;
    Vec2 press_position;
    Handle<Component> pressed;  // the component that accepted the press
    PointerTarget* pressed_target = nullptr;
  };
  Pointer& PointerFor(int touch_id);
  std::vector<Entry> targets_;
  std::vector<Pointer> pointers_;
  Handle<Component> focused_;
  KeyTarget* focused_target_ = nullptr;
  std::vector<std::pair<int, BackListener>> back_listeners_;
  int next_back_id_ = 1;
};

}  // namespace velmora
