#pragma once
// Handles: what anything keeps across frames instead of a pointer. A handle reads as empty
// once the object or component it names is destroyed (at once for a destroy-now, at the
// end-of-frame flush otherwise), so a stale reference can never reach freed memory.

#include <memory>
#include <new>

#include "platform/runtime/block_pool.h"

namespace velmora {

// Base of everything a handle can name. The token expires when the thing is destroyed.
class Lifetime {
 public:
  Lifetime() : token_(NewToken()) {}
  Lifetime(const Lifetime&) : token_(NewToken()) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  bool IsAlive() const { return token_ != nullptr; }
  // Objects and components live in the runtime's block pool (block_pool.h).
  static void* operator new(size_t bytes) { return block_pool::Allocate(bytes); }
  static void operator delete(void* block, size_t bytes) { block_pool::Free(block, bytes); }
  static void* operator new(size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
  static void operator delete(void* block, size_t bytes, std::align_val_t align) { ::operator delete(block, bytes, align); }
  std::weak_ptr<void> LifetimeToken() const { return token_; }

 protected:
  // Called by the runtime when the thing is destroyed; handles read empty from now on.
  void EndLifetime() { token_.reset(); }

 private:
  static std::shared_ptr<void> NewToken() { return std::allocate_shared<char>(block_pool::Allocator<char>(), 0); }
  std::shared_ptr<void> token_;
  friend class Runtime;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: implicit on purpose, a handle is made where a pointer is at hand
    if (target != nullptr && target->IsAlive()) {
      token_ = target->LifetimeToken();
      target_ = target;
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Handle(); }

  // Two handles are equal when they name the same live thing, or are both empty.
  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  std::weak_ptr<void> token_;
  T* target_ = nullptr;
};

// A handle to a component of type T found with a checked cast.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
  return Handle<T>(dynamic_cast<T*>(h.Get()));
}

}  // namespace velmora
