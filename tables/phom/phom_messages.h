#pragma once
// The Phỏm server commands as typed messages, and their decoder: the one place where the
// table reads peer data. Every order is a seat of the four-seat table (or -1 where the
// protocol means no seat), every card id is 0..51, parallel arrays have one length and
// every per-position key is there; a command that fails any of it is logged and decodes
// to nothing, a command the table does not know decodes to nothing without a word.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "session/table_messages.h"

namespace velmora {

inline constexpr int kPhomSeats = 4;

namespace PhomMessage {

using Join = TableMessage::Join;
using Ready = TableMessage::Ready;
struct Start {
  bool success;
  int alertContent;
  int firstGo;
  std::vector<int> idCards;
  std::vector<int> orders;
};
struct Deal {};
struct PlayerFirst {
  int round;
  int order;
};
struct NextPlayer {
  int round;
  int order;
  int prev;
};
struct Hit {
  int order;
  bool success;
  int idCard;
};
struct Take {
  int order;
  int idCard;
};
struct Catch {
  int catcher;
  bool success;
  int caught;
  int64_t moneyAdd;
  int64_t moneySub;
  std::vector<int> idCards;
};
struct CreatePhom {
  int order;
  bool success;
  std::vector<int> idCards;
};
struct ShowPhom {
  int order;
  bool success;
  std::vector<std::vector<int>> melds;
};
struct PlayerFire {
  int order;
};
struct SendCard {
  int order;
  bool success;
  std::vector<int> idCards;
};
struct Result {
  bool allFire;
  std::vector<int> orders;
  std::vector<int64_t> moneys;
  std::vector<std::vector<int>> remains;  // by index of `orders`
  int orderWin;                           // all fire only
  std::vector<int> ranks;                 // otherwise
  std::vector<int> scores;
};
struct PlayerU {
  int order;
  bool stateU;
  std::vector<std::vector<int>> melds;  // when stateU
  bool isDen;
  int orderDen;  // 0 unless isDen
  std::vector<int64_t> moneys;
  std::vector<int> orders;
};
struct PlayerWin {
  int orderWin;
  int64_t moneyAdd;
};
using SettingRoom = TableMessage::SettingRoom;
struct LeaveRoom {
  int host;
  int order;
  std::optional<int> prev;
};
struct Reset {};
struct TimeDown {
  int order;
};

using Any = std::variant<Join, Ready, Start, Deal, PlayerFirst, NextPlayer, Hit, Take, Catch, CreatePhom, ShowPhom,
                         PlayerFire, SendCard, Result, PlayerU, PlayerWin, SettingRoom, LeaveRoom, Reset, TimeDown>;

}  // namespace PhomMessage

// `params` may be null (a response without an object): a command with keys then fails.
std::optional<PhomMessage::Any> DecodePhomMessage(std::string_view cmd, const KeyValueObject* params);

}  // namespace velmora
