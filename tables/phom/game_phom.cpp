/*
 * Runs the client side of a Phỏm table: it seats the players from a room snapshot and then turns
 * game events into card moves, sounds and button changes. OnStart fills playerInRooms, and
 * StartGame picks playerPlayings out of it for the deal. The turn methods pass the action round
 * and choose the own player's buttons by round, whether it is their turn and whether isPlaying is
 * set. The result methods each start a money routine and a reset routine, and ResetGame brings the
 * table back to Idle. Seats are looked up by order, and a lookup can come back empty.
 */
#include "tables/phom/game_phom.h"

#include <fmt/format.h>

#include <algorithm>

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "session/deal_routine.h"
#include "session/game_server_connection.h"
#include "session/out_game_play_manager.h"
#include "session/phom_utility.h"
#include "session/room_snapshot.h"
#include "session/table_views.h"
#include "tables/phom/phom_constants.h"
#include "tables/phom/phom_player.h"
#include "tables/phom/phom_protocol.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr int kCardsEach = 9;

}  // namespace

// --- Lookups ---------------------------------------------------------------------------

PhomPlayer* GamePhom::GetPlayerInRoomBy(int orderPlayer) const { return playerInRooms.GetPlayerInRoomBy(orderPlayer); }

std::vector<PhomPlayer*> GamePhom::PlayingSeats() const { return LiveSeats(playerPlayings); }

// Creates a card at a world position and notes it in cardOnTables, which is how
// ClearAllCardOnTable finds it later. The result is null when the seat has no card template or
// there is no parent, so callers must test it.
PhomCard* GamePhom::NewCardView(PhomPlayer& seat, SceneObject* parent, Vec3 worldPosition) {
  if (!seat.objCard || parent == nullptr) return nullptr;
  SceneObject* object = GetRuntime().Instantiate(*seat.objCard, worldPosition, parent);
  PhomCard* card = object != nullptr ? object->GetComponent<PhomCard>() : nullptr;
  if (card != nullptr) cardOnTables.emplace_back(card);
  return card;
}

// Walks the discards from the newest back and skips handles whose card is gone. NextPlayer and
// CatchCard both use it, so the card offered for catching is found the same way as the card that
// is caught.
PhomCard* GamePhom::LastDiscardOf(int order) const {
  PhomPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return nullptr;
  for (auto it = seat->cardHits.rbegin(); it != seat->cardHits.rend(); ++it) {
    if (PhomCard* card = it->Get()) return card;
  }
  return nullptr;
}

void GamePhom::ShowButton(const Handle<SceneObject>& button, bool shown) { SetShown(button, shown); }

void GamePhom::SetContent(const Handle<SceneObject>& button, const std::string& text) {
  SetButtonCaption(button, text);
}

// A selection has two halves, the lifted cards in the hand and the list in cardReadyHits. Both are
// cleared together, or CheckCardHit would judge cards that are no longer lifted.
void GamePhom::ClearSelection() {
  if (PhomMyPlayer* me = myPlayer.Get()) me->SetAllCardIdle();
  cardReadyHits.clear();
}

// --- Creation and start ----------------------------------------------------------------

void GamePhom::OnWake() {
  GameManager::OnWake();
  isPlaying = false;
  cardOnTables.clear();
  SetShown(objGamePlaying, false);
  SetGAMESTATE(GameState::Ready);
  cardReadyHits.clear();
  orderHost = 0;
  isHost = myOrder == 0;
  orderPlayerPrev = orderPlayerGo = orderFirstGo = round = 0;
  playerInRooms.Clear();
  playerPlayings.clear();
  gameKind = 4;
}

void GamePhom::OnStart() {
  MainMenu::MAXPLAYER = kSeats;
  std::optional<RoomSnapshot> snapshot = ReadRoomOrLeave(kSeats);
  // Without a snapshot none of the setup below runs, so there is no deck and no seat is filled.
  if (!snapshot) return ZQAdsController::ZQshowInterstitial();
  CreateGS();
  NewDeck(numbers);
  TakeSeatOf(*snapshot);
  // The creator keeps the false set by OnWake until StartGame. Somebody joining gets true only
  // between hands; joining a running hand leaves it false, which makes the player a watcher
  // without action buttons.
  if (!snapshot->isCreate) isPlaying = !snapshot->started;
  ShowRoomOf(*snapshot, snapshot->lockedOrders);
  // Every seat is created, empty ones too, before the loop below fills those that have a player.
  for (const auto& seat : objPlayers) {
    if (seat) seat->CreatePlayer();
  }
  for (const RoomSnapshot::Seat& player : snapshot->players) {
    // Positions are counted from the own seat, so myOrder and orderHost must be settled before
    // this loop. Position 0 is the own seat, which is why it skips the panel and empty marker
    // steps below.
    int p = PhomUtility::GetPositionPlayerOnDeck(myOrder, player.order);
    PhomPlayer* seat = p < static_cast<int>(objPlayers.size()) ? objPlayers[p].Get() : nullptr;
    if (seat == nullptr) continue;
    seat->SetPlayer(player.idUser, player.order);
    seat->SetPlayerState(player.playerState);
    if (p != 0) {
      seat->ShowPanel(true);
      seatMarkers.ShowEmpty(p, false);
    }
    if (player.order == orderHost) seat->SetPlayerIsHost();
    playerInRooms.Add(seat);
    SetInfoUser(player.idUser);
  }
  InitGame();
  // Dimmed after InitGame, whose stopped think timers turn every avatar white again: a
  // player joining a running hand sees who is not playing.
  if (gameState == GameState::Started) {
    for (const RoomSnapshot::Seat& player : snapshot->players) {
      if (PhomPlayer* seat = GetPlayerInRoomBy(player.order)) seat->ActivePlayer(player.playerState);
    }
  }
}

// Sets the table up for the state it was entered in: between hands the host or guest buttons
// appear, while in a running hand the play area is shown and the buttons go away.
void GamePhom::InitGame() {
  round = 0;
  cardReadyHits.clear();
  HideTimeAllPlayer();
  if (gameState != GameState::Started) {
    SetPermision(myOrder == orderHost);
  } else {
    SetShown(objGamePlaying, true);
    HideAllButton();
    ShowButton(btnSetting, false);
  }
}

void GamePhom::OnExtensionResponse(const KeyValueObject& event) { DispatchTo<PhomGSResponse>(event); }

// --- Room and seats --------------------------------------------------------------------

void GamePhom::SetRoom(int64_t _roomMoney, int _roomTime) {
  ShowRoom(_roomMoney, _roomTime, {txtRoomIndex.Get(), txtRoomMoney.Get(), txtRoomTime.Get(), txtRoomType.Get()});
}

void GamePhom::SetLockRoom(const std::vector<int>& lockRooms) {
  // Locks arrive as player orders but the markers stand at positions, so the callback translates
  // each one relative to the own seat.
  seatMarkers.SetLockOrders(lockRooms,
                            [this](int order) { return PhomUtility::GetPositionPlayerOnDeck(myOrder, order); });
}

void GamePhom::SetPermision(bool host) {
  ShowHostButtons(host, btnStartGame, btnReady, btnSetting);
}

// The settings button is not in this list; InitGame hides it separately when a hand is running.
void GamePhom::HideAllButton() {
  for (const auto* button : {&btnHitCard, &btnTakeCard, &btnCatchCard, &btnSendCard, &btnCreatePhom, &btnShowPhom,
                             &btnReady, &btnStartGame, &btnXep}) {
    ShowButton(*button, false);
  }
}

void GamePhom::HideTimeAllPlayer() {
  for (PhomPlayer* seat : playerInRooms.Seats()) seat->StopTimeToThink();
}

void GamePhom::SetReady(int orderPlayer, bool state) {
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayer)) seat->SetPlayerState(state);
  // The caption says what the next press will do, so a player who is ready reads the cancel text.
  if (orderPlayer == myOrder) SetContent(btnReady, state ? HudMessage::CANCEL_READY : HudMessage::READY);
}

// The host is skipped and keeps its state, as it starts the game instead of reporting ready.
void GamePhom::UnReadyAll() {
  for (PhomPlayer* seat : playerInRooms.Seats()) {
    if (seat->order != orderHost) seat->SetPlayerState(false);
  }
}

void GamePhom::SetInfoUser(const std::string& idUser) { ShowUserInfoOnSeats(*this, idUser, &GamePhom::objPlayers); }

std::vector<EmotionSeat*> GamePhom::EmotionSeats() { return SeatPointers<EmotionSeat>(objPlayers); }

void GamePhom::PlayerJoinRoom(int orderPlayerJoin, const std::string& idPlayerJoin) {
  PlayClip(clipJoinRoom);
  int p = PhomUtility::GetPositionPlayerOnDeck(myOrder, orderPlayerJoin);
  PhomPlayer* seat = p < static_cast<int>(objPlayers.size()) ? objPlayers[p].Get() : nullptr;
  if (seat == nullptr) return;
  seat->SetPlayer(idPlayerJoin, orderPlayerJoin);
  seat->SetPlayerState(false);
  SetInfoUser(idPlayerJoin);
  seat->ShowPanel(true);
  seatMarkers.ShowEmpty(p, false);
  // Somebody who arrives during a hand stays dimmed until ResetGame or the next StartGame lights
  // up all seats.
  seat->ActivePlayer(gameState != GameState::Started);
  playerInRooms.Add(seat);
}

// An order that nobody holds still plays the sound but changes no seat. The seat leaves
// playerInRooms last, after its panel and marker are back to the empty look.
void GamePhom::PlayerLeaveRoom(int orderPlayerLeave) {
  PlayClip(clipLeaveRoom);
  int p = PhomUtility::GetPositionPlayerOnDeck(myOrder, orderPlayerLeave);
  PhomPlayer* seat = GetPlayerInRoomBy(orderPlayerLeave);
  if (seat == nullptr) return;
  seat->ResetPlayer();
  seat->isEmpty = true;
  seat->ShowPanel(false);
  seatMarkers.ShowEmpty(p, true);
  playerInRooms.Remove(seat);
}

// The rules need the selected cards, the round, the hand and the melds already made; without an
// own player the answer is false.
bool GamePhom::CheckCardHit() const {
  PhomMyPlayer* me = myPlayer.Get();
  if (me == nullptr) return false;
  return PhomOwnHandRules::CheckCardHit(cardReadyHits, round, DataOf(me->cardInHands), me->phoms);
}

// --- A hand ----------------------------------------------------------------------------

void GamePhom::StartGame(const std::vector<int>& idCards, int firstGo, const std::vector<int>& orderPlayerPlaying) {
  isPlaying = true;
  orderFirstGo = firstGo;
  ShowButton(btnStartGame, false);
  ShowButton(btnReady, false);
  // Undoes the dimming of players who joined during the last hand.
  for (PhomPlayer* seat : playerInRooms.Seats()) seat->ActivePlayer(true);
  UnReadyAll();
  playerPlayings.clear();
  for (int order : orderPlayerPlaying) {
    Log::Debug(fmt::format("Add: {}", order));
    // Orders without a seated player are dropped, so playerPlayings can be shorter than the list
    // received.
    if (PhomPlayer* seat = GetPlayerInRoomBy(order)) playerPlayings.emplace_back(seat);
  }
  // Sorting by order makes the deal go round the table; StartDealCard relies on it when it turns
  // the first player's order into an index.
  std::stable_sort(playerPlayings.begin(), playerPlayings.end(),
                   [](const auto& a, const auto& b) { return a->order < b->order; });
  if (PhomMyPlayer* me = myPlayer.Get()) me->CreateCardInHands(idCards);
  // The arrange button, hidden at the last hand's end, comes back for a hand the player is in.
  if (std::find(orderPlayerPlaying.begin(), orderPlayerPlaying.end(), myOrder) != orderPlayerPlaying.end()) {
    ShowButton(btnXep, true);
  }
  SetShown(objGamePlaying, true);
  // From here on PlayerJoinRoom treats a newcomer as a watcher.
  SetGAMESTATE(GameState::Started);
}

// Needs the seats and orderFirstGo that StartGame has set. The start index counts playing seats,
// not orders: with orders 0, 2 and 3 playing and order 2 going first, it is 1.
void GamePhom::StartDealCard() {
  SetShown(objDeck, true);
  PlayClip(clipDealCard);
  std::vector<PhomPlayer*> seats = PlayingSeats();
  int start = -1;
  for (size_t i = 0; i < seats.size(); ++i) {
    if (seats[i]->order == orderFirstGo) start = static_cast<int>(i);
  }
  Log::Debug(fmt::format("iDeal: {}", start));
  // The deal runs on after this method returns, so it holds handles, not raw pointers; the final
  // step tests whether the own player still exists.
  Handle<GamePhom> self(this);
  Handle<PhomMyPlayer> me = myPlayer;
  // The first player gets one card more than the rest: with four seats that is 4 x 9 + 1 = 37
  // cards.
  DealPlan plan{.seatCount = static_cast<int>(seats.size()),
                .startIndex = start,
                .cardsEach = kCardsEach,
                .extraToFirst = true,
                .step = PhomConstants::TIME_CARD_DEAL,
                .finalWait = PhomConstants::TIME_DEAL};
  PhomDelayToDo done = [me] {
    if (PhomMyPlayer* own = me.Get()) own->DealCardDone();
  };
  StartRoutine(DealCards(plan, DealToPlayingSeat(self), done));
}

void GamePhom::SetRound(int _round) {
  // A repeated round number is ignored, so the sound and effect play once per change. ResetGame
  // puts round back to 0, which makes round 1 of the next hand count as a change again.
  if (_round == round) return;
  round = _round;
  if (Label* label = txtRound.Get()) {
    // Round 4 is when melds are laid down, so its caption says so; the round < 4 tests in TakeCard
    // and CatchCard follow the same limit.
    label->SetText(round == 4 ? "Vòng 4 - Hạ phỏm" : "Vòng " + std::to_string(round));
    label->Object().SetActive(true);
  }
  OutGamePlayManager* services = OutGamePlayManager::instance.Get();
  if (services == nullptr) return;
  PlayClip(services->nextround_sound);
  if (services->NEXTROUND) {
    // The effect appears at the round label, or at the table's own position if there is no label.
    Vec3 at = txtRound ? txtRound->Object().Position() : Object().Position();
    GetRuntime().Instantiate(*services->NEXTROUND, at, &Object());
  }
}

void GamePhom::SetPlayerFirstGo(int orderPlayerFirstGo) {
  orderPlayerGo = orderPlayerFirstGo;
  if (isPlaying) ShowButton(btnCreatePhom, true);
  // The first player already holds the extra card and so discards at once, without the take button
  // that NextPlayer gives on later turns.
  if (orderPlayerFirstGo == myOrder) ShowButton(btnHitCard, true);
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayerFirstGo)) seat->StartCountDown();
}

void GamePhom::NextPlayer(int next, int prev) {
  orderPlayerPrev = prev;
  orderPlayerGo = next;
  if (PhomPlayer* seat = GetPlayerInRoomBy(next)) seat->StartCountDown();
  // The countdown above runs for whoever is next; the buttons from here on concern only the own
  // player.
  if (next != myOrder) return;
  ShowButton(btnTakeCard, true);
  PhomMyPlayer* me = myPlayer.Get();
  PhomCard* candidate = LastDiscardOf(prev);
  // A catch is looked up only when there is both an own hand and a live last discard; otherwise
  // the turn offers just taking a card or making a meld.
  std::optional<PhomHand> meld = me != nullptr && candidate != nullptr ? me->CanCatch(candidate->Data()) : std::nullopt;
  if (!meld) {
    ShowButton(btnCreatePhom, true);
    return;
  }
  ClearSelection();
  // The meld found includes the discard, which is not in the hand. Taking it out leaves the cards
  // to lift: a meld of three lifts two.
  meld->DeleteCardBy(candidate->id);
  for (const PhomCardData& card : meld->cards) {
    if (PhomCard* own = me->GetCardInHandBy(card.id)) own->SetReady(true);
  }
  ShowButton(btnCatchCard, true);
  // The meld button gives way to the catch; CatchCard shows it again, and so does HitCard before
  // round 4.
  ShowButton(btnCreatePhom, false);
}

void GamePhom::TakeCard(int orderPlayer, int idCard) {
  PlayClip(clipTakeCard);
  PhomPlayer* seat = GetPlayerInRoomBy(orderPlayer);
  Card* card = DeckCard(idCard);
  // An id that gives no card moves nothing, but the buttons below still change.
  if (seat != nullptr && card != nullptr) seat->Take(*card);
  if (orderPlayer == myOrder) {
    ClearSelection();
    ShowButton(btnCatchCard, false);
    ShowButton(btnTakeCard, false);
    // After taking, the player discards in rounds 1 to 3 and lays down melds in round 4.
    ShowButton(round < 4 ? btnHitCard : btnShowPhom, true);
  }
  // Comes last on purpose: the branch above may have shown buttons that a watcher must not see.
  if (!isPlaying) HideAllButton();
}

void GamePhom::HitCard(int orderPlayer, int idCard) {
  PlayClip(clipHitCard);
  PhomPlayer* seat = GetPlayerInRoomBy(orderPlayer);
  Card* card = DeckCard(idCard);
  if (seat != nullptr && card != nullptr) seat->Hit(*card);
  if (seat != nullptr) seat->StopTimeToThink();
  // In round 4 this is the seat's last discard, so its pile turns grey and the own player loses
  // all buttons. In earlier rounds only the discard button goes, and melds can still be made
  // between turns.
  if (round > 3) {
    if (seat != nullptr) seat->GreyDiscards();
    if (orderPlayer == myOrder) {
      HideAllButton();
      ClearSelection();
    }
    // SetPlayerFire only flags the seat; its picture waits until this last discard.
    if (seat != nullptr && seat->isFire) seat->ShowFire(spFire);
  } else if (orderPlayer == myOrder) {
    ShowButton(btnCreatePhom, true);
    ShowButton(btnHitCard, false);
    ClearSelection();
  }
}

void GamePhom::CatchCard(int orderPlayerCatch, int orderPlayerBeCatch, int64_t moneyAdd, int64_t moneySub,
                         const std::vector<int>& idCards) {
  PlayClip(clipCatchCard);
  PhomPlayer* catcher = GetPlayerInRoomBy(orderPlayerCatch);
  PhomPlayer* caught = GetPlayerInRoomBy(orderPlayerBeCatch);
  // The call carries no id for the caught card: it is taken to be the newest live discard of the
  // player who lost it.
  PhomCard* card = LastDiscardOf(orderPlayerBeCatch);
  // A card that was found implies a seat, so caught is not null here. The card has to leave the
  // pile, or the next LastDiscardOf would return it again.
  if (card != nullptr) RemoveCard(caught->cardHits, card);
  if (orderPlayerCatch == myOrder) {
    if (PhomMyPlayer* me = myPlayer.Get(); me != nullptr && card != nullptr) me->Catch(*card, idCards);
    ShowButton(btnCatchCard, false);
    ShowButton(btnTakeCard, false);
    ShowButton(btnCreatePhom, true);
    ShowButton(round < 4 ? btnHitCard : btnShowPhom, true);
    // The lifted cards are in the new meld and laid out again: none stays selected.
    ClearSelection();
  } else if (catcher != nullptr && card != nullptr) {
    // For other players only the card itself moves; the ids of the meld are used for the own hand
    // alone.
    catcher->Catch(*card);
  }
  // The two amounts are separate, one for each side; the flag marks the gain and the loss.
  if (catcher != nullptr) catcher->ShowAlertMoney(moneyAdd, true);
  if (caught != nullptr) caught->ShowAlertMoney(moneySub, false);
  if (!isPlaying) HideAllButton();
}

void GamePhom::CreatePhom(const std::vector<int>& idCards) {
  PlayClip(clipCreatePhom);
  if (PhomMyPlayer* me = myPlayer.Get()) me->CreatePhom(idCards);
  // The cards just put into a meld must not stay selected for the next discard.
  ClearSelection();
}

void GamePhom::ShowPhom(int orderPlayer, const std::vector<std::vector<int>>& idCardPhoms) {
  PlayClip(clipShowPhom);
  PhomPlayer* seat = GetPlayerInRoomBy(orderPlayer);
  if (seat != nullptr) {
    seat->ShowPhom(idCardPhoms);
    seat->GreyDiscards();
  }
  if (orderPlayer == myOrder) {
    ShowButton(btnCreatePhom, false);
    ShowButton(btnShowPhom, false);
    // Adding cards to melds is optional, so the discard button appears beside the send button.
    ShowButton(btnSendCard, true);
    ShowButton(btnHitCard, true);
    ClearSelection();
  }
}

void GamePhom::SendCard(int orderPlayer, const std::vector<int>& idCards) {
  PlayClip(clipSendCard);
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayer)) seat->Send(idCards);
}

// Only sets the flag and the buttons: this player has no melds to lay down, so the own player goes
// straight to the discard.
void GamePhom::SetPlayerFire(int orderPlayer) {
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayer)) seat->isFire = true;
  if (orderPlayer == myOrder) {
    ShowButton(btnShowPhom, false);
    ShowButton(btnCreatePhom, false);
    ShowButton(btnHitCard, true);
  }
}

// --- End of a hand ---------------------------------------------------------------------

void GamePhom::EndHand() {
  SetGAMESTATE(GameState::End);
  SetShown(objDeck, false);
  if (Label* label = txtRound.Get()) label->Object().SetActive(false);
  HideAllButton();
}

void GamePhom::PrepareShowCard(const std::vector<int>& orders) {
  for (int order : orders) {
    if (PhomPlayer* seat = GetPlayerInRoomBy(order)) seat->PrepareShowCard();
  }
}

void GamePhom::ShowCard(int orderPlayer, const std::vector<int>& idCards) {
  if (isPlaying) {
    if (PhomMyPlayer* me = myPlayer.Get()) {
      me->ShowPanel(true);
      // The own panel comes back without its ready mark, since the hand is still being shown.
      SetShown(me->objReady, false);
    }
  }
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayer)) seat->ShowCard(idCards);
}

// The four lists run in parallel, so ranks, scores and moneys must each be at least as long as
// orders.
void GamePhom::ShowResult(const std::vector<int>& orders, const std::vector<int>& ranks, const std::vector<int>& scores,
                          const std::vector<int64_t>& moneys) {
  const int n = static_cast<int>(orders.size());
  int winner = -1;  // no rank 0: every listed player lost
  for (int i = 0; i < n; ++i) {
    if (ranks[i] == 0) winner = orders[i];
    PhomPlayer* seat = GetPlayerInRoomBy(orders[i]);
    if (seat == nullptr) continue;
    // A seat with the fire flag keeps that picture and gets no rank, but its score and money are
    // still shown.
    if (!seat->isFire) {
      const int rank = ranks[i];
      // Last place is tested first, so it wins over the fixed places: of two players rank 1 is
      // last, while of four rank 1 is second and rank 3 is last.
      if (rank == n - 1) {
        seat->SetResult(spLostEnd);
      } else if (rank == 2) {
        seat->SetResult(spLoseThree);
      } else if (rank == 1) {
        seat->SetResult(spLoseSecond);
      } else if (rank == 0) {
        seat->SetResult(spWin);
      }
    }
    seat->SetScore(scores[i]);
    seat->SetWinLose(moneys[i], ranks[i] == 0);
  }
  // Both routines start now and wait side by side, each with its own delay.
  StartRoutine(SetMoneyForAllPlayer(orders, moneys, winner));
  StartRoutine(ResetGame());
}

void GamePhom::ShowAllFire(const std::vector<int>& orders, int orderPlayerWin, const std::vector<int64_t>& moneys) {
  PlayClip(orderPlayerWin == myOrder ? clipWin : clipLose);
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayerWin)) seat->SetResult(spWin);
  StartRoutine(SetMoneyForAllPlayer(orders, moneys, orderPlayerWin));
  StartRoutine(ResetGame());
}

// Shows melds as ShowPhom does, but with no sound and no buttons, because the hand is over and
// ShowU hides them all.
void GamePhom::LayDownU(int orderPlayer, const std::vector<std::vector<int>>& melds) {
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayer)) {
    seat->ShowPhom(melds);
    seat->GreyDiscards();
  }
}

void GamePhom::ShowU(const std::vector<int>& orders, const std::vector<int64_t>& moneys, int orderPlayerU, bool isDen,
                     int orderPlayerDen) {
  HideAllButton();
  HideTimeAllPlayer();
  // Only playing seats get a picture, so somebody watching the hand is not marked as a loser.
  for (PhomPlayer* seat : PlayingSeats()) seat->SetResult(seat->order == orderPlayerU ? spPlayerU : spLose);
  if (isDen) SetPlayerDen(orderPlayerDen);
  PlayClip(orderPlayerU == myOrder ? clipWin : clipLose);
  StartRoutine(SetMoneyForAllPlayer(orders, moneys, orderPlayerU));
  StartRoutine(ResetGame());
}

void GamePhom::SetPlayerDen(int orderPlayerDen) {
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayerDen)) seat->ShowFire(spDen);
}

void GamePhom::SetPlayerWin(int orderPlayerWin, int64_t moneyAdd) {
  PlayClip(clipWin);
  // Destroys the card objects first; the seat's own clearing below then deals with what the winner
  // still lists.
  ClearAllCardOnTable();
  if (PhomPlayer* seat = GetPlayerInRoomBy(orderPlayerWin)) {
    if (seat == myPlayer.Get()) {
      myPlayer->ClearAllCard();
      seat->SetPlayerState(false);
      seat->ShowPanel(true);
    } else {
      seat->ClearCard();
    }
    seat->SetResult(spWin);
  }
  // The lists hold just the winner, so only that seat shows a money alert.
  StartRoutine(SetMoneyForAllPlayer({orderPlayerWin}, {moneyAdd}, orderPlayerWin));
  StartRoutine(ResetGame());
}

// The lists are taken by value because the routine continues after its caller has returned;
// SetPlayerWin even passes temporaries, which references would outlive.
Routine GamePhom::SetMoneyForAllPlayer(std::vector<int> orders, std::vector<int64_t> moneys, int orderPlayerWin) {
  co_await Seconds(kMoneyDelay);
  // Stays 0 when the own order is not listed, and the message then shows that amount.
  int64_t mine = 0;
  // Stops at the shorter list, so an order without an amount gets no alert.
  for (size_t i = 0; i < orders.size() && i < moneys.size(); ++i) {
    if (PhomPlayer* seat = GetPlayerInRoomBy(orders[i])) seat->ShowAlertMoney(moneys[i], orders[i] == orderPlayerWin);
    if (orders[i] == myOrder) mine = moneys[i];
  }
  // Compared by order, so a winner of -1 counts as a loss for everybody.
  const bool win = myOrder == orderPlayerWin;
  if (HudMessage* hub = HudMessage::instance.Get()) {
    std::string content =
        std::string(" .") + "\n" + (win ? " Tiền thắng " : " Tiền thua ") + Utility::ConvertMoneyFormat(mine);
    StartRoutine(hub->CALL_RESULT(win, win ? "Thắng !!" : "Thua !!", content));
  }
}

// Waits so that the result can be seen, then clears the hand and returns the table to its state
// between hands. It needs no result data and is started by every way a hand can end here.
Routine GamePhom::ResetGame() {
  co_await Seconds(kResetDelay);
  SetShown(objGamePlaying, false);
  isPlaying = false;
  PlayClip(clipNewGame);
  for (PhomPlayer* seat : playerInRooms.Seats()) {
    seat->ResetPlayer();
    // The user's details are put back after the reset of the seat.
    SetInfoUser(seat->idUser);
  }
  ClearAllCardOnTable();
  UnReadyAll();
  if (PhomMyPlayer* me = myPlayer.Get()) me->ShowPanel(true);
  SetGAMESTATE(GameState::Idle);
  round = 0;
  cardReadyHits.clear();
  // EndHand and ShowU hide all buttons, so the start, ready and settings buttons have to be
  // brought back here for the next hand.
  SetPermision(myOrder == orderHost);
  HideTimeAllPlayer();
  ActiveAllPlayer();
}

void GamePhom::ClearAllCardOnTable() {
  for (const auto& view : cardOnTables) {
    // A handle is empty when its card was already destroyed elsewhere, so each one is tested
    // before use.
    if (PhomCard* card = view.Get()) GetRuntime().Destroy(&card->Object());
  }
  cardOnTables.clear();
}

void GamePhom::ActiveAllPlayer() {
  for (PhomPlayer* seat : playerInRooms.Seats()) seat->ActivePlayer(true);
}

}  // namespace velmora
