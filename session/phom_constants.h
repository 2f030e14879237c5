#pragma once
// PhomConstants: the card scales every card table reads for its views. The Phỏm table adds
// its own constants to the same namespace (tables/phom/phom_constants.h).

#include "platform/runtime/vec.h"

namespace velmora::PhomConstants {

inline constexpr Vec3 MY_SCALE_CARD{1, 1, 1};       // cards of the own hand
inline constexpr Vec3 SCALE_CARD{0.65f, 0.65f, 1};  // every other card view, flying deal cards

}  // namespace velmora::PhomConstants
