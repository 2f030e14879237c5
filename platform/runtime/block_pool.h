#pragma once
// The memory of scene objects, components and their handle tokens: blocks of a few sizes
// cut from slabs, kept per thread and reused. A scene built in one go sits in its slabs in
// creation order, so a frame and a teardown that walk it in that order read memory in
// order too, and freeing a block is a push on a list rather than a heap free.
//
// Sizes are rounded up to 16 bytes; blocks over 512 bytes come from the heap. A block may
// be given back on any thread (it joins that thread's list). Slabs are never given back:
// the memory a scene once took stays for the next one. Under the address sanitizer every
// block comes from the heap, so a use after free is still caught.

#include <cstddef>

namespace velmora::block_pool {

void* Allocate(size_t bytes);
// A block from Allocate with the same `bytes`.
void Free(void* block, size_t bytes);

// For std::allocate_shared: the control block of a handle token.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}  // NOLINT: rebinding
  T* allocate(size_t n) { return static_cast<T*>(block_pool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { block_pool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const { return true; }
};

}  // namespace velmora::block_pool
