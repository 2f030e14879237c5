/*
 * Converts a room message into a typed snapshot with two degrees of strictness. A failed check of
 * the own order or the host, or a negative stake, rejects the whole message with nullopt; a bad
 * locked seat or player entry is logged and left out. The orders in both lists therefore lie in
 * 0..seatCount-1 and can index a seat array of that size.
 */
#include "session/room_snapshot.h"

#include "platform/runtime/log.h"
#include "session/key_gs_object.h"
#include "session/message_check.h"

namespace velmora {

std::optional<RoomSnapshot> RoomSnapshot::Read(const KeyValueObject& room, int seatCount) {
  RoomSnapshot snapshot;
  snapshot.isCreate = room.GetBool(KeyGSObject::IS_CREATE);
  MessageCheck check("room snapshot", &room, seatCount);
  // The creator takes seat 0 and is the host. The order, host, lock and game state fields are not
  // read in this case, so locks and `started` keep their defaults.
  if (snapshot.isCreate) {
    snapshot.myOrder = 0;
    snapshot.orderHost = 0;
  } else {
    snapshot.myOrder = check.Order(KeyGSObject::ORDER_PLAYER);
    snapshot.orderHost = check.CheckOrder(KeyGSObject::HOST, room.GetInt(KeyGSObject::HOST), true);
    // Tested once, after both orders have been read.
    if (!check) return std::nullopt;
    for (int order : room.GetIntArray(KeyGSObject::INDEX_LOCK)) {
      // At a table of four seats, locked orders 1, 4 and -1 leave just 1.
      if (order >= 0 && order < seatCount) {
        snapshot.lockedOrders.push_back(order);
      } else {
        Log::Warning("room snapshot: locked seat order " + std::to_string(order) + " outside the table; skipped");
      }
    }
    snapshot.started = room.GetText(KeyGSObject::GAME_STATE) == "Started";
  }
  snapshot.idRoom = room.GetInt(KeyGSObject::ID_ROOM);
  snapshot.roomType = room.GetInt(KeyGSObject::ROOM_TYPE);
  snapshot.money = room.GetLong(KeyGSObject::MONEY);
  // A stake of zero is accepted.
  if (snapshot.money < 0) {
    check.Fail("negative stake " + std::to_string(snapshot.money) + " of \"Money\"");
    return std::nullopt;
  }
  snapshot.time = room.GetInt(KeyGSObject::TIME);
  for (const KeyValueObjectPtr& element : room.GetObjectArray(KeyGSObject::PLAYERS)) {
    // The null test comes first because the type tests dereference the element. They in turn
    // precede the getters below, which expect these types.
    if (!element || element->TypeOf(KeyGSObject::ORDER) != ValueType::Int ||
        element->TypeOf(KeyGSObject::ID_USER) != ValueType::Text) {
      Log::Warning("room snapshot: a player without an int \"Order\" and a text \"IdUser\"; skipped");
      continue;
    }
    int order = element->GetInt(KeyGSObject::ORDER);
    if (order < 0 || order >= seatCount) {
      Log::Warning("room snapshot: player order " + std::to_string(order) + " outside the table; skipped");
      continue;
    }
    // Entries keep the order of the message. Two players with the same seat order are both kept,
    // so a caller that needs unique seats must check for that.
    snapshot.players.push_back(
        {order, element->GetText(KeyGSObject::ID_USER), element->GetBool(KeyGSObject::PLAYER_STATE)});
  }
  return snapshot;
}

}  // namespace velmora
