#pragma once
// The Cào server commands as typed messages, and their decoder: the one place where the
// table reads peer data. Orders are seats of the five-seat table ("Host" of a leave may be
// -1), "Index" is a hand position 0..2, card ids are 0..51, a hand is three ids, and the
// result's arrays have one length with one "IdCard<i>" hand per listed order. A command that
// fails is logged and decodes to nothing; a command the table does not know decodes to
// nothing without a word.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "session/table_messages.h"

namespace velmora {

namespace CaoMessage {

inline constexpr int kCardsInHand = 3;

using Join = TableMessage::Join;
using Ready = TableMessage::Ready;
struct Start {
  bool success;
  std::vector<int> orders;  // on success
  int alertContent;         // on failure
};
struct Deal {};
struct Flip {
  bool success;
  int order;
  int index;   // on success
  int idCard;  // on success
};
struct FlipAll {
  bool success;
  int order;
  std::vector<int> idCards;  // on success: the three ids in hand order
};
struct Result {
  std::vector<int> orders;
  std::vector<std::vector<int>> cards;  // by index of `orders`
  std::vector<int> results;             // 1 win, 0 draw, else loss
  std::vector<int64_t> moneys;
};
struct Win {
  int order;
  int64_t money;
};
struct LeaveRoom {
  int order;
  int host;  // -1 when absent (the leaver was not the host)
};
using SettingRoom = TableMessage::SettingRoom;

using Any = std::variant<Join, Ready, Start, Deal, Flip, FlipAll, Result, Win, LeaveRoom, SettingRoom>;

}  // namespace CaoMessage

// `params` may be null (a response without an object): a command with keys then fails.
std::optional<CaoMessage::Any> DecodeCaoMessage(std::string_view cmd, const KeyValueObject* params);

}  // namespace velmora
