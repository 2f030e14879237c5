/*
 * Turns button presses into requests to the game server, after checks on the table's state and the
 * selected cards. The turn-bound handlers fetch the table through OwnTurnTable, judge the cards
 * with the rules of the table or the own seat, and then either show the refusal or turn the
 * loading overlay on and send. A request moves no card here; that waits for the server's answer.
 * The overlay must come on only after the checks, because a refused press brings no response to
 * turn it off.
 */
#include "tables/phom/phom_controller.h"

#include <algorithm>

#include "platform/runtime/scene_object.h"
#include "session/leave_table.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_player.h"
#include "tables/phom/phom_protocol.h"
#include "ui/hud_message.h"

namespace velmora {

namespace {

void Loading() { HudMessage::EnableLoadingIfAny(true); }

void Refuse() {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT(HudMessage::UNLEGAL_CARD);
}

}  // namespace

// Null stands for no table as well as for another's turn, so a caller needs one check before it
// uses the result.
GamePhom* PhomController::OwnTurnTable() const {
  GamePhom* table = gamePhom.Get();
  return table != nullptr && table->orderPlayerGo == table->myOrder ? table : nullptr;
}

void PhomController::onClickExit() {
  GamePhom* table = gamePhom.Get();
  // LeaveRoom is passed as text together with this object, so the string must match the name
  // registered in Methods.
  ConfirmLeaveTable(table != nullptr && table->gameState == GameState::Started, &Object(), "LeaveRoom", "Rời bàn",
                    "Bạn có muốn rời bàn không?");
}

void PhomController::LeaveRoom() { LeaveTableToHome(); }

void PhomController::Ready() {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr) return;
  Loading();
  PhomRequest::SendReady(table->myOrder);
}

void PhomController::SubmitSetting() {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr) return;
  Loading();
  PhomRequest::SendSettingRoom(table->roomMoney, table->roomTime, table->password, table->maxMember);
}

void PhomController::StartGame() {
  GamePhom* table = gamePhom.Get();
  if (table == nullptr || table->gameState == GameState::Started) return;
  Loading();
  PhomRequest::SendStartGame();
}

void PhomController::TakeCard() {
  GamePhom* table = OwnTurnTable();
  if (table == nullptr) return;
  Loading();
  PhomRequest::SendTakeCard(table->myOrder);
}

void PhomController::HitCard() {
  GamePhom* table = OwnTurnTable();
  if (table == nullptr) return;
  if (!table->CheckCardHit()) {
    Refuse();
    return;
  }
  Loading();
  // CheckCardHit has refused an empty selection by now, which front() relies on.
  PhomRequest::SendHitCard(table->myOrder, GamePhom::cardReadyHits.front());
}

void PhomController::CatchCard() {
  GamePhom* table = OwnTurnTable();
  PhomMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  if (me == nullptr) return;
  // The trial meld joins the selected hand cards with the last discard of the previous player.
  // With 16 and 17 selected and 18 discarded it is 16, 17, 18, three fives; the request then
  // carries 16 and 17 only.
  PhomHand candidate;
  for (int id : GamePhom::cardReadyHits) {
    if (PhomCard* card = me->GetCardInHandBy(id)) candidate.cards.push_back(card->Data());
  }
  if (PhomCard* discard = table->LastDiscardOf(table->orderPlayerPrev)) candidate.cards.push_back(discard->Data());
  candidate.SortById();
  if (!me->CanCreatePhom(candidate)) {
    Refuse();
    return;
  }
  Loading();
  PhomRequest::SendCatchCard(GamePhom::cardReadyHits, table->myOrder);
}

void PhomController::onClickXepBai() {
  GamePhom* table = gamePhom.Get();
  if (PhomMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr) me->onClickXepBai();
}

void PhomController::CreatePhom() {
  GamePhom* table = gamePhom.Get();
  PhomMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  // Two cards or fewer end the press without a message; three that form no meld, such as 16, 20
  // and 33, get the refusal. The turn is not checked, so the request can go out while another seat
  // plays.
  if (me == nullptr || GamePhom::cardReadyHits.size() <= 2) return;
  PhomHand hand;
  for (int id : GamePhom::cardReadyHits) {
    if (PhomCard* card = me->GetCardInHandBy(id)) hand.cards.push_back(card->Data());
  }
  hand.SortById();
  if (!me->CanCreatePhom(hand)) {
    Refuse();
    return;
  }
  std::vector<int> ids;
  for (const PhomCardData& card : hand.cards) ids.push_back(card.id);
  Loading();
  PhomRequest::SendCreatePhom(ids, table->myOrder);
}

void PhomController::ShowPhom() {
  GamePhom* table = OwnTurnTable();
  if (table == nullptr) return;
  Loading();
  PhomRequest::SendShowPhom(table->myOrder);
}

void PhomController::SendCard() {
  GamePhom* table = OwnTurnTable();
  PhomMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  if (me == nullptr) return;
  if (!me->CanSendCard()) {
    Refuse();
    return;
  }
  Loading();
  PhomRequest::SendSendCard(table->myOrder);
}

const MethodTable* PhomController::Methods() const {
  // The table is static: the first call builds it and later calls return the same one.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onClickExit", &PhomController::onClickExit)
                                       .Add("LeaveRoom", &PhomController::LeaveRoom)
                                       .Add("Ready", &PhomController::Ready)
                                       .Add("SubmitSetting", &PhomController::SubmitSetting)
                                       .Add("StartGame", &PhomController::StartGame)
                                       .Add("TakeCard", &PhomController::TakeCard)
                                       .Add("HitCard", &PhomController::HitCard)
                                       .Add("CatchCard", &PhomController::CatchCard)
                                       .Add("onClickXepBai", &PhomController::onClickXepBai)
                                       .Add("CreatePhom", &PhomController::CreatePhom)
                                       .Add("ShowPhom", &PhomController::ShowPhom)
                                       .Add("SendCard", &PhomController::SendCard);
  return &table;
}

}  // namespace velmora
