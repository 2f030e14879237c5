#include "session/game_manager.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/game_config.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/my_gs_params.h"
#include "session/play_state.h"
#include "session/seat_rotation.h"

namespace velmora {

void GameManager::SetGAMESTATE(GameState state) {
  gameState = state;
  PlayState::GAMESTATE = state;
}

void GameManager::SetOrderHost(int order) {
  orderHost = order;
  isHost = order == myOrder;
}

void GameManager::SetRoomType(int type) {
  roomType = type;
  PlayState::ROOMTYPE = type;
}

void GameManager::SetGameKind(int kind) {
  gameKind = kind;
  PlayState::GAMEKIND = kind;
}

void GameManager::OnPingPong(const KeyValueObject&) {}
void GameManager::OnExtensionResponse(const KeyValueObject&) {}
void GameManager::ShowName() { Log::Debug(Object().Name()); }
std::vector<EmotionSeat*> GameManager::EmotionSeats() { return {}; }
void GameManager::SetInfoUser(const std::string&) {}

void GameManager::CreateGS() {
  if (!GameServerConnection::IsInitialized()) return;
  std::shared_ptr<GameClient> client = GameServerConnection::Connection();
  Handle<GameManager> self(this);
  auto on = [&](GameEvent type, std::string_view name, auto&& body) {
    client->AddHandler(type, this, name, [self, body](const KeyValueObject& event) {
      if (GameManager* table = self.Get()) body(*table, event);
    });
  };
  on(GameEvent::ConnectionLost, "OnConnectionLost",
     [](GameManager& t, const KeyValueObject& e) { t.OnConnectionLost(e); });
  on(GameEvent::ObjectMessage, "OnObjectMessage",
     [](GameManager&, const KeyValueObject&) { Log::Debug("OnObjectMesssage"); });
  on(GameEvent::ExtensionResponse, "OnExtensionResponse",
     [](GameManager& t, const KeyValueObject& e) { t.OnExtensionResponse(e); });
  on(GameEvent::ConnectionResume, "OnConnectionResume",
     [](GameManager&, const KeyValueObject&) { Log::Debug("reconnect resum"); });
  on(GameEvent::ConnectionRetry, "OnConnectionRetry",
     [](GameManager&, const KeyValueObject&) { Log::Debug("reconnect retry"); });
  on(GameEvent::PingPong, "OnPingPong", [](GameManager& t, const KeyValueObject& e) { t.OnPingPong(e); });
}

void GameManager::OnConnectionLost(const KeyValueObject& event) {
  Log::Info("Connection was lost, Reason: " + event.GetText(MyGSParams::PARAM_REASON));
  if (GameServerConnection::gameServer) GameServerConnection::gameServer->RemoveAllHandlers();
  GameServerConnection::SetConnection(nullptr);
  GetRuntime().LoadScene("LoginScene");
}

void GameManager::UnregisterGSSceneCallbacks() {
  if (GameServerConnection::gameServer) GameServerConnection::gameServer->RemoveAllHandlers();
}

void GameManager::RemoveListenerGS() {
  // The same, for a caller that knows the client exists; a missing one is no reason to crash.
  UnregisterGSSceneCallbacks();
}

void GameManager::SendKick(int order, const std::string& idUser) {
  KeyValueObject kick;
  kick.PutInt(KeyGSObject::ORDER, order);
  kick.PutText(KeyGSObject::ID_USER, idUser);
  GameServerConnection::SendReadyMsg(kick, GSCommands::KICK);
}

int GameManager::ConverOrderPlayer(int order) const {
  if (order < 0) return order;
  int seats = 5;
  switch (GameConfig::gameKind) {
    case 1: seats = 2; break;
    case 3:
    case 4:
    case 5: seats = 4; break;
    default: break;
  }
  return ScreenSeat(order, myOrder, seats).value_or(-1);
}

void GameManager::OnWake() { instance = this; }

void GameManager::OnFrame() {
  // Our own reference: a handler may let go of the shared client while it runs.
  if (std::shared_ptr<GameClient> client = GameServerConnection::gameServer) client->DeliverEvents();
}

void GameManager::OnDestroyed() { UnregisterGSSceneCallbacks(); }

}  // namespace velmora
