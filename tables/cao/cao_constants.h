#pragma once
// The Cào table's layout and timing constants, and its card template names. The card
// scales are the ones every card table shares (session/phom_constants.h).

#include "session/phom_constants.h"

namespace velmora::CaoConstants {

inline constexpr Vec3 MY_SCALE_CARD = PhomConstants::MY_SCALE_CARD;
inline constexpr Vec3 SCALE_CARD = PhomConstants::SCALE_CARD;
inline constexpr float MY_SPACE_CARD = 110;     // between own cards
inline constexpr double TIME_CARD_DEAL = 0.01;  // between dealt cards
inline constexpr double TIME_CARD_MOVE_DEAL = 1;
inline constexpr double TIME_DEAL = 1;          // after the last dealt card
inline constexpr double TIME_FLIP_CARD = 0.2;   // each half of the own card's turn
inline constexpr double TIME_CARD_MOVE = 0.5;

inline constexpr const char* kCardTemplate = "Cao/Card";
inline constexpr const char* kMoneyTemplate = "Cao/FlyingMoney";

}  // namespace velmora::CaoConstants
