/*
 * Turns a server command name and its key-value object into one typed message, or into nothing.
 * DecodeMauBinhMessage answers the command that has no keys, turns away names HasKeys does not
 * list, then builds one MessageCheck for the call. Decode reads the fields through that check and
 * passes the filled message to IfOk, which returns it or nothing.
 */
#include "tables/maubinh/maubinh_messages.h"

#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/message_check.h"
#include "tables/maubinh/maubinh_rules.h"

namespace velmora {

namespace {

using K = KeyGSObject;
using C = GSCommands;
namespace M = MauBinhMessage;

constexpr std::string_view kPlayerState = "PlayerState";  // a bool array here

constexpr auto IfOk = MessageCheck::AcceptAs<M::Any>;

// A bad field does not end a branch early: the reads run on, and the message is accepted or
// dropped as a whole at the end.
std::optional<M::Any> Decode(std::string_view cmd, MessageCheck& c) {
  if (cmd == C::MAUBINH_StartGameMauBinh) {
    M::Start m;
    m.success = c.Bool(K::SUCCESS);
    // A refusal reads no further keys and keeps the defaults, empty lists and time 0.
    if (m.success) {
      m.orders = c.Orders(K::ORDER);
      m.idCards = c.CardIds(K::ID_CARD);
      m.time = c.Int(K::TIME);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == C::MAUBINH_STATE) {
    M::ReadyStates m;
    m.states = c.BoolArray(kPlayerState);
    m.orders = c.Orders(K::ORDER);
    // states[i] belongs to orders[i], so unequal lengths would pair flags with the wrong seats.
    c.SameLength("\"PlayerState\" and \"Order\"", m.states.size(), m.orders.size());
    return IfOk(c, std::move(m));
  }
  if (cmd == C::MAUBINH_FINISH) {
    M::Finish m;
    m.finished = c.BoolArray(K::isFinishs);
    m.orders = c.Orders(K::ORDER);
    c.SameLength("\"isFinishs\" and \"Order\"", m.finished.size(), m.orders.size());
    return IfOk(c, std::move(m));
  }
  if (cmd == C::MAUBINH_TIMETHINK) {
    M::TimeThink m{c.Int(K::TIME)};
    return IfOk(c, m);
  }
  if (cmd == C::MAUBINH_COMPLETE) {
    M::Complete m;
    m.orders = c.Orders(K::ORDER);
    m.idCards = c.CardIds(K::ID_CARD);
    // The ids of orders[i] start at i * 13, so two orders need exactly 26 ids.
    c.SameLength("\"IdCard\" (13 a seat) and \"Order\"", m.idCards.size(),
                 m.orders.size() * static_cast<size_t>(kMauBinhBoardCards));
    return IfOk(c, std::move(m));
  }
  if (cmd == C::MAUBINH_STATE_PLAYER) {
    M::PlayerStates m;
    m.orders = c.Orders(K::ORDER);
    m.states = c.BoolArray(K::StatePlayers);
    m.spectators = c.Orders(K::Spectator);
    c.SameLength("\"StatePlayers\" and \"Order\"", m.states.size(), m.orders.size());
    return IfOk(c, std::move(m));
  }
  if (cmd == C::CMD_GET_INFOR_ROOM) {
    M::InforRoom m;
    m.orders = c.Orders(K::ORDER);
    m.states = c.BoolArray(kPlayerState);
    m.idUsers = c.TextArray(K::ID_USER);
    // Both lists are measured against orders, which makes all three equal in length.
    c.SameLength("\"PlayerState\" and \"Order\"", m.states.size(), m.orders.size());
    c.SameLength("\"IdUser\" and \"Order\"", m.idUsers.size(), m.orders.size());
    return IfOk(c, std::move(m));
  }
  if (cmd == C::SETTING_ROOM) {
    M::SettingRoom m;
    m.success = c.Bool(K::SUCCESS);
    if (m.success) {
      m.indexLock = c.Orders(K::INDEX_LOCK);
      m.money = c.Stake(K::MONEY);
      m.chiAt = c.Bool(K::CHI_AT);
      m.time = c.Int(K::TIME);
      m.password = c.Text(K::PASSWORD);
    }
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PLAYER_JOIN_ROOM) {
    M::Join m;
    m.order = c.Order(K::ORDER);
    m.idUser = c.Text(K::ID_USER);
    return IfOk(c, std::move(m));
  }
  if (cmd == C::PLAYER_LEAVE_ROOM || cmd == C::PLAYER_DISCONNECT) {
    M::Leave m;
    // The last player's leave names no host.
    m.host = c.Order(K::HOST, true);
    m.order = c.Order(K::ORDER);
    m.numStartGame = c.Int(K::NumStartGame);
    return IfOk(c, m);
  }
  if (cmd == C::KICK) {
    // Read as a plain number, not as a seat, so a value outside the table does not fail the
    // message.
    M::Kick m{c.Int(K::IndexKick)};
    return IfOk(c, m);
  }
  return std::nullopt;
}

// Has to list each command that Decode has a branch for: a name added only there is turned away
// before Decode runs.
bool HasKeys(std::string_view cmd) {
  for (std::string_view known : {C::MAUBINH_StartGameMauBinh, C::MAUBINH_STATE, C::MAUBINH_FINISH, C::MAUBINH_TIMETHINK,
                                 C::MAUBINH_COMPLETE, C::MAUBINH_STATE_PLAYER, C::CMD_GET_INFOR_ROOM, C::SETTING_ROOM,
                                 C::PLAYER_JOIN_ROOM, C::PLAYER_LEAVE_ROOM, C::PLAYER_DISCONNECT, C::KICK}) {
    if (cmd == known) return true;
  }
  return false;
}

}  // namespace

std::optional<MauBinhMessage::Any> DecodeMauBinhMessage(std::string_view cmd, const KeyValueObject* params) {
  // Answered before a check exists, so null params do not matter here.
  if (cmd == C::MAUBINH_ERRO) return M::Any(M::Erro{});
  if (!HasKeys(cmd)) return std::nullopt;
  MessageCheck check(cmd, params, kMauBinhSeats);
  return Decode(cmd, check);
}

}  // namespace velmora
