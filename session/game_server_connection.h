#pragma once
// GameServerConnection: the process-wide holder of the one shared game-server client, of
// the room snapshot (the last create, join or reconnection answer) and of the request
// path every screen sends through. A small persistent component backs it: it disconnects
// the shared client when the app quits and keeps clients it let go of alive a moment, so
// their goodbye reaches the server and none is freed inside its own event delivery.
//
// Whoever pumps the shared client holds its own reference for the pump
// (`if (auto client = Connection()) client->DeliverEvents();`), so a handler may clear or
// replace the shared client while it runs.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/gameclient/game_client.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class GameServerConnection : public Component {
 public:
  static inline Handle<GameServerConnection> mInstance;
  // The shared client: none until the first zone login, then the client of the last
  // login; a lost or disconnected one stays until a new login replaces it.
  static inline std::shared_ptr<GameClient> gameServer;
  // The room snapshot; none until the first successful create, join or reconnection.
  static inline KeyValueObjectPtr persistentData;

  // The shared client (possibly none); makes the holder object on first use.
  static std::shared_ptr<GameClient> Connection();
  // Replaces the shared client. The one it replaces is let go of (Retire).
  static void SetConnection(std::shared_ptr<GameClient> client);
  static KeyValueObjectPtr PersistentData() { return persistentData; }
  static void SetPersistentData(KeyValueObjectPtr data) { persistentData = std::move(data); }
  static bool IsInitialized() { return gameServer != nullptr; }

  // The request path: one extension request (no room) on the shared client, then the
  // command name in the log. Nothing is sent when there is no shared client.
  static void SendReadyMsg(const KeyValueObject& mParams, std::string_view sCommand);

  // Connects `client` to the game server unless it is connected already.
  static void Connect(GameClient& client);
  // Disconnects the shared client.
  static void Logout();

  // Lets go of a client the session no longer uses: its handlers are removed, it is
  // disconnected, and it is kept for a short grace before it is freed.
  static void Retire(std::shared_ptr<GameClient> client);
  // Frees the shared client and every retired one at once (at exit, and between tests).
  static void ReleaseClients();

  // Real seconds a retired client is kept.
  static constexpr double kRetireGraceSeconds = 2.0;

 protected:
  void OnWake() override;
  void OnFrame() override;
  void OnQuit() override;

 private:
  struct Retired {
    std::shared_ptr<GameClient> client;
    double until = 0;
  };
  static GameServerConnection* EnsureHolder(bool log_creation);
  static inline std::vector<Retired> retired_;
};

}  // namespace velmora
