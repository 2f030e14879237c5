#include "testing/local_lobby.h"

#include <mutex>

namespace velmora {

struct LocalLobby::State {
  std::mutex mutex;
  std::vector<LocalRoom> rooms;
  int next_room_id = 100;
  GameServerPeer::RequestHandler table_script;
};

namespace {

KeyValueObject Refusal(const std::string& reason = {}) {
  KeyValueObject reply;
  reply.PutBool("Success", false);
  if (!reason.empty()) reply.PutText("Password", reason);
  return reply;
}

// The answer to a join or a create: the room as the table reads it when it starts.
KeyValueObject Snapshot(const LocalRoom& room, int order) {
  KeyValueObject reply;
  reply.PutBool("Success", true);
  reply.PutBool("IsCreate", order == 0);
  reply.PutInt("OrderPlayer", order);
  reply.PutInt("Host", 0);
  reply.PutIntArray("IndexLock", {});
  reply.PutText("GameState", "Idle");
  reply.PutInt("RoomType", room.room_type);
  reply.PutInt("GameKind", room.game_kind);
  reply.PutInt("IdRoom", room.id);
  reply.PutLong("Money", room.money);
  reply.PutInt("Time", room.time);
  std::vector<KeyValueObjectPtr> players;
  for (size_t i = 0; i < room.players.size(); ++i) {
    auto seat = KeyValueObject::Create();
    seat->PutInt("Order", static_cast<int>(i));
    seat->PutText("IdUser", room.players[i]);
    seat->PutBool("PlayerState", false);
    players.push_back(seat);
  }
  reply.PutObjectArray("Players", players);
  return reply;
}

bool HasFreeSeat(const LocalRoom& room) {
  return static_cast<int>(room.players.size()) < LocalLobby::SeatsOf(room.game_kind);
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
    std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    const std::string& command = request.Command();
    KeyValueObjectPtr params = request.Params();
    if (!params) params = KeyValueObject::Create();
    std::optional<KeyValueObject> answer;
    GameServerPeer::RequestHandler script;
    {
      std::lock_guard lock(state->mutex);
      if (command == "RequestQuickGame") {
        answer = Refusal();
        for (const LocalRoom& room : state->rooms) {
          if (room.game_kind != params->GetInt("GameKind") || !HasFreeSeat(room)) continue;
          KeyValueObject offer;
          offer.PutBool("Success", true);
          offer.PutInt("IdRoom", room.id);
          offer.PutInt("GameKind", room.game_kind);
          offer.PutInt("RoomType", room.room_type);
          answer = offer;
          break;
        }
      } else if (command == "PlayerJoinRoom") {
        answer = Refusal("Phòng không tồn tại");
        for (LocalRoom& room : state->rooms) {
          if (room.id != params->GetInt("IdRoom")) continue;
          if (!HasFreeSeat(room)) {
            answer = Refusal("Phòng đã đầy");
            break;
          }
          room.players.push_back(params->GetText("IdUser"));
          answer = Snapshot(room, static_cast<int>(room.players.size()) - 1);
          break;
        }
      } else if (command == "CreateRoom") {
        LocalRoom room;
        room.id = state->next_room_id++;
        room.game_kind = params->GetInt("GameKind");
        room.room_type = params->GetInt("RoomType");
        room.players = {params->GetText("IdUser")};
        state->rooms.push_back(room);
        answer = Snapshot(room, 0);
      } else {
        script = state->table_script;
      }
    }
    if (answer) {
      peer.SendExtensionResponse(request.session, command, *answer);
    } else if (script) {
      script(request);
    }
  });
}

LocalLobby::~LocalLobby() { peer_.SetRequestHandler(nullptr); }

void LocalLobby::AddRoom(LocalRoom room) {
  std::lock_guard lock(state_->mutex);
  state_->rooms.push_back(std::move(room));
}

std::vector<std::string> LocalLobby::PlayersOf(int room_id) const {
  std::lock_guard lock(state_->mutex);
  for (const LocalRoom& room : state_->rooms) {
    if (room.id == room_id) return room.players;
  }
  return {};
}

void LocalLobby::SetTableScript(GameServerPeer::RequestHandler script) {
  std::lock_guard lock(state_->mutex);
  state_->table_script = std::move(script);
}

}  // namespace velmora
