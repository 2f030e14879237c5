/*
 * Carries a session through a chain of events: ConnectGSSever adopts the shared client or builds a
 * new one, a successful connection event triggers the zone login, and the login event publishes
 * the client through GameServerConnection. OnFrame drives all of this by delivering the events of
 * the client held in gsConnectObj. After login, OnExtensionResponse selects the action by command
 * name, and answers that open a table pass through EnterRoom. The failure popups come back in by
 * method name, through the table built in Methods.
 */
#include "session/gs_connection.h"

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "session/game_config.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/my_gs_params.h"
#include "session/play_state.h"
#include "session/scenes.h"
#include "session/server_define.h"
#include "session/room_requests.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

HudMessage* Hud() { return HudMessage::instance.Get(); }

// The config's own default goes in as the fallback of each lookup, so an absent setting leaves the
// client's built-in timing.
GameClientConfig ClientConfig() {
  GameClientConfig config;
  const Settings& settings = CurrentSettings();
  config.reconnect_window_seconds =
      settings.GetDouble("gameserver.reconnect_window_seconds", config.reconnect_window_seconds);
  config.keepalive_interval_seconds =
      settings.GetDouble("gameserver.keepalive_interval_seconds", config.keepalive_interval_seconds);
  config.keepalive_timeout_seconds =
      settings.GetDouble("gameserver.keepalive_timeout_seconds", config.keepalive_timeout_seconds);
  return config;
}

}  // namespace

// The setting is read once, at construction; a later change to it does not reach this instance.
GSConnection::GSConnection() : password(CurrentSettings().Get("gameserver.zone_password")) {}

// The popups name their OK action as text, so these strings must stay equal to the ones passed to
// CALLBIGMESSAGE below.
const MethodTable* GSConnection::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("BackToLogin", &GSConnection::BackToLogin)
                                       .Add("CREATEROOM", &GSConnection::CREATEROOM);
  return &table;
}

// Needs gsConnectObj set, so UseClient comes first. The callback holds a handle instead of a raw
// pointer, and an event arriving after this component is gone is dropped. Passing `this` as owner
// is what lets OnDestroyed remove the handlers.
void GSConnection::RegisterHandler(GameEvent type, std::string_view name,
                                   void (GSConnection::*handler)(const KeyValueObject&)) {
  Handle<GSConnection> self(this);
  gsConnectObj->AddHandler(type, this, name, [self, handler](const KeyValueObject& event) {
    if (GSConnection* live = self.Get()) (live->*handler)(event);
  });
}

void GSConnection::UseClient(std::shared_ptr<GameClient> client) {
  // Without this return, passing an unshared client again would retire the one still in use.
  if (client == gsConnectObj) return;
  std::shared_ptr<GameClient> old = std::exchange(gsConnectObj, std::move(client));
  // The shared client is not ours to close; any other one would otherwise stay open
  // with nobody pumping it.
  if (old && old != GameServerConnection::gameServer) GameServerConnection::Retire(std::move(old));
}

void GSConnection::ConnectGSSever() {
  if (std::shared_ptr<GameClient> shared = GameServerConnection::Connection()) {
    isConect = true;
    // A connected shared client needs no connection or login handlers. OnLogin therefore does not
    // run on this path: ConectSuccess stays silent, and isConect stays set until a response clears
    // it.
    if (shared->IsConnected()) {
      UseClient(shared);
      RegisterHandler(GameEvent::ConnectionLost, "OnConnectionLost", &GSConnection::OnConnectionLost);
      RegisterHandler(GameEvent::ExtensionResponse, "OnExtensionResponse",
                      &GSConnection::OnExtensionResponse);
      return;
    }
  }
  // Also reached when a shared client exists but has lost its connection; that one stays published
  // until OnLogin replaces it.
  CreateConnectObject();
}

// The handlers are in place before Connect, so no event of the new client can come up without a
// listener.
void GSConnection::CreateConnectObject() {
  UseClient(std::make_shared<GameClient>(ClientConfig()));
  RegisterHandler(GameEvent::Connection, "OnConnection", &GSConnection::OnConnection);
  RegisterHandler(GameEvent::ConnectionLost, "OnConnectionLost", &GSConnection::OnConnectionLost);
  RegisterHandler(GameEvent::Login, "OnLogin", &GSConnection::OnLogin);
  RegisterHandler(GameEvent::LoginError, "OnLoginError", &GSConnection::OnLoginError);
  RegisterHandler(GameEvent::ExtensionResponse, "OnExtensionResponse",
                  &GSConnection::OnExtensionResponse);
  Connect();
}

void GSConnection::Connect() {
  if (gsConnectObj) gsConnectObj->Connect(ServerDefine::SERVER_NAME(), ServerDefine::SERVER_PORT());
}

void GSConnection::Login() {
  if (gsConnectObj) gsConnectObj->Login(PlayerId(), password, ServerDefine::ZONE());
}

void GSConnection::OnConnection(const KeyValueObject& event) {
  if (event.GetBool(MyGSParams::PARAM_SUCCESS)) {
    Login();
    return;
  }
  // The overlay goes off here because no answer will come to do it. With false as first argument
  // the popup has no close button, which leaves BackToLogin as the only way on.
  if (HudMessage* hud = Hud()) {
    hud->ENABLE_LOADING(false);
    hud->CALLBIGMESSAGE(false, "Lỗi Kết nối! ", " Không thể kết nối máy chủ sever", &Object(),
                        "BackToLogin");
  }
}

void GSConnection::OnLogin(const KeyValueObject&) {
  // Publishing comes first: the ready message and whatever ConectSuccess calls can then use the
  // shared connection.
  GameServerConnection::SetConnection(gsConnectObj);
  GameServerConnection::SendReadyMsg(KeyValueObject(), GSCommands::PLAYER_ONLINE);
  isConect = false;
  ConectSuccess.Fire();
  if (HudMessage* hud = Hud()) {
    if (SceneObject* button = hud->MiniGameButton.Get()) button->SetActive(true);
  }
}

// The client is neither closed nor published here; the next attempt replaces it, and UseClient
// then retires it.
void GSConnection::OnLoginError(const KeyValueObject&) {
  if (HudMessage* hud = Hud()) hud->CALLSMALLMESSAGE("Lỗi Kết nối!", "Không thể đăng nhập đến sever");
  isConect = false;
}

void GSConnection::OnConnectionLost(const KeyValueObject&) {
  // Once published, the lost client counts as shared, so UseClient will not retire it.
  GameServerConnection::SetConnection(gsConnectObj);
  if (HudMessage* hud = Hud()) {
    hud->ENABLE_LOADING(false);
    hud->CALLBIGMESSAGE(false, "Lỗi Kết nối! ", " Mất kết nối với máy chủ đến sever", &Object(),
                        "BackToLogin");
  }
}

void GSConnection::OnExtensionResponse(const KeyValueObject& event) {
  const std::string& cmd = event.GetText(MyGSParams::PARAM_CMD);
  // An answer without data is read as an empty object, which spares the branches a null check.
  static const KeyValueObject kNoParams;
  KeyValueObjectPtr data = event.GetObject(MyGSParams::PARAM_DATA);
  const KeyValueObject& reply = data ? *data : kNoParams;
  Log::Info("cmd = " + cmd);
  // Clearing the state and the overlay must precede the dispatch: a refused quick game calls
  // CREATEROOM, which turns the overlay on again for its own request.
  isConect = false;
  HudMessage* hud = Hud();
  if (hud != nullptr) hud->ENABLE_LOADING(false);

  if (cmd == GSCommands::REQUEST_QUICK_GAME) {
    OnQuickGameAnswer(reply);
  } else if (cmd == GSCommands::CREATE_ROOM) {
    if (reply.GetBool(KeyGSObject::SUCCESS)) EnterRoom(reply);
  } else if (cmd == GSCommands::PLAYER_JOIN_ROOM) {
    if (reply.GetBool(KeyGSObject::SUCCESS)) {
      EnterRoom(reply);
    } else {
      OnJoinFailed(reply);
    }
  } else if (cmd == GSCommands::INVITE_USER_JOIN_ROOM) {
    if (hud != nullptr) {
      hud->JOINROOMREQUEST(reply.GetText(KeyGSObject::NAME_USER), reply.GetInt(KeyGSObject::GAME_KIND),
                           reply.GetInt(KeyGSObject::ID_ROOM), reply.GetLong(KeyGSObject::MONEY));
    }
  } else if (cmd == GSCommands::SEND_NOTIFICATION) {
    if (hud != nullptr) hud->CALLALERT(reply.GetText(KeyGSObject::MESSAGE));
  } else if (cmd == GSCommands::TX_TIME_TABLE) {
    int time = reply.GetInt(KeyGSObject::TIME);
    Log::Debug(std::to_string(time));
    if (hud != nullptr) hud->TAIXIU_START(time);
  } else if (cmd == GSCommands::RECONNECT) {
    // Set before the success check, so a refused reconnection is recorded as answered too.
    GameConfig::isReconnect = true;
    if (reply.GetBool(KeyGSObject::SUCCESS)) {
      GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(reply));
      GameConfig::gameKind = reply.GetInt(KeyGSObject::GAME_KIND);
      // Only the scene name is recorded, for example "GameCatte" for kind 8; nothing is loaded
      // here.
      Scenes::CURRENTSCENE = Scenes::GetSenceGame(GameConfig::gameKind);
    }
  }
  // "IsHasDisconnect", "ConnectSever" and every other command: nothing more.
}

// A refusal goes straight on to creating a room, whereas a failed join asks the player first.
void GSConnection::OnQuickGameAnswer(const KeyValueObject& reply) {
  if (!reply.GetBool(KeyGSObject::SUCCESS)) {
    CREATEROOM();
    return;
  }
  JoinOfferedRoom(reply);
}

void GSConnection::OnJoinFailed(const KeyValueObject& reply) {
  // The server puts its reason under "Password"; it is shown, not logged, since a
  // server may echo the room password there.
  Log::Info("PlayerJoinRoom failed");
  if (HudMessage* hud = Hud()) {
    hud->CALLBIGMESSAGE(true, "Vào game thất bại !",
                        reply.GetText(KeyGSObject::PASSWORD) + "\n" +
                            " Bạn có muốn tạo phòng chơi mới không ?  ?",
                        &Object(), "CREATEROOM");
  }
}

void GSConnection::EnterRoom(const KeyValueObject& reply) {
  const int kind = reply.GetInt(KeyGSObject::GAME_KIND);
  // The invitation matters for kind 6: accepting one leads to "XITO", any other join to
  // "GameXiPe".
  std::string scene = Scenes::JoinSceneOf(kind, AnswersInvitation(reply));
  const std::string hubName = HudMessage::ConvertToSceneName(kind);
  if (scene.empty() || !GetRuntime().HasScene(scene)) {
    // A kind without a table here: stay on the screen with the last room's state intact.
    Log::Error("room of game kind " + std::to_string(kind) + " has no table scene; staying here");
    return;
  }
  // The snapshot is a copy that outlives the event. It and the play state are written before the
  // load, so the table scene can rely on them.
  GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(reply));
  PlayState::ROOMTYPE = reply.GetInt(KeyGSObject::ROOM_TYPE);
  PlayState::GAMEKIND = kind;
  if (HudMessage* hud = Hud()) hud->CURRENTSCENE = hubName;
  GetRuntime().LoadScene(scene);
}

// Serves both the refused quick game and the OK of the failed-join popup, hence the popup is
// closed here. The overlay stays on until the server answers.
void GSConnection::CREATEROOM() {
  HudMessage* hud = Hud();
  if (hud != nullptr) hud->ENABLE_LOADING(true);
  SendCreateRoom();
  if (hud != nullptr) hud->onClickCancelBigMessage();
}

void GSConnection::UnregisterGSSceneCallbacks() {
  if (gsConnectObj && gsConnectObj->IsConnected()) {
    if (std::shared_ptr<GameClient> shared = GameServerConnection::gameServer) {
      // Handlers go before the disconnect, so a loss event it raises finds no listener and opens
      // no popup.
      shared->RemoveAllHandlers();
      shared->Disconnect();
    }
  }
  isConect = false;
}

void GSConnection::BackToLogin() {
  // This must run while gsConnectObj is still set, since it tests that client; UseClient(nullptr)
  // then lets go of it and retires an unshared one.
  UnregisterGSSceneCallbacks();
  UseClient(nullptr);
  isConect = false;
  if (HudMessage* hud = Hud()) hud->onClickCancelBigMessage();
  GetRuntime().LoadScene("LoginScene");
}

// The shared client can outlive this component, so its handlers are taken off here.
void GSConnection::OnDestroyed() {
  if (gsConnectObj) gsConnectObj->RemoveHandlersOf(this);
}

void GSConnection::OnFrame() {
  // Our own reference: a handler may let go of the client while it runs.
  if (std::shared_ptr<GameClient> client = gsConnectObj) client->DeliverEvents();
}

}  // namespace velmora
