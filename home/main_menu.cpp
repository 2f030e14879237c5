#include "home/main_menu.h"

#include "platform/runtime/scene_object.h"

namespace velmora {

Handle<MainMenu> MainMenu::instance;

std::optional<UserData> MainMenu::USER_INFO;
int MainMenu::GAMEKIND = 0;
int MainMenu::ROOMID = 0;
std::string MainMenu::PUBLICKEY;
int MainMenu::tempCoin = 0;
bool MainMenu::hasInternet = false;

void MainMenu::OnWake() { instance = this; }

void MainMenu::ShowPopInternet() {
  if (hasInternet) return;
  if (SceneObject* popup = internet_popup.Get()) popup->SetActive(true);
}

}  // namespace velmora
