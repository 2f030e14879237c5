#pragma once
// The codec's one result type: a value, or the reason there is none. Decoders return it
// instead of throwing, so hostile input can never unwind through the caller's frame.

#include <string>
#include <utility>
#include <variant>

namespace velmora {

struct Failure {
  std::string message;
};

template <typename T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool HasValue() const { return state_.index() == 0; }
  explicit operator bool() const { return HasValue(); }

  // Reading the value of a failure is a caller bug; it throws std::bad_variant_access.
  T& Value() & { return std::get<0>(state_); }
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }

  T ValueOr(T fallback) const& { return HasValue() ? Value() : std::move(fallback); }
  T ValueOr(T fallback) && { return HasValue() ? std::move(*this).Value() : std::move(fallback); }

  // Empty for a value.
  const std::string& ErrorMessage() const {
    static const std::string kNone;
    return HasValue() ? kNone : std::get<1>(state_).message;
  }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace velmora
