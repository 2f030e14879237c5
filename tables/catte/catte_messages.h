#pragma once
// The Catte server commands as typed messages, and their decoder: the one place where the
// table reads peer data. Every order is a seat of the five-seat table, every card id is
// 0..51, "Order", "IdCard", "Money" and "CatteWinWhite" of one message have one length and
// every per-position key "IdCard" + i is there; a command that fails any of it is logged
// and decodes to nothing, a command the table does not know decodes to nothing without a
// word. An order whose seat is empty passes: the table skips that seat.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "session/table_messages.h"

namespace velmora {

inline constexpr int kCatteSeats = 5;

namespace CatteMessage {

using Join = TableMessage::Join;
using Ready = TableMessage::Ready;
struct Start {
  bool success;
  int alertContent;      // refusals only
  int firstGo;           // any int: one that is no playing order deals from the first
  std::vector<int> idCards;
  std::vector<int> orders;
};
struct Deal {};
struct PlayerFirst {
  int round;
  int order;
};
struct BeginRound {
  int order;
  int round;
};
struct NextPlayer {
  int order;
};
struct Hit {
  int order;
  int idCard;
};
struct Show {
  int order;
  int idCard;
};
struct Result {
  std::vector<int> orders;
  std::vector<int> idCardHides;  // by index of `orders`
  std::vector<int64_t> moneys;
  int orderWin;
};
struct KillAll {
  int orderWin;
  std::vector<int> orders;
  std::vector<int64_t> moneys;
};
struct PlayerWin {
  int orderWin;
  int64_t moneyAdd;
};
struct WinWhite {
  int orderWin;
  std::vector<int> orders;
  std::vector<int> whites;
  std::vector<int64_t> moneys;
  std::vector<std::vector<int>> cards;  // "IdCard" + i, by index of `orders`
};
struct LeaveRoom {
  int order;
  std::optional<int> host;  // sent when the leaver was the host
};
using SettingRoom = TableMessage::SettingRoom;

using Any = std::variant<Join, Ready, Start, Deal, PlayerFirst, BeginRound, NextPlayer, Hit, Show, Result, KillAll,
                         PlayerWin, WinWhite, LeaveRoom, SettingRoom>;

}  // namespace CatteMessage

// `params` may be null (a response without an object): a command with keys then fails.
std::optional<CatteMessage::Any> DecodeCatteMessage(std::string_view cmd, const KeyValueObject* params);

}  // namespace velmora
