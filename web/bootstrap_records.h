#pragma once
// The two parts of the start-up data that are plain numbers: the lucky wheel's twelve
// prizes and the online-time rewards. The hub's wheel panel (QuaysoContent) and its
// online-reward panel (OnlineTimeCount) derive from these records, so a record read here
// is also a plain QuaysoContent or OnlineTimeCount part.

#include <cstdint>

namespace velmora {

struct QuaysoPrizes {
  // The prizes of the twelve segments, in segment order.
  std::int32_t c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0;
  std::int32_t c7 = 0, c8 = 0, c9 = 0, c10 = 0, c11 = 0, c12 = 0;
};

struct OnlineTimeRewards {
  // The rewards after 5, 30, 60 and 120 minutes online.
  std::int32_t _5p = 0;
  std::int32_t _30p = 0;
  std::int32_t _60p = 0;
  std::int32_t _120p = 0;
};

}  // namespace velmora
