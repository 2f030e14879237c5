#pragma once
// The Xì Tố server commands as typed messages, and their decoder: the one place where the
// table reads server data. Every order is a seat order of the five-seat table (-1 only
// where the protocol means none), every card id is one of the 32-card deck (24..55; the
// fifth-card deal's "CardId" -1 passes, it means no card for the own seat), parallel
// arrays have one length and "CardsList" holds a whole number of cards per player. A
// command that fails is logged and decodes to nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

inline constexpr int kXiToFirstCardId = 24;
inline constexpr int kXiToLastCardId = 55;
inline constexpr int kXiToNoCard = -1;
inline constexpr int kXiToSeats = 5;

// The checked server messages, one a command. `me` is "UserPosition", the order the
// message's other orders are relative to.
namespace XiToMessage {
struct UserReady {
  int order;
  bool ready;  // "XiToUserReady"; false for "XiToUserUnReady"
};
struct RoomInfo {
  int me, host;
  std::vector<int> users;
  std::vector<bool> ready;
  std::vector<int> locks;
  std::vector<std::string> ids;
};
struct FirstDeal {
  int me;
  std::vector<int> players, notReady;
  int card0, card1, time;
};
struct OpenFirstCard {
  int me, target, card;
};
struct StartTo {
  int me, strongest;
};
enum class TurnKind { Next, FollowNext, FollowFinal };
struct Turn {
  TurnKind kind;
  int action, me, target, before;
};
struct NhuongTo {
  int me, target, before;
};
struct DealNormal {
  int me, target, card;
};
struct DealFinal {
  int me;
  std::vector<int> players;
  int card;  // kXiToNoCard: none for the own seat
  bool isUserTo;
  int userTo;
};
struct OpenFinal {
  int me, target, card;
};
struct UpBo {
  int me, target, nextTurn;
  bool finished;
  std::vector<int> users;  // when finished, with their amounts
  std::vector<int64_t> money;
};
struct FinalResult {
  int me, strongest;
  std::vector<int> players, hidden, last;
  std::vector<int64_t> money;
  std::vector<int> users;
};
struct SpecialDeal {
  int me, winner;
  std::vector<int> players, users, cards, hidden;
  std::vector<int64_t> remaining;
};
struct UpdateMoney {
  int me, target;
  int64_t remaining, follow, total;
};
struct Leave {
  bool playing;  // "XiToLeaveRoom"; false for "XiToLeaveRoomNotPlaying"
  int me, target;
  bool finished;
  bool isHost;    // the leaver hosted
  int nextHost;   // -1 when none is named
  int winner;     // -1 when none is named
  int64_t moneyWin;
};
struct GameIsPlaying {
  int me;
  std::vector<int> notReady;
};
struct SettingRoom {
  int me;
  std::vector<int> locks;
  int64_t money;
  int time;
  std::string password;
};
struct Reset {};
struct Kick {};

using Any = std::variant<UserReady, RoomInfo, FirstDeal, OpenFirstCard, StartTo, Turn, NhuongTo, DealNormal, DealFinal,
                         OpenFinal, UpBo, FinalResult, SpecialDeal, UpdateMoney, Leave, GameIsPlaying, SettingRoom,
                         Reset, Kick>;
}  // namespace XiToMessage

// The checked message of a server command; none for a command the table does not handle
// and for a malformed one (logged "<cmd>: <why>; message ignored").
std::optional<XiToMessage::Any> DecodeXiToMessage(std::string_view cmd, const KeyValueObject* params);

// The commands the table handles.
const std::vector<std::string_view>& XiToCommands();

}  // namespace velmora
