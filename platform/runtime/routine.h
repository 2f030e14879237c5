#pragma once
// Routines: frame-driven C++20 coroutines. A Routine is a lazy, move-only value: an
// operation may build one and hand it back; the caller starts it on one of its own
// components (Component::StartRoutine), which then hosts it. Inside a routine:
//
//   co_await NextFrame();          co_await Seconds(1.5);        co_await RealSeconds(2);
//   co_await NextFixedStep();      co_await Until([&] { return ready; });
//   co_await WaitFor(operation);   co_await OtherRoutine();      // runs it to its end
//
// g++ 12 destroys a temporary argument inside a co_await expression twice. Until and
// WaitFor therefore refuse, at compile time, any temporary that owns something: name it
// first (`auto ready = [p] { ... }; co_await Until(ready);`). Conditions that capture only
// references or pointers may be written in place.
//
// A routine runs at once up to its first wait when started. A wait of N seconds ends on
// the first frame at which at least N seconds have passed since the wait began, so it
// always lasts at least one frame; Until and WaitFor are checked once per frame from the
// next frame on. A routine ends with its host (destroyed or deactivated) or when stopped.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/runtime/block_pool.h"

namespace velmora {

// Something a routine can wait for: done when IsDone() answers true.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const = 0;
};

struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, Condition };
  Kind kind = Kind::None;
  double until = 0;   // game or real time at which the wait ends
  long long frame = 0;  // frame count at which the wait began
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    Handle child;                      // innermost-first chain of nested routines
    std::coroutine_handle<> parent;    // resumed when this one finishes
    std::exception_ptr error;
    bool done = false;

    // Coroutine frames come from the runtime's block pool, like the objects that host them.
    static void* operator new(size_t bytes) { return block_pool::Allocate(bytes); }
    static void operator delete(void* frame, size_t bytes) { block_pool::Free(frame, bytes); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        h.promise().done = true;
        if (h.promise().parent) return h.promise().parent;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one, to its end.
  struct ChildAwaiter {
    Handle child;
    Handle* slot = nullptr;  // the parent's record of its running child
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().parent = parent;
      parent.promise().child = child;
      slot = &parent.promise().child;
      return child;
    }
    void await_resume() {
      if (slot != nullptr) *slot = {};
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

  // For the scheduler: takes ownership of the coroutine frame.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The awaitables. Each records what the routine waits for in its promise; the scheduler
// resumes it when the wait is over.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter Seconds(double seconds);      // game time (scaled)
WaitAwaiter RealSeconds(double seconds);  // real time since start, unscaled
WaitAwaiter NextFixedStep();
// The condition is copied, never moved from, so the caller's object stays whole.
WaitAwaiter UntilCondition(std::function<bool()> condition);

template <class F>
WaitAwaiter Until(F&& condition) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                "a condition that owns something must be a named object here (see routine.h)");
  return UntilCondition(std::function<bool()>(condition));
}

template <class Op>
WaitAwaiter WaitFor(std::shared_ptr<Op>& operation) {
  std::shared_ptr<const AsyncOperation> op = operation;
  return UntilCondition([op] { return op == nullptr || op->IsDone(); });
}
// A temporary operation would be destroyed twice by g++ 12: name it first (see above).
template <class Op>
WaitAwaiter WaitFor(std::shared_ptr<Op>&& operation) = delete;

}  // namespace velmora
