// Random sequences of commands and typed parameter objects into the Xì Tố dispatcher's decoder,
// the one place where the table reads server data. Whatever it accepts must hold what the
// table's handlers trust: seat orders 0..4 (-1 only where the protocol means none), card ids
// 24..55 (-1 only as the fifth-card deal's own card), parallel arrays of one length and a whole
// number of special-deal cards per player.
//
// The messages it accepts then go, one after another, to a live table in its real scene
// (fuzz/live_table.h, which also gives the layout of the input).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_params.h"
#include "fuzz/live_table.h"
#include "legacy/xito/xito_scene.h"
#include "legacy/xito/xito_messages.h"

using namespace velmora;
namespace M = XiToMessage;

namespace {

using fuzz::Check;

constexpr std::string_view kCommands[] = {
    "XiToUserReady",     "XiToUserUnReady",    "XiToRoomInfo",        "XiToFristDeal",      "XiToOpenFristCard",
    "XiToBatDauTo",      "XiToNextTurn",       "XiToFollowNextTurn",  "XiToFollowFinalTurn", "XiToNhuongTo",
    "XiToDealNormalCard", "XiToDealFinalCard", "XiToOpenFinalCard",   "XiToUpBo",           "XiToFinalResult",
    "XiToSpecialDeal",   "XiToUpdateMoney",    "XiToLeaveRoom",       "XiToLeaveRoomNotPlaying", "XiToGameIsPlaying",
    "SettingRoom",       "XiToResetGame",      "XiToKickPlayer",      "XiToPing",           "XiToUnknown",
};

constexpr std::string_view kKeys[] = {
    "UserPosition", "TargetPosition", "HostPosition", "StrongestUserPosition", "BeforePosition", "NextTurn",
    "UserTo",       "Winner",         "NextHost",     "Action",                "Time",           "CardId",
    "Card0",        "Card1",          "IdOpenCard",   "Players",               "NotReadyList",   "UserList",
    "Ready",        "LockArray",      "UserIdList",   "HiddenCards",           "LastCards",      "MoneyList",
    "PlayerList",   "CardsList",      "HiddenCardsList", "MoneyRemainingList", "UserMoneyList",  "IsUserTo",
    "IsFinishGame", "IsFinished",     "IsHost",       "MoneyWin",              "UserRemainingMoney", "FollowMoney",
    "TotalMoney",   "IndexLock",      "Money",        "Password",
};

bool Seat(int order) { return order >= 0 && order < kXiToSeats; }
// The none value is -1 alone. Only Leave uses this test, for nextHost and winner.
bool SeatOrNone(int order) { return order == -1 || Seat(order); }
// Both ends belong to the range, unlike the seat bound: with ids 24..55, id 55 passes and 56
// fails. The none value -1 fails too, so a field that may hold it needs its own test.
bool CardId(int id) { return id >= kXiToFirstCardId && id <= kXiToLastCardId; }
bool Seats(const std::vector<int>& orders) { return fuzz::All(orders, Seat); }
bool Cards(const std::vector<int>& ids) { return fuzz::All(ids, CardId); }

// Each alternative of the variant meets at most one branch, chosen at compile time from its type.
// An alternative that no branch lists passes unchecked, so a new message with seats or cards has
// to be added here.
void CheckMessage(const M::Any& message) {
  std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, M::UserReady>) {
          Check(Seat(m.order));
        } else if constexpr (std::is_same_v<T, M::RoomInfo>) {
          Check(Seat(m.me) && Seat(m.host) && Seats(m.users) && Seats(m.locks));
          // Ready and ids run parallel to users, so four users need four entries in each. The
          // locks list keeps its own length.
          Check(m.ready.size() == m.users.size() && m.ids.size() == m.users.size());
        } else if constexpr (std::is_same_v<T, M::FirstDeal>) {
          // Both cards must be real ids, as -1 is not allowed here. The lengths of players and
          // notReady are not compared.
          Check(Seat(m.me) && Seats(m.players) && Seats(m.notReady) && CardId(m.card0) && CardId(m.card1));
        } else if constexpr (std::is_same_v<T, M::OpenFirstCard> || std::is_same_v<T, M::DealNormal> ||
                             std::is_same_v<T, M::OpenFinal>) {
          Check(Seat(m.me) && Seat(m.target) && CardId(m.card));
        } else if constexpr (std::is_same_v<T, M::StartTo>) {
          Check(Seat(m.me) && Seat(m.strongest));
        } else if constexpr (std::is_same_v<T, M::Turn>) {
          // Even before must be a real seat, so -1 fails here, unlike prev in the Phỏm table's
          // NextPlayer.
          Check(Seat(m.me) && Seat(m.target) && Seat(m.before));
        } else if constexpr (std::is_same_v<T, M::NhuongTo>) {
          Check(Seat(m.me) && Seat(m.target) && Seat(m.before));
        } else if constexpr (std::is_same_v<T, M::DealFinal>) {
          // kXiToNoCard lies outside the range CardId accepts, so it is allowed by name; no other
          // branch takes it.
          Check(Seat(m.me) && Seats(m.players) && Seat(m.userTo) && (m.card == kXiToNoCard || CardId(m.card)));
        } else if constexpr (std::is_same_v<T, M::UpBo>) {
          Check(Seat(m.me) && Seat(m.target) && Seat(m.nextTurn) && Seats(m.users));
          Check(m.money.size() == m.users.size());
        } else if constexpr (std::is_same_v<T, M::FinalResult>) {
          Check(Seat(m.me) && Seat(m.strongest) && Seats(m.players) && Seats(m.users));
          Check(Cards(m.hidden) && Cards(m.last));
          // Two groups of parallel arrays meet in this message: hidden and last follow players,
          // money follows users. Three players and five users mean three hidden cards, three last
          // cards and five amounts.
          Check(m.hidden.size() == m.players.size() && m.last.size() == m.players.size());
          Check(m.money.size() == m.users.size());
        } else if constexpr (std::is_same_v<T, M::SpecialDeal>) {
          Check(Seat(m.me) && Seat(m.winner) && Seats(m.players) && Seats(m.users));
          Check(Cards(m.cards) && Cards(m.hidden) && m.remaining.size() == m.users.size());
          // The cards form one flat list shared evenly by the players: for two players, 10 cards
          // pass (10 % 2 is 0) and 9 fail. The empty case is split off first because a remainder
          // by zero is undefined; without players there must be no cards.
          Check(m.players.empty() ? m.cards.empty() : m.cards.size() % m.players.size() == 0);
        } else if constexpr (std::is_same_v<T, M::UpdateMoney>) {
          Check(Seat(m.me) && Seat(m.target));
        } else if constexpr (std::is_same_v<T, M::Leave>) {
          // The player who leaves must have a real seat, while nextHost and winner may each be -1
          // when the message names none.
          Check(Seat(m.me) && Seat(m.target) && SeatOrNone(m.nextHost) && SeatOrNone(m.winner));
        } else if constexpr (std::is_same_v<T, M::GameIsPlaying>) {
          Check(Seat(m.me) && Seats(m.notReady));
        } else if constexpr (std::is_same_v<T, M::SettingRoom>) {
          Check(Seat(m.me) && Seats(m.locks));
        }
      },
      message);
}

constexpr fuzz::ParamKind kKinds[] = {fuzz::ParamKind::Int,       fuzz::ParamKind::Long,     fuzz::ParamKind::Bool,
                                      fuzz::ParamKind::Text,      fuzz::ParamKind::IntArray, fuzz::ParamKind::BoolArray,
                                      fuzz::ParamKind::TextArray, fuzz::ParamKind::LongArray};
// Designated initialisers must keep the order in which ParamMix declares its fields; those left
// out take their defaults.
constexpr fuzz::ParamMix kMix{.kinds = kKinds, .max_values = 32};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first call only, so the room object is not made again for each input. The arrays
  // it is given have static lifetime and stay valid between calls.
  static const fuzz::TableTarget target{
      .commands = kCommands,
      .keys = kKeys,
      .mix = kMix,
      .spread = {.cut = 200, .modulo = 60, .offset = 4},
      .scene = "XITO",
      .game_kind = 6,
      .register_scene = &RegisterXiToScene,
      .room = fuzz::CardRoom(6),
      .accept =
          [](std::string_view cmd, const KeyValueObject* params) {
            auto message = DecodeXiToMessage(cmd, params);
            // Only a decoded message is dereferenced; a refused one returns false with no check
            // made.
            if (message) CheckMessage(*message);
            return message.has_value();
          },
  };
  return fuzz::RunTable(target, data, size);
}
