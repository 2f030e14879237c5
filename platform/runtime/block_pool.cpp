#include "platform/runtime/block_pool.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <mutex>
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
constexpr size_t kSlabBytes = 64 * 1024;  // a slab is aligned to its size: a block finds it by masking
constexpr size_t kSlabsPerChunk = 32;     // slabs are cut from chunks of 2 MiB
constexpr size_t kHeaderBytes = 64;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool;

// The head of a slab. Its blocks are all of one size; a slab whose blocks are all given
// back starts over from its first block, whatever order they came back in.
struct Slab {
  FreeBlock* free = nullptr;  // blocks given back, to be handed out again first
  char* bump = nullptr;       // the first block never handed out since the slab (re)started
  char* end = nullptr;        // past its last whole block
  Pool* pool = nullptr;       // the thread whose lists it is in
  Slab* prev = nullptr;       // in its size's list of slabs with room, or the list of empty ones
  Slab* next = nullptr;
  uint32_t live = 0;          // blocks handed out and not given back
  uint16_t size = 0;          // its size's index
  bool listed = false;        // in its size's list of slabs with room
};
static_assert(sizeof(Slab) <= kHeaderBytes);

struct SizeClass {
  Slab* current = nullptr;    // where blocks of this size are handed out
  Slab* with_room = nullptr;  // other slabs of this size with blocks given back
};

// One per thread, never freed: a block given back after its thread ended still finds it.
struct Pool {
  SizeClass sizes[kSizes];
  Slab* empty = nullptr;  // slabs with no block handed out, for any size
  char* chunk_next = nullptr;
  size_t chunk_left = 0;  // slabs left in the current chunk
  // Blocks given back on other threads, handed over at the next refill.
  std::mutex remote_mutex;
  FreeBlock* remote = nullptr;
  std::atomic<bool> remote_pending{false};
};

thread_local Pool* t_pool = nullptr;

Pool& ThisThread() {
  if (t_pool == nullptr) t_pool = new Pool();
  return *t_pool;
}

Slab* SlabOf(void* block) {
  return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t{kSlabBytes - 1});
}

char* FirstBlock(Slab* s) { return reinterpret_cast<char*>(s) + kHeaderBytes; }

void Unlink(Slab*& head, Slab* s) {
  if (s->prev != nullptr) {
    s->prev->next = s->next;
  } else {
    head = s->next;
  }
  if (s->next != nullptr) s->next->prev = s->prev;
  s->prev = s->next = nullptr;
}

void Push(Slab*& head, Slab* s) {
  s->prev = nullptr;
  s->next = head;
  if (head != nullptr) head->prev = s;
  head = s;
}

// A slab with no block out starts over: its blocks go out in address order again.
void Restart(Slab* s) {
  s->free = nullptr;
  s->bump = FirstBlock(s);
}

Slab* NewSlab(Pool& pool) {
  if (pool.chunk_left == 0) {
    // A chunk is never given back; one spare slab's worth lets it start on a slab boundary.
    char* raw = static_cast<char*>(::operator new(kSlabsPerChunk * kSlabBytes + kSlabBytes));
    const uintptr_t at = (reinterpret_cast<uintptr_t>(raw) + kSlabBytes - 1) & ~uintptr_t{kSlabBytes - 1};
    pool.chunk_next = reinterpret_cast<char*>(at);
    pool.chunk_left = kSlabsPerChunk;
  }
  auto* s = new (pool.chunk_next) Slab();
  pool.chunk_next += kSlabBytes;
  --pool.chunk_left;
  s->pool = &pool;
  return s;
}

void FreeHere(Pool& pool, Slab* s, FreeBlock* b);

void TakeRemote(Pool& pool) {
  FreeBlock* list = nullptr;
  {
    std::lock_guard<std::mutex> lock(pool.remote_mutex);
    list = pool.remote;
    pool.remote = nullptr;
    pool.remote_pending.store(false, std::memory_order_relaxed);
  }
  while (list != nullptr) {
    FreeBlock* next = list->next;
    FreeHere(pool, SlabOf(list), list);
    list = next;
  }
}

// The current slab of `size` has no room left: the next one with room, an empty one, or a new one.
Slab* Refill(Pool& pool, size_t size) {
  SizeClass& cls = pool.sizes[size];
  if (pool.remote_pending.load(std::memory_order_relaxed)) {
    TakeRemote(pool);
    // What came back may have made room in the current slab.
    if (Slab* c = cls.current; c != nullptr && (c->free != nullptr || c->bump != c->end)) return c;
  }
  Slab* s = cls.with_room;
  if (s != nullptr) {
    Unlink(cls.with_room, s);
    s->listed = false;
  } else {
    s = pool.empty;
    if (s != nullptr) {
      Unlink(pool.empty, s);
    } else {
      s = NewSlab(pool);
    }
    const size_t block = (size + 1) * kUnit;
    s->size = static_cast<uint16_t>(size);
    s->end = FirstBlock(s) + (kSlabBytes - kHeaderBytes) / block * block;
    Restart(s);
  }
  cls.current = s;
  return s;
}

void FreeHere(Pool& pool, Slab* s, FreeBlock* b) {
  assert(s->live > 0);
  b->next = s->free;
  s->free = b;
  if (--s->live != 0) {
    if (!s->listed && s != pool.sizes[s->size].current) {
      s->listed = true;
      Push(pool.sizes[s->size].with_room, s);
    }
    return;
  }
  Restart(s);
  if (s == pool.sizes[s->size].current) return;
  if (s->listed) {
    Unlink(pool.sizes[s->size].with_room, s);
    s->listed = false;
  }
  Push(pool.empty, s);
}

}  // namespace

void* Allocate(size_t bytes) {
#ifndef VELMORA_BLOCK_POOL_OFF
  const size_t size = bytes == 0 ? 0 : (bytes - 1) / kUnit;
  if (size < kSizes) {
    Pool& pool = ThisThread();
    Slab* s = pool.sizes[size].current;
    for (;;) {
      if (s != nullptr) {
        if (FreeBlock* b = s->free) {
          s->free = b->next;
          ++s->live;
          return b;
        }
        const size_t block = (size + 1) * kUnit;
        if (s->end - s->bump >= static_cast<ptrdiff_t>(block)) {
          void* b = s->bump;
          s->bump += block;
          ++s->live;
          return b;
        }
      }
      s = Refill(pool, size);
    }
  }
#endif
  return ::operator new(bytes);
}

void Free(void* block, size_t bytes) {
  if (block == nullptr) return;
#ifndef VELMORA_BLOCK_POOL_OFF
  const size_t size = bytes == 0 ? 0 : (bytes - 1) / kUnit;
  if (size < kSizes) {
    Slab* s = SlabOf(block);
    assert(s->size == size);
    auto* b = static_cast<FreeBlock*>(block);
    Pool& pool = *s->pool;
    if (&pool == t_pool) {
      FreeHere(pool, s, b);
      return;
    }
    std::lock_guard<std::mutex> lock(pool.remote_mutex);
    b->next = pool.remote;
    pool.remote = b;
    pool.remote_pending.store(true, std::memory_order_relaxed);
    return;
  }
#endif
  ::operator delete(block, bytes);
}

}  // namespace velmora::block_pool
