#pragma once
// GSConnection: the lobby's game-server session. It opens (or adopts) the connection,
// logs in to the zone, handles the connection events and answers the server's lobby
// commands: quick game, create and join answers (which leave the room snapshot and open
// the table), invitations, notices, the Tài Xỉu timetable and the reconnection answer.
// The UI hub holds the lobby's instance (HudMessage::gsConnect), so it lives across
// scenes; it pumps its own client every frame.

#include <memory>
#include <string>

#include "platform/gameclient/game_client.h"
#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"

namespace velmora {

class GSConnection : public Component {
 public:
  // Fired after each successful zone login.
  CallTargets ConectSuccess;
  // This component's own client: the one it made, or the shared one it adopted.
  std::shared_ptr<GameClient> gsConnectObj;
  // The zone login password: the setting "gameserver.zone_password". Never logged.
  std::string password;
  // The player id, written by the home screen just before it connects; the login itself
  // sends the player record's id.
  std::string userID;
  // An attempt is pending.
  bool isConect = false;

  GSConnection();

  bool Isconecting() const { return isConect; }
  void SetIsconecting(bool value) { isConect = value; }

  // Opens the session, or adopts the shared client when it is still connected (then no
  // second login is sent).
  void ConnectGSSever();
  // A new client with this component's five handlers, connecting.
  void CreateConnectObject();
  void Connect();
  void Login();

  void OnConnection(const KeyValueObject& event);
  void OnConnectionLost(const KeyValueObject& event);
  void OnLogin(const KeyValueObject& event);
  void OnLoginError(const KeyValueObject& event);
  // The lobby handler.
  void OnExtensionResponse(const KeyValueObject& event);

  // Leaves the session and returns to the login screen (the OK of the failure popups).
  void BackToLogin();
  void UnregisterGSSceneCallbacks();
  // Creates a room of the current game kind on the player's behalf.
  void CREATEROOM();

  const MethodTable* Methods() const override;

 protected:
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void RegisterHandler(GameEvent type, std::string_view name,
                       void (GSConnection::*handler)(const KeyValueObject&));
  // Takes `client` as this component's own; a different, unshared one it held before is
  // let go of (disconnected), never dropped while connected.
  void UseClient(std::shared_ptr<GameClient> client);
  void OnQuickGameAnswer(const KeyValueObject& reply);
  void OnJoinFailed(const KeyValueObject& reply);
  void EnterRoom(const KeyValueObject& reply);
};

}  // namespace velmora
