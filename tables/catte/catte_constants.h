#pragma once
// CatteConstants: the Catte table's layout and timing. The card scales it shares with the
// Xì Dách table are in session/catte_constants.h.

#include "session/catte_constants.h"

namespace velmora::CatteConstants {

inline constexpr float MY_SPACE_CARD = 100;           // between own hand cards
inline constexpr float SPACE_CARD = 30;               // between played, shown or opened cards
inline constexpr float LOCAL_POSITON_CARD_IDLE = 0;   // height of an own card at rest
inline constexpr float LOCAL_POSITON_CARD_READY = 40; // height of a lifted own card
inline constexpr float TIME_CARD_MOVE = 0.4f;         // lift, drop, move into sorted order
inline constexpr float TIME_CARD_DEAL = 0.01f;        // between two dealt cards
inline constexpr float TIME_CARD_MOVE_DEAL = 1;       // a dealt card's flight
inline constexpr float TIME_DEAL = 1;                 // after the last dealt card

}  // namespace velmora::CatteConstants
