#pragma once
// Component: the base of every behaviour attached to a scene object. The runtime calls
// its lifecycle hooks (see docs/runtime.md for their order):
//   OnWake       once, when its object is first active in the hierarchy
//   OnEnabled    each time it becomes enabled and active
//   OnStart      once, at the start of the first frame after it was woken and enabled
//   OnFrame      every frame;  OnFixedStep every 0.02 s of game time;  OnGuiPass every frame
//   OnDisabled   each time it stops being enabled and active (also before destroy)
//   OnDestroyed  once, when it or its object is destroyed (only if it was woken)
//   OnQuit       when the application quits
// An exception thrown by any hook, routine step or call by name is caught, logged with the
// component and the call, and the frame goes on.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/routine.h"

namespace velmora {

class Runtime;
class SceneObject;
namespace runtime_detail {
struct TimerEntry;
struct RoutineEntry;
}  // namespace runtime_detail

// Names a running routine; stays valid (and harmless) after the routine ends.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

class Component : public Lifetime {
 public:
  Component() = default;
  // A copy is a fresh, unattached component with the same settings: the runtime state
  // (its object, lifecycle flags, calls and routines) is not copied.
  Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
  Component& operator=(const Component& other) {
    enabled_ = other.enabled_;
    return *this;
  }
  ~Component() override;

  SceneObject& Object() const { return *object_; }
  Runtime& GetRuntime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;
  // Marked for destruction, itself or with its object.
  bool IsDestroying() const;

  // The component's class name, for log lines.
  std::string TypeName() const;

  // Calls by name on this component. Returns false when it has no such method (or the
  // argument does not fit); nothing else happens then.
  virtual const MethodTable* Methods() const { return nullptr; }
  bool CallByName(std::string_view method, const MethodArg& arg = {});

  // Delayed calls by name on this component, in game time. They pause while the object is
  // inactive and end with the component. A repeating call fires once for every period
  // that has elapsed, so it keeps true time on long frames; a period that is not a
  // positive number is refused (logged).
  void CallLater(std::string method, double delay);
  void CallRepeating(std::string method, double delay, double period);
  void CancelCall(std::string_view method);
  void CancelAllCalls();
  bool IsCallPending(std::string_view method) const;
  bool IsAnyCallPending() const;

  // Routines hosted by this component. Starting one on an inactive object does nothing
  // (logged). Stop by name stops every routine of that name on this component.
  RoutineId StartRoutine(Routine routine, std::string name = "");
  void StopRoutine(RoutineId id);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  // Whether a routine this component started is still running.
  bool IsRoutineRunning(RoutineId id) const;

  template <class T>
  T* GetComponent() const;

 protected:
  virtual void OnWake() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnGuiPass() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnQuit() {}

 private:
  friend class Runtime;
  friend class SceneObject;

  void AddTimer(std::string method, double delay, double period, bool repeating);
  // Which of OnFixedStep, OnFrame and OnGuiPass its class overrides (bits 1, 2, 3; bit 0
  // is every component): the frame calls only those.
  uint8_t OverriddenSteps() const;

  SceneObject* object_ = nullptr;
  // Its places in the runtime's creation-order lists: every component, then those that
  // step in the fixed step, the frame and the GUI pass.
  std::array<uint32_t, 4> slots_{};
  uint8_t lists_ = 0;  // the lists it is in, one bit each
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnabled has run and OnDisabled not since
  bool destroying_ = false;  // marked
  bool dying_ = false;       // its destroy calls have begun: a second destroy does nothing
  // Its own delayed calls and routines, so cancelling and stopping never scan the others'.
  // Ended entries are pruned as the lists grow.
  template <class T>
  using PooledVector = std::vector<std::shared_ptr<T>, block_pool::Allocator<std::shared_ptr<T>>>;
  PooledVector<runtime_detail::TimerEntry> timers_;
  PooledVector<runtime_detail::RoutineEntry> routines_;
  size_t timers_prune_at_ = 8;
  size_t routines_prune_at_ = 8;
};

}  // namespace velmora
