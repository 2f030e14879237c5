#pragma once
// The Xì Dách server commands as typed messages, and their decoder: the one place where the
// table reads peer data. Every order is a seat of the five-seat table (or -1 where the
// protocol means no seat), every card id is 0..51; a command that fails is logged and
// decodes to nothing, a command the table does not know decodes to nothing without a word.
// Failure texts ("XidachDiscription") are read where present, empty otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "session/table_messages.h"

namespace velmora {

inline constexpr int kXiDachSeats = 5;

namespace XiDachMessage {

using Join = TableMessage::Join;
struct SettingRoom {
  int time;
  int64_t money;
};
struct Ready {
  bool success;
  int order;
  int64_t money;  // success only
  std::string description;
};
struct CancelReady {
  bool success;
  int order;
  std::string description;
};
struct UpCai {
  bool success;
  int order;
  std::string description;
};
struct DownCai {
  bool success;
  int order;
  std::string description;
};
struct Start {
  int orderCai;
  bool success;
  std::vector<int> orders;  // success only
  std::string description;
};
struct Cards {
  std::vector<int> ids;  // the own two cards
};
struct TimeToGet {
  bool playersPhase;
  int seconds;
};
struct GetCard {
  int order;
  bool success;
  int numCards;
};
struct GetCardResult {
  int order;
  bool success;
  std::vector<int> ids;  // success only: that seat's whole hand
  std::string description;
};
struct StopGetCard {
  bool success;
  int order;
  std::string description;
};
struct OpenCardsCai {
  std::vector<int> ids;
  int orderCai;
};
struct XetBai {
  int orderBiXet;
  int orderXet;
  bool success;
  std::vector<int> cardsXet, cardsBiXet;  // success only
  int64_t moneyXet, moneyBiXet;
  std::string description;
};
struct Reset {};
struct IdleOut {
  bool isCai;
  int order;
};
struct StartedOut {
  bool isCai;
  int orderCai;
  int order;
  std::vector<int64_t> moneyPlus;
  std::vector<int64_t> moneyAfterPlus;  // by server order; read only inside the array
};

using Any = std::variant<Join, SettingRoom, Ready, CancelReady, UpCai, DownCai, Start, Cards, TimeToGet, GetCard,
                         GetCardResult, StopGetCard, OpenCardsCai, XetBai, Reset, IdleOut, StartedOut>;

}  // namespace XiDachMessage

// `params` may be null (a response without an object): a command with keys then fails.
std::optional<XiDachMessage::Any> DecodeXiDachMessage(std::string_view cmd, const KeyValueObject* params);

}  // namespace velmora
