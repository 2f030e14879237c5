#pragma once
// TableMessage: the server messages that the card tables' decoders read alike. Each table
// names them in its own message set (CaoMessage::Join, ...), beside the messages of its
// own game.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::TableMessage {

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

}  // namespace velmora::TableMessage
