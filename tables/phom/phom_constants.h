#pragma once
// PhomConstants: the Phỏm table's numbers and texts. The card scales every card table
// shares are in session/phom_constants.h, the meld size in phom_rules.h.

#include <string_view>

#include "session/phom_constants.h"
#include "tables/phom/phom_rules.h"

namespace velmora {

namespace PhomConstants {

inline constexpr int CARD_NO_PHOM = 0;
inline constexpr int MAX_SCORE = 100;
inline constexpr int COUNT_DOWN_TIME_FOR_STARTING = 2;
inline constexpr int PhomCard_AMOUNT = 52;
inline constexpr float DELAY_TIME_TO_DRAG_CARD = 0.3f;
inline constexpr float LOCAL_POSITON_CARD_IDLE = 0;
inline constexpr float LOCAL_POSITON_CARD_READY = 20;
inline constexpr int LAYER_DEFAULT = 1;
inline constexpr int LAYER_CARD = 2;
inline constexpr float MY_SPACE_CARD = 100;
inline constexpr float SPACE_PHOM = 45;
inline constexpr float SPACE_CARD = 30;
inline constexpr int ACTION_TAKE = 1;
inline constexpr int ACTION_HIT = 2;
inline constexpr int ACTION_SHOWPHOM = 3;
inline constexpr int ACTION_SEND = 4;
inline constexpr float TIME_CARD_DEAL = 0.01f;
inline constexpr float TIME_CARD_MOVE_DEAL = 1;
inline constexpr float TIME_DEAL = 1;
inline constexpr float TIME_CARD_MOVE = 0.5f;
inline constexpr std::string_view CANT_HIT = "Không thể đánh lá bài này ";
inline constexpr std::string_view CANT_EAT = "Không thể ăn bài";
inline constexpr std::string_view CANT_CATCH = "Không thể lấy lá bài này";
inline constexpr std::string_view CANT_CREATE_PHOM = "Không thể tạo phỏm";
inline constexpr std::string_view CREATE_PHOM_ALEART = "Vui lòng tạo phỏm!!!";
inline constexpr std::string_view CANT_SEND = "Không thể gửi ";

}  // namespace PhomConstants

// Declared beside the constants; the table keeps it at None.
enum class PhomAction { None = 0, TakeCard = 1, HitCard = 2, ShowPhom = 3, SendCard = 4 };

}  // namespace velmora
