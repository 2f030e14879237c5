/*
 * Turns a press on Play or Create into a game-server request for the game centred in the carousel.
 * Choose looks the centred item's name up in a fixed table, stores the game's kind and player
 * limit in MainMenu's statics and then sends. The loading overlay goes up first and comes down
 * again on the paths that send nothing. The rules panel's text and slide are handled here as well.
 */
#include "home/carousel_game.h"

#include <array>

#include "home/main_menu.h"
#include "home/menu_game_center.h"
#include "platform/widgets/label.h"
#include "home/rules_texts.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/room_requests.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

// The kinds skip 11, so a game's kind cannot be worked out from its place in the table.
constexpr std::array<CarouselGame, 9> kGames = {{
    {"TLMN", 3, 4, true},
    {"PHOM", 4, 4, true},
    {"MAUBINH", 5, 4, true},
    {"XITO", 6, 5, true},
    {"TAIXIU", 7, 4, false},
    {"CATTE", 8, 5, true},
    {"CAO", 9, 5, true},
    {"XIDACH", 10, 5, true},
    {"XIPE", 12, 5, true},
}};

}  // namespace

std::optional<CarouselGame> FindCarouselGame(std::string_view itemName) {
  for (const CarouselGame& game : kGames) {
    if (game.name == itemName) return game;
  }
  return std::nullopt;
}

std::string MainMenu::CenteredName() const {
  MenuGameCenter* carousel = _CenterObject.Get();
  SceneObject* item = carousel != nullptr ? carousel->centeredObject() : nullptr;
  return item != nullptr ? item->Name() : std::string();
}

void MainMenu::Choose(bool play) {
  const std::string name = CenteredName();
  HudMessage::EnableLoadingIfAny(true);
  std::optional<CarouselGame> game = FindCarouselGame(name);
  if (!game) {
    if (SceneObject* notice = UPDATEPANEL.Get()) notice->SetActive(true);
    HudMessage::EnableLoadingIfAny(false);
    return;
  }
  // TAIXIU is the one row without quick play: Play stops at the alert, while Create goes on with
  // kind 7 and 4 players.
  if (play && !game->quickGame) {
    HudMessage::EnableLoadingIfAny(false);
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Sắp ra mắt");
    return;
  }
  // Set before sending, because the request builders take no arguments and the choice reaches them
  // through these statics.
  MainMenu::GAMEKIND = game->gameKind;
  MainMenu::MAXPLAYER = game->maxPlayer;
  if (play) {
    QuickGame();
  } else {
    CreateRoom();
  }
}

void MainMenu::onClickPlay() { Choose(true); }

void MainMenu::onClickCreateRoom() { Choose(false); }

void MainMenu::QuickGame() { GameServerConnection::SendReadyMsg(QuickGameRequest(), GSCommands::REQUEST_QUICK_GAME); }

void MainMenu::CreateRoom() {
  HudMessage::EnableLoadingIfAny(true);
  GameServerConnection::SendReadyMsg(CreateRoomRequest(), GSCommands::CREATE_ROOM);
}

void MainMenu::onCloseUPD() {
  if (SceneObject* notice = UPDATEPANEL.Get()) notice->SetActive(false);
}

void MainMenu::ChangeLuatChoi(std::string name) {
  std::optional<std::string> rules = RulesText(name);
  if (!rules) return;
  if (Label* label = GAMELAW.Get()) label->SetText(std::move(*rules));
}

void MainMenu::onCloseLaw() {
  SceneObject* panel = LawPanel.Get();
  if (panel == nullptr) return;
  TweenOptions local{.space = Space::Local};
  const Vec3 at = panel->LocalPosition();
  // Closing first snaps the panel to the origin, so the slide out starts fully open even if an
  // opening slide was cut short; opening starts from wherever the panel stands.
  if (isOpenLawPanel) {
    isOpenLawPanel = false;
    panel->SetLocalPosition({0, 0, 0});
    Tweens::SlideTo(panel, {kLawPanelClosedX, 0, 0}, kLawPanelSeconds, local);
  } else {
    isOpenLawPanel = true;
    Tweens::SlideTo(panel, {0, at.y, at.z}, kLawPanelSeconds, local);
  }
}

}  // namespace velmora
