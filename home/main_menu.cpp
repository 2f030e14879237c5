#include "home/main_menu.h"

namespace velmora {

std::optional<UserData> MainMenu::USER_INFO;
int MainMenu::GAMEKIND = 0;
int MainMenu::ROOMID = 0;
std::string MainMenu::PUBLICKEY;
int MainMenu::tempCoin = 0;

}  // namespace velmora
