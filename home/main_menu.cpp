#include "home/main_menu.h"

namespace velmora {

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

}  // namespace velmora
