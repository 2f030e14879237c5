/*
 * Turns the own player's actions into server requests and applies the server's messages to the
 * table. Requests carry seat orders as the server numbers them. Apply picks one handler by message
 * type, finds the seat by its order and calls the seat or the table. Turn handling rests on the
 * table's currentPlayer and CurrentHand: FirstTurn and NextTurn set whose turn it is, and a new
 * round empties the hand to beat. End and SuperWin schedule the restart.
 */
#include "tables/tienlen/tlmn_protocol.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "session/game_manager.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/key_gs_object.h"
#include "session/overloaded.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_constants.h"
#include "tables/tienlen/tlmn_player.h"
#include "ui/hud_message.h"

namespace velmora {

namespace TLMNRequestManager {

namespace {

using K = KeyGSObject;
namespace T = TLMNConstants;

// Shared by the requests whose only content is one number.
void SendWithInt(std::string_view command, std::string_view key, int value) {
  KeyValueObject params;
  params.PutInt(key, value);
  GameServerConnection::SendReadyMsg(params, command);
}

}  // namespace

void SendReady(int order) { SendWithInt(T::TLMN_READY, K::ORDER, order); }
void SendBoReady(int order) { SendWithInt(T::TLMN_BO_READY, K::ORDER, order); }
void SendStart(int order) { SendWithInt(T::TLMN_START, K::ORDER, order); }
// A pass names the seat under ORDER_PLAYER, while the three requests above use ORDER.
void SendPass(int order) { SendWithInt(T::TLMN_PASS, K::ORDER_PLAYER, order); }

void SendHand(const TLMNHand& hand, int order) {
  KeyValueObject params;
  params.PutIntArray(T::TLMN_HAND, hand.Ids());
  params.PutInt(K::ORDER_PLAYER, order);
  // The type is worked out from the hand itself, so it matches the ids sent with it.
  params.PutText(T::TLMN_PUT_HAND_TYPE, HandTypeName(hand.Type()));
  GameServerConnection::SendReadyMsg(params, T::TLMN_PUT_HAND);
}

void SendLeaveRoom(int order, const std::string& idUser) {
  KeyValueObject params;
  params.PutInt(K::ORDER_PLAYER, order);
  params.PutText(K::ID_USER, idUser);
  GameServerConnection::SendReadyMsg(params, GSCommands::PLAYER_LEAVE_ROOM);
}

void SendKick(int order, const std::string& idUser) { GameManager::SendKick(order, idUser); }

// Carries no parameters. Apply also sends it after every Join message.
void SendJoinRoom() { GameServerConnection::SendReadyMsg(KeyValueObject(), T::TLMN_JOIN_ROOM); }

}  // namespace TLMNRequestManager

namespace M = TLMNMessage;

// Each message type has its own handler, and std::visit does not compile if one is left without a
// match, so a new message needs a handler here. Orders in messages are the server's; GetTrueOrder
// converts them relative to the own order where the table wants that.
void TLMNGSResponse::Apply(const TLMNMessage::Any& message, GameTLMN& t) {
  const int me = t.myOrder;
  // Can return null for an order without a seat, so handlers check the result before using it.
  auto seat = [&t](int order) { return t.SeatOfOrder(order); };
  std::visit(
      Overloaded{
          [&](const M::Ready& m) {
            // A refusal for lack of money changes no mark and is reported only to the player
            // concerned.
            if (m.enoughMoney) {
              if (TLMNPlayer* s = seat(m.order)) s->SetReady(true);
              if (m.order == me) t.ActiveReadyObject(false, true);
            } else if (m.order == me) {
              SmallMessage("Sẵn Sàng !", HudMessage::NOT_ENOUGHT_MONEY);
            }
          },
          [&](const M::BoReady& m) {
            if (TLMNPlayer* s = seat(m.order)) s->SetReady(false);
            if (m.order == me) t.ActiveReadyObject(false, false);
          },
          [&](const M::Start&) {},
          [&](const M::CantDeal& m) {
            SmallMessage("Nguoi Choi",
                         m.enoughMoney ? TLMNConstants::DOI_THU_CHUA_SAN_SANG : TLMNConstants::KHONG_DU_TIEN_CHOI);
          },
          [&](const M::Deal& m) { t.DealCard(m); },
          [&](const M::FirstTurn& m) {
            t.currentPlayer = m.order;
            if (m.order == me) {
              t.ActiveInGameObject(true, false);
              // Stored only when the own player opens the game.
              t.goFirstCard = m.goFirstCard;
            }
          },
          [&](const M::CountDown& m) {
            if (TLMNPlayer* s = seat(m.order)) s->StartCountDown(m.secondsLeft, m.order);
          },
          [&](const M::PutHand& m) {
            if (m.autoPutThreeSpade) t.goFirstCard = -1;
            // Has to run before PutHand: an empty CurrentHand means this play opens a round, so
            // the table is set idle first.
            if (t.CurrentHand.IsEmpty()) t.SetIdle();
            if (seat(m.order) != nullptr) t.PutHand(m.ids, TLMNUtility::GetTrueOrder(m.order, me));
          },
          [&](const M::Pass& m) {
            if (TLMNPlayer* s = seat(m.order)) s->SetPass();
          },
          [&](const M::NextTurn& m) {
            // Must come before currentPlayer is overwritten, since that field is the only record
            // here of whose countdown is running.
            if (TLMNPlayer* s = seat(t.currentPlayer)) s->StopCountDown();
            t.currentPlayer = m.order;
            if (m.newRound) t.SetIdle();
            t.ActiveInGameObject(m.order == me, !m.newRound);
            // Cleared last. The next PutHand then finds nothing to beat and treats the play as an
            // opening one.
            if (m.newRound) t.CurrentHand = TLMNHand();
          },
          [&](const M::Win& m) {
            if (TLMNPlayer* s = seat(m.order)) s->SetResult(m.code);
            GameTLMN::PlayServiceClip(t.clipAddCoin);
          },
          [&](const M::End& m) {
            Log::Info(fmt::format("HANG : {}", m.code));
            // A negative order names no seat, and with dieGame set no result or cards are shown.
            // The countdown and the restart below are handled in either case.
            if (m.order >= 0 && !m.dieGame) {
              if (TLMNPlayer* s = seat(m.order)) {
                s->SetResult(m.code);
                s->ShowLoseCard();
              }
            }
            if (TLMNPlayer* s = seat(t.currentPlayer)) s->StopCountDown();
            t.InvokeRestart(GameTLMN::kRestartAfterEnd);
          },
          [&](const M::ResultMoney& m) {
            for (int order = 0; order < kTLMNSeats; ++order) {
              TLMNPlayer* s = seat(order);
              // Amounts are indexed by server order, and zero means nothing to show. With 300,
              // -100, -200, 0 the first three seats get an alert and the fourth none.
              if (s == nullptr || m.moneys[order] == 0) continue;
              s->ShowResultMoney(m.moneys[order]);
              Log::Info(fmt::format("MONEY : {} - {}", TLMNUtility::GetTrueOrder(order, me), m.moneys[order]));
            }
            t.PlayClip(t.clipResult);
          },
          [&](const M::Die& m) {
            for (int order : m.orders) {
              TLMNPlayer* s = seat(order);
              if (s == nullptr) continue;
              s->SetResult(5);
              GameTLMN::PlayServiceClip(t.clipAddCoin);
              // Only the own player hears the losing clip and has the remaining cards hidden; the
              // other seats listed just get their result picture.
              if (order == me) {
                GameTLMN::PlayServiceClip(t.clipLose);
                s->DeactiveDieCard();
              }
            }
          },
          [&](const M::Lock& m) {
            if (TLMNPlayer* s = seat(m.order)) s->SetResult(4);
            GameTLMN::PlayServiceClip(t.clipAddCoin);
            if (m.order == me) GameTLMN::PlayServiceClip(t.clipLose);
          },
          [&](const M::SuperWin& m) {
            if (TLMNPlayer* s = seat(m.order)) {
              // This can arrive while the deal is still running. The reveal marks the cards
              // OnTable, so the end of the deal leaves them where they are.
              s->ShowLoseCard();
              s->ShowResultMoney(m.money);
            }
            t.PlayClip(t.clipWin);
            t.InvokeRestart(GameTLMN::kRestartAfterSuperWin);
          },
          [&](const M::Join& m) {
            // The seat is filled before the request goes out.
            t.PlayerJoinRoom(m.idUser, m.order);
            TLMNRequestManager::SendJoinRoom();
            t.PlayClip(t.clipJoinRoom);
          },
          [&](const M::LeaveIdle& m) { t.LeaveRoomIdle(m.order, m.host); },
          [&](const M::LeaveStarted& m) { t.LeaveRoomStarted(m.order, m.host); },
          [&](const M::SettingRoom& m) { t.SettingRoom(m.indexLock, m.time, m.money); },
      },
      message);
}

}  // namespace velmora
