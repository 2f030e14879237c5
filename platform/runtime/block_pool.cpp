#include "platform/runtime/block_pool.h"

#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_BLOCK_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_BLOCK_POOL_OFF 1
#endif

namespace velmora::block_pool {
namespace {

constexpr size_t kUnit = 16;
constexpr size_t kSizes = 32;  // 16 B to 512 B
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  FreeBlock* free[kSizes] = {};
};

thread_local Lists t_lists;

}  // namespace

void* Allocate(size_t bytes) {
#ifndef VELMORA_BLOCK_POOL_OFF
  const size_t size = bytes == 0 ? 0 : (bytes - 1) / kUnit;
  if (size < kSizes) {
    FreeBlock*& head = t_lists.free[size];
    if (head == nullptr) {
      // A new slab, cut so that blocks are handed out in address order.
      const size_t block = (size + 1) * kUnit, count = kSlabBytes / block;
      char* slab = static_cast<char*>(::operator new(kSlabBytes));
      for (size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
        b->next = head;
        head = b;
      }
    }
    FreeBlock* b = head;
    head = b->next;
    return b;
  }
#endif
  return ::operator new(bytes);
}

void Free(void* block, size_t bytes) {
  if (block == nullptr) return;
#ifndef VELMORA_BLOCK_POOL_OFF
  const size_t size = bytes == 0 ? 0 : (bytes - 1) / kUnit;
  if (size < kSizes) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = t_lists.free[size];
    t_lists.free[size] = b;
    return;
  }
#endif
  ::operator delete(block, bytes);
}

}  // namespace velmora::block_pool
