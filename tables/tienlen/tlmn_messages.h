#pragma once
// The Tiến lên server commands as typed messages, and their decoder: the one place where
// the table reads peer data. Orders are seats of the four-seat table (or -1 where the
// protocol means none), card ids are 0..51, a dealt hand has 13 ids and a played one 1 to
// 13; a command that fails any of it is logged and decodes to nothing, a command the table
// does not know decodes to nothing without a word. The keys sent once per seat ("TLMNPlayerDeck"
// + order, "OrderPlayer" + order) read as absent when missing or of another type.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "session/table_messages.h"

namespace velmora {

inline constexpr int kTLMNSeats = 4;
inline constexpr int kTLMNCardsEach = 13;
// Result codes index the table's eight result pictures.
inline constexpr int kTLMNResultCodes = 8;

namespace TLMNMessage {

struct Ready {
  int order;
  bool enoughMoney;
};
struct BoReady {
  int order;
};
struct Start {};
struct CantDeal {
  bool enoughMoney;
};
struct Deal {
  std::array<std::vector<int>, kTLMNSeats> decks;  // by server order; empty when not sent
};
struct FirstTurn {
  int order;
  int goFirstCard;  // -1: no card demanded
};
struct CountDown {
  int order;
  int secondsLeft;
};
struct PutHand {
  int order;
  std::vector<int> ids;
  bool autoPutThreeSpade;
};
struct Pass {
  int order;
};
struct NextTurn {
  int order;
  bool newRound;
};
struct Win {
  int order;
  int code;  // result code 0..7
};
struct End {
  int order;  // -1: no seat named
  bool dieGame;
  int code;   // result code 0..7 of the named seat; 0 when none is named
};
struct ResultMoney {
  std::array<int64_t, kTLMNSeats> moneys;  // by server order; 0 when not sent
};
struct Die {
  std::vector<int> orders;  // seats that died
};
struct Lock {
  int order;
};
struct SuperWin {
  int order;
  int64_t money;
};
using Join = TableMessage::Join;
struct LeaveIdle {
  int order;
  int host;  // -1: the host stays
};
struct LeaveStarted {
  int order;
  int host;  // -1: the host stays
};
using SettingRoom = TableMessage::SettingRoom;

using Any = std::variant<Ready, BoReady, Start, CantDeal, Deal, FirstTurn, CountDown, PutHand, Pass, NextTurn, Win,
                         End, ResultMoney, Die, Lock, SuperWin, Join, LeaveIdle, LeaveStarted, SettingRoom>;

}  // namespace TLMNMessage

// `params` may be null (a response without an object): a command with keys then fails.
std::optional<TLMNMessage::Any> DecodeTLMNMessage(std::string_view cmd, const KeyValueObject* params);

}  // namespace velmora
