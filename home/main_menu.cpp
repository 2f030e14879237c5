#include "home/main_menu.h"

#include "home/player_info.h"
#include "platform/widgets/label.h"

namespace velmora {

std::optional<UserData> MainMenu::USER_INFO;
int MainMenu::GAMEKIND = 0;
int MainMenu::ROOMID = 0;
std::string MainMenu::PUBLICKEY;
int MainMenu::tempCoin = 0;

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

void MainMenu::OnWake() { instance = Handle<MainMenu>(this); }

}  // namespace velmora
