#include "legacy/xito/xito_protocol.h"

#include <functional>
#include <map>

#include "legacy/xito/game_xito.h"
#include "platform/runtime/log.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/message_check.h"

namespace velmora {

// --- Senders ----------------------------------------------------------------------------

namespace {

using Cmd = XiToCommand;

// The extension request without the log line.
void SendDirect(std::string_view command, const KeyValueObject& params) {
  if (std::shared_ptr<GameClient> client = GameServerConnection::Connection()) {
    client->SendExtensionRequest(command, params);
  }
}

}  // namespace

void XitoGSRequest::SendReady(int order) {
  KeyValueObject params;
  params.PutInt("OrderPlayer", order);
  GameServerConnection::SendReadyMsg(params, GSCommands::CMD_READY);
}

void XitoGSRequest::SendStartGame() {
  SendDirect(Cmd::XITO_START_GAME, KeyValueObject());
  KeyValueObject params;
  GameServerConnection::SendReadyMsg(params, Cmd::XITO_START_GAME);
  GameServerConnection::SendReadyMsg(params, Cmd::XITO_CHECK_READY);
}

void XitoGSRequest::SendSelectHiddenCard() { SendDirect(Cmd::XITO_SELECT_HIDDEN_CARD, KeyValueObject()); }

void XitoGSRequest::SendHiddenCardByCountdown() {
  KeyValueObject params;
  params.PutInt(Cmd::XITO_HIDDENCARD, 1);
  SendDirect(Cmd::XITO_SELECT_HIDDEN_CARD, params);
}

void XitoGSRequest::SendOpenFinalCard() { SendDirect(Cmd::XITO_OPEN_FINAL_CARD, KeyValueObject()); }

void XitoGSRequest::SendPing() { SendDirect(Cmd::XITO_PING, KeyValueObject()); }

// --- Dispatcher -------------------------------------------------------------------------

namespace {

namespace M = XiToMessage;

M::Turn ReadTurn(MessageCheck& c) {
  M::Turn m{};
  m.action = c.Int("Action");
  m.me = c.Order("UserPosition");
  m.target = c.Order("TargetPosition");
  m.before = c.Order("BeforePosition");
  return m;
}

// Each command's reader and its handler; a handler runs only when the reading stayed ok.
using Handlers = std::map<std::string, std::function<void(MessageCheck&, GameXiTo&)>, std::less<>>;

const Handlers& Table() {
  static const Handlers table = {
      {"XiToUserReady",
       [](MessageCheck& c, GameXiTo& t) {
         const int order = c.Order("TargetPosition");
         if (c) t.Ready(order);
       }},
      {"XiToUserUnReady",
       [](MessageCheck& c, GameXiTo& t) {
         const int order = c.Order("TargetPosition");
         if (c) t.UnReady(order);
       }},
      {"XiToRoomInfo",
       [](MessageCheck& c, GameXiTo& t) {
         M::RoomInfo m{};
         m.me = c.Order("UserPosition");
         m.host = c.Order("HostPosition");
         m.users = c.Orders("UserList");
         m.ready = c.BoolArray("Ready");
         m.locks = c.Orders("LockArray");
         m.ids = c.TextArray("UserIdList");
         c.SameLength("UserList and Ready", m.users.size(), m.ready.size());
         c.SameLength("UserList and UserIdList", m.users.size(), m.ids.size());
         if (c) t.SetRoomInfo(m);
       }},
      {"XiToFristDeal",
       [](MessageCheck& c, GameXiTo& t) {
         M::FirstDeal m{};
         m.me = c.Order("UserPosition");
         m.players = c.Orders("Players");
         m.notReady = c.Orders("NotReadyList");
         m.card0 = c.CardId("Card0");
         m.card1 = c.CardId("Card1");
         m.time = c.Int("Time");
         if (c) t.StartRoutine(t.FristDeal(m));
       }},
      {"XiToOpenFristCard",
       [](MessageCheck& c, GameXiTo& t) {
         M::OpenFirstCard m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.card = c.CardId("IdOpenCard");
         if (c) t.OpenFristCard(m);
       }},
      {"XiToBatDauTo",
       [](MessageCheck& c, GameXiTo& t) {
         M::StartTo m{};
         m.me = c.Order("UserPosition");
         m.strongest = c.Order("StrongestUserPosition");
         if (c) t.StartTo(m);
       }},
      {"XiToNextTurn",
       [](MessageCheck& c, GameXiTo& t) {
         const M::Turn m = ReadTurn(c);
         if (c) t.NextTurn(m);
       }},
      {"XiToFollowNextTurn",
       [](MessageCheck& c, GameXiTo& t) {
         const M::Turn m = ReadTurn(c);
         if (c) t.FollowNextTurn(m);
       }},
      {"XiToFollowFinalTurn",
       [](MessageCheck& c, GameXiTo& t) {
         const M::Turn m = ReadTurn(c);
         if (c) t.FollowFinalTurn(m);
       }},
      {"XiToNhuongTo",
       [](MessageCheck& c, GameXiTo& t) {
         M::NhuongTo m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.before = c.Order("BeforePosition");
         if (c) t.NhuongTo(m);
       }},
      {"XiToDealNormalCard",
       [](MessageCheck& c, GameXiTo& t) {
         M::DealNormal m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.card = c.CardId("CardId");
         if (c) t.StartRoutine(t.DealNormalCard(m));
       }},
      {"XiToDealFinalCard",
       [](MessageCheck& c, GameXiTo& t) {
         M::DealFinal m{};
         m.me = c.Order("UserPosition");
         m.players = c.Orders("Players");
         m.card = c.Int("CardId");
         if (c && m.card != kXiToNoCard) c.CheckCardIds("CardId", {m.card});
         m.isUserTo = c.Bool("IsUserTo");
         m.userTo = c.Order("UserTo");
         if (c) t.StartRoutine(t.DealFinalCard(m));
       }},
      {"XiToOpenFinalCard",
       [](MessageCheck& c, GameXiTo& t) {
         M::OpenFinal m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.card = c.CardId("CardId");
         if (c) t.OpenFinalCard(m);
       }},
      {"XiToUpBo",
       [](MessageCheck& c, GameXiTo& t) {
         M::UpBo m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.nextTurn = c.Order("NextTurn");
         m.finished = c.Bool("IsFinishGame");
         if (m.finished) {
           m.users = c.Orders("UserList");
           m.money = c.LongArray("UserMoneyList");
           c.SameLength("UserList and UserMoneyList", m.users.size(), m.money.size());
         }
         if (c) t.StartRoutine(t.UpBo(m));
       }},
      {"XiToFinalResult",
       [](MessageCheck& c, GameXiTo& t) {
         M::FinalResult m{};
         m.me = c.Order("UserPosition");
         m.strongest = c.Order("StrongestUserPosition");
         m.players = c.Orders("Players");
         m.hidden = c.CardIds("HiddenCards");
         m.last = c.CardIds("LastCards");
         m.money = c.LongArray("MoneyList");
         m.users = c.Orders("UserList");
         c.SameLength("Players and HiddenCards", m.players.size(), m.hidden.size());
         c.SameLength("Players and LastCards", m.players.size(), m.last.size());
         c.SameLength("UserList and MoneyList", m.users.size(), m.money.size());
         if (c) t.StartRoutine(t.FinalResult(m));
       }},
      {"XiToSpecialDeal",
       [](MessageCheck& c, GameXiTo& t) {
         M::SpecialDeal m{};
         m.players = c.Orders("PlayerList");
         m.users = c.Orders("UserList");
         m.cards = c.CardIds("CardsList");
         m.hidden = c.CardIds("HiddenCardsList");
         m.remaining = c.LongArray("MoneyRemainingList");
         m.me = c.Order("UserPosition");
         m.winner = c.Order("Winner");
         if (c && (m.players.empty() ? !m.cards.empty() : m.cards.size() % m.players.size() != 0)) {
           c.Fail("CardsList is not a whole number of cards for each of PlayerList");
         }
         c.SameLength("UserList and MoneyRemainingList", m.users.size(), m.remaining.size());
         if (c) t.StartRoutine(t.DealSpecialCards(m));
       }},
      {"XiToUpdateMoney",
       [](MessageCheck& c, GameXiTo& t) {
         M::UpdateMoney m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.remaining = c.Long("UserRemainingMoney");
         m.follow = c.Long("FollowMoney");
         m.total = c.Long("TotalMoney");
         if (c) t.UpdateMoney(m);
       }},
      {"XiToLeaveRoom",
       [](MessageCheck& c, GameXiTo& t) {
         M::Leave m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.finished = c.Bool("IsFinished");
         m.isHost = c.Has("IsHost") && c.Bool("IsHost");
         m.nextHost = c.Has("NextHost") ? c.Order("NextHost", true) : MessageCheck::kNoOrder;
         m.winner = m.finished && c.Has("Winner") ? c.Order("Winner", true) : MessageCheck::kNoOrder;
         m.moneyWin = m.winner != MessageCheck::kNoOrder && c.Has("MoneyWin") ? c.Long("MoneyWin") : 0;
         if (c) t.PlayerLeaveRoom(m);
       }},
      {"XiToLeaveRoomNotPlaying",
       [](MessageCheck& c, GameXiTo& t) {
         M::Leave m{};
         m.me = c.Order("UserPosition");
         m.target = c.Order("TargetPosition");
         m.isHost = c.Has("IsHost") && c.Bool("IsHost");
         m.nextHost = c.Has("NextHost") ? c.Order("NextHost", true) : MessageCheck::kNoOrder;
         m.winner = MessageCheck::kNoOrder;
         if (c) t.PlayerLeaveRoomNotPlaying(m);
       }},
      {"XiToGameIsPlaying",
       [](MessageCheck& c, GameXiTo& t) {
         M::GameIsPlaying m{};
         m.me = c.Order("UserPosition");
         m.notReady = c.Orders("NotReadyList");
         if (c) t.GameIsPlaying(m);
       }},
      {"SettingRoom",
       [](MessageCheck& c, GameXiTo& t) {
         M::SettingRoom m{};
         m.locks = c.Orders("IndexLock");
         m.me = c.Order("UserPosition");
         m.money = c.Long("Money");
         m.time = c.Int("Time");
         m.password = c.Text("Password");
         if (c) t.SettingRoom(m);
       }},
      {"XiToResetGame", [](MessageCheck&, GameXiTo& t) { t.ResetGame(); }},
      {"XiToKickPlayer", [](MessageCheck&, GameXiTo& t) { t.KickPlayer(); }},
  };
  return table;
}

}  // namespace

void XiToGSResponse::ExcuteCMD(KeyValueObjectPtr dataObj, const std::string& cmd, GameManager& manager) {
  Log::Info("cmd = " + cmd);
  auto* table = dynamic_cast<GameXiTo*>(&manager);
  if (table == nullptr) return;
  gameManager = table;
  const auto& handlers = Table();
  auto it = handlers.find(cmd);
  if (it == handlers.end()) return;
  MessageCheck check(cmd, dataObj.get(), GameXiTo::kSeats, CardIdRange{kXiToFirstCardId, kXiToLastCardId});
  it->second(check, *table);
}

const std::vector<std::string_view>& XiToGSResponse::Commands() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const auto& [name, handler] : Table()) list.emplace_back(name);
    return list;
  }();
  return names;
}

}  // namespace velmora
