#pragma once
// RoomSnapshot: what a card table reads from the room snapshot (the last create or join
// answer, GameServerConnection::persistentData) when it starts: own order, host, locked
// seats, whether a hand is running, room number, type, stake, think time and the seated
// players. The snapshot comes from the server, so it is checked: an own order outside the
// table makes it unreadable; a locked order or a player outside the table is skipped
// (logged) and the rest is read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

struct RoomSnapshot {
  struct Seat {
    int order = 0;
    std::string idUser;
    bool playerState = false;  // ready, or playing in a running hand
  };

  bool isCreate = false;  // the player created the room: own order 0, host, no locks
  int myOrder = 0;
  int orderHost = 0;
  std::vector<int> lockedOrders;
  bool started = false;  // "GameState" is "Started"
  int idRoom = 0;
  int roomType = 0;
  int64_t money = 0;
  int time = 0;
  std::vector<Seat> players;

  // None (logged) when the snapshot's own order does not fit a table of `seatCount` seats.
  static std::optional<RoomSnapshot> Read(const KeyValueObject& room, int seatCount);
};

}  // namespace velmora
