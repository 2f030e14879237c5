/*
 * Holds what the card tables have in common: room and host state, the deck, the room labels and
 * the link to the game server. The setters for game state, room type and game kind also mirror
 * their value in PlayState's statics. A room snapshot is read first, TakeSeatOf then derives seat,
 * host and game state, and ShowRoomOf publishes the room's data. CreateGS registers the server
 * events, OnFrame has the client deliver them, and the handlers are removed when the table is
 * destroyed.
 */
#include "session/game_manager.h"

#include "platform/audio/audio_backend.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "session/game_config.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/my_gs_params.h"
#include "session/play_state.h"
#include "session/seat_rotation.h"
#include "session/table_views.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

void GameManager::SetGAMESTATE(GameState state) {
  gameState = state;
  PlayState::GAMESTATE = state;
}

void GameManager::SetOrderHost(int order) {
  orderHost = order;
  // Reads myOrder, so the own order has to be set before the host's.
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

std::optional<RoomSnapshot> GameManager::ReadRoomOrLeave(int seats) {
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  std::optional<RoomSnapshot> snapshot = room ? RoomSnapshot::Read(*room, seats) : std::nullopt;
  // Missing data and an unreadable snapshot end alike: the main menu is loaded and the result is
  // empty, so the caller must stop building its table.
  if (!snapshot) GetRuntime().LoadScene(HudMessage::MAINMENU);
  return snapshot;
}

void GameManager::ShowHostButtons(bool host, const Handle<SceneObject>& start, const Handle<SceneObject>& ready,
                                  const Handle<SceneObject>& settings) {
  SetShown(start, host);
  if (host) SetButtonCaption(start, HudMessage::START);
  SetShown(ready, !host);
  if (!host) SetButtonCaption(ready, HudMessage::READY);
  SetShown(settings, host);
}

void GameManager::PlayClip(const std::optional<ClipAsset>& clip) const {
  if (clip) Audio::PlayAt(*clip, Vec3{});
}

Card* GameManager::DeckCard(int id) const { return deck ? deck->CardById(id) : nullptr; }

void GameManager::NewDeck(std::span<const int> numbers) {
  // A fresh Deck replaces the old one, since LoadDeck appends. Card pointers taken from the old
  // deck end with it unless someone else still shares it.
  deck = std::make_shared<Deck>();
  deck->LoadDeck(numbers);
}

void GameManager::SetRoom(int64_t, int) {}

void GameManager::SetLockRoom(const std::vector<int>&) {}

void GameManager::TakeSeatOf(const RoomSnapshot& snapshot) {
  myOrder = snapshot.myOrder;
  // A room the player created gets host order 0 and an idle game, whatever the snapshot says of
  // host and start; otherwise both come from the snapshot, for example started = true gives
  // Started.
  if (snapshot.isCreate) {
    SetOrderHost(0);
    SetGAMESTATE(GameState::Idle);
  } else {
    SetOrderHost(snapshot.orderHost);
    SetGAMESTATE(snapshot.started ? GameState::Started : GameState::Idle);
  }
}

void GameManager::ShowRoomOf(const RoomSnapshot& snapshot, const std::vector<int>& locks) {
  // TakeSeatOf has to run first, as the myOrder it sets is published here.
  PlayState::MY_CURRENT_ORDER = myOrder;
  PlayState::IS_HOST = snapshot.isCreate;
  roomIndex = snapshot.idRoom;
  SetRoomType(snapshot.roomType);
  SetLockRoom(locks);
  // Last, so that roomType and roomIndex are already set for a table that calls ShowRoom from
  // here.
  SetRoom(snapshot.money, snapshot.time);
}

void GameManager::ShowRoom(int64_t money, int time, const RoomLabels& labels) {
  roomMoney = money;
  roomTime = time;
  if (labels.type != nullptr) labels.type->SetText(roomType == 0 ? "Bình Dân" : roomType == 1 ? "Đại Gia" : "VIP");
  // Rooms count from 0 inside and from 1 on the label: index 4 reads "Bàn 5".
  if (labels.index != nullptr) labels.index->SetText("Bàn " + std::to_string(roomIndex + 1));
  if (labels.money != nullptr) labels.money->SetText(Utility::ConvertMoneyFormat(money));
  if (labels.time != nullptr) labels.time->SetText(std::to_string(time) + "s");
}
std::vector<EmotionSeat*> GameManager::EmotionSeats() { return {}; }
void GameManager::SetInfoUser(const std::string&) {}

void GameManager::CreateGS() {
  if (!GameServerConnection::IsInitialized()) return;
  std::shared_ptr<GameClient> client = GameServerConnection::Connection();
  Handle<GameManager> self(this);
  auto on = [&](GameEvent type, std::string_view name, auto&& body) {
    // The closure keeps a handle and a copy of body, so an event that arrives after the table is
    // destroyed is dropped.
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
  // A negative order is passed through unchanged; an order that ScreenSeat gives no place becomes
  // -1. The seat count is 2 for kind 1, 4 for kinds 3 to 5 and 5 for any other, so it is 5 while
  // gameKind is still 0.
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
