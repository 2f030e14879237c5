/*
 * Shows and hides the table menu by switching a backdrop on or off and sweeping the menu
 * rectangle's vertical pivot between 0 and 1. The two open handlers each decide whether this
 * player may change the room and hand the answer to Open, which shows or hides the settings item.
 * Every slide goes through SlidePivot and is remembered in slide_, so a new slide replaces the one
 * still running.
 */
#include "session/home_menu_game.h"

#include "platform/canvas/rect_area.h"
#include "platform/runtime/scene_object.h"
#include "session/dealer_seat_table.h"
#include "session/game_manager.h"
#include "session/game_server_connection.h"
#include "session/key_gs_object.h"
#include "session/table_views.h"

namespace velmora {

namespace {

// No table counts as not idle, which keeps the settings item hidden.
bool TableIdle(const GameManager* table) { return table != nullptr && table->gameState != GameState::Started; }

}  // namespace

const MethodTable* HomeMenuGame::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OpenMenu", &HomeMenuGame::OpenMenu)
                                       .Add("Xidach_OpenMenu", &HomeMenuGame::Xidach_OpenMenu)
                                       .Add("CloseMenu", &HomeMenuGame::CloseMenu)
                                       .Add("ShowSettingGame", &HomeMenuGame::ShowSettingGame)
                                       .Add("CloseSettingGame", &HomeMenuGame::CloseSettingGame)
                                       .Add("OpenPanelSettingGame", &HomeMenuGame::OpenPanelSettingGame);
  return &table;
}

void HomeMenuGame::OnStart() {
  // The room's creator sees the settings first.
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  if (room && room->GetBool(KeyGSObject::IS_CREATE)) SetShown(objPanelsSettingGame, true);
}

void HomeMenuGame::SlidePivot(float from, float to) {
  canvas::RectArea* menu = objMenu.Get();
  if (menu == nullptr) return;
  // Without the halt, opening and closing within 0.25 s would leave two sweeps writing the same
  // pivot.
  Tweens::Halt(slide_);
  Handle<canvas::RectArea> target(menu);
  slide_ = Tweens::Sweep(&menu->Object(), from, to, kSlideSeconds, [target](double y) {
    if (canvas::RectArea* m = target.Get()) m->SetPivot({m->PivotPoint().x, static_cast<float>(y)});
  });
}

void HomeMenuGame::Open(bool maySetRoom) {
  SetShown(objPop, true);
  SlidePivot(0, 1);
  SetShown(objSettingGame, maySetRoom);
}

void HomeMenuGame::OpenMenu() {
  GameManager* table = GameManager::instance.Get();
  Open(table != nullptr && table->isHost && TableIdle(table));
}

void HomeMenuGame::Xidach_OpenMenu() {
  const DealerSeatTable* dealer = GameManager::InstanceAs<DealerSeatTable>();
  // Being host does not count here: a host who is not the dealer gets no settings item.
  Open(dealer != nullptr && dealer->AM_I_CAI && TableIdle(GameManager::instance.Get()));
}

void HomeMenuGame::CloseMenu() {
  SetShown(objPop, false);
  SlidePivot(1, 0);
}

void HomeMenuGame::ShowSettingGame() {
  CloseMenu();
  // CloseMenu leaves this item alone, so it stays visible after the menu has slid away.
  SetShown(objSettingGame, true);
}

void HomeMenuGame::CloseSettingGame() { SetShown(objSettingGame, false); }

void HomeMenuGame::OpenPanelSettingGame() {
  SetShown(objPanelsSettingGame, true);
  CloseMenu();
}

}  // namespace velmora
