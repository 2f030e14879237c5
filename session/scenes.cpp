/*
 * Translates game kinds into table scene names and keeps the scene history. The history functions
 * change only the static CURRENTSCENE and PREV_SCENES; they load nothing in the runtime.
 * RegisterTableScene is where the runtime learns a table's builder and aliases.
 */
#include "session/scenes.h"

#include "session/game_config.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

// Both views point at string literals, so they stay valid for the whole run.
struct ShortName {
  std::string_view name;
  std::string_view scene;
};

// Which table scene each short name of HudMessage::ConvertToSceneName opens. Kind 12 is
// played on the XiPe table; "GameTLMN" and "XITO" are their own short names.
constexpr ShortName kShortNames[] = {
    {"PHOM", Scenes::GAME_PHOM},       {"MAUBINH", Scenes::GAME_MAU_BINH},
    {"XIPE", Scenes::GAME_XI_PE},
    {"TAIXIU", Scenes::GAME_TAI_XIU},  {"CATTE", Scenes::GAME_CATTE},
    {"CAO", Scenes::GAME_CAO},         {"XIDACH", Scenes::GAME_XIZACH},
};

}  // namespace

void Scenes::LOADSCENE(const std::string& scene) {
  if (scene == "HomeOptionScene") {
    PREV_SCENES.clear();
  } else {
    // The current name is pushed unchecked, so a first call with CURRENTSCENE still empty puts ""
    // in the history.
    PREV_SCENES.push_back(CURRENTSCENE);
  }
  CURRENTSCENE = scene;
}

std::string Scenes::getPrevScene() { return PREV_SCENES.empty() ? std::string() : PREV_SCENES.back(); }

void Scenes::PrevScene() {
  // back() and pop_back() are undefined on an empty vector; CURRENTSCENE then stays as it is.
  if (PREV_SCENES.empty()) return;
  CURRENTSCENE = PREV_SCENES.back();
  PREV_SCENES.pop_back();
}

bool Scenes::isPrevScene(std::string_view name) { return !PREV_SCENES.empty() && PREV_SCENES.back() == name; }

std::string Scenes::GetSenceGame(int) {
  switch (GameConfig::gameKind) {
    case 1:
    case 2: return std::string(GAME_COTUONG);
    case 3: return std::string(GAME_TLMN);
    case 4: return std::string(GAME_PHOM);
    case 5: return std::string(GAME_MAU_BINH);
    case 6: return std::string(GAME_XI_PE);
    case 7: return std::string(GAME_TAI_XIU);
    case 8: return std::string(GAME_CATTE);
    case 9: return std::string(GAME_CAO);
    case 10: return std::string(GAME_XIZACH);
    case 11: return std::string(GAME_CHAN);
    default: return "";
  }
}

std::string Scenes::JoinSceneOf(int gameKind, bool invitation) {
  // The hub's name for kind 6 is "XITO", so only an invitation may fall through to it.
  if (gameKind == 6 && !invitation) return std::string(GAME_XI_PE);
  return HudMessage::ConvertToSceneName(gameKind);
}

std::vector<std::string> Scenes::ShortNamesOf(std::string_view scene) {
  std::vector<std::string> names;
  // The result is empty for GameTLMN and XITO, which are then registered without aliases.
  for (const ShortName& s : kShortNames) {
    if (s.scene == scene) names.emplace_back(s.name);
  }
  return names;
}

void Scenes::RegisterTableScene(Runtime& runtime, std::string_view scene, SceneBuilder builder) {
  runtime.RegisterScene(std::string(scene), std::move(builder), ShortNamesOf(scene));
}

}  // namespace velmora
