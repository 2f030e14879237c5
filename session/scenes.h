#pragma once
// Scenes: the tables' scene names, the scene the last reconnection or room-list create
// chose, and a small scene history.
//
// A table is reached by two names: a join loads the UI hub's short name ("PHOM", "CAO",
// HudMessage::ConvertToSceneName), a room-list create and a reconnection use the names
// below ("GamePhom", "GameBaiCao"). RegisterTableScene registers a table's scene under
// its name here with its short names as aliases, so both open the same scene.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/runtime.h"

namespace velmora {

class Scenes {
 public:
  Scenes() = delete;

  static constexpr std::string_view GAME_PHOM = "GamePhom";
  static constexpr std::string_view GAME_TLMN = "GameTLMN";
  static constexpr std::string_view GAME_XI_PE = "GameXiPe";
  // The Xì Tố table: the hub's name of an accepted kind-6 invitation is its own scene.
  static constexpr std::string_view GAME_XI_TO = "XITO";
  static constexpr std::string_view GAME_MAU_BINH = "GameMauBinh";
  static constexpr std::string_view GAME_TAI_XIU = "GameTaiXiu";
  static constexpr std::string_view GAME_CATTE = "GameCatte";
  static constexpr std::string_view GAME_CAO = "GameBaiCao";
  static constexpr std::string_view GAME_COTUONG = "GameCoTuong";
  static constexpr std::string_view GAME_COUP = "GameCoTuong";
  static constexpr std::string_view GAME_XIZACH = "GameXiZach";
  static constexpr std::string_view GAME_CHAN = "GameChan";
  static constexpr std::string_view LIST_ROOM = "ConnectRoom";
  static constexpr std::string_view PASS_SCENE = "PhomLogin";  // not used

  // The table scene chosen by the last reconnection answer or room-list create.
  static inline std::string CURRENTSCENE;
  // History kept by LOADSCENE.
  static inline std::vector<std::string> PREV_SCENES;

  // "HomeOptionScene" empties the history; any other scene pushes the current one.
  static void LOADSCENE(const std::string& scene);
  // The readers of the history leave it alone and answer "" / false when it is empty.
  static std::string getPrevScene();
  static void PrevScene();
  static bool isPrevScene(std::string_view name);

  // The table scene of GameConfig::gameKind ("" for a kind without one). The argument is
  // not read: the one caller, the reconnection answer, sets GameConfig::gameKind first.
  static std::string GetSenceGame(int gameKind);

  // The scene a room join of `gameKind` opens: the hub's short name
  // (HudMessage::ConvertToSceneName), except kind 6, whose rooms the quick game and the
  // room list open on the XiPe table while an accepted invitation opens the Xì Tố table.
  // "" for a kind without a table.
  static std::string JoinSceneOf(int gameKind, bool invitation = false);

  // The short names by which joins reach `scene` (none for most scenes).
  static std::vector<std::string> ShortNamesOf(std::string_view scene);
  // Registers a table's scene under `scene` with its short names as aliases.
  static void RegisterTableScene(Runtime& runtime, std::string_view scene, SceneBuilder builder);
};

}  // namespace velmora
