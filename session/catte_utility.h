#pragma once
// CatteUtility: the five-seat rotation the Catte and XiPe tables share. The Catte table adds
// its card comparison to the same namespace (tables/catte/catte_rules.h).

#include <cstdint>

namespace velmora::CatteUtility {

// The screen seat of server order `yourOrder` as seen from own order `myOrder` on a
// five-seat table: (5 - myOrder + yourOrder) with the truncating remainder of 5, 0 being
// the own seat. For orders 0..4 and an own order of -1..4 it is 0..4; an own order of -1
// (not known yet) puts order 4 at seat 0 and order k at seat k + 1. Worked out in 64 bits
// so that no pair of ints overflows.
constexpr int ParseOrderByMe(int myOrder, int yourOrder) {
  const int64_t d = int64_t{5} - myOrder + yourOrder;
  return static_cast<int>(d % 5);
}

}  // namespace velmora::CatteUtility
