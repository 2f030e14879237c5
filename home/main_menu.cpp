#include "home/main_menu.h"

#include "home/player_info.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"

namespace velmora {

Handle<MainMenu> MainMenu::instance;

std::optional<UserData> MainMenu::USER_INFO;
int MainMenu::GAMEKIND = 0;
int MainMenu::MAXPLAYER = 0;
int MainMenu::ROOMTYPE = 0;
int MainMenu::ROOMID = 0;
int MainMenu::MY_CURRENT_ORDER = 0;
bool MainMenu::IS_HOST = false;
GameState MainMenu::GAMESTATE = GameState::Idle;
std::string MainMenu::PUBLICKEY;
int MainMenu::tempCoin = 0;
bool MainMenu::hasInternet = false;

void MainMenu::OnWake() { instance = Handle<MainMenu>(this); }

void MainMenu::ShowPopInternet() {
  if (hasInternet) return;
  if (SceneObject* popup = internet_popup.Get()) popup->SetActive(true);
}

namespace {

std::string CoinsText() { return MainMenu::USER_INFO ? std::to_string(MainMenu::USER_INFO->userCoins) : "0"; }

Routine NoEffectYet() { co_return; }

}  // namespace

void MainMenu::ShowCoins() {
  if (PlayerInfo* header = _playerInfo.Get()) {
    if (Label* label = header->Coin_Label.Get()) label->SetText(CoinsText());
  }
  StartRoutine(addCoinEffect(), "addCoinEffect");
}

Routine MainMenu::addCoinEffect() { return NoEffectYet(); }

}  // namespace velmora
