/*
 * Turns a command name and its key-value parameters into one typed XiTo message, or into nothing
 * when the name is unknown or the reading fails. A single table maps command names to small reader
 * functions, and both public functions work from it: DecodeXiToMessage looks a name up, and
 * XiToCommands lists its keys. A reader pulls its fields through a MessageCheck, which carries the
 * failure state across the whole reading. That state is tested after the reader returns, so a
 * partly filled message never reaches the caller.
 */
#include "legacy/xito/xito_messages.h"

#include <functional>
#include <map>

#include "session/message_check.h"

namespace velmora {

namespace {

namespace M = XiToMessage;

// Shared by the three turn commands, whose payloads have the same keys. The kind comes from the
// table entry that matched the command name, not from the parameters, so it is what tells the
// resulting messages apart.
M::Turn ReadTurn(MessageCheck& c, M::TurnKind kind) {
  M::Turn m{};
  m.kind = kind;
  m.action = c.Int("Action");
  m.me = c.Order("UserPosition");
  m.target = c.Order("TargetPosition");
  m.before = c.Order("BeforePosition");
  return m;
}

// Each command's reader and its handler; a handler runs only when the reading stayed ok.
using Reader = std::function<M::Any(MessageCheck&)>;
using Readers = std::map<std::string, Reader, std::less<>>;

// Built on the first call and kept for the rest of the program, so returning a reference is
// enough. The readers capture nothing, and all per-message state lives in the MessageCheck passed
// to them.
const Readers& Table() {
  // A new entry here becomes decodable and also appears in XiToCommands. Names must be unique,
  // since a map keeps one reader per key.
  static const Readers table = {
      {"XiToUserReady", [](MessageCheck& c) -> M::Any { return M::UserReady{c.Order("TargetPosition"), true}; }},
      {"XiToUserUnReady", [](MessageCheck& c) -> M::Any { return M::UserReady{c.Order("TargetPosition"), false}; }},
      {"XiToRoomInfo",
       [](MessageCheck& c) -> M::Any {
         M::RoomInfo m{};
         m.me = c.Order("UserPosition");
         m.host = c.Order("HostPosition");
         m.users = c.Orders("UserList");
         m.ready = c.BoolArray("Ready");
         m.locks = c.Orders("LockArray");
         m.ids = c.TextArray("UserIdList");
         // Ready and UserIdList run parallel to UserList: three users need three flags and three
         // ids. LockArray is a separate list and takes no part in the comparison.
         c.SameLength("UserList and Ready", m.users.size(), m.ready.size());
         c.SameLength("UserList and UserIdList", m.users.size(), m.ids.size());
         return m;
       }},
      {"XiToFristDeal",
       [](MessageCheck& c) -> M::Any {
         M::FirstDeal m{};
         m.me = c.Order("UserPosition");
         m.players = c.Orders("Players");
         m.notReady = c.Orders("NotReadyList");
         m.card0 = c.CardId("Card0");
         m.card1 = c.CardId("Card1");
         m.time = c.Int("Time");
         return m;
       }},
      {"XiToOpenFristCard",
       [](MessageCheck& c) -> M::Any {
         M::OpenFirstCard m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.card = c.CardId("IdOpenCard");
         return m;
       }},
      {"XiToBatDauTo",
       [](MessageCheck& c) -> M::Any {
         M::StartTo m{};
         m.me = c.Order("UserPosition");
         m.strongest = c.Order("StrongestUserPosition");
         return m;
       }},
      {"XiToNextTurn", [](MessageCheck& c) -> M::Any { return ReadTurn(c, M::TurnKind::Next); }},
      {"XiToFollowNextTurn", [](MessageCheck& c) -> M::Any { return ReadTurn(c, M::TurnKind::FollowNext); }},
      {"XiToFollowFinalTurn", [](MessageCheck& c) -> M::Any { return ReadTurn(c, M::TurnKind::FollowFinal); }},
      {"XiToNhuongTo",
       [](MessageCheck& c) -> M::Any {
         M::NhuongTo m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.before = c.Order("BeforePosition");
         return m;
       }},
      {"XiToDealNormalCard",
       [](MessageCheck& c) -> M::Any {
         M::DealNormal m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.card = c.CardId("CardId");
         return m;
       }},
      {"XiToDealFinalCard",
       [](MessageCheck& c) -> M::Any {
         M::DealFinal m{};
         m.me = c.Order("UserPosition");
         m.players = c.Orders("Players");
         // Read as a plain integer because kXiToNoCard is an accepted value here and must bypass
         // the card id check below.
         m.card = c.Int("CardId");
         // The test of c comes first so that a value from a reading that has already failed is not
         // checked again.
         if (c && m.card != kXiToNoCard) c.CheckCardIds("CardId", {m.card});
         m.isUserTo = c.Bool("IsUserTo");
         m.userTo = c.Order("UserTo");
         return m;
       }},
      {"XiToOpenFinalCard",
       [](MessageCheck& c) -> M::Any {
         M::OpenFinal m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.card = c.CardId("CardId");
         return m;
       }},
      {"XiToUpBo",
       [](MessageCheck& c) -> M::Any {
         M::UpBo m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.nextTurn = c.Order("NextTurn");
         m.finished = c.Bool("IsFinishGame");
         // The money lists are read just for a finished game. Otherwise their keys are not looked
         // at and both vectors stay empty.
         if (m.finished) {
           m.users = c.Orders("UserList");
           m.money = c.LongArray("UserMoneyList");
           c.SameLength("UserList and UserMoneyList", m.users.size(), m.money.size());
         }
         return m;
       }},
      {"XiToFinalResult",
       [](MessageCheck& c) -> M::Any {
         M::FinalResult m{};
         m.me = c.Order("UserPosition");
         m.strongest = c.Order("StrongestUserPosition");
         m.players = c.Orders("Players");
         m.hidden = c.CardIds("HiddenCards");
         m.last = c.CardIds("LastCards");
         m.money = c.LongArray("MoneyList");
         m.users = c.Orders("UserList");
         // Two groupings are in play: the card lists line up with Players, while MoneyList lines
         // up with UserList. The two groups may differ in length.
         c.SameLength("Players and HiddenCards", m.players.size(), m.hidden.size());
         c.SameLength("Players and LastCards", m.players.size(), m.last.size());
         c.SameLength("UserList and MoneyList", m.users.size(), m.money.size());
         return m;
       }},
      {"XiToSpecialDeal",
       [](MessageCheck& c) -> M::Any {
         M::SpecialDeal m{};
         m.players = c.Orders("PlayerList");
         m.users = c.Orders("UserList");
         m.cards = c.CardIds("CardsList");
         m.hidden = c.CardIds("HiddenCardsList");
         m.remaining = c.LongArray("MoneyRemainingList");
         m.me = c.Order("UserPosition");
         m.winner = c.Order("Winner");
         // Cards must divide evenly among the players: 2 players with 10 cards pass, but 11 leave
         // a remainder of 1 and fail. The empty test must precede the modulo, which would
         // otherwise divide by zero; with no players, an empty card list is the one accepted.
         if (c && (m.players.empty() ? !m.cards.empty() : m.cards.size() % m.players.size() != 0)) {
           c.Fail("CardsList is not a whole number of cards for each of PlayerList");
         }
         c.SameLength("UserList and MoneyRemainingList", m.users.size(), m.remaining.size());
         return m;
       }},
      {"XiToUpdateMoney",
       [](MessageCheck& c) -> M::Any {
         M::UpdateMoney m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.remaining = c.Long("UserRemainingMoney");
         m.follow = c.Long("FollowMoney");
         m.total = c.Long("TotalMoney");
         return m;
       }},
      {"XiToLeaveRoom",
       [](MessageCheck& c) -> M::Any {
         M::Leave m{};
         m.playing = true;
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.finished = c.Bool("IsFinished");
         // IsHost is optional, and a missing key means false.
         m.isHost = c.Has("IsHost") && c.Bool("IsHost");
         m.nextHost = c.Has("NextHost") ? c.Order("NextHost", true) : MessageCheck::kNoOrder;
         // These steps depend on each other in order: finished gates winner, and winner gates
         // moneyWin. If IsFinished is false, a Winner or MoneyWin in the parameters is not read,
         // leaving kNoOrder and 0.
         m.winner = m.finished && c.Has("Winner") ? c.Order("Winner", true) : MessageCheck::kNoOrder;
         m.moneyWin = m.winner != MessageCheck::kNoOrder && c.Has("MoneyWin") ? c.Long("MoneyWin") : 0;
         return m;
       }},
      {"XiToLeaveRoomNotPlaying",
       [](MessageCheck& c) -> M::Any {
         M::Leave m{};
         m.playing = false;
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.isHost = c.Has("IsHost") && c.Bool("IsHost");
         m.nextHost = c.Has("NextHost") ? c.Order("NextHost", true) : MessageCheck::kNoOrder;
         // Set explicitly so that this variant reports no winner in the same way as XiToLeaveRoom
         // does; finished and moneyWin keep their initial values.
         m.winner = MessageCheck::kNoOrder;
         return m;
       }},
      {"XiToGameIsPlaying",
       [](MessageCheck& c) -> M::Any {
         M::GameIsPlaying m{};
         m.me = c.Order("UserPosition");
         m.notReady = c.Orders("NotReadyList");
         return m;
       }},
      {"SettingRoom",
       [](MessageCheck& c) -> M::Any {
         M::SettingRoom m{};
         m.locks = c.Orders("IndexLock");
         m.me = c.Order("UserPosition");
         m.money = c.Stake("Money");
         m.time = c.Int("Time");
         m.password = c.Text("Password");
         return m;
       }},
      {"XiToResetGame", [](MessageCheck&) -> M::Any { return M::Reset{}; }},
      {"XiToKickPlayer", [](MessageCheck&) -> M::Any { return M::Kick{}; }},
  };
  return table;
}

}  // namespace

// An unknown command and a failed reading both give nullopt, so the return value alone does not
// tell them apart.
std::optional<XiToMessage::Any> DecodeXiToMessage(std::string_view cmd, const KeyValueObject* params) {
  const auto& readers = Table();
  // The map's transparent comparison lets a string_view be looked up without building a
  // std::string.
  auto it = readers.find(cmd);
  if (it == readers.end()) return std::nullopt;
  MessageCheck check(cmd, params, kXiToSeats, CardIdRange{kXiToFirstCardId, kXiToLastCardId});
  // A reader does not stop at the first failed field, so the message may hold unusable values
  // until the check below has passed.
  XiToMessage::Any message = it->second(check);
  if (!check) return std::nullopt;
  return message;
}

// The names come out in the map's sorted order, not in the order they are written in the table.
// The views stay valid because they point into the keys of the static table.
const std::vector<std::string_view>& XiToCommands() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    // Binding by reference matters: views taken from a copied pair would dangle after each
    // iteration.
    for (const auto& [name, reader] : Table()) list.emplace_back(name);
    return list;
  }();
  return names;
}

}  // namespace velmora
