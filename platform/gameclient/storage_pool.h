#pragma once
// Per-thread reuse of the small blocks that objects keep their entries in, and that the wire
// decoder makes its objects in. A message decoded after another takes the blocks the last
// one gave back rather than going to the heap for each, as a message-by-message arena would.
//
// Sizes are rounded up to 64 bytes. Blocks up to 2 KiB are kept, at most kKeptPerSize of
// each size; anything larger, or over that count, goes straight back to the heap, and so
// does everything kept when the thread ends. A block may be given back on any thread.

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/gameclient/per_thread.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_STORAGE_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_STORAGE_POOL_ASAN 1
#endif
#ifdef VELMORA_STORAGE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace velmora::storage_pool {

inline constexpr size_t kUnit = 64;
inline constexpr size_t kSizes = 32;  // 64 B to 2 KiB
inline constexpr uint32_t kKeptPerSize = 8;

class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() {
    for (size_t size = 0; size < kSizes; ++size) {
      while (counts_[size] > 0) {
        void* block = kept_[size][--counts_[size]];
        Unpoison(block, (size + 1) * kUnit);
        ::operator delete(block);
      }
    }
  }

  // `bytes` of at least one.
  void* Allocate(size_t bytes) {
    size_t size = (bytes - 1) / kUnit;
    if (size < kSizes && counts_[size] > 0) {
      void* block = kept_[size][--counts_[size]];
      Unpoison(block, (size + 1) * kUnit);
      return block;
    }
    return New(bytes);
  }

  // A block from the heap as the pool hands them out: a kept size is rounded up, so that
  // any block of that size may be kept later, whoever made it.
  static void* New(size_t bytes) {
    size_t size = (bytes - 1) / kUnit;
    return ::operator new(size < kSizes ? (size + 1) * kUnit : bytes);
  }

  // A block from Allocate with the same `bytes`.
  void Free(void* block, size_t bytes) {
    size_t size = (bytes - 1) / kUnit;
    if (size < kSizes && counts_[size] < kKeptPerSize) {
      Poison(block, (size + 1) * kUnit);
      kept_[size][counts_[size]++] = block;
      return;
    }
    ::operator delete(block);
  }

  uint32_t KeptCount(size_t bytes) const {
    size_t size = (bytes - 1) / kUnit;
    return size < kSizes ? counts_[size] : 0;
  }

 private:
  // Under the address sanitizer a kept block reads as freed, so a use after it was given
  // back is still caught.
  static void Poison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef VELMORA_STORAGE_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
  }
  static void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef VELMORA_STORAGE_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
  }

  void* kept_[kSizes][kKeptPerSize];
  uint8_t counts_[kSizes] = {};
};

inline void* Allocate(size_t bytes) {
  Pool* pool = PerThread<Pool>::Get();
  return pool ? pool->Allocate(bytes) : Pool::New(bytes);
}

inline void Free(void* block, size_t bytes) {
  if (Pool* pool = PerThread<Pool>::Get()) return pool->Free(block, bytes);
  ::operator delete(block);
}

}  // namespace velmora::storage_pool
