/*
 * Runs the Cào table from the room snapshot through each hand to the reset. InitGame seats the
 * players, after which the dispatcher's calls drive the steps: StartGame picks the hand's players,
 * StartDealCard deals to them, the flip methods open cards, and ShowResult or ShowWin ends the
 * hand. Server orders become screen seats through ParseOrderByMe, which needs myOrder set first.
 * Waiting steps are routines, and they look seats up again after a wait because players may have
 * left meanwhile.
 */
#include "tables/cao/game_cao.h"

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
#include "session/flying_money.h"
#include "session/game_server_connection.h"
#include "session/table_views.h"
#include "session/turn_ring.h"
#include "tables/cao/cao_constants.h"
#include "tables/cao/cao_protocol.h"
#include "tables/cao/cao_rules.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

// --- Lookups ---------------------------------------------------------------------------

CaoPlayer* GameCao::SeatAt(int position) const {
  // Null for a position outside the list as well as for a seat that no longer exists, so callers
  // need a single check.
  return position >= 0 && position < static_cast<int>(objPlayers.size()) ? objPlayers[position].Get() : nullptr;
}

// The index counts dead entries too, so it fits playerPlayings but not the shorter list from
// PlayingSeats; -1 when the order is not in the hand.
int GameCao::GetIndexPlayerInPlayerPlayings(int order) const {
  for (size_t i = 0; i < playerPlayings.size(); ++i) {
    if (CaoPlayer* seat = playerPlayings[i].Get(); seat != nullptr && seat->order == order) return static_cast<int>(i);
  }
  return -1;
}

std::vector<CaoPlayer*> GameCao::PlayingSeats() const { return LiveSeats(playerPlayings); }

void GameCao::SetContent(const Handle<SceneObject>& button, const std::string& text) {
  SetButtonCaption(button, text);
}

// --- Creation and start ----------------------------------------------------------------

void GameCao::OnWake() {
  GameManager::OnWake();
  cardOnTables.clear();
  SetShown(objGamePlaying, false);
  SetGAMESTATE(GameState::Ready);
  orderHost = 0;
  isHost = false;
  playerInRooms.Clear();
  playerPlayings.clear();
  gameKind = kGameKind;
}

// Seats are blanked before InitGame, which fills only those named in the snapshot.
void GameCao::OnStart() {
  MainMenu::MAXPLAYER = kSeats;
  DefaultPlayer();
  InitGame();
}

void GameCao::DefaultPlayer() {
  for (const auto& seat : objPlayers) {
    if (seat) seat->DefaultPlayer();
  }
  seatMarkers.SetLockRoom({});
}

// The order of steps matters: myOrder must be known before locks and players are rotated to screen
// seats, and orderHost and gameState before InitPlayer, which marks the host and colours seats by
// them. Without a snapshot none of the setup runs.
void GameCao::InitGame() {
  std::optional<RoomSnapshot> snapshot = ReadRoomOrLeave(kSeats);
  if (!snapshot) return ZQAdsController::ZQshowInterstitial();
  CreateGS();
  NewDeck(numbers);
  myOrder = snapshot->myOrder;
  SetOrderHost(snapshot->orderHost);
  // Whoever created the room begins in Idle even if the snapshot says started; only a joiner can
  // enter a running hand.
  SetGAMESTATE(!snapshot->isCreate && snapshot->started ? GameState::Started : GameState::Idle);
  ShowRoomOf(*snapshot, snapshot->lockedOrders);
  InitPlayer(snapshot->players);
  StopTimeToThink();
  HideAllButton();
  // A joiner in a running hand gets the notice and no buttons; ResetGame later hides the notice
  // and calls SetPermision.
  if (gameState == GameState::Started) {
    SetShown(objGamePlaying, true);
  } else {
    SetPermision(myOrder == orderHost);
  }
}

void GameCao::InitPlayer(const std::vector<RoomSnapshot::Seat>& players) {
  for (const RoomSnapshot::Seat& player : players) {
    // With the own order 3, a player of order 1 sits at (1 - 3 + 5) mod 5 = seat 3.
    const int p = CaoUtility::ParseOrderByMe(myOrder, player.order);
    CaoPlayer* seat = SeatAt(p);
    if (seat == nullptr) continue;
    seat->SetPlayer(player.idUser, player.order);
    seat->ShowPanel(true);
    if (p != 0) seatMarkers.ShowEmpty(p, false);
    if (gameState == GameState::Started) seat->SetColor(player.playerState);
    seat->SetPlayerState(player.playerState);
    if (player.order == orderHost) seat->SetPlayerIsHost();
    playerInRooms.Add(seat);
    SetInfoUser(player.idUser);
  }
}

void GameCao::OnExtensionResponse(const KeyValueObject& event) { DispatchTo<CaoGSResponse>(event); }

// --- Room and seats --------------------------------------------------------------------

void GameCao::SetLockRoom(const std::vector<int>& lockRooms) {
  // Locks arrive as server orders, so they go through the same rotation as the players.
  seatMarkers.SetLockOrders(lockRooms, [this](int order) { return CaoUtility::ParseOrderByMe(myOrder, order); });
}

void GameCao::SetRoom(int64_t money, int time) {
  ShowRoom(money, time, {txtRoomIndex.Get(), txtRoomMoney.Get(), txtRoomTime.Get(), txtRoomType.Get()});
}

void GameCao::SetInfoUser(const std::string& idUser) { ShowUserInfoOnSeats(*this, idUser, &GameCao::objPlayers); }

std::vector<EmotionSeat*> GameCao::EmotionSeats() { return SeatPointers<EmotionSeat>(objPlayers); }

void GameCao::SetPermision(bool host) {
  ShowHostButtons(host, btnStartGame, btnReady, btnSettingRoom);
}

void GameCao::HideAllButton() {
  for (const auto* button : {&btnReady, &btnSettingRoom, &btnStartGame, &btnFlipCard}) SetShown(*button, false);
}

void GameCao::SetReady(int order, bool state) {
  if (CaoPlayer* seat = GetPlayerInRoomBy(order)) seat->SetPlayerState(state);
  // The own button offers the opposite of the current state: cancel while ready, ready otherwise.
  if (order == myOrder) SetContent(btnReady, state ? HudMessage::CANCEL_READY : HudMessage::READY);
}

// Goes through SetReady for every seated player so that the own button's caption is put back as
// well.
void GameCao::UnReadyAll() {
  for (CaoPlayer* seat : playerInRooms.Seats()) SetReady(seat->order, false);
}

void GameCao::PlayerJoinRoom(int order, const std::string& idUser) {
  PlayClip(clipJoinRoom);
  const int p = CaoUtility::ParseOrderByMe(myOrder, order);
  CaoPlayer* seat = SeatAt(p);
  if (seat == nullptr) return;
  seat->SetPlayer(idUser, order);
  seat->SetPlayerState(false);
  SetInfoUser(idUser);
  seat->ShowPanel(true);
  seatMarkers.ShowEmpty(p, false);
  playerInRooms.Add(seat);
}

// The seat must be found by its order before it is reset and taken off the roster. Its empty
// marker then returns at the rotated position.
void GameCao::PlayerLeaveRoom(int order) {
  PlayClip(clipLeaveRoom);
  CaoPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  seat->Reset();
  seat->isEmpty = true;
  seat->ShowPanel(false);
  seatMarkers.ShowEmpty(CaoUtility::ParseOrderByMe(myOrder, order), true);
  playerInRooms.Remove(seat);
}

// --- A hand ----------------------------------------------------------------------------

void GameCao::SetPlayerView(bool off) {
  for (CaoPlayer* seat : playerInRooms.Seats()) seat->SetColor(!off);
}

void GameCao::AddPlayerToPlayerPlayingList(const std::vector<int>& orders) {
  for (int order : orders) Log::Debug(fmt::format("Add: {}", order));
  playerPlayings = playerInRooms.InOrder(orders);
}

void GameCao::SetPlayerPlayingView() {
  for (CaoPlayer* seat : PlayingSeats()) seat->SetColor(true);
}

// Ready marks are cleared first, then the hand's players are fixed in playerPlayings, which the
// stake alerts below and StartDealCard both read.
void GameCao::StartGame(const std::vector<int>& orderPlayerPlaying) {
  UnReadyAll();
  SetShown(btnSettingRoom, false);
  SetShown(btnStartGame, false);
  SetShown(btnReady, false);
  SetPlayerView(false);
  AddPlayerToPlayerPlayingList(orderPlayerPlaying);
  SetPlayerPlayingView();
  SetGAMESTATE(GameState::Started);
  // Shows the stake leaving each player at the start: with roomMoney 500 the alert gets -500.
  // ShowResult therefore raises no second alert for a loser.
  for (CaoPlayer* seat : PlayingSeats()) seat->ShowAlertMoney(-roomMoney, true);
}

// Needs playerPlayings from StartGame, as the number of seats is fixed here: four players take 4 x
// 3 = 12 cards. The callbacks hold a handle to the table instead of a plain pointer, so a step
// that runs after the table is gone does nothing.
void GameCao::StartDealCard() {
  Log::Debug("StartDealCard");
  SetShown(objDeck, true);
  Handle<GameCao> self(this);
  DealPlan plan{.seatCount = static_cast<int>(playerPlayings.size()),
                .startIndex = 0,
                .cardsEach = 3,
                .extraToFirst = false,
                .step = CaoConstants::TIME_CARD_DEAL,
                .finalWait = CaoConstants::TIME_DEAL};
  CaoDelayToDo done = [self] {
    if (GameCao* table = self.Get()) table->DealCardDone();
  };
  StartRoutine(DealCards(
      plan,
      [self](int index) {
        GameCao* table = self.Get();
        // The plan keeps the seat count from its start, so the index is checked against the list
        // as it is now.
        if (table == nullptr || index >= static_cast<int>(table->playerPlayings.size())) return;
        if (CaoPlayer* seat = table->playerPlayings[index].Get()) {
          // The number of cards already held serves as the index of the new one: 0, 1, then 2.
          seat->Deal(static_cast<int>(seat->cardInHands.size()));
          table->PlayClip(table->clipDealCard);
        }
      },
      done));
}

// Runs as the deal's closing callback, so neither the flip button nor the countdown appears while
// cards are still being dealt.
void GameCao::DealCardDone() {
  for (CaoPlayer* seat : PlayingSeats()) seat->DealCardDone();
  if (SceneObject* button = btnFlipCard.Get()) {
    button->SetLocalScale(Vec3{1, 1, 1});
    button->SetActive(true);
  }
  StartTimeToThink();
}

void GameCao::StartTimeToThink() {
  if (TurnRing* ring = imgTime.Get()) ring->StartCountDown(roomTime);
}

void GameCao::StopTimeToThink() {
  if (TurnRing* ring = imgTime.Get()) ring->StopTimeToThink();
}

// A routine, because the own third card is followed by a wait.
void GameCao::FlipCard(int index, int idCard, int order) { StartRoutine(DELAYFLIP(index, idCard, order)); }

// An opponent's score shows as soon as the third card is open. The own hand waits 2 s, then
// ShowCard adds 0.4 s and 0.5 s, so its score comes 2.9 s after the last flip.
Routine GameCao::DELAYFLIP(int index, int idCard, int order) {
  PlayClip(clipFlipCard);
  CaoPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) co_return;
  seat->FlipCard(idCard, index);
  if (order != myOrder) {
    if (seat->opened == 3) seat->ShowScore();
    co_return;
  }
  if (seat->opened != 3) co_return;
  SetShown(btnFlipCard, false);
  co_await Seconds(kFanAfterTaps);
  StartRoutine(ShowCard());
}

// Opens a whole hand at once. An opponent's score follows directly, the own one through ShowCard
// after 0.4 + 0.5 = 0.9 s, without the pause that single flips get.
void GameCao::FlipAllCard(const std::vector<int>& idCards, int order) {
  PlayClip(clipFlipCard);
  CaoPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  seat->FlipAllCard(idCards);
  if (order != myOrder) {
    seat->ShowScore();
    return;
  }
  SetShown(btnFlipCard, false);
  StartRoutine(ShowCard());
}

// The own seat is fetched from its handle after each wait, since it may be gone by then.
Routine GameCao::ShowCard() {
  co_await Seconds(kFanWait);
  if (CaoMyPlayer* me = myPlayer.Get()) me->ShowCard();
  co_await Seconds(kScoreWait);
  if (CaoMyPlayer* me = myPlayer.Get()) me->ShowScore();
}

// The four lists run in parallel, one entry per player, and must be equally long. They are taken
// by value because the routine still reads them after its wait, when the caller's lists may no
// longer exist.
Routine GameCao::ShowResult(std::vector<int> orders, std::vector<std::vector<int>> playerCards,
                            std::vector<int> results, std::vector<int64_t> moneys) {
  StopTimeToThink();
  CaoMyPlayer* me = myPlayer.Get();
  // Runs when 0 to 2 own cards are open, and then turns every listed hand, not just the own one.
  if (me != nullptr && me->opened <= 2) {
    for (size_t i = 0; i < orders.size(); ++i) FlipAllCard(playerCards[i], orders[i]);
  }
  // 1.4 s outlasts the 0.9 s ShowCard needs, so an own hand opened just above has its score up
  // before the outcome.
  co_await Seconds(kResultWait);
  for (size_t i = 0; i < orders.size(); ++i) {
    if (orders[i] != myOrder) continue;
    Log::Debug(fmt::format("money: {}", moneys[i]));
    HudMessage* hub = HudMessage::instance.Get();
    // 1 is a win, 0 a draw and any other value a loss; the seat sprites below follow the same
    // rule. A draw has its sound but no message.
    if (results[i] == 1) {
      PlayClip(clipWin);
      if (hub != nullptr) {
        StartRoutine(hub->CALL_RESULT(true, "Thắng !!", " .\n Tiền thắng " + Utility::ConvertMoneyFormat(moneys[i])));
      }
    } else if (results[i] == 0) {
      PlayClip(clipDraw);
    } else {
      PlayClip(clipLose);
      if (hub != nullptr) {
        StartRoutine(hub->CALL_RESULT(false, "Thua !!", " .\n Tiền thua " + Utility::ConvertMoneyFormat(moneys[i])));
      }
    }
  }
  for (size_t i = 0; i < orders.size(); ++i) {
    if (CaoPlayer* seat = GetPlayerInRoomBy(orders[i])) {
      seat->SetResult(results[i] == 1 ? spWin : results[i] == 0 ? spDraw : spLose);
    }
  }
  // Both routines start counting now: the money comes after 3 s and the reset after 5 s. Keep
  // kMoneyDelay below kResetDelay, or the seats are reset before their amounts show.
  StartRoutine(SetMoneyForAllPlayer(orders, moneys, results));
  StartRoutine(ResetGame());
}

// Ends a hand with a single winner by passing one-entry lists with result 1 through the same money
// step and reset as ShowResult.
void GameCao::ShowWin(int order, int64_t money) {
  HideAllButton();
  if (CaoPlayer* seat = GetPlayerInRoomBy(order)) seat->SetResult(spWin);
  StartRoutine(SetMoneyForAllPlayer({order}, {money}, {1}));
  StartRoutine(ResetGame());
}

Routine GameCao::SetMoneyForAllPlayer(std::vector<int> orders, std::vector<int64_t> moneys, std::vector<int> results) {
  co_await Seconds(kMoneyDelay);
  for (size_t i = 0; i < orders.size(); ++i) {
    CaoPlayer* seat = GetPlayerInRoomBy(orders[i]);
    if (seat == nullptr) continue;
    // A loser paid at the deal: no alert, but the words of the result name it.
    if (results[i] >= 0) seat->ShowAlertMoney(moneys[i], true);
    // An amount of 0 is left out, and the sign tells gain from loss: result -1 with -500 skips the
    // alert but is still told as a loss.
    if (moneys[i] != 0) TellSeatMoney(seat, moneys[i], moneys[i] > 0);
  }
}

// Works on whoever is seated once the wait is over, including players who joined during it.
// SetPermision comes last and uses the current orderHost, so a change of host during the hand
// counts.
Routine GameCao::ResetGame() {
  co_await Seconds(kResetDelay);
  PlayClip(clipNewGame);
  SetShown(objGamePlaying, false);
  for (CaoPlayer* seat : playerInRooms.Seats()) {
    seat->Reset();
    SetInfoUser(seat->idUser);
  }
  ClearAllCardOnTable();
  SetShown(objDeck, false);
  UnReadyAll();
  SetGAMESTATE(GameState::Ready);
  StopTimeToThink();
  SetPermision(myOrder == orderHost);
}

// Destroys the whole card object, not only its view. Views already gone are skipped, and the list
// is emptied so no dead handles reach the next hand.
void GameCao::ClearAllCardOnTable() {
  for (const auto& view : cardOnTables) {
    if (CaoCard* card = view.Get()) GetRuntime().Destroy(&card->Object());
  }
  cardOnTables.clear();
}

}  // namespace velmora
