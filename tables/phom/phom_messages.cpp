/*
 * Turns a command name and its key-value parameters into one typed message held in a variant-like
 * Any. The public function hands the work to MessageCheck, which is given Decode as a callback;
 * Decode compares the command with known names and fills the matching struct through the checker's
 * typed reads. Reads within a branch run without a test after each one, and the checker carries
 * the outcome to IfOk at the end, so a new branch with parameters should finish the same way.
 * Fields that depend on a flag are read only after that flag.
 */
#include "tables/phom/phom_messages.h"

#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/message_check.h"

namespace velmora {

namespace {

using K = KeyGSObject;
using C = GSCommands;
namespace M = PhomMessage;

constexpr int kNoOrder = MessageCheck::kNoOrder;

constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;

// The meld count is read first because it tells the checker how many card lists to ask for: a
// count of 2 requests two lists, one inner vector per meld.
std::vector<std::vector<int>> Melds(MessageCheck& check) {
  return check.CardIdsPerPosition(K::ID_CARD, check.Int(K::PHOM_NPHOM));
}

std::optional<M::Any> Decode(std::string_view cmd, MessageCheck& c, const KeyValueObject& p) {
  if (cmd == C::PLAYER_JOIN_ROOM) {
    return IfOk(c, TableMessage::ReadJoin(c));
  }
  if (cmd == C::PHOM_READY) {
    return IfOk(c, TableMessage::ReadReady(c, p));
  }
  if (cmd == C::PHOM_START) {
    // Braced initialisers are evaluated left to right, so the reads happen in field order;
    // reordering the struct's fields would silently change which value lands where.
    M::Start m{c.Bool(K::SUCCESS), 0, kNoOrder, {}, {}};
    if (m.success) {
      m.firstGo = c.Order(K::PHOM_ORDER_FIRST_GO);
      m.idCards = c.CardIds(K::ID_CARD);
      // This else is also reached if the SUCCESS read itself failed and gave false. Testing c
      // keeps that case from being handled as a genuine refusal, since the alert is read straight
      // from p.
      m.orders = c.Orders(K::ORDER);
    } else if (c) {
      m.alertContent = p.GetInt(K::ALERT_CONTENT);
    }
    return IfOk(c, std::move(m));
  }
  // No parameters are read here, so there is no checker state to consult and the message is
  // returned directly.
  if (cmd == C::PHOM_DEAL_CARD) return M::Any(M::Deal{});
  if (cmd == C::PHOM_PLAYER_FIRST) {
    M::PlayerFirst m{c.Int(K::PHOM_ROUND), c.Order(K::ORDER_PLAYER)};
    return IfOk(c, m);
  }
  if (cmd == C::PHOM_NEXT_PLAYER) {
    M::NextPlayer m{c.Int(K::PHOM_ROUND), c.Order(K::ORDER_PLAYER), c.Order(K::PHOM_ORDER_PLAYER_PREV, true)};
    return IfOk(c, m);
  }
  if (cmd == C::PHOM_HIT_CARD) {
    M::Hit m{c.Order(K::ORDER_PLAYER), c.Bool(K::SUCCESS), 0};
    if (m.success) m.idCard = c.CardId(K::ID_CARD);
    return IfOk(c, m);
  }
  if (cmd == C::PHOM_TAKE_CARD) {
    M::Take m{c.Order(K::ORDER_PLAYER), c.CardId(K::ID_CARD)};
    return IfOk(c, m);
  }
  if (cmd == C::PHOM_CATCH_CARD) {
    // On a failed catch the caught seat stays kNoOrder, both amounts stay 0 and the card list
    // stays empty.
    M::Catch m{c.Order(K::PHOM_ORDER_PLAYER_CATCH), c.Bool(K::SUCCESS), kNoOrder, 0, 0, {}};
    if (m.success) {
      m.caught = c.Order(K::PHOM_ORDER_PLAYER_BE_CATCH);
      m.moneyAdd = c.Long(K::PHOM_MONEY_ADD);
      m.moneySub = c.Long(K::PHOM_MONEY_SUB);
      m.idCards = c.CardIds(K::ID_CARD);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PHOM_CREATE_PHOM) {
    M::CreatePhom m{c.Order(K::ORDER_PLAYER), c.Bool(K::SUCCESS), {}};
    if (m.success) m.idCards = c.CardIds(K::ID_CARD);
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PHOM_SHOW_PHOM) {
    M::ShowPhom m{c.Order(K::ORDER_PLAYER), c.Bool(K::SUCCESS), {}};
    if (m.success) m.melds = Melds(c);
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PHOM_PLAYER_FIRE) {
    M::PlayerFire m{c.Order(K::ORDER_PLAYER)};
    return IfOk(c, m);
  }
  if (cmd == C::PHOM_SEND_CARD) {
    M::SendCard m{c.Order(K::ORDER_PLAYER), c.Bool(K::SUCCESS), {}};
    if (m.success) m.idCards = c.CardIds(K::ID_CARD);
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PHOM_RESULT) {
    M::Result m{c.Bool(K::PHOM_ALL_FIRE), c.Orders(K::ORDER), c.LongArray(K::MONEY), {}, kNoOrder, {}, {}};
    c.SameLength("\"Order\" and \"Money\"", m.orders.size(), m.moneys.size());
    // Orders must be read before this, as their count sets how many hands are requested: four
    // orders ask for four card lists, index-aligned with orders.
    m.remains = c.CardIdsPerPosition(K::ID_CARD, static_cast<int>(m.orders.size()));
    // The two outcomes fill different fields: allFire leaves ranks and scores empty, otherwise
    // orderWin stays kNoOrder.
    if (m.allFire) {
      m.orderWin = c.Order(K::PHOM_ORDER_PLAYER_WIN);
    } else {
      m.ranks = c.IntArray(K::PHOM_RANK);
      m.scores = c.IntArray(K::PHOM_SCORE);
      c.SameLength("\"Order\" and \"PhomRank\"", m.orders.size(), m.ranks.size());
      c.SameLength("\"Order\" and \"PhomScore\"", m.orders.size(), m.scores.size());
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PHOM_PLAYER_U) {
    M::PlayerU m{c.Order(K::ORDER_PLAYER), c.Bool(K::PHOM_STATE_U), {}, false, 0, {}, {}};
    if (m.stateU) m.melds = Melds(c);
    m.isDen = c.Bool(K::PHOM_IS_DEN);
    if (m.isDen) m.orderDen = c.Order(K::PHOM_ORDER_PLAYER_DEN);
    m.moneys = c.LongArray(K::MONEY);
    m.orders = c.Orders(K::ORDER);
    c.SameLength("\"Order\" and \"Money\"", m.orders.size(), m.moneys.size());
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PHOM_PLAYER_WIN) {
    M::PlayerWin m{c.Order(K::PHOM_ORDER_PLAYER_WIN), c.Long(K::PHOM_MONEY_ADD)};
    return IfOk(c, m);
  }
  if (cmd == C::SETTING_ROOM) {
    return IfOk(c, TableMessage::ReadSettingRoom(c));
  }
  if (cmd == C::PLAYER_LEAVE_ROOM) {
    // prev starts as nullopt so that a missing key stays distinct from a value that was sent.
    M::LeaveRoom m{c.Order(K::HOST, true), c.Order(K::ORDER_PLAYER), std::nullopt};
    // Only needed when the previous player left during a hand; the table decides.
    if (c && p.Has(K::PHOM_ORDER_PLAYER_PREV)) m.prev = c.Order(K::PHOM_ORDER_PLAYER_PREV, true);
    return IfOk(c, m);
  }
  if (cmd == C::RESET_GAME) return M::Any(M::Reset{});
  if (cmd == C::PHOM_TIME_DOWN) {
    M::TimeDown m{c.Order(K::ORDER_PLAYER)};
    return IfOk(c, m);
  }
  // Unrecognised commands end here with no message.
  return std::nullopt;
}

}  // namespace

std::optional<PhomMessage::Any> DecodePhomMessage(std::string_view cmd, const KeyValueObject* params) {
  return MessageCheck::ReadWith(cmd, params, kPhomSeats, &Decode);
}

}  // namespace velmora
