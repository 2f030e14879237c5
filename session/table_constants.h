#pragma once
// TableConstants: the result codes and the room texts that the card tables' constant sets
// give alike. A table's set takes them in with `using namespace TableConstants;`, so that
// TLMNConstants::RESULT_WIN and XZConstant::RESULT_WIN name the one value.

#include <string_view>

namespace velmora::TableConstants {

// A seat's place in a hand's result.
inline constexpr int RESULT_FIRST = 1;
inline constexpr int RESULT_SECOND = 2;
inline constexpr int RESULT_THIRD = 3;
inline constexpr int RESULT_FOURTH = 4;
inline constexpr int RESULT_WIN = 5;
inline constexpr int RESULT_LOSE = 6;

inline constexpr std::string_view STARTED = "Started";
inline constexpr std::string_view BAN = "Bàn ";
inline constexpr std::string_view DOI_THU_CHUA_SAN_SANG = "Đối thủ chưa sẵn sàng.";
inline constexpr std::string_view BAI_KHONG_HOP_LE = "Bài không hợp lệ.";
inline constexpr std::string_view THAY_DOI_TIEN_CUOC = "Chủ bàn vừa thay đổi tiền cược ";
inline constexpr std::string_view THAY_DOI_SO_NGUOI_CHOI = "Chủ bàn vừa đặt lại số người chơi.";
inline constexpr std::string_view KHONG_DU_TIEN_CHOI = "Bạn không đủ tiền chơi bàn này.";

}  // namespace velmora::TableConstants
