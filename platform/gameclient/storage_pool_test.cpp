#include "platform/gameclient/storage_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/gameclient/wire.h"

namespace velmora::storage_pool {
namespace {

TEST(StoragePool, GivenBackBlocksAreTakenAgainBySizeWithinTheCaps) {
  Pool pool;
  // Sizes that round to the same 64 bytes share their blocks; others do not.
  void* a = pool.Allocate(100);
  std::memset(a, 0xAB, 128);  // the whole rounded size is usable
  pool.Free(a, 100);
  EXPECT_EQ(pool.KeptCount(128), 1u);
  EXPECT_EQ(pool.Allocate(65), a);
  void* b = pool.Allocate(64);
  EXPECT_NE(b, a);
  pool.Free(b, 64);
  EXPECT_EQ(pool.KeptCount(128), 0u);
  EXPECT_EQ(pool.KeptCount(64), 1u);
  pool.Free(a, 128);

  // At most kKeptPerSize of one size are kept; the rest go back to the heap.
  std::vector<void*> many;
  for (uint32_t i = 0; i < kKeptPerSize + 3; ++i) many.push_back(pool.Allocate(300));
  for (void* block : many) pool.Free(block, 300);
  EXPECT_EQ(pool.KeptCount(300), kKeptPerSize);

  // Blocks past the largest kept size are never kept.
  void* big = pool.Allocate(kSizes * kUnit + 1);
  pool.Free(big, kSizes * kUnit + 1);
  EXPECT_EQ(pool.KeptCount(kSizes * kUnit + 1), 0u);
}

// Objects made on one thread may end on another: the block goes to that thread's pool, and
// that thread's end frees what it kept (the leak checker of the sanitizer build sees it).
TEST(StoragePool, DecodedObjectsMayEndOnAnotherThread) {
  KeyValueObject sent;
  std::vector<KeyValueObjectPtr> players;
  for (int i = 0; i < 3; ++i) {
    auto player = KeyValueObject::Create();
    player->PutInt("Order", i);
    player->PutText("IdUser", "a name longer than the inline sixteen");
    players.push_back(player);
  }
  sent.PutObjectArray("Players", players);
  std::string encoded;
  ASSERT_EQ(wire::EncodeObject(sent, encoded), wire::WireError::None);

  for (int round = 0; round < 3; ++round) {
    auto decoded = std::make_unique<KeyValueObject>();
    ASSERT_EQ(wire::DecodeObject(encoded, *decoded), wire::WireError::None);
    KeyValueObjectPtr kept = decoded->GetObjectArray("Players")[1];
    std::thread([decoded = std::move(decoded)]() mutable { decoded.reset(); }).join();
    EXPECT_EQ(kept->GetText("IdUser"), "a name longer than the inline sixteen");
    std::thread([kept = std::move(kept)]() mutable { kept.reset(); }).join();
  }
  KeyValueObject again;
  ASSERT_EQ(wire::DecodeObject(encoded, again), wire::WireError::None);
  EXPECT_EQ(again, sent);
}

}  // namespace
}  // namespace velmora::storage_pool
