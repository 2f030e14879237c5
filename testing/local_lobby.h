#pragma once
// The lobby of a game server on loopback, for the main-road test and the local peers of
// scripts/run: it answers "RequestQuickGame", "PlayerJoinRoom" and "CreateRoom" as a server
// would (a room of the asked kind with a free seat is offered; a join or a create seats the
// player and answers with the room's snapshot), and hands every other request to the
// table script set with SetTableScript. It installs itself as the peer's request handler.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/game_server_peer.h"

namespace velmora {

struct LocalRoom {
  int id = 0;
  int game_kind = 3;
  int room_type = 0;
  int64_t money = 1000;
  int time = 15;
  std::vector<std::string> players;  // ids by server order; the first hosts
};

class LocalLobby {
 public:
  explicit LocalLobby(GameServerPeer& peer);
  ~LocalLobby();
  LocalLobby(const LocalLobby&) = delete;
  LocalLobby& operator=(const LocalLobby&) = delete;

  // A room that quick games of its kind are offered while it has a free seat.
  void AddRoom(LocalRoom room);
  // Every request that is not the lobby's, on the peer's thread.
  void SetTableScript(GameServerPeer::RequestHandler script);
  // The ids seated in the room, by server order (none for an unknown room); any thread.
  std::vector<std::string> PlayersOf(int room_id) const;

  // The seats of a kind: four at Tiến lên, Phỏm, Mậu Binh and Tài Xỉu, else five.
  static int SeatsOf(int game_kind);

 private:
  struct State;
  GameServerPeer& peer_;
  std::shared_ptr<State> state_;
};

}  // namespace velmora
