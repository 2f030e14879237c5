/*
 * Answers a game client's room requests from an in-memory list of rooms and passes the rest on to
 * a table or a script. The handler set on the peer does this in two stages: under `mutex` it picks
 * an answer and the receiver, then, with `mutex` released, it sends the answer and calls the
 * receiver. The release matters because a table calls back into SetSeat, SetHost or PlayerLeft,
 * which take `mutex` themselves. Where both locks are needed, `calls` is taken before `mutex`. One
 * more thread, started by SetFriendRequest, sends the timed friend request.
 */
#include "testing/local_lobby.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace velmora {

struct LocalLobby::State {
  std::mutex mutex;
  // Held around every request's handling, table calls included, and by SetTable: once a
  // table is taken out, no call into it is in flight.
  std::mutex calls;
  // Guarded by `mutex`, as are the fields below. Room() hands out pointers into this vector, so
  // one is good only while the lock is held and until the next push_back, which may move the
  // rooms.
  std::vector<LocalRoom> rooms;
  std::map<int, LocalTable*> tables;  // by room id
  // A session missing here sits nowhere, which the handler takes as being on the home screen.
  std::map<int, int> room_of_session;
  // Rooms opened by "CreateRoom" count up from here. A room given to AddRoom needs an id that this
  // count does not reach, since Room() finds only the first of two equal ids.
  int next_room_id = 100;
  GameServerPeer::RequestHandler table_script;
  // The friend request: due at `friend_due` for `friend_session`, until sent.
  std::optional<LocalFriendRequest> friend_request;
  std::optional<std::chrono::steady_clock::time_point> friend_due;
  int friend_session = -1;
  bool friend_sent = false;
  bool stopping = false;
  std::condition_variable friend_wake;

  LocalRoom* Room(int id) {
    auto it = std::find_if(rooms.begin(), rooms.end(), [id](const LocalRoom& r) { return r.id == id; });
    return it == rooms.end() ? nullptr : &*it;
  }
};

namespace {

// The reason travels under the key "Password"; without one the key is left out altogether.
KeyValueObject Refusal(const std::string& reason = {}) {
  KeyValueObject reply;
  reply.PutBool("Success", false);
  if (!reason.empty()) reply.PutText("Password", reason);
  return reply;
}

// The answer to a join or a create: the room as the table reads it when it starts.
KeyValueObject Snapshot(const LocalRoom& room, int order, bool created) {
  KeyValueObject reply;
  reply.PutBool("Success", true);
  reply.PutBool("IsCreate", created);
  reply.PutInt("OrderPlayer", order);
  reply.PutInt("Host", room.host);
  reply.PutIntArray("IndexLock", {});
  reply.PutText("GameState", "Idle");
  reply.PutInt("RoomType", room.room_type);
  reply.PutInt("GameKind", room.game_kind);
  reply.PutInt("IdRoom", room.id);
  reply.PutLong("Money", room.money);
  reply.PutInt("Time", room.time);
  for (const auto& [key, value] : room.keys) reply.PutInt(key, value);
  std::vector<KeyValueObjectPtr> players;
  for (size_t i = 0; i < room.players.size(); ++i) {
    if (room.players[i].empty()) continue;
    auto seat = KeyValueObject::Create();
    seat->PutInt("Order", static_cast<int>(i));
    seat->PutText("IdUser", room.players[i]);
    seat->PutBool("PlayerState", false);
    players.push_back(seat);
  }
  reply.PutObjectArray("Players", players);
  return reply;
}

// Takes the first gap, else the place after the last player, else -1. In a room of kind 3 (four
// seats), {"a", "", "c"} gives 1, {"a", "b"} gives 2, and four taken seats give -1. The list may
// be shorter than the room, so its size alone does not tell how many seats there are.
int FreeSeat(const LocalRoom& room) {
  for (size_t i = 0; i < room.players.size(); ++i) {
    if (room.players[i].empty()) return static_cast<int>(i);
  }
  return static_cast<int>(room.players.size()) < LocalLobby::SeatsOf(room.game_kind)
             ? static_cast<int>(room.players.size())
             : -1;
}

// Sets or, with an empty id, frees a seat. The list grows to reach the order and then loses its
// empty tail: freeing order 2 of {"a", "", "c"} leaves {"a"}. A negative order, as FreeSeat gives
// for a full room, changes nothing.
void Seat(LocalRoom& room, int order, const std::string& id) {
  if (order < 0) return;
  if (room.players.size() <= static_cast<size_t>(order)) room.players.resize(order + 1);
  room.players[order] = id;
  while (!room.players.empty() && room.players.back().empty()) room.players.pop_back();
}

}  // namespace

int LocalLobby::SeatsOf(int game_kind) {
  switch (game_kind) {
    case 3: case 4: case 5: case 7: return 4;
    default: return 5;
  }
}

LocalLobby::LocalLobby(GameServerPeer& peer) : peer_(peer), state_(std::make_shared<State>()) {
  // The handler holds the state, not this object, so a request still in hand when the
  // lobby goes finds it alive.
  std::weak_ptr<State> weak = state_;
  peer_.SetRequestHandler([&peer, weak](const PeerMessage& request) {
    // Declared before the lock below, so it is destroyed after it: the state, and the mutex in it,
    // outlive the unlocking even if the lobby goes meanwhile.
    std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    std::lock_guard calling(state->calls);
    const std::string& command = request.Command();
    KeyValueObjectPtr params = request.Params();
    if (!params) params = KeyValueObject::Create();
    // Still empty after the locked part, it means that the lobby has no answer of its own and the
    // request belongs to the table or the script.
    std::optional<KeyValueObject> answer;
    GameServerPeer::RequestHandler script;
    LocalTable* table = nullptr;
    int seated = -1;
    std::vector<KeyValueObject> invitations;
    {
      std::lock_guard lock(state->mutex);
      if (command == "RequestQuickGame") {
        // Stands unless a room fits. The first fitting room in list order wins, so the order of
        // the AddRoom calls decides between equals. An offer reserves no seat; the join looks for
        // a free one again.
        answer = Refusal();
        for (const LocalRoom& room : state->rooms) {
          if (room.by_invitation || room.game_kind != params->GetInt("GameKind") || FreeSeat(room) < 0) continue;
          KeyValueObject offer;
          offer.PutBool("Success", true);
          offer.PutInt("IdRoom", room.id);
          offer.PutInt("GameKind", room.game_kind);
          offer.PutInt("RoomType", room.room_type);
          answer = offer;
          break;
        }
      } else if (command == "PlayerJoinRoom" || command == "CreateRoom") {
        LocalRoom* room = nullptr;
        if (command == "PlayerJoinRoom") {
          answer = Refusal("Phòng không tồn tại");
          // Joining by id does not look at `by_invitation`: this is how an invited player gets in.
          room = state->Room(params->GetInt("IdRoom"));
          if (room != nullptr && FreeSeat(*room) < 0) {
            answer = Refusal("Phòng đã đầy");
            room = nullptr;
          }
        } else {
          for (LocalRoom& shared : state->rooms) {
            if (shared.takes_creates && shared.game_kind == params->GetInt("GameKind") && FreeSeat(shared) >= 0) {
              room = &shared;
              break;
            }
          }
        }
        if (command == "CreateRoom" && room == nullptr) {
          LocalRoom created;
          created.id = state->next_room_id++;
          created.game_kind = params->GetInt("GameKind");
          created.room_type = params->GetInt("RoomType");
          state->rooms.push_back(created);
          // Taken only after the push_back, which may have moved every room.
          room = &state->rooms.back();
        }
        if (room != nullptr) {
          seated = FreeSeat(*room);
          Seat(*room, seated, params->GetText("IdUser"));
          answer = Snapshot(*room, seated, command == "CreateRoom");
          state->room_of_session[request.session] = room->id;
          // A room may have no table; the player is then seated and answered all the same, and
          // nobody is told.
          auto it = state->tables.find(room->id);
          if (it != state->tables.end()) table = it->second;
        }
      } else {
        auto in = state->room_of_session.find(request.session);
        LocalRoom* room = in == state->room_of_session.end() ? nullptr : state->Room(in->second);
        // Starts the delay only when none is running and nothing was sent, so a repeated
        // "PlayerOnline" does not push the due time back. The notify wakes the friend thread,
        // which otherwise sleeps without a time limit.
        if (room == nullptr && command == "PlayerOnline" && state->friend_request && !state->friend_sent &&
            !state->friend_due) {
          state->friend_due = std::chrono::steady_clock::now() + state->friend_request->delay;
          state->friend_session = request.session;
          state->friend_wake.notify_all();
        }
        if (room == nullptr && command == "PlayerOnline") {
          for (const LocalRoom& invited : state->rooms) {
            if (!invited.by_invitation || FreeSeat(invited) < 0) continue;
            KeyValueObject invitation;
            invitation.PutText("NameUser", invited.inviter);
            invitation.PutInt("GameKind", invited.game_kind);
            invitation.PutInt("IdRoom", invited.id);
            invitation.PutLong("Money", invited.money);
            invitations.push_back(invitation);
          }
        }
        if (room != nullptr) {
          // Looked up before a leave erases the session below, so the table still receives the
          // leave request itself.
          auto it = state->tables.find(room->id);
          if (it != state->tables.end()) table = it->second;
          if (command == "PlayerLeaveRoom") {
            // The player's own leave (not a kick of another seat) frees the seat.
            const std::string& id = params->GetText("IdUser");
            // The size is read anew on each turn because Seat may shorten the list. The check for
            // an empty id keeps a request that names nobody from matching the free seats.
            for (size_t i = 0; i < room->players.size(); ++i) {
              if (!id.empty() && room->players[i] == id) Seat(*room, static_cast<int>(i), "");
            }
            state->room_of_session.erase(in);
          }
        }
        // Copied under the lock and called after it, so SetTableScript may replace it meanwhile.
        // Requests of players seated nowhere, "PlayerOnline" among them, come here too.
        if (table == nullptr) script = state->table_script;
      }
    }
    if (answer) peer.SendExtensionResponse(request.session, command, *answer);
    for (const KeyValueObject& invitation : invitations) {
      peer.SendExtensionResponse(request.session, "InviteUserJoinRoom", invitation);
    }
    // A table hears of a join through Seated alone; Handle gets only requests the lobby left
    // unanswered. Both run with `calls` held, so neither may call SetTable, which would wait for
    // that same lock.
    if (table != nullptr && seated >= 0) {
      table->Seated(request.session, seated, params->GetText("IdUser"));
    } else if (table != nullptr && !answer) {
      table->Handle(request);
    } else if (!answer && script) {
      script(request);
    }
  });
}

LocalLobby::~LocalLobby() {
  // Taken out first, so that new requests stop coming before the friend thread is ended.
  // `stopping` is set under the mutex, since the thread could otherwise check it, miss the notify
  // and sleep on, and the join would never return.
  peer_.SetRequestHandler(nullptr);
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->friend_wake.notify_all();
  if (friend_thread_.joinable()) friend_thread_.join();
}

void LocalLobby::SetFriendRequest(LocalFriendRequest request) {
  {
    std::lock_guard lock(state_->mutex);
    state_->friend_request = std::move(request);
  }
  // A second call replaces the request but starts no second thread. A delay already running keeps
  // its due time, and a request already sent is not followed by another.
  if (!friend_thread_.joinable()) friend_thread_ = std::thread([this] { SendFriendRequest(); });
}

// Sleeps until "PlayerOnline" sets a due time, then until that time, and checks everything again
// after each wake, as a wait may end early. After sending it stays in the loop, idle, until the
// destructor stops it.
void LocalLobby::SendFriendRequest() {
  State& state = *state_;
  std::unique_lock lock(state.mutex);
  while (!state.stopping) {
    if (!state.friend_due) {
      state.friend_wake.wait(lock);
      continue;
    }
    const auto due = *state.friend_due;
    if (std::chrono::steady_clock::now() < due) {
      state.friend_wake.wait_until(lock, due);
      continue;
    }
    // Cleared before the seat check, so that a later "PlayerOnline" can start the delay afresh if
    // the player is seated now.
    state.friend_due.reset();
    // Seated by now: the request waits for the player's next return to the home screen.
    if (state.room_of_session.count(state.friend_session) > 0) continue;
    // Set before the lock is released for sending; a "PlayerOnline" handled during the send would
    // otherwise start a second request.
    state.friend_sent = true;
    KeyValueObject request;
    request.PutText("IdUser", state.friend_request->id);
    request.PutText("NameUser", state.friend_request->name);
    const int session = state.friend_session;
    lock.unlock();
    peer_.SendExtensionResponse(session, "AddFriend", request);
    lock.lock();
  }
}

std::optional<LocalRoom> LocalLobby::FindRoom(int room_id) const {
  std::lock_guard lock(state_->mutex);
  if (LocalRoom* room = state_->Room(room_id)) return *room;
  return std::nullopt;
}

void LocalLobby::AddRoom(LocalRoom room) {
  std::lock_guard lock(state_->mutex);
  state_->rooms.push_back(std::move(room));
}

// Waits for a request in progress by taking `calls`, in the same order as the handler; the
// opposite order could deadlock. Do not call it from a table's Seated or Handle.
void LocalLobby::SetTable(int room_id, LocalTable* table) {
  std::lock_guard calling(state_->calls);
  std::lock_guard lock(state_->mutex);
  if (table == nullptr) {
    state_->tables.erase(room_id);
  } else {
    state_->tables[room_id] = table;
  }
}

void LocalLobby::SetTableScript(GameServerPeer::RequestHandler script) {
  std::lock_guard lock(state_->mutex);
  state_->table_script = std::move(script);
}

void LocalLobby::SetSeat(int room_id, int order, const std::string& id) {
  std::lock_guard lock(state_->mutex);
  if (LocalRoom* room = state_->Room(room_id)) Seat(*room, order, id);
}

// Forgets the session only if it still points to this room. After a "PlayerLeaveRoom" the handler
// has erased it already, and a player who has since joined another room stays known there.
void LocalLobby::PlayerLeft(int room_id, int order, int session) {
  std::lock_guard lock(state_->mutex);
  if (LocalRoom* room = state_->Room(room_id)) Seat(*room, order, "");
  auto in = state_->room_of_session.find(session);
  if (in != state_->room_of_session.end() && in->second == room_id) state_->room_of_session.erase(in);
}

void LocalLobby::SetHost(int room_id, int order) {
  std::lock_guard lock(state_->mutex);
  if (LocalRoom* room = state_->Room(room_id)) room->host = order;
}

// Shows in the snapshots sent from now on; a player already seated is not told. An unknown room is
// ignored.
void LocalLobby::SetKey(int room_id, const std::string& key, int value) {
  std::lock_guard lock(state_->mutex);
  if (LocalRoom* room = state_->Room(room_id)) room->keys[key] = value;
}

}  // namespace velmora
