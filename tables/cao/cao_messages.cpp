/*
 * Turns a command name and its key-value object into one typed message of the variant, or into
 * nothing. DecodeCaoMessage passes the seat count and Decode to MessageCheck::ReadWith; Decode
 * matches the command, reads the keys through the checker and hands the filled message to IfOk.
 * Keys that belong to a success or a failure are read just in that branch, so a refusal need not
 * carry them.
 */
#include "tables/cao/cao_messages.h"

#include <fmt/format.h>

#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/message_check.h"
#include "tables/cao/cao_rules.h"

namespace velmora {

namespace {

using K = KeyGSObject;
using C = GSCommands;
namespace M = CaoMessage;

constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;

void CheckHand(MessageCheck& c, std::string_view what, const std::vector<int>& ids) {
  if (c && ids.size() != static_cast<size_t>(M::kCardsInHand)) {
    c.Fail(fmt::format("\"{}\" holds {} cards, not 3", what, ids.size()));
  }
}

std::optional<M::Any> Decode(std::string_view cmd, MessageCheck& c, const KeyValueObject& p) {
  if (cmd == C::PLAYER_JOIN_ROOM) {
    return IfOk(c, TableMessage::ReadJoin(c));
  }
  if (cmd == C::PLAYER_READY) {
    return IfOk(c, TableMessage::ReadReady(c, p));
  }
  if (cmd == C::START_GAME) {
    // The branch not taken keeps its defaults: a refused start has empty orders, a successful one
    // has alertContent 0.
    M::Start m{c.Bool(K::SUCCESS), {}, 0};
    if (m.success) {
      m.orders = c.Orders(K::ORDER);
    } else if (c) {
      m.alertContent = p.GetInt(K::ALERT_CONTENT);
    }
    return IfOk(c, std::move(m));
  }
  // No keys to check, so this decodes even when the command came without an object.
  if (cmd == C::PLAY_DEAL_CARD) return M::Any(M::Deal{});
  if (cmd == C::CAO_FLIP_CARD) {
    M::Flip m{c.Bool(K::SUCCESS), c.Order(K::ORDER_PLAYER), 0, 0};
    if (m.success) {
      m.index = c.Int(K::INDEX);
      if (c && (m.index < 0 || m.index >= M::kCardsInHand)) c.Fail("\"Index\" outside 0..2");
      m.idCard = c.CardId(K::ID_CARD);
    }
    return IfOk(c, m);
  }
  if (cmd == C::CAO_FLIP_ALL_CARD) {
    M::FlipAll m{c.Bool(K::SUCCESS), c.Order(K::ORDER_PLAYER), {}};
    if (m.success) {
      m.idCards = c.CardIds(K::ID_CARD);
      CheckHand(c, K::ID_CARD, m.idCards);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == C::CAO_RESULT) {
    M::Result m{c.Orders(K::ORDER), {}, c.IntArray(K::CAO_RESULT), c.LongArray(K::MONEY)};
    c.SameLength("\"Order\" and \"CaoResult\"", m.orders.size(), m.results.size());
    c.SameLength("\"Order\" and \"Money\"", m.orders.size(), m.moneys.size());
    // The order count decides how many hands are read: orders {2, 0} ask for IdCard0 and IdCard1,
    // and IdCard0 is then the hand of seat 2.
    m.cards = c.CardIdsPerPosition(K::ID_CARD, static_cast<int>(m.orders.size()));
    for (size_t i = 0; c && i < m.cards.size(); ++i) CheckHand(c, fmt::format("IdCard{}", i), m.cards[i]);
    return IfOk(c, std::move(m));
  }
  if (cmd == C::CAO_WIN) {
    M::Win m{c.Order(K::ORDER_PLAYER), c.Long(K::MONEY)};
    return IfOk(c, m);
  }
  if (cmd == C::PLAYER_LEAVE_ROOM) {
    // Starts as kNoOrder, so a leave without "Host" remains a valid message.
    M::LeaveRoom m{c.Order(K::ORDER_PLAYER), MessageCheck::kNoOrder};
    // "Host" comes only when the host left.
    if (c && p.Has(K::HOST)) m.host = c.Order(K::HOST, true);
    return IfOk(c, m);
  }
  if (cmd == C::SETTING_ROOM) {
    return IfOk(c, TableMessage::ReadSettingRoom(c));
  }
  return std::nullopt;
}

}  // namespace

std::optional<CaoMessage::Any> DecodeCaoMessage(std::string_view cmd, const KeyValueObject* params) {
  return MessageCheck::ReadWith(cmd, params, CaoUtility::kSeats, &Decode);
}

}  // namespace velmora
