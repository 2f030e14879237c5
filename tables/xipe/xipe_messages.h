#pragma once
// The XiPe server commands as typed messages, and their decoder: the one place where the
// table reads peer data. Orders are seats of the five-seat table ("Host" of a leave may be
// -1), card ids lie in the stud deck (24..55), the chosen first card is 0 or 1, a dealt
// card's index is 0..4, a bet action is 0..7, and parallel arrays have one length. A
// command that fails is logged and decodes to nothing; commands the table ignores
// ("cmdWin", "cmdOpenCard", "MauBinhStatePlayer", a "SettingRoom" that only asks for the
// settings) and unknown ones decode to nothing without a word.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

inline constexpr int kXiPeSeats = 5;

namespace XiPeMessage {

struct Join {
  std::string idUser;
  int order;
};
struct State {
  std::vector<int> orders;
  std::vector<bool> states;
};
struct Start {
  std::vector<int> orders;   // the hand's players
  std::vector<int> idCards;  // the own two cards
};
struct FirstCard {
  int order;
  std::vector<int> idCards;  // that player's first two
  int indexCard;             // 0 or 1: the one shown
};
struct DealCard {
  std::vector<int> orders;
  std::vector<int> idCards;  // idCards[i] to orders[i]
  int indexCard;
};
struct Turn {
  int order;
  bool isFirstTurn;
  bool isTo;
  bool isTheo;
};
struct To {
  int order;
  int typeTo;
  int64_t moneyTo;
  int64_t moneyTheo;
  int64_t moneyAllPlayerTo;
};
struct Repay {
  int order;
  int64_t money;
};
struct Result {
  int orderWin;
  int64_t money;
  std::vector<int> ordersOpenCard;
  std::vector<int> orders;
};
struct LeaveRoom {
  int host;
  int order;
};
struct Kick {
  int order;
};
struct SettingRoom {
  std::vector<int> indexLock;
  int64_t money;
  int time;
};

using Any = std::variant<Join, State, Start, FirstCard, DealCard, Turn, To, Repay, Result, LeaveRoom, Kick, SettingRoom>;

}  // namespace XiPeMessage

// `params` may be null (a response without an object): a command with keys then fails.
std::optional<XiPeMessage::Any> DecodeXiPeMessage(std::string_view cmd, const KeyValueObject* params);

}  // namespace velmora
