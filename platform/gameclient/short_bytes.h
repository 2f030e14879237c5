#pragma once
// Copying and comparing the few bytes of a key or a short text without a library call: the
// loads and stores overlap rather than go past either end, so any size is safe.

#include <cstdint>
#include <cstring>

namespace velmora::short_bytes {

// Copies `size` bytes and tells, from the loads that copy them, whether none has its high
// bit set (all ASCII).
inline bool CopyAscii(char* at, const char* from, size_t size) {
  constexpr uint64_t kHigh8 = 0x8080808080808080u;
  if (size > 32) {
    std::memcpy(at, from, size);
    uint64_t bits, word;
    std::memcpy(&bits, from + size - 8, 8);
    for (size_t i = 0; i + 8 < size; i += 8) {
      std::memcpy(&word, from + i, 8);
      bits |= word;
    }
    return (bits & kHigh8) == 0;
  }
  if (size > 16) {
    uint64_t head[2], tail[2];
    std::memcpy(head, from, 16);
    std::memcpy(tail, from + size - 16, 16);
    std::memcpy(at, head, 16);
    std::memcpy(at + size - 16, tail, 16);
    return ((head[0] | head[1] | tail[0] | tail[1]) & kHigh8) == 0;
  }
  if (size >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(at, &head, 8);
    std::memcpy(at + size - 8, &tail, 8);
    return ((head | tail) & kHigh8) == 0;
  }
  if (size >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(at, &head, 4);
    std::memcpy(at + size - 4, &tail, 4);
    return ((head | tail) & 0x80808080u) == 0;
  }
  uint8_t bits = 0;
  for (size_t i = 0; i < size; ++i) {
    at[i] = from[i];
    bits |= static_cast<uint8_t>(from[i]);
  }
  return bits < 0x80;
}

// Whether `size` bytes at `a` and at `b` are the same.
inline bool Equal(const char* a, const char* b, size_t size) {
  if (size > 24) return std::memcmp(a, b, size) == 0;
  if (size > 16) {
    uint64_t a0, a1, a2, b0, b1, b2;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + 8, 8);
    std::memcpy(&b1, b + 8, 8);
    std::memcpy(&a2, a + size - 8, 8);
    std::memcpy(&b2, b + size - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1) | (a2 ^ b2)) == 0;
  }
  if (size >= 8) {
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + size - 8, 8);
    std::memcpy(&b1, b + size - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (size >= 4) {
    uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 4);
    std::memcpy(&b0, b, 4);
    std::memcpy(&a1, a + size - 4, 4);
    std::memcpy(&b1, b + size - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  for (size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace velmora::short_bytes
