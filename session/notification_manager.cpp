/*
 * Turns the shared game client's extension responses into popups and dialogs, and the player's
 * presses into requests. The manager's OnFrame puts its listener back when it is gone and then
 * pumps the client; OnExtensionResponse picks a handler by command. A press comes long after the
 * message, so the actions that handlers leave behind hold copied values and handles, which they
 * resolve again when they run. BuildNotificationPopup makes the object tree and connects the
 * handles that all of this reads; a handler whose popup or dialog handle is empty drops the
 * message.
 */
#include "session/notification_manager.h"

#include "legacy/portal/request_api.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rich_text.h"
#include "platform/canvas/text.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/widget.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/room_requests.h"
#include "session/gs_listener.h"
#include "session/key_gs_object.h"
#include "session/my_gs_params.h"
#include "ui/alert_dialog.h"
#include "ui/sound_manager.h"
#include "ui/toast.h"
#include "ui/ui_services_builder.h"
#include "ui/utility.h"

namespace velmora {

namespace {

// The key of the popup's single timer: Show stops and starts the routine under this same name, so
// a second name would leave the old timer running.
constexpr const char* kShowRoutine = "IEShowNotify";
// Together with `this` it identifies the listener when it is added, looked for and removed, so the
// three uses must agree.
constexpr std::string_view kListenerName = "OnExtensionResponse";

// Above the screens and the hub's popups, below its alert strip (90) and loading overlay (100).
constexpr int kNotificationDepth = 70;

}  // namespace

// --- NotificationController ---------------------------------------------------------------

const MethodTable* NotificationController::Methods() const {
  // Built on the first call and kept for the whole program, so the returned pointer stays valid;
  // it starts from Component's own table to keep the inherited entries.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OpenNotify", &NotificationController::OpenNotify)
                                       .Add("CloseNotify", &NotificationController::CloseNotify);
  return &table;
}

void NotificationController::Show(const std::string& text) {
  if (canvas::Text* content = txtContentNotify.Get()) content->SetContent(text);
  // The earlier popup's hide would cut this one short.
  StopRoutine(kShowRoutine);
  // The routine, not Show, opens the panel. With a popup at 0 s and another at 6 s, the restart
  // moves the hide from 10 s to 16 s.
  StartRoutine(IEShowNotify(static_cast<float>(kShowSeconds)), kShowRoutine);
}

// Removing by the stored id takes away just the action this method added earlier; anything else
// bound to the button stays.
void NotificationController::ShowNotify(const std::string& text, Action ok) {
  if (canvas::Button* button = btnOK.Get()) {
    button->Clicked().Remove(okAction_);
    okAction_ = button->Clicked().Add(std::move(ok));
  }
  Show(text);
}

// Sets Cancel first and leaves OK, the text and the timer to the other overload, so both actions
// are in place before the popup opens.
void NotificationController::ShowNotify(const std::string& text, Action ok, Action cancel) {
  if (canvas::Button* button = btnCancel.Get()) {
    button->Clicked().Remove(cancelAction_);
    cancelAction_ = button->Clicked().Add(std::move(cancel));
  }
  ShowNotify(text, std::move(ok));
}

void NotificationController::OpenNotify() {
  if (SceneObject* panel = panelNotify.Get()) panel->SetActive(true);
}

// Closing early does not stop the timer. Its later close finds the panel already inactive, and a
// new Show stops it beforehand.
void NotificationController::CloseNotify() {
  if (SceneObject* panel = panelNotify.Get()) panel->SetActive(false);
}

Routine NotificationController::IEShowNotify(float seconds) {
  // The component may be destroyed during the wait, so the code after co_await goes through this
  // handle and does not touch `this`.
  Handle<NotificationController> self(this);
  OpenNotify();
  co_await Seconds(seconds);
  if (NotificationController* popup = self.Get()) popup->CloseNotify();
}

// --- NotificationManager ------------------------------------------------------------------

const MethodTable* NotificationManager::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ConectGS", &NotificationManager::ConectGS)
                                       .Add("AddConnect", &NotificationManager::AddConnect);
  return &table;
}

std::string NotificationManager::Untagged(std::string_view text) {
  // Tags that would act are removed; any "<" left gets a zero-width space after it, so no
  // tag can be completed with the text around it.
  std::string plain = canvas::StripTags(text);
  std::string out;
  out.reserve(plain.size());
  // Going byte by byte is fine for UTF-8, since '<' never occurs inside a multi-byte character.
  // The inserted space takes three bytes: a lone "</color>" grows from 8 to 11.
  for (char c : plain) {
    out += c;
    if (c == '<') out += "\u200B";
  }
  return out;
}

void NotificationManager::ConectGS() {
  std::shared_ptr<GameClient> client = GameServerConnection::gameServer;
  // Gives up quietly without a connection; OnFrame calls again once there is one.
  if (!client || !client->IsConnected()) return;
  Log::Debug("connect");
  // Remembers which client got the listener, so RemoveListener still reaches that one if the
  // shared pointer has been replaced since. Being weak, it does not keep an old client alive.
  gsConnectObj = client;
  AddGSListener(*client, this, GameEvent::ExtensionResponse, kListenerName, &NotificationManager::OnExtensionResponse);
}

void NotificationManager::RemoveListener() {
  if (std::shared_ptr<GameClient> client = gsConnectObj.lock()) {
    client->RemoveHandler(GameEvent::ExtensionResponse, this, kListenerName);
  }
}

void NotificationManager::OnFrame() {
  // The local shared_ptr keeps the client alive through DeliverEvents, even if a handler replaces
  // the shared one meanwhile.
  std::shared_ptr<GameClient> client = GameServerConnection::gameServer;
  if (!client) return;
  // The home screen, the room list and the tables remove every listener when they close;
  // the popup that lives across them takes its own back before it pumps.
  if (client->IsConnected() && !client->HasHandler(GameEvent::ExtensionResponse, this, kListenerName)) ConectGS();
  client->DeliverEvents();
}

// The command is logged before anything else, so a response without an object or with a command
// not listed here leaves a log line and is otherwise ignored.
void NotificationManager::OnExtensionResponse(const KeyValueObject& event) {
  const std::string& cmd = event.GetText(MyGSParams::PARAM_CMD);
  Log::Info("Notifitication cmd = " + cmd);
  KeyValueObjectPtr data = event.GetObject(MyGSParams::PARAM_DATA);
  if (!data) return;
  if (cmd == GSCommands::ADD_FRIEND) {
    OnAddFriend(*data);
  } else if (cmd == GSCommands::SEND_NOTIFICATION) {
    if (AlertDialog* dialog = alertDialog.Get()) {
      dialog->ShowAlerDialog(data->GetText(KeyGSObject::TITLE), data->GetText(KeyGSObject::MESSAGE));
    }
  } else if (cmd == GSCommands::INVITE_USER_JOIN_ROOM) {
    OnInvite(*data);
  } else if (cmd == GSCommands::MESSAGE_JOIN_TOURNAMENT) {
    OnTournament(*data);
  }
}

// `reply` is 1 to accept and 2 to decline, as OnAddFriend binds them. The toast needs both an
// acceptance and the portal's success; without a portal nothing is sent.
void NotificationManager::ReplyFriend(const std::string& idUser, int reply) {
  RequestAPI* portal = RequestAPI::Instance();
  if (portal == nullptr) return;
  Handle<NotificationManager> self(this);
  StartRoutine(portal->IEReplyFriend(idUser, reply, [self, reply](bool success) {
    NotificationManager* manager = self.Get();
    if (manager == nullptr || reply != 1 || !success) return;
    if (Toast* t = manager->toast.Get()) t->ShowToast("Kết bạn thành công");
  }));
}

void NotificationManager::OnAddFriend(const KeyValueObject& data) {
  NotificationController* popup = notify.Get();
  if (popup == nullptr) return;
  std::string idUser = data.GetText(KeyGSObject::ID_USER);
  std::string text = "<color=yellow>" + Untagged(data.GetText(KeyGSObject::NAME_USER)) + "</color>muốn kết bạn! ";
  Handle<NotificationManager> self(this);
  Handle<NotificationController> shown(popup);
  // Shared by both buttons, each with its own copy. The popup closes even when the manager is gone
  // or no reply could be sent.
  auto answer = [self, shown, idUser](int reply) {
    if (NotificationManager* manager = self.Get()) manager->ReplyFriend(idUser, reply);
    if (NotificationController* p = shown.Get()) p->CloseNotify();
  };
  popup->ShowNotify(text, [answer] { answer(1); }, [answer] { answer(2); });
}

void NotificationManager::OnInvite(const KeyValueObject& data) {
  NotificationController* popup = notify.Get();
  if (popup == nullptr) return;
  // The room id counts from zero and is shown from one: 4 reads "Bàn :5". It is widened to 64 bits
  // before the addition, so the largest int32 does not overflow. The name is the one received text
  // placed between the tags, hence Untagged.
  std::string text = "<color=yellow>" + Untagged(data.GetText(KeyGSObject::NAME_USER)) + " </Color> mời chơi game " +
                     Utility::ConvertGameKind(data.GetInt(KeyGSObject::GAME_KIND)) + "\n" + " Bàn :" +
                     std::to_string(static_cast<int64_t>(data.GetInt(KeyGSObject::ID_ROOM)) + 1) +
                     " Mức cược: <color=yellow>" + Utility::ConvertMoneyFormat(data.GetLong(KeyGSObject::MONEY)) +
                     "</color>";
  // The whole message is kept, so keys not read here, such as a room type, go back to the server
  // with the join.
  auto join = std::make_shared<KeyValueObject>(data);
  Handle<NotificationController> shown(popup);
  popup->ShowNotify(text, [join, shown] {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClick();
    // Works on a copy, so the stored invitation stays as received. The inviter's id and name are
    // replaced by the player's, read at the press and not at the arrival.
    KeyValueObject request = *join;
    request.PutText(KeyGSObject::ID_USER, PlayerId());
    request.PutText(KeyGSObject::NAME_USER, PlayerName());
    SendInvitationJoin(request);
    // One press, one join.
    if (NotificationController* p = shown.Get()) p->CloseNotify();
  });
}

void NotificationManager::OnTournament(const KeyValueObject& data) {
  AlertDialog* dialog = alertDialog.Get();
  if (dialog == nullptr) return;
  // Read out now because the action runs after the message is gone; the room id goes back
  // unchanged, without the +1 of the invitation text.
  const int idRoom = data.GetInt(KeyGSObject::ID_ROOM);
  const int idTournament = data.GetInt(KeyGSObject::ID_TOURNAMENT);
  dialog->ShowAlerDialog(data.GetText(KeyGSObject::MESSAGE), [idRoom, idTournament] {
    KeyValueObject join;
    join.PutInt(KeyGSObject::ID_TOURNAMENT, idTournament);
    join.PutInt(KeyGSObject::ID_ROOM, idRoom);
    join.PutText(KeyGSObject::NAME_USER, PlayerName());
    GameServerConnection::SendReadyMsg(join, GSCommands::JOIN_ROOM_TOUNAMENT);
  });
}

// --- The app's popup ----------------------------------------------------------------------

NotificationManager* BuildNotificationPopup(Runtime& runtime) {
  // The handle turns empty when the manager is destroyed, so a later call builds a new popup
  // instead of returning a dead pointer.
  static Handle<NotificationManager> kept;
  if (NotificationManager* live = kept.Get()) return live;
  NotificationManager* manager = nullptr;
  // The lambda fills `manager` by reference and it is read right below, so this depends on
  // BuildDeferred running it before returning.
  runtime.BuildDeferred([&] {
    SceneObject* root = runtime.CreateObject("Notifications");
    root->AddComponent<canvas::Canvas>();
    root->AddComponent<Panel>()->SetDepth(kNotificationDepth);
    runtime.MarkPersistent(root);
    manager = root->AddComponent<NotificationManager>();
    manager->alertDialog = BuildAlertDialog(root);
    manager->toast = BuildToast(root);

    SceneObject* holder = AddCanvasRect(runtime, "Notify", root, kStretchedRect);
    auto* popup = holder->AddComponent<NotificationController>();
    // Starts inactive, so nothing shows until the first notification. The component sits on the
    // holder, outside the panel it switches on and off.
    SceneObject* panel = AddCanvasRect(runtime, "panelNotify", holder, CentredRect({0, 300}, {560, 220}), false);
    panel->AddComponent<canvas::Image>()->SetColor({0.1f, 0.1f, 0.15f, 0.9f});
    popup->panelNotify = panel;
    popup->txtContentNotify =
        AddCanvasText(AddCanvasRect(runtime, "txtContentNotify", panel, CentredRect({0, 40}, {520, 110})), 24);
    popup->txtContentNotify->SetHitTestable(false);
    popup->btnOK = AddCanvasButton(runtime, "btnOK", panel, {-100, -70}, "OK");
    popup->btnCancel = AddCanvasButton(runtime, "btnCancel", panel, {100, -70}, "Cancel");
    // The scene's own binding, which the popups' actions leave in place.
    popup->btnCancel->Clicked().Add([shown = Handle<NotificationController>(popup)] {
      if (NotificationController* p = shown.Get()) p->CloseNotify();
    });
    manager->notify = popup;
  });
  kept = manager;
  return manager;
}

}  // namespace velmora
