/*
 * Compares ScreenSeat with written-out tables for four and five seats, then checks that bad orders
 * and table sizes give no seat.
 */
#include "session/seat_rotation.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SeatRotation, TheOwnSeatIsScreenSeatZeroAndTheOthersFollowInServerOrder) {
  // rows: own order; columns: server order; entries: screen seat.
  const int four[4][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}};
  // With own order 1 of 4, server order 0 gives (0 - 1 + 4) % 4 = 3.
  for (int mine = 0; mine < 4; ++mine) {
    for (int order = 0; order < 4; ++order) {
      EXPECT_EQ(ScreenSeat(order, mine, 4), four[mine][order]) << mine << " " << order;
    }
  }
  const int five[5][5] = {
      {0, 1, 2, 3, 4}, {4, 0, 1, 2, 3}, {3, 4, 0, 1, 2}, {2, 3, 4, 0, 1}, {1, 2, 3, 4, 0}};
  for (int mine = 0; mine < 5; ++mine) {
    for (int order = 0; order < 5; ++order) {
      EXPECT_EQ(ScreenSeat(order, mine, 5), five[mine][order]) << mine << " " << order;
    }
  }
}

TEST(SeatRotation, OrdersOutsideTheTableHaveNoSeat) {
  struct Case {
    int order, mine, seats;
  };
  // The extreme values must be refused before the subtraction, which would overflow int for order
  // 0 and the smallest own order.
  for (Case c : {Case{4, 0, 4}, Case{-1, 0, 4}, Case{0, 4, 4}, Case{0, -1, 5}, Case{5, 2, 5},
                 Case{0, 0, 0}, Case{2147483647, 0, 5}, Case{0, -2147483647 - 1, 5}}) {
    EXPECT_FALSE(ScreenSeat(c.order, c.mine, c.seats)) << c.order << " " << c.mine << " " << c.seats;
  }
}

}  // namespace
}  // namespace velmora
