#pragma once
// The seat rotation every table uses: the local player sits at screen seat 0 and the
// others follow round the table in server order, screen seat = (order - myOrder + N) mod N
// for a table of N seats. Seat orders come from the server, so an order or an own order
// outside 0..N-1 has no screen seat.

#include <optional>

namespace velmora {

constexpr std::optional<int> ScreenSeat(int order, int myOrder, int seatCount) {
  if (seatCount <= 0 || order < 0 || order >= seatCount || myOrder < 0 || myOrder >= seatCount) {
    return std::nullopt;
  }
  return (order - myOrder + seatCount) % seatCount;
}

}  // namespace velmora
