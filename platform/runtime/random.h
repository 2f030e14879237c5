#pragma once
// The uniform random source of the process, seedable so that tests are repeatable.

#include <cstdint>

namespace velmora {

class Random {
 public:
  static void Seed(uint32_t seed);
  static float Value();                        // [0, 1]
  static int Range(int min, int max_exclusive);  // max <= min gives min
  static float Range(float min, float max);    // [min, max]
};

}  // namespace velmora
