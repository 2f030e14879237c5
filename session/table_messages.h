#pragma once
// TableMessage: the server messages that the card tables' decoders read alike. Each table
// names them in its own message set (CaoMessage::Join, ...), beside the messages of its
// own game.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

class MessageCheck;

namespace TableMessage {

// "PlayerJoinRoom": who sat down, and where.
struct Join {
  int order = 0;
  std::string idUser;
};
// "PlayerReady": whether the ready took, and the player's ready state.
struct Ready {
  int order = 0;
  bool success = false;
  bool playerState = false;
};
// "SettingRoom": the host's new room settings.
struct SettingRoom {
  std::vector<int> indexLock;
  int time = 0;
  int64_t money = 0;
};

// The readers of these records, through the dispatcher's check: "Order" and "IdUser";
// "OrderPlayer", "Success" and, when the ready took, "PlayerState" (absent on a refusal);
// "IndexLock", "Time" and the stake "Money".
Join ReadJoin(MessageCheck& check);
Ready ReadReady(MessageCheck& check, const KeyValueObject& params);
SettingRoom ReadSettingRoom(MessageCheck& check);

// What a table does with "PlayerReady": shows the ready state, or, when the own ready was
// refused, tells the player in the hub's small message (`title`, `why`).
template <class Table>
void ApplyReady(Table& table, const Ready& m, const std::string& title, std::string_view why,
                void (*tell)(const std::string&, std::string_view)) {
  if (m.order != table.myOrder || m.success) {
    table.SetReady(m.order, m.playerState);
  } else {
    tell(title, why);
  }
}

// What a table does with "SettingRoom" once it has told the change: the locked seats and
// the room settings shown, every ready taken back, and the host's or a guest's buttons.
template <class Table>
void ApplySettingRoom(Table& table, const SettingRoom& m) {
  table.SetLockRoom(m.indexLock);
  table.SetRoom(m.money, m.time);
  table.UnReadyAll();
  table.SetPermision(table.myOrder == table.orderHost);
}

}  // namespace TableMessage

}  // namespace velmora
