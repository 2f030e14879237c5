/*
 * Routes one decoded server message to the table: std::visit runs the lambda for the alternative
 * the variant holds, and Overloaded joins the lambdas into one visitor. An alternative that no
 * lambda accepts fails to compile, so a new message type needs its handler here. Seat and value
 * lists are passed on as decoded, with no length or range check at this point.
 */
#include "tables/maubinh/maubinh_protocol.h"

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "session/game_config.h"
#include "session/overloaded.h"
#include "tables/maubinh/game_maubinh.h"
#include "tables/maubinh/maubinh_player.h"
#include "tables/maubinh/maubinh_request.h"
#include "ui/hud_message.h"

namespace velmora {

namespace M = MauBinhMessage;

void MauBinhGSResponse::Apply(const MauBinhMessage::Any& message, GameMauBinh& t) {
  std::visit(Overloaded{
                 [&](const M::Start& m) {
                   // A refusal decodes from Success alone, so the lists and the time carry nothing
                   // to use in that case.
                   if (m.success) {
                     t.StartGame(m.idCards, m.orders, m.time);
                   } else {
                     t.ShowTextStartGame();
                   }
                 },
                 [&](const M::ReadyStates& m) { t.StatePlayer(m.orders, m.states); },
                 [&](const M::Finish& m) { t.Finish(m.orders, m.finished); },
                 [&](const M::PlayerStates& m) { t.StatePlayer(m.orders, m.states, m.spectators); },
                 [&](const M::TimeThink& m) {
                   t.SetTime(m.time);
                   // Ticks of 9 and below start the countdown sound: 5 only sounds, while 1 also
                   // sends the current cards.
                   if (m.time <= 9) {
                     t.SetAudioCountDown();
                     if (m.time == 1) t.SendCurrentCards();
                   }
                 },
                 [&](const M::Complete& m) { t.EndGame(m.orders, m.idCards); },
                 [&](const M::InforRoom& m) { t.GetInforRoom(m.idUsers, m.orders, m.states); },
                 [&](const M::SettingRoom& m) {
                   // A refused setting must leave the stored password, time and table as they are.
                   if (!m.success) return;
                   t.password = m.password;
                   t.roomTime = m.time;
                   t.SettingRoom(m.money, m.time, m.indexLock, m.chiAt);
                 },
                 [&](const M::Join& m) { t.PlayerJoinRoom(m.idUser, m.order); },
                 [&](const M::Leave& m) {
                   t.PlayerDisconnect(m.order, m.host, m.numStartGame);
                   // Rewritten on each leave, so it also turns false when another seat is the
                   // host.
                   MainMenu::IS_HOST = m.host == t.myOrder;
                 },
                 [&](const M::Kick& m) {
                   // The decoder lets through an index that is no seat, so it is compared here and
                   // not used to look one up. The flag is set before the scene load, so it already
                   // holds when the menu loads.
                   if (m.indexKick == t.myOrder) {
                     SendMessageGS::SendLeaveRoom();
                     GameConfig::isBeKick = true;
                     t.GetRuntime().LoadScene(HudMessage::MAINMENU);
                   }
                   if (MauBinhPlayer* me = t.MySeat(); me != nullptr && me->isHost) Log::Debug("Kick");
                 },
                 [&](const M::Erro&) { t.Erro(1); },
             },
             message);
}

}  // namespace velmora
