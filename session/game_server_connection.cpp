/*
 * Moves clients through their life in the session: SetConnection installs one and passes the
 * replaced one to Retire, which silences and disconnects it and queues it with a deadline, and
 * OnFrame frees it once that has passed. The client and the queue are static, but frame and quit
 * handling need the holder component, which EnsureHolder creates on demand.
 */
#include "session/game_server_connection.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "session/server_define.h"

namespace velmora {

GameServerConnection* GameServerConnection::EnsureHolder(bool log_creation) {
  if (GameServerConnection* holder = mInstance.Get()) return holder;
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime == nullptr) return nullptr;
  SceneObject* object = runtime->CreateObject("GameServerConnection");
  auto* holder = object->AddComponent<GameServerConnection>();
  mInstance = holder;
  if (log_creation) Log::Debug("GameServer Connection = null");
  return holder;
}

std::shared_ptr<GameClient> GameServerConnection::Connection() {
  EnsureHolder(true);
  return gameServer;
}

void GameServerConnection::SetConnection(std::shared_ptr<GameClient> client) {
  EnsureHolder(false);
  if (client == gameServer) return;
  // The new client is stored before the old one is retired, because Retire ignores whatever is
  // still the shared client.
  std::shared_ptr<GameClient> old = std::exchange(gameServer, std::move(client));
  if (old) Retire(std::move(old));
}

void GameServerConnection::SendReadyMsg(const KeyValueObject& mParams, std::string_view sCommand) {
  if (!gameServer) return;
  gameServer->SendExtensionRequest(sCommand, mParams);
  Log::Info(sCommand);
}

void GameServerConnection::Connect(GameClient& client) {
  if (client.IsConnected()) return;
  client.Connect(ServerDefine::SERVER_NAME(), ServerDefine::SERVER_PORT());
}

void GameServerConnection::Logout() {
  if (gameServer) gameServer->Disconnect();
}

void GameServerConnection::Retire(std::shared_ptr<GameClient> client) {
  if (!client || client == gameServer) return;
  auto known = std::find_if(retired_.begin(), retired_.end(),
                            [&](const Retired& r) { return r.client == client; });
  // A second Retire of the same client neither queues it twice nor extends its deadline.
  if (known != retired_.end()) return;
  client->RemoveAllHandlers();
  // A client that is not connected (lost, or never opened) ignores this.
  client->Disconnect();
  // Without a holder no OnFrame would run, and the queued client would stay until ReleaseClients.
  EnsureHolder(false);
  Runtime* runtime = Runtime::CurrentOrNull();
  double now = runtime != nullptr ? runtime->Clock().real_time : 0;
  // Retired at real time 10.0, a client is freed in the first frame at 12.0 or later.
  retired_.push_back(Retired{std::move(client), now + kRetireGraceSeconds});
}

void GameServerConnection::ReleaseClients() {
  gameServer.reset();
  retired_.clear();
}

void GameServerConnection::OnWake() { GetRuntime().MarkPersistent(&Object()); }

void GameServerConnection::OnFrame() {
  if (retired_.empty()) return;
  double now = GetRuntime().Clock().real_time;
  std::erase_if(retired_, [now](const Retired& r) { return r.until <= now; });
}

void GameServerConnection::OnQuit() {
  if (gameServer && gameServer->IsConnected()) gameServer->Disconnect();
}

}  // namespace velmora
