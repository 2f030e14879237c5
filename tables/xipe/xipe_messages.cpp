/*
 * Turns a server command's name and its key/value parameters into one typed message, or into
 * nothing. Decode tries the known names one after another, reads the fields through the single
 * MessageCheck it is given, and adds range, count and length checks. That check carries the
 * outcome across the whole branch, so the fields are read first and IfOk, coming last, decides
 * whether the filled message leaves the decoder. The exported function supplies the seat count and
 * the deck range for the check.
 */
#include "tables/xipe/xipe_messages.h"

#include <fmt/format.h>

#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/message_check.h"
#include "tables/xipe/xipe_command.h"

namespace velmora {

namespace {

using K = KeyGSObject;
using C = GSCommands;
namespace X = XiPeCommand;
namespace M = XiPeMessage;

constexpr CardIdRange kStudDeck{24, 55};

constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;

// Both ends belong to the range, so a dealt index of 4 passes 0..4 and 5 fails it. Once c has
// failed, nothing more is tested, as the value may not have been read properly.
void Within(MessageCheck& c, std::string_view key, int value, int first, int last) {
  if (c && (value < first || value > last)) {
    c.Fail(fmt::format("\"{}\" {} outside {}..{}", key, value, first, last));
  }
}

void Count(MessageCheck& c, std::string_view key, size_t size, size_t count) {
  if (c && size != count) c.Fail(fmt::format("\"{}\" holds {} cards", key, size));
}

std::optional<M::Any> Decode(std::string_view cmd, MessageCheck& c, const KeyValueObject& p) {
  if (cmd == C::PLAYER_JOIN_ROOM) {
    M::Join m{"", c.Order(K::ORDER)};
    m.idUser = c.Text(K::ID_USER);
    return IfOk(c, std::move(m));
  }
  if (cmd == X::XIPE_STATE) {
    M::State m{{}, c.BoolArray(K::PLAYER_STATE)};
    m.orders = c.Orders(K::ORDER);
    c.SameLength("\"PlayerState\" and \"Order\"", m.states.size(), m.orders.size());
    return IfOk(c, std::move(m));
  }
  if (cmd == X::XIPE_STARTGAME) {
    // Leaving before the other reads lets a refusal come without players or cards and not count as
    // a failed command.
    if (!c.Bool(K::SUCCESS)) return std::nullopt;  // a refused start changes nothing
    M::Start m{c.Orders(K::ORDER), c.CardIds(K::ID_CARD)};
    Count(c, K::ID_CARD, m.idCards.size(), 2);
    return IfOk(c, std::move(m));
  }
  if (cmd == X::CMD_FIRST_TWO_CARD) {
    M::FirstCard m{0, {}, c.Int(X::indexCard)};
    Within(c, X::indexCard, m.indexCard, 0, 1);
    m.order = c.Order(K::ORDER_PLAYER);
    m.idCards = c.CardIds(K::ID_CARD);
    Count(c, K::ID_CARD, m.idCards.size(), 2);
    return IfOk(c, std::move(m));
  }
  if (cmd == X::CMD_DEAL_CARD) {
    M::DealCard m{c.Orders(K::ORDER), c.CardIds(K::ID_CARD), c.Int(X::indexCard)};
    // Equal lengths are what lets a reader use one i for both lists.
    c.SameLength("\"Order\" and \"IdCard\"", m.orders.size(), m.idCards.size());
    Within(c, X::indexCard, m.indexCard, 0, 4);
    return IfOk(c, std::move(m));
  }
  if (cmd == X::CMD_TURN_PLAYER) {
    M::Turn m{c.Order(K::ORDER_PLAYER), c.Bool(X::isFirstTurn), c.Bool(X::isTo), c.Bool(X::isTheo)};
    return IfOk(c, m);
  }
  if (cmd == X::CMD_TO) {
    M::To m{c.Order(K::ORDER_PLAYER), c.Int(X::typeTo), c.Long(X::moneyTo), c.Long(X::moneyTheo),
            c.Long(X::moneyAllPlayersTo)};
    Within(c, X::typeTo, m.typeTo, 0, 7);
    return IfOk(c, m);
  }
  if (cmd == X::CMD_REPAY) {
    M::Repay m{c.Order(K::ORDER_PLAYER), c.Long(X::money)};
    return IfOk(c, m);
  }
  if (cmd == X::CMD_RESURT) {
    M::Result m{c.Order(K::ORDER_PLAYER), c.Long(X::money), c.Orders(X::OrdersOpenCard), {}};
    m.orders = c.Orders(K::ORDER);
    return IfOk(c, std::move(m));
  }
  if (cmd == X::CMD_LEAVE_ROOM) {
    // The extra true is what admits -1 for the host; the leaving player's order gets no such
    // allowance.
    M::LeaveRoom m{c.Order(K::HOST, true), c.Order(K::ORDER_PLAYER)};
    return IfOk(c, m);
  }
  if (cmd == X::CMD_KICK) {
    M::Kick m{c.Order(K::ORDER_PLAYER)};
    return IfOk(c, m);
  }
  if (cmd == C::SETTING_ROOM) {
    if (c && p.GetBool(K::IS_GET_ROOM_SETTING)) return std::nullopt;  // a request for the settings
    M::SettingRoom m{c.Orders(K::INDEX_LOCK), c.Stake(K::MONEY), c.Int(K::TIME)};
    return IfOk(c, std::move(m));
  }
  return std::nullopt;
}

}  // namespace

std::optional<XiPeMessage::Any> DecodeXiPeMessage(std::string_view cmd, const KeyValueObject* params) {
  return MessageCheck::ReadWith(cmd, params, kXiPeSeats, &Decode, kStudDeck);
}

}  // namespace velmora
