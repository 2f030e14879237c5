#pragma once
// Code-driven tweens on scene objects: slide (position), zoom and pulse (scale), turn
// (rotation), fade (alpha of the object's widgets) and sweep (a number handed to a
// callback each frame). The screens start them with one call and forget them:
//
//   Tweens::SlideTo(card, slot, 0.3, {.ease = Ease::BackOut, .delay = 0.05 * i});
//   Tweens::Fade(popup, 0, 0.2, {.include_children = true, .finish_call = {nullptr, "OnHidden"}});
//
// One player per runtime steps every tween once per frame, after the delayed calls (a
// late frame hook made on first use), on game time. A tween lands exactly on its end
// value and fires its finish once, also when one long frame overshoots. A tween whose
// object is destroyed stops without any call. A new tween takes over the properties (and
// axes) it drives from the tweens already on that object; one left with nothing to drive
// ends without its finish. The rules and why are in docs/tweens.md.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/method_table.h"
#include "platform/runtime/vec.h"
#include "platform/tween/easing.h"

namespace velmora {

class SceneObject;

// How a tween or a tween track runs on: once, restarting from the beginning, or back and
// forth.
enum class Repeat : uint8_t { Once, Loop, PingPong };

enum class Space : uint8_t { World, Local };

// Which coordinates a vector tween drives; the others stay free for anyone else.
enum class Axes : uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };
constexpr Axes operator|(Axes a, Axes b) { return static_cast<Axes>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b)); }

// What a tween drives; a pulse is a scale tween.
enum class TweenKind : uint8_t { Position, Scale, Rotation, Alpha, Value };

struct TweenId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

// A call by name; a null target means the tweened object. Sent with SendMessage, so an
// inactive or gone target gets nothing.
struct NamedCall {
  SceneObject* target = nullptr;
  std::string method{};
  MethodArg arg{};
};

struct TweenOptions {
  Ease ease = kDefaultEase;  // pulses use their own decaying wave instead
  double delay = 0;          // seconds of game time before the tween starts
  Repeat repeat = Repeat::Once;
  // Loop / PingPong: how many runs before it finishes (each way of a ping-pong counts
  // one); 0 runs without end and never finishes.
  int runs = 0;
  Space space = Space::World;  // slides and turns; scale is always local
  Axes axes = Axes::All;       // slides, zooms, pulses and turns
  bool include_children = false;  // fades: the widgets below the object too
  // Every member has an initializer, so designated initializers may leave any out.
  NamedCall start_call{};
  NamedCall finish_call{};
  std::function<void()> on_start{};
  std::function<void()> on_finish{};
};

class Tweens {
 public:
  // Position: to a point, from a point back to where the object stands now (it jumps
  // there at once), or by an offset from where it stands when the tween starts.
  static TweenId SlideTo(SceneObject* object, Vec3 to, double seconds, TweenOptions options = {});
  static TweenId SlideFrom(SceneObject* object, Vec3 from, double seconds, TweenOptions options = {});
  static TweenId SlideBy(SceneObject* object, Vec3 offset, double seconds, TweenOptions options = {});

  // Local scale: to a scale, or from a scale (it jumps there at once) back to the current.
  static TweenId ZoomTo(SceneObject* object, Vec3 to, double seconds, TweenOptions options = {});
  static TweenId ZoomTo(SceneObject* object, float to, double seconds, TweenOptions options = {}) {
    return ZoomTo(object, Vec3{to, to, to}, seconds, std::move(options));
  }
  static TweenId ZoomFrom(SceneObject* object, Vec3 from, double seconds, TweenOptions options = {});
  static TweenId ZoomFrom(SceneObject* object, float from, double seconds, TweenOptions options = {}) {
    return ZoomFrom(object, Vec3{from, from, from}, seconds, std::move(options));
  }
  // Swings the scale out by `amount` and back in a decaying wave, ending on the scale it
  // had at the start. A pulse over a running pulse keeps the first one's resting scale,
  // so repeated taps do not make a button grow.
  static TweenId Pulse(SceneObject* object, Vec3 amount, double seconds, TweenOptions options = {});
  static TweenId Pulse(SceneObject* object, float amount, double seconds, TweenOptions options = {}) {
    return Pulse(object, Vec3{amount, amount, amount}, seconds, std::move(options));
  }

  // Euler angles in degrees, blended as numbers (to 370 is a full turn and ten degrees).
  static TweenId TurnTo(SceneObject* object, Vec3 euler_degrees, double seconds, TweenOptions options = {});

  // The alpha of every Widget and FadeTarget on the object (and, with include_children,
  // below it), each from its own alpha when the tween starts.
  static TweenId Fade(SceneObject* object, float alpha, double seconds, TweenOptions options = {});

  // A number from `from` to `to`, handed to `on_step` every frame it changes, the last
  // time with exactly the end value. The owner anchors it: it ends with the owner. Sweeps
  // never take over from each other; keep the id to stop one.
  static TweenId Sweep(SceneObject* owner, double from, double to, double seconds,
                       std::function<void(double)> on_step, TweenOptions options = {});
  // The same, calling `step_method` by name on the owner with the value (a double).
  static TweenId Sweep(SceneObject* owner, double from, double to, double seconds, std::string step_method,
                       TweenOptions options = {});

  // Stop where they stand; no finish is called.
  static void Halt(TweenId id);
  static void Halt(SceneObject* object);
  static void Halt(SceneObject* object, TweenKind kind);

  // Running or waiting out its delay.
  static bool IsRunning(TweenId id);
  static bool IsBusy(const SceneObject* object);
  static bool IsBusy(const SceneObject* object, TweenKind kind);
  // Every tween of the current runtime.
  static size_t Count();
};

}  // namespace velmora
