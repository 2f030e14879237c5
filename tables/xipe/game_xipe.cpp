/*
 * Runs a XiPe table on the client, from the room snapshot through each hand and back to idle.
 * OnStart seats the players; after that, server messages enter at OnExtensionResponse and are
 * dispatched through XiPeGSResponse. The server names players by order, and these are turned into
 * screen seats relative to myOrder, so myOrder has to be set before any seat is looked up. Three
 * lists share the same seat objects: objPlayers by screen seat, playerInRooms for those who came
 * in, and playerPlayings for the current hand. StartGame and Result bracket a hand, and RestarGame
 * returns the table to idle after a delay.
 */
#include "tables/xipe/game_xipe.h"

#include <algorithm>

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "session/game_server_connection.h"
#include "session/message_check.h"
#include "session/saturating.h"
#include "session/seat_roster.h"
#include "session/seat_rotation.h"
#include "session/table_views.h"
#include "tables/xipe/xipe_button.h"
#include "tables/xipe/xipe_protocol.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

// An empty handle drops the text silently, so callers need not check whether the label exists.
void SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

}  // namespace

// --- Lookups ---------------------------------------------------------------------------

XiPePlayer* GameXiPe::SeatOf(int order) const {
  // ScreenSeat gives no value for an order it cannot place. The size check covers a table whose
  // seat list is shorter than kSeats, so the result may be null and callers have to test it.
  std::optional<int> seat = ScreenSeat(order, myOrder, kSeats);
  if (!seat || *seat >= static_cast<int>(objPlayers.size())) return nullptr;
  return objPlayers[*seat].Get();
}

// For messages about somebody who should already be seated: an empty place gives null and the
// message is skipped. Joining and the initial seating use SeatOf instead, because the place is
// still empty at that point.
XiPePlayer* GameXiPe::Seated(int order) const {
  XiPePlayer* seat = SeatOf(order);
  return seat != nullptr && seat->IsHasPlayer() ? seat : nullptr;
}

XiPePlayer* GameXiPe::GetPlayerInRoomBy(int order) const {
  for (const auto& seat : playerInRooms) {
    // Leaving or being kicked does not remove the entry from playerInRooms, so IsHasPlayer is what
    // filters out those who have gone. A place that is left and taken again can be listed twice;
    // both entries name the same seat and the first match is returned.
    if (XiPePlayer* s = seat.Get(); s != nullptr && s->order == order && s->IsHasPlayer()) return s;
  }
  return nullptr;
}

int GameXiPe::GetIndexPlayerInPlayerPlayings(int order) const {
  for (size_t i = 0; i < playerPlayings.size(); ++i) {
    // Does not ask IsHasPlayer, so somebody who leaves during the hand keeps the index and the
    // others do not shift.
    if (XiPePlayer* s = playerPlayings[i].Get(); s != nullptr && s->order == order) return static_cast<int>(i);
  }
  return -1;
}

std::vector<XiPePlayer*> GameXiPe::PlayingSeats() const { return LiveSeats(playerPlayings); }

void GameXiPe::HideAllButton() {
  if (XiPeButton* buttons = XP_Button.Get()) buttons->HideAllButton();
}

// One button serves as start, ready and cancel-ready, and only its text tells them apart. If the
// buttons, the ready button or its "Label" child is absent, nothing happens.
void GameXiPe::SetReadyLabel(const std::string& text) {
  XiPeButton* buttons = XP_Button.Get();
  SceneObject* label = buttons != nullptr && buttons->BtnReady ? buttons->BtnReady->Find("Label") : nullptr;
  if (Label* l = label != nullptr ? label->GetComponent<Label>() : nullptr) l->SetText(text);
}

// --- Creation and start ----------------------------------------------------------------

void GameXiPe::OnWake() {
  GameManager::OnWake();
  playerInRooms.clear();
  playerPlayings.clear();
  SetGAMESTATE(GameState::Idle);
  SetShown(objGamePlaying, false);
  SetShown(TongTien, false);
  // -1 stands for no order, as real orders start at 0.
  orderPlayerSellect = -1;
  gameKind = kGameKind;
}

void GameXiPe::OnStart() {
  MainMenu::MAXPLAYER = kSeats;
  deck = std::make_shared<Deck>();
  deck->LoadDeck();
  std::optional<RoomSnapshot> snapshot = ReadRoomOrLeave(kSeats);
  // Without a usable snapshot the set-up stops here, before any seat or button is touched.
  if (!snapshot) return ZQAdsController::ZQshowInterstitial();
  CreateGS();
  // Has to come before the seating calls: they place orders relative to myOrder, InitPlayer
  // compares each one with orderHost and reads gameState, and InitGame chooses the buttons from
  // all three.
  myOrder = snapshot->myOrder;
  SetOrderHost(snapshot->orderHost);
  // A room that the user has just created counts as idle whatever its started flag says.
  SetGAMESTATE(!snapshot->isCreate && snapshot->started ? GameState::Started : GameState::Idle);
  ShowRoomOf(*snapshot, snapshot->lockedOrders);
  InitPlayer(snapshot->players);
  InitGame();
}

void GameXiPe::SetLockRoom(const std::vector<int>& orders) {
  seatMarkers.SetLockOrders(orders, [this](int order) { return ScreenSeat(order, myOrder, kSeats).value_or(0); });
}

void GameXiPe::SetRoom(int64_t money, int time) {
  ShowRoom(money, time, {txtIndexRoom.Get(), txtMoneyRoom.Get(), txtTimeRoom.Get()});
}

void GameXiPe::InitPlayer(const std::vector<RoomSnapshot::Seat>& players) {
  for (const RoomSnapshot::Seat& player : players) {
    const int s = ScreenSeat(player.order, myOrder, kSeats).value_or(0);
    XiPePlayer* seat = SeatOf(player.order);
    if (seat == nullptr) continue;
    seat->SetPlayer(player.idUser, player.order);
    seat->SetIsHasPlayer(true);
    // Seat 0 is the own one and is left out, since the markers belong to the other seats.
    if (s != 0) seatMarkers.ShowEmpty(s, false);
    // Only a running hand tells players from onlookers, so playerState decides who looks active
    // just in that case.
    if (gameState == GameState::Started) seat->ActivePlayer(player.playerState);
    seat->SetPlayerState(player.playerState);
    if (player.order == orderHost) {
      seat->SetPlayerIsHost();
      seat->SetIsHost(true);
    }
    playerInRooms.emplace_back(seat);
    SetInfoUser(player.idUser);
  }
}

void GameXiPe::InitGame() {
  HideAllButton();
  // Somebody who enters during a hand gets no buttons; RestarGame calls SetPermision once the hand
  // is over.
  if (gameState == GameState::Started) {
    SetShown(objGamePlaying, true);
    return;
  }
  SetPermision(myOrder == orderHost);
}

void GameXiPe::SetPermision(bool host) {
  XiPeButton* buttons = XP_Button.Get();
  if (buttons == nullptr) return;
  if (host) {
    SetShown(buttons->BtnSetting, true);
    // The host's button is only labelled here and not shown. It appears when StatePlayer handles
    // the own order in idle state, whereas a guest gets the ready button at once.
    SetReadyLabel(HudMessage::START);
  } else {
    SetShown(buttons->BtnSetting, false);
    SetReadyLabel(HudMessage::READY);
    SetShown(buttons->BtnReady, true);
  }
}

void GameXiPe::OnExtensionResponse(const KeyValueObject& event) { DispatchTo<XiPeGSResponse>(event); }

void GameXiPe::SetInfoUser(const std::string& idUser) { ShowUserInfoOnSeats(*this, idUser, &GameXiPe::objPlayers); }

std::vector<EmotionSeat*> GameXiPe::EmotionSeats() { return SeatPointers<EmotionSeat>(objPlayers); }

// --- Seats -----------------------------------------------------------------------------

void GameXiPe::PlayerJoinRoom(const std::string& idUser, int order) {
  if (XiPeEffect* effect = xpEffect.Get()) effect->AudioJoinRoom();
  XiPePlayer* seat = SeatOf(order);
  if (seat == nullptr) return;
  seat->SetPlayer(idUser, order);
  seat->SetPlayerState(false);
  SetInfoUser(idUser);
  seat->SetIsHasPlayer(true);
  seatMarkers.ShowEmpty(ScreenSeat(order, myOrder, kSeats).value_or(0), false);
  const bool running = gameState == GameState::Started;
  // Whoever joins during a hand is shown inactive and marked as a spectator; in idle state the
  // seat is active right away.
  seat->ActivePlayer(!running);
  seat->isSpectator = running;
  // The playing list is picked from playerInRooms at the next start, so a seat missing here would
  // not be dealt in.
  playerInRooms.emplace_back(seat);
}

void GameXiPe::StatePlayer(const std::vector<int>& order, const std::vector<bool>& state) {
  XiPeButton* buttons = XP_Button.Get();
  for (size_t i = 0; i < order.size(); ++i) {
    XiPePlayer* seat = Seated(order[i]);
    if (seat == nullptr) continue;
    // The two lists run in parallel: state[i] belongs to order[i], so they need the same length.
    seat->SetIsReady(state[i]);
    // Other seats only get their ready flag changed. The own button is touched in idle state
    // alone, so a late message cannot bring it up during a hand.
    if (order[i] != myOrder || gameState != GameState::Idle || buttons == nullptr) continue;
    if (seat->IsHost()) {
      SetReadyLabel(HudMessage::START);
      SetShown(buttons->BtnSetting, true);
    } else {
      // The text names what the next press does, so a player who is ready sees the cancel text.
      SetReadyLabel(state[i] ? HudMessage::CANCEL_READY : HudMessage::READY);
    }
    SetShown(buttons->BtnReady, true);
  }
}

void GameXiPe::PlayerLeaveRoom(int order, int host) {
  if (XiPeEffect* effect = xpEffect.Get()) effect->AudioLeaveRoom();
  // Going through Seated makes a repeated leave message for the same order do nothing here.
  if (XiPePlayer* seat = Seated(order)) {
    seat->SetIsHost(false);
    seat->SetIsHasPlayer(false);
    seatMarkers.ShowEmpty(ScreenSeat(order, myOrder, kSeats).value_or(0), true);
  }
  // kNoOrder means that the message names no new host, so the present one stays.
  if (host == MessageCheck::kNoOrder) return;
  if (XiPePlayer* seat = Seated(host)) seat->SetIsHost(true);
  SetOrderHost(host);
  if (host == myOrder) ConfigBtnUserLeaveRoom(true);
}

void GameXiPe::ConfigBtnUserLeaveRoom(bool host) {
  XiPeButton* buttons = XP_Button.Get();
  if (!host || buttons == nullptr) return;
  SetReadyLabel(HudMessage::START);
  // The settings button follows the ready button: a host change while that one is hidden does not
  // bring the settings up. After a hand, SetPermision shows them to the new host.
  SetShown(buttons->BtnSetting, buttons->BtnReady && buttons->BtnReady->ActiveSelf());
}

void GameXiPe::KickPlayer(int order) {
  // When the own player is kicked the whole scene goes, so there is no seat to clear.
  if (order == myOrder) {
    GetRuntime().LoadScene(HudMessage::MAINMENU);
    ZQAdsController::ZQshowInterstitial();
    return;
  }
  if (XiPePlayer* seat = Seated(order)) {
    seat->SetIsHasPlayer(false);
    seatMarkers.ShowEmpty(ScreenSeat(order, myOrder, kSeats).value_or(0), true);
  }
}

void GameXiPe::SetttingRoom(int64_t money, const std::vector<int>& indexLock, int time, bool isShowNotify) {
  XiPeMyPlayer* me = myPlayer.Get();
  // The text is chosen by comparing the new values with the old ones, so this has to run before
  // roomMoney is overwritten. Going from 1000 and 15 s to 2000 and 15 s, the money differs and the
  // time does not, so a guest reads the stake message ending in 2000. If both differ, the general
  // text is used.
  if (isShowNotify) {
    std::string text;
    if (me != nullptr && me->IsHost()) {
      text = "Bạn đã cài đặt thành công";
    } else if (money == roomMoney) {
      text = "Chủ phòng cài đặt lại thời gian";
    } else if (time == timeRoom) {
      text = "Chủ phòng thay đổi tiền cược " + std::to_string(money);
    } else {
      text = "Chủ phòng cài đặt phòng";
    }
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT(text);
  }
  roomMoney = money;
  SetText(txtMoneyRoom, Utility::ConvertMoneyFormat(money));
  LockPlayer(indexLock);
  for (const auto& seat : objPlayers) {
    // New terms cancel every agreement: each seated player has to get ready again.
    if (seat && seat->IsHasPlayer()) seat->SetIsReady(false);
  }
}

void GameXiPe::LockPlayer(const std::vector<int>& orders) {
  // The list is the complete set of locked orders, so clearing first unlocks the seats that are no
  // longer in it.
  UnlockAll();
  for (int order : orders) {
    const int s = ScreenSeat(order, myOrder, kSeats).value_or(0);
    // The lock markers begin at screen seat 1, so seat 3 is at index 2. The own seat, and an order
    // that cannot be placed, both come out as 0 and are skipped.
    if (s > 0 && s <= static_cast<int>(seatMarkers.objLockPlayers.size())) SetShown(seatMarkers.objLockPlayers[s - 1], true);
  }
}

void GameXiPe::UnlockAll() {
  for (const auto& lock : seatMarkers.objLockPlayers) SetShown(lock, false);
}

// --- A hand ----------------------------------------------------------------------------

void GameXiPe::StartGame(const std::vector<int>& order, const std::vector<int>& card) {
  if (XiPeEffect* effect = xpEffect.Get()) effect->AudioNewGame();
  SetGAMESTATE(GameState::Started);
  HideAllButton();
  // The stakes and the deal both work from this list, so it has to be filled before either starts.
  AddPlayerToPlayerPlayingList(order);
  if (XiPeMyPlayer* me = myPlayer.Get()) me->CreateCardInHands(card);
  CancelReadyAll();
  CreateRoomMoneyTo(order);
  StartDealCard();
}

void GameXiPe::AddPlayerToPlayerPlayingList(const std::vector<int>& orders) {
  playerPlayings.clear();
  for (int order : orders) {
    if (XiPePlayer* seat = GetPlayerInRoomBy(order)) playerPlayings.emplace_back(seat);
  }
  // Sorted by order, whatever sequence the server sent, so that an index in the list follows the
  // seats in ascending order. An order with nobody seated was left out above, which keeps null
  // handles away from the comparison.
  std::stable_sort(playerPlayings.begin(), playerPlayings.end(),
                   [](const auto& a, const auto& b) { return a->order < b->order; });
}

void GameXiPe::CancelReadyAll() {
  for (const auto& seat : objPlayers) {
    // Hides the ready marker only; the seat's ready state is not changed here.
    if (seat && seat->objReady) seat->objReady->SetActive(false);
  }
}

void GameXiPe::CreateRoomMoneyTo(const std::vector<int>&) {
  // The order list is ignored in favour of the seats actually found, so the total matches the
  // players shown paying.
  std::vector<XiPePlayer*> seats = PlayingSeats();
  SetShown(TongTien, true);
  // Three seats at a stake of 1000 make 3000. The saturating product stops at the limit where a
  // plain one would overflow.
  SetText(txtMoneyTotal, Utility::ConvertMoneyFormat(SaturatingMul(static_cast<int64_t>(seats.size()), roomMoney)));
  for (XiPePlayer* seat : seats) seat->ShowAlertMoney(roomMoney, false);
}

void GameXiPe::StartDealCard() {
  SetShown(objDeck, true);
  if (XiPeEffect* effect = xpEffect.Get()) effect->AudioDealCard();
  // Two cards for each seat plus one closing step: three seats give 7 steps, six of which deal a
  // card.
  StartRoutine(DealRoutine(2 * static_cast<int>(playerPlayings.size()) + 1));
}

Routine GameXiPe::DealRoutine(int steps) {
  int index = 0;
  for (int i = 0; i < steps; ++i) {
    co_await Seconds(kDealStep);
    // The last step only waits, so the final card gets the same pause as the others before
    // kDealWait begins.
    if (i == steps - 1) break;
    // The list is looked at afresh after each pause, as it may have changed meanwhile; an index
    // past its end skips the card.
    if (index < static_cast<int>(playerPlayings.size())) {
      if (XiPePlayer* seat = playerPlayings[index].Get()) seat->Deal();
    }
    index = GetNextDeal(index);
  }
  co_await Seconds(kDealWait);
  DealCardDone();
}

void GameXiPe::DealCardDone() {
  if (XiPeMyPlayer* me = myPlayer.Get()) me->DealCardDone();
}

void GameXiPe::FirstCard(int order, const std::vector<int>& idCard, int indexCard) {
  if (XiPePlayer* seat = Seated(order)) seat->FirstCard(idCard, indexCard);
  // Applies to all playing seats, even when the order named in the message is not seated.
  for (XiPePlayer* seat : PlayingSeats()) SetShown(seat->ToPlace, true);
}

void GameXiPe::TurnPlayer(int order, bool isFirstTurn, bool isTo, bool isTheo) {
  // All rings are stopped before the new one starts, so the previous player's timer cannot run on
  // beside it.
  for (const auto& seat : objPlayers) {
    if (seat) seat->StopTurnPlayer();
  }
  if (order == myOrder) {
    if (XiPeButton* buttons = XP_Button.Get()) buttons->TurnPlayGame(isFirstTurn, isTo, isTheo);
  } else {
    HideAllButton();
  }
  if (XiPePlayer* seat = Seated(order)) seat->SetTurnPlayer(timeRoom, isFirstTurn);
}

void GameXiPe::PlayerTo(int order, int typeTo, int64_t moneyTo, int64_t moneyTheo, int64_t moneyAllPlayer,
                        bool isToiBen) {
  XiPePlayer* seat = Seated(order);
  if (seat == nullptr) return;
  XiPeEffect* effect = xpEffect.Get();
  // This case returns early: the total and follow amounts keep their last values, and no stake is
  // taken from the seat.
  if (typeTo == static_cast<int>(TypeTo::UpBo)) {
    seat->UpBo();
    if (effect != nullptr) effect->AudioTo(typeTo);
    return;
  }
  if (effect != nullptr) {
    // isToiBen takes precedence over the sound of the bet type; the amounts are handled alike in
    // both cases.
    if (isToiBen) {
      effect->AudioChoiToiBen();
    } else {
      effect->AudioTo(typeTo);
    }
  }
  SetText(txtMoneyTotal, Utility::ConvertMoneyFormat(moneyAllPlayer));
  SetText(txtMoneyFollow, Utility::ConvertMoneyFormat(moneyTheo));
  seat->To(moneyTo);
}

void GameXiPe::DealCard(const std::vector<int>& order, const std::vector<int>& card, int indexCard) {
  HideAllButton();
  StartRoutine(DealLaterCards(order, card, indexCard));
}

// The lists are taken by value because the routine goes on after DealCard has returned; references
// to the caller's vectors could dangle after the first wait.
Routine GameXiPe::DealLaterCards(std::vector<int> orders, std::vector<int> cards, int indexCard) {
  for (size_t i = 0; i < orders.size(); ++i) {
    // Each seat's routine is started without being awaited, so the fixed pause alone spaces the
    // cards and their movements may overlap. The pause also passes for an order with nobody
    // seated.
    if (XiPePlayer* seat = Seated(orders[i])) StartRoutine(seat->DealCardXiPe(indexCard, cards[i], false));
    co_await Seconds(kLaterCardWait);
  }
}

void GameXiPe::Repay(int order, int64_t money) {
  if (XiPePlayer* seat = Seated(order)) seat->Repay(money);
}

void GameXiPe::Result(const std::vector<int>& orderPlayer, int orderWin, int64_t money,
                      const std::vector<int>& orderOpenCard) {
  HideAllButton();
  for (int order : orderOpenCard) {
    if (XiPePlayer* seat = Seated(order)) seat->OpenCard();
  }
  if (XiPePlayer* winner = Seated(orderWin)) winner->PlayerWin(money);
  // Only somebody who took part hears a win or a loss; an onlooker sees the cards and the winner
  // without either.
  if (std::find(orderPlayer.begin(), orderPlayer.end(), myOrder) != orderPlayer.end()) {
    XiPeEffect* effect = xpEffect.Get();
    if (orderWin == myOrder) {
      if (HudMessage* hub = HudMessage::instance.Get()) {
        StartRoutine(hub->CALL_RESULT(true, "Thắng !!", " .\n Tiền thắng " + Utility::ConvertMoneyFormat(money)));
      }
      if (effect != nullptr) effect->AudioWin();
    } else if (effect != nullptr) {
      effect->AudioLose();
    }
  }
  HideAllButton();
  for (const auto& seat : objPlayers) {
    if (seat) seat->StopTurnPlayer();
  }
  // The table stays in Started until this routine has waited, so the result remains on view and
  // anybody joining meanwhile still becomes a spectator.
  StartRoutine(WaitAndRestart());
}

Routine GameXiPe::WaitAndRestart() {
  HideAllButton();
  co_await Seconds(kRestartDelay);
  RestarGame();
}

void GameXiPe::RestarGame() {
  // Set before the rest so that the table already counts as idle while buttons and seats are
  // reset.
  SetGAMESTATE(GameState::Idle);
  SetShown(objGamePlaying, false);
  // Compares with orderHost as it is now, so a host change made during the hand takes effect here.
  SetPermision(myOrder == orderHost);
  for (const auto& seat : objPlayers) {
    if (seat) seat->ResetPlayer();
  }
  SetText(txtMoneyFollow, "");
  SetText(txtMoneyTotal, "");
  GetAllInforPlayer();
}

void GameXiPe::GetAllInforPlayer() {
  for (const auto& seat : objPlayers) {
    // Players who left during the hand are passed over, so only seats still taken have their
    // information asked for again.
    if (seat && seat->IsHasPlayer()) SetInfoUser(seat->idUser);
  }
}

}  // namespace velmora
