#pragma once
// GameManager: the base of every table's controller. What a table does with it:
//   wake:    GameManager::OnWake (the table becomes `instance`);
//   start:   read the room snapshot (none: load "MainMenu_new"), CreateGS, make `deck`,
//            seat the players, write MainMenu's MY_CURRENT_ORDER, IS_HOST, MAXPLAYER;
//   frame:   GameManager::OnFrame pumps the shared client;
//   server:  OnExtensionResponse hands each response to a new dispatcher of its game
//            (GSResponse::Dispatch);
//   destroy: GameManager::OnDestroyed removes every listener of the shared client.
// A table that overrides OnWake, OnFrame or OnDestroyed calls these first.
//
// `instance` is a handle: it reads empty once the table's scene is gone, so readers
// outside the table (chat, settings dialog, seat views) never reach a closed table.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "session/deck.h"
#include "session/game_state.h"
#include "session/gs_response.h"
#include "session/room_snapshot.h"

namespace velmora {

class EmotionSeat;
class Label;
class SceneObject;

class GameManager : public Component {
 public:
  static inline Handle<GameManager> instance;

  // The live table as class T, or null (no table, or a table of another class). Each
  // table's typed `Instance` is this conversion:
  //   static GameTLMN* Instance() { return InstanceAs<GameTLMN>(); }
  template <class T>
  static T* InstanceAs() {
    return dynamic_cast<T*>(instance.Get());
  }

  int myOrder = -1;  // own server seat order; -1 until the snapshot is read
  bool isHost = false;
  int orderHost = 0;
  GameState gameState = GameState::Idle;
  std::shared_ptr<Deck> deck;
  int roomIndex = 0;  // shown as "Bàn " + (roomIndex + 1)
  int idRoom = 0;
  int roomType = 0;
  int gameKind = 0;
  int64_t roomMoney = 0;
  std::string roomName;
  bool isChiAt = false;
  int roomTime = 0;  // seconds per turn
  int maxMember = 0;
  std::string password;
  KeyValueObjectPtr receivedData;

  // Setters that keep MainMenu's play state in step.
  GameState GAMESTATE() const { return gameState; }
  void SetGAMESTATE(GameState state);
  int OrderHost() const { return orderHost; }
  void SetOrderHost(int order);  // also isHost = (order == myOrder)
  int RoomType() const { return roomType; }
  void SetRoomType(int type);
  int GameKind() const { return gameKind; }
  void SetGameKind(int kind);

  // The top-bar labels of a table's room; a table shows those it has (any may be null).
  struct RoomLabels {
    Label* index = nullptr;
    Label* money = nullptr;
    Label* time = nullptr;
    Label* type = nullptr;
  };
  // The table's room settings and its locked seats, which each table shows its own way;
  // nothing in the base.
  virtual void SetRoom(int64_t money, int time);
  virtual void SetLockRoom(const std::vector<int>& lockedOrders);
  // The own order from the snapshot; the creator of the room hosts an idle table, a joiner
  // takes the snapshot's host and whether a hand runs.
  void TakeSeatOf(const RoomSnapshot& snapshot);
  // What every table does with the room part of its snapshot, once its own order is known:
  // the play state's own order and host flag, the room index and type, the locked seats
  // `locks` and the room settings.
  void ShowRoomOf(const RoomSnapshot& snapshot, const std::vector<int>& locks);
  // What every table's SetRoom does: keeps the stake and the think time and shows "Bàn "
  // and roomIndex + 1, the stake in the money format, the time as "<n>s" and the room
  // type's name ("Bình Dân", "Đại Gia", else "VIP").
  void ShowRoom(int64_t money, int time, const RoomLabels& labels);
  // What every table reads when it starts: the join's room snapshot (the shared client's
  // persistent data) for a table of `seats` seats. None, and the main menu loaded, when
  // there is none or it does not read.
  std::optional<RoomSnapshot> ReadRoomOrLeave(int seats);
  // What a table's SetPermision does where its buttons carry a "Content" caption: the host
  // sees start (captioned HudMessage::START) and the room settings, a guest Ready
  // (captioned HudMessage::READY).
  static void ShowHostButtons(bool host, const Handle<SceneObject>& start, const Handle<SceneObject>& ready,
                              const Handle<SceneObject>& settings);
  // Plays a table sound (when the scene has it) where the listener is.
  void PlayClip(const std::optional<ClipAsset>& clip) const;
  // The deck's card of server id `id`; null when there is no deck or no such card.
  Card* DeckCard(int id) const;
  // A new `deck` of the table's card numbers.
  void NewDeck(std::span<const int> numbers);
  // What every table's OnExtensionResponse does: a new dispatcher of its game runs the
  // response.
  template <class Response>
  void DispatchTo(const KeyValueObject& event);

  virtual void OnPingPong(const KeyValueObject& event);
  virtual void OnExtensionResponse(const KeyValueObject& event);
  virtual void ShowName();

  // What the in-table services ask of the live table; each table fills in what it has.
  // The seat views that show chat bubbles, in local seat order (0 the own seat); none in
  // the base.
  virtual std::vector<EmotionSeat*> EmotionSeats();
  // Fetches that player's record from the web service and refreshes their seat; nothing
  // in the base.
  virtual void SetInfoUser(const std::string& userId);

  // Registers the table on the shared client; nothing without one.
  void CreateGS();
  // Removes every listener of the shared client, when there is one.
  void UnregisterGSSceneCallbacks();
  void RemoveListenerGS();
  // "Kick" with "Order" and "IdUser": the host's kick at every table.
  static void SendKick(int order, const std::string& idUser);
  // The screen seat of a server order on a table of GameConfig::gameKind's seat count; a
  // negative order as it is; -1 for an order the table has no seat for.
  int ConverOrderPlayer(int order) const;

 protected:
  void OnWake() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void OnConnectionLost(const KeyValueObject& event);
};

template <class Response>
void GameManager::DispatchTo(const KeyValueObject& event) {
  Response response;
  GSResponse::Dispatch(response, event, *this);
}

}  // namespace velmora
