/*
 * Carries the table's traffic with the game server in both directions. The send functions pack a
 * seat order, cards or room settings under the protocol's keys and change nothing at the table.
 * PhomGSResponse::Apply takes a message that is already decoded and turns it into calls on
 * GamePhom, so a move shows once the server has answered. Refusals become an alert or a small
 * message instead of a table change. Within a message the order of calls matters, above all at the
 * end of a hand and when a player leaves.
 */
#include "tables/phom/phom_protocol.h"

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/game_config.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/overloaded.h"
#include "session/phom_request.h"
#include "session/loading_controller.h"
#include "session/scenes.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_constants.h"
#include "tables/phom/phom_player.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace PhomRequest {

namespace {

using K = KeyGSObject;
using C = GSCommands;

// Shared by the commands that name a seat and a list of cards, so both use the same two keys.
void SendOrderAndCards(std::string_view command, const std::vector<int>& idCards, int order) {
  KeyValueObject params;
  params.PutInt(K::ORDER_PLAYER, order);
  params.PutIntArray(K::ID_CARD, idCards);
  GameServerConnection::SendReadyMsg(params, command);
}

}  // namespace

void SendReady(int order) { SendOrder(C::PHOM_READY, order); }

// Only asks for the change. The room takes its new stake, time and seats when the SettingRoom
// message comes back through Apply.
void SendSettingRoom(int64_t money, int time, const std::string& password, int maxMember) {
  KeyValueObject params;
  params.PutLong(K::MONEY, money);
  params.PutInt(K::TIME, time);
  params.PutText(K::PASSWORD, password);
  params.PutInt(K::MAX_MEMBER, maxMember);
  GameServerConnection::SendReadyMsg(params, C::SETTING_ROOM);
}

// The command has no parameters, so an empty object goes out.
void SendStartGame() { GameServerConnection::SendReadyMsg(KeyValueObject(), C::PHOM_START); }
void SendTakeCard(int order) { SendOrder(C::PHOM_TAKE_CARD, order); }

void SendHitCard(int order, int idCard) { SendOrderAndCard(C::PHOM_HIT_CARD, order, idCard); }

void SendCatchCard(const std::vector<int>& idCards, int order) {
  SendOrderAndCards(C::PHOM_CATCH_CARD, idCards, order);
}
void SendCreatePhom(const std::vector<int>& idCards, int order) {
  SendOrderAndCards(C::PHOM_CREATE_PHOM, idCards, order);
}
// Sends the seat alone, without melds: what is laid down comes back in the ShowPhom message.
// SendSendCard below works the same way, with its cards in the SendCard message.
void SendShowPhom(int order) { SendOrder(C::PHOM_SHOW_PHOM, order); }
void SendSendCard(int order) { SendOrder(C::PHOM_SEND_CARD, order); }

}  // namespace PhomRequest

namespace M = PhomMessage;

// Visits the variant with one handler per message type, so adding a type to PhomMessage::Any needs
// a handler here as well. The own order is read once before the visit and tells the handlers
// whether a message concerns this player.
void PhomGSResponse::Apply(const PhomMessage::Any& message, GamePhom& t) {
  const int me = t.myOrder;
  std::visit(Overloaded{
                 [&](const M::Join& m) { t.PlayerJoinRoom(m.order, m.idUser); },
                 [&](const M::Ready& m) {
                   TableMessage::ApplyReady(t, m, HudMessage::READY, HudMessage::NOT_ENOUGHT_MONEY, &SmallMessage);
                 },
                 [&](const M::Start& m) {
                   // On a refused start, alertContent 1 means a lack of money; other values are
                   // shown as players not being ready.
                   if (m.success) {
                     t.StartGame(m.idCards, m.firstGo, m.orders);
                   } else {
                     SmallMessage(HudMessage::START,
                                  m.alertContent == 1 ? HudMessage::NOT_ENOUGHT_MONEY : HudMessage::NOT_READY);
                   }
                 },
                 [&](const M::Deal&) { t.StartDealCard(); },
                 [&](const M::PlayerFirst& m) {
                   t.SetRound(m.round);
                   t.SetPlayerFirstGo(m.order);
                 },
                 [&](const M::NextPlayer& m) {
                   t.SetRound(m.round);
                   t.NextPlayer(m.order, m.prev);
                 },
                 [&](const M::Hit& m) {
                   // A refused discard concerns the player who tried it, so the other seats see
                   // nothing. A refused catch is handled the same way.
                   if (m.success) {
                     t.HitCard(m.order, m.idCard);
                   } else if (m.order == me) {
                     Alert(HudMessage::UNLEGAL_CARD);
                   }
                 },
                 [&](const M::Take& m) { t.TakeCard(m.order, m.idCard); },
                 [&](const M::Catch& m) {
                   if (m.success) {
                     t.CatchCard(m.catcher, m.caught, m.moneyAdd, m.moneySub, m.idCards);
                   } else if (m.catcher == me) {
                     Alert(std::string(PhomConstants::CANT_CATCH));
                   }
                 },
                 [&](const M::CreatePhom& m) {
                   // Melds formed in the hand are tracked for the own seat only. Those of the
                   // other players reach the table through ShowPhom.
                   if (m.order != me) return;
                   if (m.success) {
                     t.CreatePhom(m.idCards);
                   } else {
                     Alert(std::string(PhomConstants::CANT_CREATE_PHOM));
                   }
                 },
                 [&](const M::ShowPhom& m) {
                   if (m.success) {
                     t.ShowPhom(m.order, m.melds);
                   } else {
                     Alert(std::string(PhomConstants::CREATE_PHOM_ALEART));
                   }
                 },
                 [&](const M::PlayerFire& m) { t.SetPlayerFire(m.order); },
                 [&](const M::SendCard& m) {
                   if (m.success) {
                     t.SendCard(m.order, m.idCards);
                   } else {
                     Alert(std::string(PhomConstants::CANT_SEND));
                   }
                 },
                 [&](const M::Result& m) {
                   // The hand is closed and the played rows are hidden before the leftover cards
                   // appear in front of the seats.
                   t.EndHand();
                   t.PrepareShowCard(m.orders);
                   // remains runs parallel to orders and is not indexed by seat: with orders {2,
                   // 0}, remains[1] holds the cards of seat 0. The decoder accepts only arrays of
                   // one length, so the index stays in range.
                   for (size_t i = 0; i < m.orders.size(); ++i) t.ShowCard(m.orders[i], m.remains[i]);
                   // orderWin has a meaning only when everyone is out; ranks and scores are filled
                   // for the other case.
                   if (m.allFire) {
                     t.ShowAllFire(m.orders, m.orderWin, m.moneys);
                   } else {
                     t.ShowResult(m.orders, m.ranks, m.scores, m.moneys);
                   }
                 },
                 [&](const M::PlayerU& m) {
                   t.EndHand();
                   // The melds come with the message only when stateU is set. The money and the
                   // outcome are shown in both cases.
                   if (m.stateU) t.LayDownU(m.order, m.melds);
                   t.ShowU(m.orders, m.moneys, m.order, m.isDen, m.orderDen);
                 },
                 [&](const M::PlayerWin& m) {
                   t.EndHand();
                   t.SetPlayerWin(m.orderWin, m.moneyAdd);
                 },
                 [&](const M::SettingRoom& m) {
                   // The three comparisons need the table's old values, so they come before
                   // ApplySettingRoom; after it there would be no difference left to report. Each
                   // is independent, so one message can raise up to three alerts. Here the number
                   // of locks is compared, not which seats are locked.
                   if (t.countLock() != static_cast<int>(m.indexLock.size())) {
                     Alert("Chủ phòng thay đổi số lượng người chơi!");
                   }
                   if (m.time != t.roomTime) Alert("Chủ phòng thay đổi thời gian " + std::to_string(m.time) + "s!");
                   if (m.money != t.roomMoney) {
                     Alert("Chủ phòng thay đổi tiền cược " + Utility::ConvertMoneyFormat(m.money) + "!");
                   }
                   TableMessage::ApplySettingRoom(t, m);
                 },
                 [&](const M::LeaveRoom& m) {
                   // The own seat leaving means this player is out of the room: the flag is set
                   // for the scenes that follow, the room list is loaded, and the handler returns
                   // without updating a table that is being left.
                   if (m.order == me) {
                     GameConfig::isBeKick = true;
                     if (LoadingController* loading = LoadingController::Instance()) {
                       loading->LoadScene(std::string(Scenes::LIST_ROOM));
                     } else {
                       t.GetRuntime().LoadScene(Scenes::LIST_ROOM);
                     }
                     MainMenu::IS_HOST = m.host == me;
                     return;
                   }
                   MainMenu::IS_HOST = m.host == me;
                   // Must be read before PlayerLeaveRoom and SetOrderHost, while orderHost still
                   // names the old host. If host 2 leaves and m.host is 0, seat 0 gets the host
                   // mark and orderHost becomes 0.
                   const bool hostLeft = m.order == t.orderHost;
                   t.PlayerLeaveRoom(m.order);
                   if (hostLeft) {
                     // An empty new host seat skips the mark, but orderHost is still updated.
                     if (PhomPlayer* seat = t.GetPlayerInRoomBy(m.host)) seat->SetPlayerIsHost();
                     t.SetOrderHost(m.host);
                   }
                   // Between hands the host's rights are worked out again, since this player may
                   // just have become host. This comes after SetOrderHost so that the comparison
                   // sees the new host.
                   if (t.gameState != GameState::Started) {
                     t.SetPermision(t.myOrder == t.orderHost);
                   } else if (m.order == t.orderPlayerPrev && m.prev) {
                     // During a hand, the player who left may be the one recorded as having played
                     // before the current one; the server's replacement keeps that record on a
                     // seat still in play. Without a prev in the message it stays unchanged.
                     t.orderPlayerPrev = *m.prev;
                   }
                 },
                 [&](const M::Reset&) { t.StartRoutine(t.ResetGame()); },
                 [&](const M::TimeDown& m) {
                   // A seat with no player is passed over without a countdown.
                   if (PhomPlayer* seat = t.GetPlayerInRoomBy(m.order)) seat->StartCountDown();
                 },
             },
             message);
}

}  // namespace velmora
