#include "home/main_menu.h"

namespace velmora {

std::optional<UserData> MainMenu::USER_INFO;
std::string MainMenu::PUBLICKEY;

}  // namespace velmora
