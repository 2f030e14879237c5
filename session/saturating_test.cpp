/*
 * Runs tables of cases through the saturating helpers at int64_t, with two products at int32_t.
 * Each row holds the operands and the expected results worked out by hand, and the trace or
 * message prints the operands, so a failure names its row.
 */
#include "session/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace velmora {
namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(Saturating, SumsDifferencesAndProductsStopAtTheLimits) {
  struct Case {
    int64_t a, b, sum, difference, product;
  };
  // With kMin and -1 the exact product is one above kMax, so it stops there, while the sum
  // overflows downwards and the difference still fits. kMax / 2 + 1 is 2^62, and its double is
  // again one above kMax.
  const Case cases[] = {
      {2, 3, 5, -1, 6},
      {-2, 3, 1, -5, -6},
      {kMax, 1, kMax, kMax - 1, kMax},
      {kMin, -1, kMin, kMin + 1, kMax},
      {kMin, 1, kMin + 1, kMin, kMin},
      {kMax, kMin, -1, kMax, kMin},
      {kMin, kMax, -1, kMin, kMin},
      {kMax / 2 + 1, 2, kMax / 2 + 3, kMax / 2 - 1, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " and " << c.b);
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
    EXPECT_EQ(SaturatingMul(c.a, c.b), c.product);
  }
  EXPECT_EQ(SaturatingMul(20, std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SaturatingMul(-20, std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::min());
  // kMin + 1 negates exactly to kMax, so kMin is the one value whose size is capped.
  for (auto [a, size] : {std::pair{int64_t{2000}, int64_t{2000}}, {-2000, 2000}, {0, 0}, {kMax, kMax}, {kMin, kMax},
                         {kMin + 1, kMax}}) {
    EXPECT_EQ(SaturatingAbs(a), size) << a;
  }
}

TEST(Saturating, AnAmountAgainstSeveralStakesIsComparedOnTheExactProduct) {
  struct Case {
    int64_t amount, times, stake;
    bool atLeast;
  };
  // kMax is 4 × (kMax / 4) + 3, so four stakes of kMax / 4 still fit and one more per stake
  // overflows.
  const Case cases[] = {
      {50000, 4, 12500, true},  // equality passes
      {50000, 4, 12501, false},
      {0, 10, 0, true},  // a stake of 0 asks for nothing
      {kMax, 4, kMax / 4, true},
      {kMax, 4, kMax / 4 + 1, false},  // four stakes beyond the type
      {kMax, 10, kMax, false},
      {kMin, 10, kMin, true},  // a product below the type is less than any amount
      {50000, 4, kMin / 2 + 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " against " << c.times << " x " << c.stake);
    EXPECT_EQ(AtLeastTimes(c.amount, c.times, c.stake), c.atLeast);
  }
}

}  // namespace
}  // namespace velmora
