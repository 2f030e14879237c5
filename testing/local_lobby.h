#pragma once
// The lobby of a game server on loopback, for the main-road test and the local peers of
// scripts/run: it answers "RequestQuickGame", "PlayerJoinRoom" and "CreateRoom" as a server
// would (a room of the asked kind with a free seat is offered; a join or a create seats the
// player and answers with the room's snapshot; a create opens a new room, unless its kind
// has one that takes creates). Every other request of a seated player goes
// to the table of the player's room (SetTable), else to the table script (SetTableScript);
// a "PlayerLeaveRoom" of the player also frees the seat, and the lobby forgets the player.
// A room by invitation only is reached through the invitation it sends ("InviteUserJoinRoom").
// It installs itself as the peer's request handler.

#include <cstdint>
#include <functional>
#include <map>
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
  std::vector<std::string> players;  // ids by server order; "" is a free seat
  int host = 0;                      // the host's order
  std::map<std::string, int> keys = {};  // a game's own keys of the snapshot ("OrderCai", ...)
  // A "CreateRoom" of its kind seats the player here while a seat is free, instead of
  // opening a room of its own: the one room of its kind that the server runs (Tài Xỉu).
  bool takes_creates = false;
  // Offered by no quick game: while it has a free seat, `inviter` (a bot's name) invites
  // every player who comes online ("PlayerOnline") seated nowhere; the join seats them.
  bool by_invitation = false;
  std::string inviter = {};
};

// A table of a room: told when a player sits down, and given the player's requests.
class LocalTable {
 public:
  virtual ~LocalTable() = default;
  // The player of `session` took seat `order`; the snapshot has been sent.
  virtual void Seated(int session, int order, const std::string& id) = 0;
  virtual void Handle(const PeerMessage& request) = 0;
};

class LocalLobby {
 public:
  explicit LocalLobby(GameServerPeer& peer);
  ~LocalLobby();
  LocalLobby(const LocalLobby&) = delete;
  LocalLobby& operator=(const LocalLobby&) = delete;

  // A room that quick games of its kind are offered while it has a free seat.
  void AddRoom(LocalRoom room);
  // The table that plays in the room; requests of players seated there go to it, on the
  // peer's thread. Null takes it out: when that returns, no call into it is in flight.
  void SetTable(int room_id, LocalTable* table);
  // Every request of a player seated in a room without a table.
  void SetTableScript(GameServerPeer::RequestHandler script);
  // A table's own changes of its room: a seat taken ("" frees it) and the host.
  void SetSeat(int room_id, int order, const std::string& id);
  void SetHost(int room_id, int order);
  void SetKey(int room_id, const std::string& key, int value);

  // The seats of a kind: four at Tiến lên, Phỏm, Mậu Binh and Tài Xỉu, else five.
  static int SeatsOf(int game_kind);

 private:
  struct State;
  GameServerPeer& peer_;
  std::shared_ptr<State> state_;
};

}  // namespace velmora
