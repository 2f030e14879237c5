#pragma once
// The lobby of a game server on loopback, for the main-road test and the local peers of
// scripts/run: it answers "RequestQuickGame", "PlayerJoinRoom" and "CreateRoom" as a server
// would (a room of the asked kind with a free seat is offered; a join or a create seats the
// player and answers with the room's snapshot; a create opens a new room, unless its kind
// has one that takes creates). Every other request of a seated player goes
// to the table of the player's room (SetTable), else to the table script (SetTableScript);
// a "PlayerLeaveRoom" of the player also frees the seat, and the lobby forgets the player.
// A room by invitation only is reached through the invitation it sends ("InviteUserJoinRoom").
// A friend request ("AddFriend") from a bot may come once, on the home screen
// (SetFriendRequest). It installs itself as the peer's request handler.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

// A friend request of a bot: `name` (`id`) asks the player, `delay` after the player came
// online on the home screen.
struct LocalFriendRequest {
  std::string id;
  std::string name;
  std::chrono::milliseconds delay{12000};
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
  // The player of `session` left seat `order` by the table's own leave request: the seat
  // is free, and the lobby forgets where the player sat.
  void PlayerLeft(int room_id, int order, int session);
  void SetKey(int room_id, const std::string& key, int value);
  // Once for the lobby's life: `request.delay` after the first "PlayerOnline" of a player
  // seated nowhere, that player gets the request, unless seated somewhere by then (then it
  // waits for a later "PlayerOnline"). The client answers it to the portal, not here.
  void SetFriendRequest(LocalFriendRequest request);
  // A copy of the room as the lobby holds it; none for an unknown id.
  std::optional<LocalRoom> FindRoom(int room_id) const;

  // The seats of a kind: four at Tiến lên, Phỏm, Mậu Binh and Tài Xỉu, else five.
  static int SeatsOf(int game_kind);

 private:
  struct State;
  void SendFriendRequest();

  GameServerPeer& peer_;
  std::shared_ptr<State> state_;
  std::thread friend_thread_;
};

}  // namespace velmora
