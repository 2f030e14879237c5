#pragma once
// Arithmetic on amounts and counts that come from the server. Any value the server sends
// may sit at the edge of its type, so a sum, difference or product of them never wraps:
// where an amount is shown or kept it stops at the type's limit, and a comparison with a
// product ("has at least four stakes") is decided on the exact product.

#include <concepts>
#include <limits>

namespace velmora {

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingMul(T a, T b) {
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// The size of an amount whatever its sign; the most negative value has no positive twin
// and gives the largest one.
template <std::integral T>
constexpr T SaturatingAbs(T a) {
  if (a >= 0) return a;
  return a == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : -a;
}

// Whether `amount` >= `times` × `stake`, on the exact product: a product beyond the type
// is more than any amount, one below it less than any.
template <std::integral T>
constexpr bool AtLeastTimes(T amount, T times, T stake) {
  T product{};
  if (!__builtin_mul_overflow(times, stake, &product)) return amount >= product;
  return (times < 0) != (stake < 0);
}

}  // namespace velmora
