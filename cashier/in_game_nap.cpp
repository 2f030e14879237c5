#include "cashier/in_game_nap.h"

#include "home/main_menu.h"
#include "platform/runtime/log.h"

namespace velmora {

void InGame_Nap::XuliTelco(std::string_view telco) {
  Log::Info(" SO TELCO : " + std::string(telco));
  size_t at = telco.find('@');
  if (at == std::string_view::npos) {
    TelcoAvailable = false;
    return;
  }
  // Only the first two parts count, as a text with more "@" splits into more.
  std::string_view rest = telco.substr(at + 1);
  std::string_view prefix = rest.substr(0, rest.find('@'));
  mobileNum = std::string(telco.substr(0, at));
  _Message = std::string(prefix) + " " + (MainMenu::USER_INFO ? MainMenu::USER_INFO->userID : std::string());
  TelcoAvailable = true;
}

}  // namespace velmora
