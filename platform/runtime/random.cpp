#include "platform/runtime/random.h"

#include <random>

namespace velmora {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

float Random::Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(Engine()); }

int Random::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, max_exclusive - 1)(Engine());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return min + (max - min) * Value();
}

}  // namespace velmora
