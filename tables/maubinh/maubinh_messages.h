#pragma once
// The Mậu Binh server commands as typed messages, and their decoder: the one place where
// the table reads peer data. Every order is a seat of the four-seat table, every card id
// 0..51, arrays that go together have one length and a hand's end carries 13 card ids for
// each listed order. A command that fails any of it is logged and decodes to nothing; a
// command the table does not know decodes to nothing without a word. An order inside the
// table whose seat is empty is the table's to skip.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "session/table_messages.h"

namespace velmora {

inline constexpr int kMauBinhSeats = 4;

namespace MauBinhMessage {

// "StartGameMauBinh"; only `success` when refused.
struct Start {
  bool success = false;
  std::vector<int> orders;
  std::vector<int> idCards;  // the own board, slot by slot
  int time = 0;
};
// "StateMauBinh": ready flags.
struct ReadyStates {
  std::vector<int> orders;
  std::vector<bool> states;
};
// "FinishMauBinh": arranged flags.
struct Finish {
  std::vector<int> orders;
  std::vector<bool> finished;
};
// "MauBinhStatePlayer": arranged flags and the watchers.
struct PlayerStates {
  std::vector<int> orders;
  std::vector<bool> states;
  std::vector<int> spectators;
};
// "MauBinh_TimeThink": seconds left.
struct TimeThink {
  int time = 0;
};
// "CompleteMauBinh": 13 card ids per order, in the order of `orders`.
struct Complete {
  std::vector<int> orders;
  std::vector<int> idCards;
};
// "GetInforRoom".
struct InforRoom {
  std::vector<std::string> idUsers;
  std::vector<int> orders;
  std::vector<bool> states;
};
// "SettingRoom"; only `success` when refused.
struct SettingRoom {
  bool success = false;
  std::vector<int> indexLock;
  int64_t money = 0;
  bool chiAt = false;
  int time = 0;
  std::string password;
};
// "PlayerJoinRoom".
using Join = TableMessage::Join;
// "PlayerLeaveRoom" and "PlayerDisconnect".
struct Leave {
  int host = 0;
  int order = 0;
  int numStartGame = 0;
};
// "Kick": any order; only the own one matters.
struct Kick {
  int indexKick = 0;
};
// "MauBinhErro".
struct Erro {};

using Any = std::variant<Start, ReadyStates, Finish, PlayerStates, TimeThink, Complete, InforRoom, SettingRoom, Join,
                         Leave, Kick, Erro>;

}  // namespace MauBinhMessage

// `params` may be null (a response without an object): a command with keys then fails.
std::optional<MauBinhMessage::Any> DecodeMauBinhMessage(std::string_view cmd, const KeyValueObject* params);

}  // namespace velmora
