/*
 * Turns one server command into one typed message, or into nothing. DecodeCatteMessage hands
 * Decode to MessageCheck::ReadWith with the number of seats; Decode picks a branch by command name
 * and reads the fields through the shared checker. Reads carry on after a failed one, and the
 * verdict falls at the end of the branch, in IfOk.
 */
#include "tables/catte/catte_messages.h"

#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/message_check.h"

namespace velmora {

namespace {

using K = KeyGSObject;
using C = GSCommands;
namespace M = CatteMessage;

constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;

void SameLengths(MessageCheck& c, size_t orders, size_t moneys) {
  c.SameLength("\"Order\" and \"Money\"", orders, moneys);
}

std::optional<M::Any> Decode(std::string_view cmd, MessageCheck& c, const KeyValueObject& p) {
  if (cmd == C::PLAYER_JOIN_ROOM) {
    return IfOk(c, TableMessage::ReadJoin(c));
  }
  if (cmd == C::PLAYER_READY) {
    return IfOk(c, TableMessage::ReadReady(c, p));
  }
  if (cmd == C::START_GAME) {
    // Success decides which keys are read next. A refusal needs no cards or orders, so their
    // absence is no error there; the test of c keeps a failed read of Success from passing for a
    // refusal.
    M::Start m{c.Bool(K::SUCCESS), 0, 0, {}, {}};
    if (m.success) {
      m.firstGo = c.Int(K::CATTE_ORDER_FIRST_GO);
      m.idCards = c.CardIds(K::ID_CARD);
      m.orders = c.Orders(K::ORDER);
    } else if (c) {
      m.alertContent = p.GetInt(K::ALERT_CONTENT);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == C::CATTE_DEAL_CARD) return M::Any(M::Deal{});
  if (cmd == C::CATTE_PLAYER_FIRST) {
    // Braced values fill the members in declaration order. PlayerFirst has the round first and
    // BeginRound the order first; both are ints, so a swap would still compile.
    M::PlayerFirst m{c.Int(K::CATTE_ROUND), c.Order(K::ORDER_PLAYER)};
    return IfOk(c, m);
  }
  if (cmd == C::CATTE_BEGIN_ROUND) {
    M::BeginRound m{c.Order(K::ORDER_PLAYER), c.Int(K::CATTE_ROUND)};
    return IfOk(c, m);
  }
  if (cmd == C::CATTE_NEXT_PLAYER) {
    M::NextPlayer m{c.Order(K::ORDER_PLAYER)};
    return IfOk(c, m);
  }
  if (cmd == C::CATTE_HIT_CARD) {
    M::Hit m{c.Order(K::ORDER_PLAYER), c.CardId(K::ID_CARD)};
    return IfOk(c, m);
  }
  if (cmd == C::CATTE_SHOW_CARD) {
    M::Show m{c.Order(K::ORDER_PLAYER), c.CardId(K::ID_CARD)};
    return IfOk(c, m);
  }
  if (cmd == C::CATTE_RESULT) {
    M::Result m{c.Orders(K::ORDER), c.CardIds(K::ID_CARD), c.LongArray(K::MONEY), 0};
    m.orderWin = c.Order(K::CATTE_ORDER_PLAYER_WIN);
    c.SameLength("\"Order\" and \"IdCard\"", m.orders.size(), m.idCardHides.size());
    SameLengths(c, m.orders.size(), m.moneys.size());
    return IfOk(c, std::move(m));
  }
  if (cmd == C::CATTE_KILL_ALL) {
    M::KillAll m{c.Order(K::CATTE_ORDER_PLAYER_WIN), c.Orders(K::ORDER), c.LongArray(K::MONEY)};
    SameLengths(c, m.orders.size(), m.moneys.size());
    return IfOk(c, std::move(m));
  }
  if (cmd == C::CATTE_PLAYER_WIN) {
    M::PlayerWin m{c.Order(K::CATTE_ORDER_PLAYER_WIN), c.Long(K::CATTE_MONEY_ADD)};
    return IfOk(c, m);
  }
  if (cmd == C::CATTE_PLAYER_WIN_WHITE) {
    M::WinWhite m{c.Order(K::CATTE_ORDER_PLAYER_WIN), c.Orders(K::ORDER), c.IntArray(K::CATTE_WIN_WHITE),
                  c.LongArray(K::MONEY), {}};
    c.SameLength("\"Order\" and \"CatteWinWhite\"", m.orders.size(), m.whites.size());
    SameLengths(c, m.orders.size(), m.moneys.size());
    // The keys count positions in Order, not seats: with orders {3, 1}, IdCard0 holds the cards of
    // seat 3 and IdCard1 those of seat 1.
    m.cards = c.CardIdsPerPosition(K::ID_CARD, static_cast<int>(m.orders.size()));
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PLAYER_LEAVE_ROOM) {
    M::LeaveRoom m{c.Order(K::ORDER_PLAYER), std::nullopt};
    // Host may be absent, but once present it must be a valid seat: 7 fails the whole message.
    if (c && p.Has(K::HOST)) m.host = c.Order(K::HOST);
    return IfOk(c, m);
  }
  if (cmd == C::SETTING_ROOM) {
    return IfOk(c, TableMessage::ReadSettingRoom(c));
  }
  return std::nullopt;
}

}  // namespace

std::optional<CatteMessage::Any> DecodeCatteMessage(std::string_view cmd, const KeyValueObject* params) {
  return MessageCheck::ReadWith(cmd, params, kCatteSeats, &Decode);
}

}  // namespace velmora
