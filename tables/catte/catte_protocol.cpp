/*
 * Carries the table's traffic both ways. The senders in CatteGSRequest wrap a seat order, a card
 * id or a user id in an object and send it without touching the table. Apply takes a message that
 * has already been decoded and visits the variant, with one handler per type, most of which pass
 * the fields straight on to GameCatte. The handlers rely on the decoder for ranges and equal list
 * lengths and do not check them again.
 */
#include "tables/catte/catte_protocol.h"

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/overloaded.h"
#include "session/phom_request.h"
#include "tables/catte/catte_player.h"
#include "tables/catte/game_catte.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace CatteGSRequest {

namespace {

using C = GSCommands;
using PhomRequest::SendOrderAndCard;

}  // namespace

void SendReady(int order) { PhomRequest::SendOrder(C::PLAYER_READY, order); }

void SendStartGame() { GameServerConnection::SendReadyMsg(KeyValueObject(), C::START_GAME); }
void SendHitCard(int orderPlayer, int idCard) { SendOrderAndCard(C::CATTE_HIT_CARD, orderPlayer, idCard); }
void SendShowCard(int orderPlayer, int idCard) { SendOrderAndCard(C::CATTE_SHOW_CARD, orderPlayer, idCard); }
// The card tables' one leave request.
void SendLeaveRoom(const std::string& idUser) { PhomRequest::SendLeaveRoom(idUser); }

}  // namespace CatteGSRequest

namespace M = CatteMessage;

void CatteGSResponse::Apply(const CatteMessage::Any& message, GameCatte& t) {
  const int me = t.myOrder;
  std::visit(
      Overloaded{
          [&](const M::Join& m) { t.PlayerJoinRoom(m.order, m.idUser); },
          [&](const M::Ready& m) {
            TableMessage::ApplyReady(t, m, " Sẵn Sàng !!!", "Bạn không đủ tiền chơi bàn này", &SmallMessage);
          },
          [&](const M::Start& m) {
            if (m.success) {
              t.StartGame(m.idCards, m.firstGo, m.orders);
            } else if (m.alertContent == 1) {
              SmallMessage("Start Game", "Đối thủ chưa sẵn sàng. !!");
            } else {
              // Code 1 means that an opponent is not ready; every other code ends up here, as too
              // little money for the stake.
              SmallMessage("Start Game !!", "Ban Khong Du Tien Cuoc !!");
            }
          },
          [&](const M::Deal&) {
            // The ready marks go before the cards start to fly.
            t.UnReadyAll();
            t.StartDealCard();
          },
          [&](const M::PlayerFirst& m) { t.SetPlayerFirstGo(m.order, m.round); },
          [&](const M::BeginRound& m) { t.SetBeginRound(m.order, m.round); },
          [&](const M::NextPlayer& m) { t.SendNextPlayer(m.order); },
          [&](const M::Hit& m) { t.HitCard(m.order, m.idCard); },
          [&](const M::Show& m) { t.ShowCard(m.order, m.idCard); },
          [&](const M::Result& m) { t.ShowResult(m.orders, m.idCardHides, m.orderWin, m.moneys); },
          [&](const M::KillAll& m) { t.ShowKillAll(m.orders, m.moneys, m.orderWin); },
          [&](const M::PlayerWin& m) {
            t.SetGAMESTATE(GameState::End);
            if (SceneObject* deck = t.objDeck.Get()) deck->SetActive(false);
            t.HideAllButton();
            t.SetPlayerWin(m.orderWin, m.moneyAdd);
          },
          [&](const M::WinWhite& m) {
            // Indexing m.cards by i is valid because the decoder reads one card list per entry of
            // Order. A list may be empty, and an order with no player is passed over. The hands
            // are laid open before the result is shown.
            for (size_t i = 0; i < m.orders.size(); ++i) {
              if (CattePlayer* seat = t.GetPlayerInRoomBy(m.orders[i])) seat->ShowAllCard(t.CardValues(m.cards[i]));
            }
            t.ShowWinWhite(m.orderWin, m.orders, m.whites, m.moneys);
          },
          [&](const M::LeaveRoom& m) {
            if (m.order == me) {
              // Removed by the host.
              t.GetRuntime().LoadScene(HudMessage::MAINMENU);
              // The scene is being replaced, so the table is not updated any further.
              return;
            }
            // Must be read before PlayerLeaveRoom, which may change what the table holds about the
            // leaver. A new host is taken over only if the old one left and the message names a
            // successor.
            const bool hostLeft = m.order == t.orderHost;
            t.PlayerLeaveRoom(m.order);
            if (hostLeft && m.host) {
              if (CattePlayer* seat = t.GetPlayerInRoomBy(*m.host)) seat->SetPlayerIsHost();
              t.SetOrderHost(*m.host);
              MainMenu::IS_HOST = *m.host == me;
            }
            // The start permission follows the possibly new host, but is left alone while a hand
            // is running.
            if (t.gameState != GameState::Started) t.SetPermision(me == t.orderHost);
          },
          [&](const M::SettingRoom& m) {
            // Compared before ApplySettingRoom overwrites the old values. Locks are compared by
            // number: moving a single lock from seat 3 to seat 4 gives no notice by itself.
            const bool changed = static_cast<int>(m.indexLock.size()) != t.countLock() || m.time != t.roomTime ||
                                 m.money != t.roomMoney;
            if (!t.isHost && changed) {
              SmallMessage("Setting !!", "Chủ phòng thay đổi cai dat phong ! \n Thời gian : " + std::to_string(m.time) +
                                             "s! .Tiền cược : " + Utility::ConvertMoneyFormat(m.money) + " !");
            }
            TableMessage::ApplySettingRoom(t, m);
          },
      },
      message);
}

}  // namespace velmora
