/*
 * Gives the session code one set of names for its fixed numbers and texts. Nearly all are
 * compile-time constants; the switches and notice texts are mutable statics shared by the whole
 * process.
 */
#pragma once
// Global: game kinds, room types and their names, game names, fixed table texts and the
// client's version.

#include <string>
#include <string_view>

namespace velmora {

class Global {
 public:
  Global() = delete;

  static constexpr int GAME_COTUONG = 1;
  static constexpr int GAME_COUP = 2;
  static constexpr int GAME_TLMN = 3;
  static constexpr int GAME_PHOM = 4;
  static constexpr int GAME_MAUBINH = 5;
  static constexpr int GAME_XIPE = 6;  // the kind TypeGame calls XI_TO
  static constexpr int GAME_TAIXIU = 7;
  static constexpr int GAME_CATTE = 8;
  static constexpr int GAME_CAO = 9;
  static constexpr int GAME_XIZACH = 10;
  static constexpr int GAME_CHAN = 11;
  // Not an upper bound for the kinds above, which run to 11; a loop up to this value would miss
  // the later ones.
  static constexpr int NUMBER_GAME = 7;

  static constexpr int ROOM_NORMAL = 0;
  static constexpr int ROOM_HIGH = 1;
  static constexpr int ROOM_VIP = 2;
  // The small "d" differs from the "Bình Dân" named for GameManager::ShowRoom, so an exact
  // comparison of the two fails.
  static constexpr std::string_view ROOMNAME_NORMAL = "Bình dân";
  static constexpr std::string_view ROOMNAME_RICH = "Đại Gia";
  static constexpr std::string_view ROOMNAME_VIP = "VIP";

  // The name ends in TLNM while the kind is GAME_TLMN; a search for one does not find the other.
  static constexpr std::string_view GAMENAME_TLNM = "Tiến lên";
  static constexpr std::string_view GAMENAME_TAIXIU = "Tài Xỉu";
  static constexpr std::string_view GAMENAME_MAUBINH = "Mậu Binh";
  static constexpr std::string_view GAMENAME_PHOM = "Phỏm";
  static constexpr std::string_view GAMENAME_CATTE = "Catte";
  static constexpr std::string_view GAMENAME_CAO = "Cào";
  static constexpr std::string_view GAMENAME_XIPE = "Xì Tố";
  static constexpr std::string_view GAMENAME_COTUONG = "Cờ Tướng";
  static constexpr std::string_view GAMENAME_COUP = "Cờ Úp";
  static constexpr std::string_view GAMENAME_XIZACH = "Xì Zách";
  static constexpr std::string_view GAMENAME_CHAN = "Chắn";

  static constexpr std::string_view TEXT_KICK = "Chủ phòng đã kick bạn ra khỏi phòng";
  static constexpr std::string_view TEXT_NO_PASS = "(Chưa có)";

  static constexpr std::string_view CURRENT_VERSION_NAME = "2.0.0";
  // Neither version value is derived from the other, so a change to one leaves the other as it
  // was.
  static constexpr int CURRENT_VERSION = 2;

  // Switches and notice texts that nothing reads.
  static inline bool IsActiveIAP = true;
  static inline bool IsActiveCard = false;
  static inline bool IsActiveSMS = false;
  static inline std::string NOTIFY_URL;
  static inline std::string NOTIFY_CONTENT;

  // Stores the preference named `kind` with the value `kind`.
  static void SaveLoginKind(const std::string& kind);
};

}  // namespace velmora
