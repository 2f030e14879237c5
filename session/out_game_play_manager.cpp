/*
 * Connects a table scene's buttons and server replies to its panels. OnStart publishes the object
 * in `instance` and subscribes it to the client's extension responses; from then on a reply enters
 * at OnExtensionResponse, and a click enters through a name in the method table. The panels are
 * reached through handles that are resolved at the moment of use and tested, so an empty handle
 * skips that panel. The static PlayState::IS_HOST decides who may open the invitation panel.
 */
#include "session/out_game_play_manager.h"

#include "platform/runtime/scene_object.h"
#include "session/invite_player_controller.h"
#include "session/play_state.h"
#include "session/player_info_ingame.h"
#include "session/setting_game_card.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/gs_listener.h"
#include "session/my_gs_params.h"
#include "ui/hud_message.h"

namespace velmora {

// The table is built on the first call and shared by later ones. It extends Component's table, so
// the inherited names stay reachable.
const MethodTable* OutGamePlayManager::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnClickSetting", &OutGamePlayManager::OnClickSetting)
                                       .Add("ShowInvitePlayer", &OutGamePlayManager::ShowInvitePlayer)
                                       .Add("OnClickClose", &OutGamePlayManager::OnClickClose);
  return &table;
}

void OutGamePlayManager::OnWake() {
  if (SceneObject* marker = EFFHASTURN.Get()) marker->SetActive(false);
}

void OutGamePlayManager::OnStart() {
  instance = this;
  std::shared_ptr<GameClient> client = GameServerConnection::gameServer;
  // The subscription is made once, here, and only on a client that is already connected. The local
  // shared_ptr keeps the client alive during the call, while gsConnectObj is weak and does not
  // prolong its life.
  if (client && client->IsConnected()) {
    gsConnectObj = client;
    AddGSListener(*client, this, GameEvent::ExtensionResponse, "OnExtensionResponse",
                  &OutGamePlayManager::OnExtensionResponse);
  }
  if (HudMessage* hub = HudMessage::instance.Get()) {
    hub->CLOSE_MUSIC();
    if (HudMessage::isHasMusic) hub->RANDOM_MUSIC();
  }
}

// The position is written even when hiding: EnableTurn(false, {0, 0, 0}) also moves the marker to
// the origin, so the next show must pass the real position again.
void OutGamePlayManager::EnableTurn(bool isOpen, Vec3 position) {
  SceneObject* marker = EFFHASTURN.Get();
  if (marker == nullptr) return;
  marker->SetActive(isOpen);
  marker->SetPosition(position);
}

void OutGamePlayManager::OnClickSetting() {
  if (SettingGameCard* dialog = PanelSetting.Get()) dialog->Object().SetActive(true);
}

void OutGamePlayManager::ShowInvitePlayer() {
  HudMessage* hub = HudMessage::instance.Get();
  if (!PlayState::IS_HOST) {
    // A guest is turned away before the loading overlay goes on, so nothing has to take it off
    // again.
    if (hub != nullptr) hub->CALLALERT("Bạn không phải chủ phòng !!");
    return;
  }
  HudMessage::EnableLoadingIfAny(true);
  if (InvitePlayerController* panel = inviteController.Get()) {
    panel->Object().SetActive(true);
    panel->OpenPanel();
  }
}

void OutGamePlayManager::OnClickClose() {
  if (InvitePlayerController* panel = inviteController.Get()) panel->Object().SetActive(false);
}

void OutGamePlayManager::OPEN_INFO_PLAYER(const std::string& id, int order) {
  PlayerInfoIngame* panel = Info_Player.Get();
  if (panel == nullptr) return;
  // The effect routine runs on this manager, not on the panel. Without a HUD the effect is skipped
  // and the panel is still filled.
  if (HudMessage* hub = HudMessage::instance.Get()) StartRoutine(hub->EFFECTPANEL(true, &panel->Object()));
  panel->GetInfoAndShow(order, id, PlayState::IS_HOST);
}

void OutGamePlayManager::OnExtensionResponse(const KeyValueObject& event) {
  const std::string& cmd = event.GetText(MyGSParams::PARAM_CMD);
  // Both commands deliver their data to the same LoadData. A reply without the data object is
  // dropped, and so is one that comes while no panel exists.
  if (cmd == GSCommands::PLAYER_FREE || cmd == GSCommands::PLAYER_ONLINE) {
    KeyValueObjectPtr data = event.GetObject(MyGSParams::PARAM_DATA);
    InvitePlayerController* panel = inviteController.Get();
    if (data && panel != nullptr) panel->LoadData(*data);
  } else if (cmd == GSCommands::SEND_NOTIFICATION) {
    // The reply's own text is not shown at a table.
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Khong du tien cuoc");
  }
}

}  // namespace velmora
