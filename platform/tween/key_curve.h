#pragma once
// KeyCurve: a value over time given by keys that a scene sets (a turn rate over time, the
// colours of a gradient). Between two keys the value is blended linearly; before the
// first key it is the first key's value, after the last the last's. A curve without keys
// gives the type's default value (0, or white for colours).
//
//   FloatCurve spin({{0, 0}, {1, 10}, {2, 10}});   spin.Evaluate(0.5f) == 5
//   ColorGradient fade({{0, Color::White()}, {1, Color::Clear()}});

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/vec.h"
#include "platform/tween/easing.h"

namespace velmora {

template <class T>
class KeyCurve {
 public:
  struct Key {
    float time = 0;
    T value{};
  };

  KeyCurve() = default;
  // Keys in any order; they are kept sorted by time (keys at one time keep their order).
  explicit KeyCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  }

  const std::vector<Key>& Keys() const { return keys_; }

  T Evaluate(float time) const {
    if (keys_.empty()) return T{};
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads the first key
    if (time >= keys_.back().time) return keys_.back().value;
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    float span = b.time - a.time;
    return span > 0 ? Mix(a.value, b.value, (time - a.time) / span) : b.value;
  }

 private:
  std::vector<Key> keys_;
};

using FloatCurve = KeyCurve<float>;
// Colour keys over 0..1 (alpha included).
using ColorGradient = KeyCurve<Color>;

}  // namespace velmora
