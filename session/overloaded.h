#pragma once
// Overloaded: one visitor made of several lambdas, for std::visit over a dispatcher's typed
// messages.

namespace velmora {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace velmora
