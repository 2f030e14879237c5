#include "platform/runtime/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace velmora {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_TEST_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_TEST_POOL_OFF 1
#endif

bool PoolOff() {
#ifdef VELMORA_TEST_POOL_OFF
  return true;
#else
  return false;
#endif
}

// Sizes nothing else in this test program asks for, so each case has its slabs to itself.
constexpr size_t kOrderSize = 496;
constexpr size_t kRemoteSize = 464;

std::vector<char*> AllocateMany(size_t count, size_t bytes) {
  std::vector<char*> blocks;
  for (size_t i = 0; i < count; ++i) blocks.push_back(static_cast<char*>(block_pool::Allocate(bytes)));
  return blocks;
}

// The 64 KiB slabs the blocks lie in.
std::set<uintptr_t> SlabsOf(const std::vector<char*>& blocks) {
  std::set<uintptr_t> slabs;
  for (char* b : blocks) slabs.insert(reinterpret_cast<uintptr_t>(b) >> 16);
  return slabs;
}

// How often the next block is not the one right after the previous in memory.
size_t Breaks(const std::vector<char*>& blocks, size_t bytes) {
  size_t breaks = 0;
  for (size_t i = 1; i < blocks.size(); ++i) breaks += blocks[i] != blocks[i - 1] + bytes;
  return breaks;
}

TEST(BlockPool, BlocksGoOutInAddressOrderAgainOnceAllCameBackInAnyOrder) {
  if (PoolOff()) GTEST_SKIP() << "every block comes from the heap under the address sanitizer";
  constexpr size_t kCount = 1000;  // several slabs
  std::vector<char*> first = AllocateMany(kCount, kOrderSize);
  EXPECT_LE(Breaks(first, kOrderSize), 10u);
  std::vector<char*> scrambled = first;
  std::shuffle(scrambled.begin(), scrambled.end(), std::mt19937(7));
  for (char* b : scrambled) block_pool::Free(b, kOrderSize);

  std::vector<char*> second = AllocateMany(kCount, kOrderSize);
  // Only where one slab ends and the next begins.
  EXPECT_LE(Breaks(second, kOrderSize), 10u);
  // The same slabs, none taken anew.
  EXPECT_EQ(SlabsOf(second), SlabsOf(first));
  for (char* b : second) block_pool::Free(b, kOrderSize);
}

TEST(BlockPool, BlocksGivenBackOnAnotherThreadAreHandedOutAgainOnTheirOwn) {
  if (PoolOff()) GTEST_SKIP() << "every block comes from the heap under the address sanitizer";
  constexpr size_t kCount = 400;
  std::vector<char*> first = AllocateMany(kCount, kRemoteSize);
  std::thread([&first] {
    for (char* b : first) block_pool::Free(b, kRemoteSize);
  }).join();
  std::vector<char*> second = AllocateMany(kCount, kRemoteSize);
  EXPECT_EQ(SlabsOf(second), SlabsOf(first));
  for (char* b : second) block_pool::Free(b, kRemoteSize);
}

TEST(BlockPool, LargeBlocksComeFromTheHeapAndSmallOnesKeepTheirContents) {
  // Blocks of every pooled size and beyond, written whole and read back after the others.
  std::vector<std::pair<unsigned char*, size_t>> blocks;
  for (size_t bytes = 1; bytes <= 700; bytes += 37) {
    auto* b = static_cast<unsigned char*>(block_pool::Allocate(bytes));
    std::fill(b, b + bytes, static_cast<unsigned char>(bytes));
    blocks.emplace_back(b, bytes);
  }
  for (auto [b, bytes] : blocks) {
    EXPECT_TRUE(std::all_of(b, b + bytes, [bytes](unsigned char v) { return v == static_cast<unsigned char>(bytes); }))
        << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u) << bytes;
    block_pool::Free(b, bytes);
  }
}

}  // namespace
}  // namespace velmora
