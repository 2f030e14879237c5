/*
 * Builds the table's requests and hands each decoded server message to the table method that plays
 * it. Messages reach Apply already checked, so it tests no ranges and only chooses the method by
 * type. Methods that unfold over time are started as coroutines on the table, and Apply does not
 * wait for them to finish, so a later message can arrive while an earlier deal is still playing.
 */
#include "legacy/xito/xito_protocol.h"

#include "legacy/xito/game_xito.h"
#include "platform/runtime/log.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/overloaded.h"

namespace velmora {

// --- Senders ----------------------------------------------------------------------------

namespace {

using Cmd = XiToCommand;

// The extension request without the log line.
void SendDirect(std::string_view command, const KeyValueObject& params) {
  // Without a connection the request is dropped with no log line. The shared pointer keeps the
  // client alive until the send returns.
  if (std::shared_ptr<GameClient> client = GameServerConnection::Connection()) {
    client->SendExtensionRequest(command, params);
  }
}

}  // namespace

// The order goes under "OrderPlayer", not under XITO_ORDER, and the command is the general ready
// command from GSCommands, not one of XiToCommand.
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
  // The key alone tells this request from the button's, which sends the same command with an empty
  // object.
  params.PutInt(Cmd::XITO_HIDDENCARD, 1);
  SendDirect(Cmd::XITO_SELECT_HIDDEN_CARD, params);
}

void XitoGSRequest::SendOpenFinalCard() { SendDirect(Cmd::XITO_OPEN_FINAL_CARD, KeyValueObject()); }

void XitoGSRequest::SendPing() { SendDirect(Cmd::XITO_PING, KeyValueObject()); }

// --- Dispatcher -------------------------------------------------------------------------

void XiToGSResponse::Apply(const XiToMessage::Any& message, GameXiTo& t) {
  namespace M = XiToMessage;
  // There is no catch-all handler, so a type added to XiToMessage::Any does not compile until it
  // gets one here. Each m refers into the caller's message, so a coroutine that reads it after its
  // first suspension needs a copy of its own.
  std::visit(Overloaded{
                 [&](const M::UserReady& m) { m.ready ? t.Ready(m.order) : t.UnReady(m.order); },
                 [&](const M::RoomInfo& m) { t.SetRoomInfo(m); },
                 [&](const M::FirstDeal& m) { t.StartRoutine(t.FristDeal(m)); },
                 [&](const M::OpenFirstCard& m) { t.OpenFristCard(m); },
                 [&](const M::StartTo& m) { t.StartTo(m); },
                 [&](const M::Turn& m) {
                   // Three server commands share the Turn type and differ only in kind; a new kind
                   // needs its own case, since there is no default.
                   switch (m.kind) {
                     case M::TurnKind::Next: t.NextTurn(m); break;
                     case M::TurnKind::FollowNext: t.FollowNextTurn(m); break;
                     case M::TurnKind::FollowFinal: t.FollowFinalTurn(m); break;
                   }
                 },
                 [&](const M::NhuongTo& m) { t.NhuongTo(m); },
                 [&](const M::DealNormal& m) { t.StartRoutine(t.DealNormalCard(m)); },
                 [&](const M::DealFinal& m) { t.StartRoutine(t.DealFinalCard(m)); },
                 [&](const M::OpenFinal& m) { t.OpenFinalCard(m); },
                 [&](const M::UpBo& m) { t.StartRoutine(t.UpBo(m)); },
                 [&](const M::FinalResult& m) { t.StartRoutine(t.FinalResult(m)); },
                 [&](const M::SpecialDeal& m) { t.StartRoutine(t.DealSpecialCards(m)); },
                 [&](const M::UpdateMoney& m) { t.UpdateMoney(m); },
                 [&](const M::Leave& m) { m.playing ? t.PlayerLeaveRoom(m) : t.PlayerLeaveRoomNotPlaying(m); },
                 [&](const M::GameIsPlaying& m) { t.GameIsPlaying(m); },
                 [&](const M::SettingRoom& m) { t.SettingRoom(m); },
                 [&](const M::Reset&) { t.ResetGame(); },
                 [&](const M::Kick&) { t.KickPlayer(); },
             },
             message);
}

}  // namespace velmora
