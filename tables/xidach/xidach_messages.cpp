/*
 * Turns a command name and its key/value object into one typed XiDachMessage. Decode compares the
 * name with the known commands in turn, reads that command's keys through the shared MessageCheck
 * and hands the filled struct to IfOk together with the same check. A bad field is therefore not
 * handled where it is read; it makes the whole message come out empty at the end of its branch.
 */
#include "tables/xidach/xidach_messages.h"

#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/message_check.h"
#include "tables/xidach/xidach_constants.h"

namespace velmora {

namespace {

using K = KeyGSObject;
using C = GSCommands;
namespace X = XZConstant;
namespace M = XiDachMessage;

// Passed to Order where a dealer seat may be absent, so -1 is accepted there; the other orders
// must name a seat.
constexpr bool kAllowNone = true;

constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;

// The server's refusal text; a refusal without one shows nothing.
std::string Description(const MessageCheck& c, const KeyValueObject& p) {
  // Once an earlier read has failed the text is not fetched. A description of another type counts
  // as absent and does not fail the message.
  if (!c || !p.Has(X::XZ_DISCRIPTION)) return {};
  return p.TypeOf(X::XZ_DISCRIPTION) == ValueType::Text ? p.GetText(X::XZ_DISCRIPTION) : std::string();
}

std::optional<M::Any> Decode(std::string_view cmd, MessageCheck& c, const KeyValueObject& p) {
  if (cmd == C::PLAYER_JOIN_ROOM) {
    // "OrderCai" comes along but the table does not use it.
    return IfOk(c, TableMessage::ReadJoin(c));
  }
  if (cmd == C::SETTING_ROOM) {
    M::SettingRoom m{c.Int(X::XZ_TIME), c.Stake(K::MONEY)};
    return IfOk(c, m);
  }
  if (cmd == C::XIDACH_READY) {
    M::Ready m{c.Bool(K::SUCCESS), c.Order(K::ORDER_PLAYER), 0, {}};
    // A refusal keeps money at 0 and never asks for the stake, so a refusal without that key still
    // decodes: order 3 refused gives {false, 3, 0, text}.
    if (m.success) {
      m.money = c.Stake(X::XZ_MONEY);
    } else {
      m.description = Description(c, p);
    }
    return IfOk(c, std::move(m));
  }
  // Three commands with the same keys share the reads; the name then picks the type. DownCai is
  // what remains, so a command added to this condition needs its own return before the last one.
  if (cmd == C::XIDACH_CANCEL_READY || cmd == C::XIDACH_UP_CAI || cmd == C::XIDACH_DOWN_CAI) {
    const bool success = c.Bool(K::SUCCESS);
    const int order = c.Order(K::ORDER_PLAYER);
    std::string text = success ? std::string() : Description(c, p);
    if (cmd == C::XIDACH_CANCEL_READY) return IfOk(c, M::CancelReady{success, order, std::move(text)});
    if (cmd == C::XIDACH_UP_CAI) return IfOk(c, M::UpCai{success, order, std::move(text)});
    return IfOk(c, M::DownCai{success, order, std::move(text)});
  }
  if (cmd == C::XIDACH_START) {
    M::Start m{c.Order(X::ORDER_CAI, kAllowNone), c.Bool(K::SUCCESS), {}, {}};
    if (m.success) {
      m.orders = c.Orders(X::XZ_PLAYING_LIST_ORDER);
    } else {
      m.description = Description(c, p);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == C::XIDACH_GET_2_CARDS) {
    M::Cards m{c.CardIds(X::XZ_LIST_ID_CARDS)};
    return IfOk(c, std::move(m));
  }
  if (cmd == X::XIDACH_TIME_TO_GET) {
    M::TimeToGet m{c.Bool(X::XZ_TURN), c.Int(X::XZ_TIME)};
    return IfOk(c, m);
  }
  if (cmd == C::XIDACH_GET_CARD) {
    // The count is read for a refusal too, because the table still updates another seat's card
    // number from it.
    M::GetCard m{c.Order(K::ORDER_PLAYER), c.Bool(K::SUCCESS), c.Int(X::XZ_NUMCARDS)};
    return IfOk(c, m);
  }
  if (cmd == C::XIDACH_GET_CARD_RESULT) {
    M::GetCardResult m{c.Order(K::ORDER_PLAYER), c.Bool(K::SUCCESS), {}, {}};
    if (m.success) {
      m.ids = c.CardIds(X::XZ_LIST_ID_CARDS);
    } else {
      m.description = Description(c, p);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == C::XIDACH_STOP_GET_CARD) {
    M::StopGetCard m{c.Bool(K::SUCCESS), c.Order(K::ORDER_PLAYER), {}};
    if (!m.success) m.description = Description(c, p);
    return IfOk(c, std::move(m));
  }
  if (cmd == C::XIDACH_FLIP_CAI_CARDS) {
    // No kAllowNone here, unlike in Start: revealed dealer cards need a seat to be shown at.
    M::OpenCardsCai m{c.CardIds(X::XZ_LIST_CARD_CAI), c.Order(X::ORDER_CAI)};
    return IfOk(c, std::move(m));
  }
  if (cmd == C::XIDACH_XET_BAI) {
    // On a refusal both orders are still filled, but the card lists stay empty and both amounts 0,
    // so success must be tested before the money is used.
    M::XetBai m{c.Order(X::XZ_ORDER_BI_XET), c.Order(X::XZ_ORDER_XET), c.Bool(K::SUCCESS), {}, {}, 0, 0, {}};
    if (m.success) {
      m.cardsXet = c.CardIds(X::XZ_LIST_CARDS_XET);
      m.cardsBiXet = c.CardIds(X::XZ_LIST_CARD_BI_XET);
      m.moneyXet = c.Long(X::XZ_MONEY_XET);
      m.moneyBiXet = c.Long(X::XZ_MONEY_BI_XET);
    } else {
      m.description = Description(c, p);
    }
    return IfOk(c, std::move(m));
  }
  // Reads no keys, so there is nothing for the check to refuse.
  if (cmd == C::XIDACH_RESET_GAME) return M::Any(M::Reset{});
  if (cmd == C::XIDACH_IDLE_OUT) {
    M::IdleOut m{c.Bool(X::XZ_ISCAI), c.Order(K::ORDER_PLAYER)};
    return IfOk(c, m);
  }
  if (cmd == C::XIDACH_STARTED_OUT) {
    M::StartedOut m{c.Bool(X::XZ_ISCAI), c.Order(X::ORDER_CAI, kAllowNone), c.Order(K::ORDER_PLAYER),
                    c.LongArray(X::XZ_LIST_MONEY_PLUS), c.LongArray(X::XZ_LIST_MONEY_AFTER_PLUS)};
    return IfOk(c, std::move(m));
  }
  return std::nullopt;
}

}  // namespace

std::optional<XiDachMessage::Any> DecodeXiDachMessage(std::string_view cmd, const KeyValueObject* params) {
  return MessageCheck::ReadWith(cmd, params, kXiDachSeats, &Decode);
}

}  // namespace velmora
