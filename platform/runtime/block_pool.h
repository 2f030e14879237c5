#pragma once
// The memory of scene objects, components and their handle tokens: blocks of a few sizes
// cut from slabs of 64 KiB, each slab holding blocks of one size, kept per thread and
// reused. Blocks go out in address order; once every block of a slab is given back the
// slab starts over from its first block (or serves another size), so a scene built after
// others were torn down sits in memory in creation order again, and a frame and a
// teardown that walk it in that order read memory in order too. Freeing a block is a
// push on its slab's list rather than a heap free.
//
// Sizes are rounded up to 16 bytes; blocks over 512 bytes come from the heap. A block may
// be given back on any thread (its own thread takes it back at its next refill). Slabs
// are never given back to the heap: the memory a scene once took stays for the next one.
// Under the address sanitizer every block comes from the heap, so a use after free is
// still caught.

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
