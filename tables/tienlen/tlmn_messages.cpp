/*
 * Turns a command name and its key-value object into one typed message, or into nothing.
 * DecodeTLMNMessage wraps the parameters in a MessageCheck and hands it to Decode, which picks the
 * branch by name and reads the keys through the check. The check remembers a failure, so a branch
 * can read on and let IfOk decide once at the end whether the message is passed on. Keys that may
 * be missing are asked for with Holds first, because a plain read of a missing key fails the whole
 * command.
 */
#include "tables/tienlen/tlmn_messages.h"

#include <fmt/format.h>

#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/message_check.h"
#include "tables/tienlen/tlmn_constants.h"

namespace velmora {

namespace {

using K = KeyGSObject;
using C = GSCommands;
namespace M = TLMNMessage;
namespace T = TLMNConstants;

constexpr int kNoOrder = MessageCheck::kNoOrder;

// Wraps a finished message in the variant, or gives nothing when any read before it failed.
constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;

// "TLMNResult" is a rank from 1; the code it shows is one less.
int ResultCode(MessageCheck& c) {
  const int result = c.Int(T::TLMN_RESULT);
  // Tests the check first, so a missing rank is not reported a second time as out of range. Ranks
  // 1..8 become codes 0..7.
  if (c && (result < 1 || result > kTLMNResultCodes)) c.Fail(fmt::format("result {} outside 1..8", result));
  return result - 1;
}

std::optional<M::Any> Decode(std::string_view cmd, MessageCheck& c) {
  if (cmd == T::TLMN_READY) {
    M::Ready m{};
    m.enoughMoney = c.Bool(T::ENOUGH_MONEY);
    m.order = c.Order(K::ORDER);
    return IfOk(c, m);
  }
  if (cmd == T::TLMN_BO_READY) return IfOk(c, M::BoReady{c.Order(K::ORDER)});
  // Has no keys to read, so it is accepted even with null parameters.
  if (cmd == T::TLMN_START) return M::Any(M::Start{});
  if (cmd == T::TLMN_CANT_DEAL) return IfOk(c, M::CantDeal{c.Bool(T::ENOUGH_MONEY)});
  if (cmd == T::TLMN_DEAL) {
    M::Deal m;
    for (int order = 0; order < kTLMNSeats; ++order) {
      const std::string key = fmt::format("{}{}", T::TLMN_PLAYER_DECK, order);
      // A seat without a deck keeps an empty vector, which marks it as not playing; a deck that is
      // sent must have exactly 13 ids.
      if (!c.Holds(key, ValueType::IntArray)) continue;
      m.decks[order] = c.CardIds(key);
      c.SameLength(key, m.decks[order].size(), kTLMNCardsEach);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == T::TLMN_FIRST_TURN) {
    M::FirstTurn m{c.Order(T::TLMN_GO_FIRST_PLAYER), -1};
    // Sent to the first player only; -1 or nothing demands no card.
    if (c.Holds(T::TLMN_GO_FIRST_CARD, ValueType::Int) && c.Int(T::TLMN_GO_FIRST_CARD) != -1) {
      m.goFirstCard = c.CardId(T::TLMN_GO_FIRST_CARD);
    }
    return IfOk(c, m);
  }
  if (cmd == T::TLMN_COUNT_DOWN) {
    M::CountDown m{};
    m.order = c.Order(K::ORDER_PLAYER);
    m.secondsLeft = c.Int(T::TLMN_TIME_TO_THINK);
    return IfOk(c, m);
  }
  if (cmd == T::TLMN_PUT_HAND) {
    M::PutHand m{};
    m.ids = c.CardIds(T::TLMN_HAND);
    if (c && (m.ids.empty() || m.ids.size() > kTLMNCardsEach)) {
      c.Fail(fmt::format("a hand of {} cards", m.ids.size()));
    }
    m.order = c.Order(K::ORDER_PLAYER);
    m.autoPutThreeSpade = c.Bool(T::TLMN_AUTO_PUT_THREE_SPADE);
    return IfOk(c, std::move(m));
  }
  if (cmd == T::TLMN_PASS) return IfOk(c, M::Pass{c.Order(K::ORDER_PLAYER)});
  if (cmd == T::TLMN_NEXT_TURN) {
    M::NextTurn m{};
    m.order = c.Order(T::TLMN_NEXT_PLAYER);
    m.newRound = c.Bool(T::TLMN_NEW_ROUND);
    return IfOk(c, m);
  }
  if (cmd == T::TLMN_WIN) {
    M::Win m{};
    m.order = c.Order(K::ORDER_PLAYER);
    const bool hasDie = c.Bool(T::TLMN_HAS_DIE_PLAYER);
    // A win over a dead seat shows code 6 whatever the rank says.
    m.code = hasDie ? 6 : ResultCode(c);
    return IfOk(c, m);
  }
  if (cmd == T::TLMN_END) {
    M::End m{};
    m.dieGame = c.Bool(T::TLMN_DIE_GAME);
    // The flag allows -1, an end that names no seat.
    m.order = c.Order(K::ORDER_PLAYER, true);
    m.code = 0;
    if (m.order != kNoOrder && !m.dieGame) {
      m.code = ResultCode(c);
    } else if (c.Holds(T::TLMN_RESULT, ValueType::Int)) {
      // Not range-checked, so it can lie outside 0..7 and must not index the result pictures.
      m.code = c.Int(T::TLMN_RESULT) - 1;  // logged only
    }
    return IfOk(c, m);
  }
  if (cmd == T::TLMN_RESULT_MONEY) {
    // The braces zero the array, which gives seats without a key their 0.
    M::ResultMoney m{};
    for (int order = 0; order < kTLMNSeats; ++order) {
      const std::string key = fmt::format("{}{}", K::ORDER_PLAYER, order);
      if (c.Holds(key, ValueType::Long)) m.moneys[order] = c.Long(key);
    }
    return IfOk(c, m);
  }
  if (cmd == T::TLMN_DIE) {
    M::Die m;
    for (int order = 0; order < kTLMNSeats; ++order) {
      const std::string key = fmt::format("{}{}", K::ORDER_PLAYER, order);
      if (!c.Holds(key, ValueType::Int)) continue;
      // The dead seat is the value, not the digit in the key; a value of -1 is skipped.
      const int dead = c.Order(key, true);
      if (dead != kNoOrder) m.orders.push_back(dead);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == T::TLMN_LOCK) return IfOk(c, M::Lock{c.Order(K::ORDER_PLAYER)});
  if (cmd == T::TLMN_SUPER_WIN) {
    M::SuperWin m{};
    m.order = c.Order(K::ORDER_PLAYER);
    m.money = c.Long(T::TLMN_MONEY);
    return IfOk(c, m);
  }
  if (cmd == C::PLAYER_JOIN_ROOM) {
    M::Join m{};
    m.idUser = c.Text(K::ID_USER);
    m.order = c.Order(K::ORDER);
    return IfOk(c, std::move(m));
  }
  if (cmd == T::TLMN_LEAVE_ROOM_IDLE || cmd == T::TLMN_LEAVE_ROOM_STARTED) {
    const int order = c.Order(K::ORDER_PLAYER);
    // Here -1 is valid and means the host does not change.
    const int host = c.Order(K::HOST, true);
    if (cmd == T::TLMN_LEAVE_ROOM_IDLE) return IfOk(c, M::LeaveIdle{order, host});
    return IfOk(c, M::LeaveStarted{order, host});
  }
  if (cmd == C::SETTING_ROOM) {
    return IfOk(c, TableMessage::ReadSettingRoom(c));
  }
  // Nothing was read or failed, so an unknown command leaves no log line.
  return std::nullopt;
}

}  // namespace

std::optional<TLMNMessage::Any> DecodeTLMNMessage(std::string_view cmd, const KeyValueObject* params) {
  // Without parameters a command that needs keys fails on the first one it reads; one that
  // the table does not know stays silent.
  MessageCheck check(cmd, &MessageCheck::ParamsOrNone(params), kTLMNSeats);
  return Decode(cmd, check);
}

}  // namespace velmora
