#pragma once
// Texts the cashier's panels share, beside their own. Those come in Vietnamese and
// English; a language without its own text (Khmer) is shown the Vietnamese one, as the
// cashier's Vietnamese-only messages are.

#include <string>

#include "ui/hud_message.h"

namespace velmora {

struct CashierTexts {
  // A request to the web service that ended without an answer, or an unreadable one.
  static inline const std::string kNoAnswerVN = "Không nhận được phản hồi từ máy chủ. Vui lòng kiểm tra lại sau !";
  static inline const std::string kNoAnswerEN = "The server did not answer. Please check again later !";
  // A paid purchase whose credit the service has not confirmed yet.
  static inline const std::string kNotConfirmedVN =
      "Giao dịch chưa được xác nhận, xu sẽ được cộng khi bạn vào lại game !";
  static inline const std::string kNotConfirmedEN =
      "Your purchase is not confirmed yet: the coins will be added when you start the game again !";

  static const std::string& Pick(const std::string& vn, const std::string& en) {
    return HudMessage::Language == HudMessage::ENL ? en : vn;
  }
  static const std::string& NoAnswer() { return Pick(kNoAnswerVN, kNoAnswerEN); }
};

}  // namespace velmora
