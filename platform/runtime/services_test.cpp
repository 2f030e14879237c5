// The small services of the runtime: the main-thread queue, the resource index, the random
// source and the wall clock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/runtime/main_thread_queue.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

TEST(MainThreadQueue, RunsOnDrainDropsGoneReceiversAndDefersWhatTheBatchPosts) {
  MainThreadQueue q;
  std::atomic<int> ran{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) q.Post([&] { ++ran; });
    });
  }
  // Joining first makes the count exact: 4 threads with 250 posts each give 1000 entries.
  for (auto& t : threads) t.join();
  EXPECT_EQ(ran.load(), 0) << "nothing runs before the drain";
  EXPECT_EQ(q.Drain(), 1000u);
  EXPECT_EQ(ran.load(), 1000);

  auto receiver = std::make_shared<int>(0);
  q.Post(receiver, [&] { ++ran; });
  // This drops the last owner before the drain. Had the queue kept the receiver alive, its entry
  // would run and the count would reach 1001.
  receiver.reset();
  q.Post([&] { q.Post([&] { ran += 10; }); });
  q.Post([] { throw std::runtime_error("bad entry"); });
  // The two are the entry that posts again and the one that throws, so an exception neither
  // escapes Drain nor goes uncounted.
  EXPECT_EQ(q.Drain(), 2u);
  EXPECT_EQ(ran.load(), 1000) << "the gone receiver's entry is dropped; the nested post waits";
  EXPECT_EQ(q.Drain(), 1u);
  EXPECT_EQ(ran.load(), 1010);
}

TEST(Resources, MissingIsEmptyAndFoldersList) {
  testing::TestRuntime t;
  Resources& r = t->Assets();
  r.AddSprite({"Cards/2H", "cards", "2H", 80, 110});
  r.AddSprite({"Cards/Back/Red", "cards", "back", 80, 110});
  // Shares the prefix "Cards" without being in that folder, so a plain prefix match would return
  // three sprites instead of two.
  r.AddSprite({"CardsExtra/X", "extra", "x", 1, 1});
  r.AddClip({"Sounds/deal", "deal", 0.4});
  EXPECT_EQ(r.Sprite("Cards/2H")->width, 80);
  EXPECT_FALSE(r.Sprite("Cards/9Z").has_value());
  EXPECT_EQ(r.SpritesIn("Cards").size(), 2u) << "a folder does not match a longer name";
  // The folder may be given with a trailing slash as well as without.
  EXPECT_EQ(r.ClipsIn("Sounds/").front().length, 0.4);
  EXPECT_EQ(r.Texture("none"), nullptr);
  EXPECT_EQ(r.Template("none"), nullptr);
}

TEST(RandomSource, SeededRepeatableAndInRange) {
  Random::Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 5));
  Random::Seed(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 5), first[i]);
  for (int i = 0; i < 1000; ++i) {
    // The integer form excludes its upper bound, so this yields 3, 4 or 5, while the float form
    // may return either end.
    int n = Random::Range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    float v = Random::Value();
    EXPECT_GE(v, 0.f);
    EXPECT_LE(v, 1.f);
    float f = Random::Range(-2.f, 2.f);
    EXPECT_GE(f, -2.f);
    EXPECT_LE(f, 2.f);
  }
  // An empty integer range returns its lower bound.
  EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(WallClockSource, InjectableForTests) {
  using namespace std::chrono;
  // The offset is in minutes: 7 * 60 = 420, seen below as seven hours between local and UTC time.
  auto fixed = std::make_shared<FixedWallClock>(system_clock::time_point(seconds(1700000000)), 7 * 60);
  Time::SetWallClock(fixed);
  EXPECT_EQ(Time::NowUtc(), system_clock::time_point(seconds(1700000000)));
  EXPECT_EQ(Time::NowLocal() - Time::NowUtc(), hours(7));
  // Null brings back the real clock, which also keeps the fixed time from leaking into later
  // tests.
  Time::SetWallClock(nullptr);
  EXPECT_GT(Time::NowUtc(), system_clock::time_point(seconds(1700000000)));
}

}  // namespace
}  // namespace velmora
