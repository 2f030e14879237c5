#pragma once
// CatteConstants: the card scales the Catte and Xì Dách tables read for their views. The
// Catte table adds its layout and timing constants to the same namespace
// (tables/catte/catte_constants.h).

#include "platform/runtime/vec.h"

namespace velmora::CatteConstants {

inline constexpr Vec3 MY_SCALE_CARD{1, 1, 1};       // cards of the own hand
inline constexpr Vec3 SCALE_CARD{0.7f, 0.7f, 1};    // played and laid-open cards, Xì Dách's dealt card
inline constexpr Vec3 SCALE_CATTE{0.7f, 0.7f, 1};   // a dealt card's flight, show-round cards

}  // namespace velmora::CatteConstants
