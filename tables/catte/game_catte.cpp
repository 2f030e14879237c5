/*
 * Runs a Catte table on the client: it seats the players from the room snapshot, then carries out
 * what the server reports through OnExtensionResponse. A hand goes from StartGame and
 * StartDealCard through rounds of HitCard and ShowCard to one of the result methods, which end in
 * EndWithMoney and so in ResetGame. Along the way the table keeps the round, the order that leads
 * it and the strongest card, and each new card is measured against these. The server's orders are
 * fixed numbers, while objPlayers is indexed by screen position with the own seat at 0, so myOrder
 * must be set before a seat is looked up.
 */
#include "tables/catte/game_catte.h"

#include <fmt/format.h>

#include <algorithm>

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "session/catte_delay.h"
#include "session/catte_utility.h"
#include "session/deal_routine.h"
#include "session/game_server_connection.h"
#include "session/out_game_play_manager.h"
#include "session/room_snapshot.h"
#include "session/saturating.h"
#include "session/table_views.h"
#include "tables/catte/catte_constants.h"
#include "tables/catte/catte_player.h"
#include "tables/catte/catte_protocol.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

// How far above its resting place the round banner starts and ends its slide, in the banner's
// local units.
constexpr float kBannerRise = 1000;

}  // namespace

// --- Lookups ---------------------------------------------------------------------------

CattePlayer* GameCatte::GetPlayerInRoomBy(int order) const { return playerInRooms.GetPlayerInRoomBy(order); }

// Finds the seat by place, whether or not somebody sits there, which is what a joining player
// needs. GetPlayerInRoomBy instead searches the players already added to playerInRooms. An order
// that maps outside the seats gives null.
CattePlayer* GameCatte::SeatOf(int order) const {
  const int seat = CatteUtility::ParseOrderByMe(myOrder, order);
  if (seat < 0 || seat >= static_cast<int>(objPlayers.size())) return nullptr;
  return objPlayers[seat].Get();
}

// Ids without a deck card are skipped, so the result can be shorter than ids and its positions
// need not match.
std::vector<const Card*> GameCatte::CardValues(const std::vector<int>& ids) const {
  std::vector<const Card*> cards;
  for (int id : ids) {
    if (const Card* card = DeckCard(id)) cards.push_back(card);
  }
  return cards;
}

// The result is an index into playerPlayings, not an order: with orders 0, 2 and 3 playing, order
// 3 gives 2. An order that isn't playing gives -1.
int GameCatte::GetIndexPlayerInPlayerPlayings(int order) const {
  for (size_t i = 0; i < playerPlayings.size(); ++i) {
    if (CattePlayer* seat = playerPlayings[i].Get(); seat != nullptr && seat->order == order) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Wraps round the playing seats: with four of them 2 gives 3, and 3 gives 0. A start index of -1
// also gives 0.
int GameCatte::GetNextDeal(int index) const {
  return index + 1 == static_cast<int>(playerPlayings.size()) ? 0 : index + 1;
}

void GameCatte::ShowButton(const Handle<SceneObject>& button, bool shown) { SetShown(button, shown); }

void GameCatte::SetReadyCaption(const std::string& text) {
  SetButtonCaption(btnReady, text, "Label");
}

// --- Creation and start ----------------------------------------------------------------

void GameCatte::OnWake() {
  GameManager::OnWake();
  cardOnTables.clear();
  isPlaying = false;
  SetShown(objGamePlaying, false);
  SetGAMESTATE(GameState::Ready);
  cardReadyHits.clear();
  orderHost = orderPlayerGo = orderFirstGo = round = 0;
  isHost = false;
  playerInRooms.Clear();
  playerPlayings.clear();
  gameKind = 8;
}

void GameCatte::CreatePlayer() {
  for (const auto& seat : objPlayers) {
    if (seat) seat->CreatePlayer();
  }
  for (const auto& none : seatMarkers.objNonePlayers) SetShown(none, true);
  for (const auto& lock : seatMarkers.objLockPlayers) SetShown(lock, false);
}

// The order matters: the seats are prepared and the deck is made before the snapshot is read, and
// without a snapshot nothing after that runs. The own order, the host and the game state are then
// set before the loop, because it uses all three to place and mark the players.
void GameCatte::OnStart() {
  CreatePlayer();
  MainMenu::MAXPLAYER = kSeats;
  NewDeck(numbers);
  std::optional<RoomSnapshot> snapshot = ReadRoomOrLeave(kSeats);
  if (!snapshot) return;
  CreateGS();
  myOrder = snapshot->myOrder;
  SetOrderHost(snapshot->orderHost);
  SetGAMESTATE(snapshot->started ? GameState::Started : GameState::Idle);
  ShowRoomOf(*snapshot, snapshot->lockedOrders);
  for (const RoomSnapshot::Seat& player : snapshot->players) {
    const int position = CatteUtility::ParseOrderByMe(myOrder, player.order);
    CattePlayer* seat = SeatOf(player.order);
    if (seat == nullptr) continue;
    seat->SetPlayer(player.idUser, player.order);
    seat->ShowPanel(true);
    if (player.order != myOrder) seatMarkers.ShowEmpty(position, false);
    if (gameState == GameState::Started) seat->ActivePlayer(player.playerState);
    seat->SetPlayerState(player.playerState);
    if (player.order == orderHost) seat->SetPlayerIsHost();
    playerInRooms.Add(seat);
    SetInfoUser(player.idUser);
  }
  InitGame();
}

// Decides what the player sees on arrival. In a hand already running isPlaying is still false, so
// no hit or show button appears at a turn until StartGame takes the player in.
void GameCatte::InitGame() {
  round = 0;
  timeRemain = roomTime;
  cardReadyHits.clear();
  HideTimeAllPlayer();
  HideAllButton();
  if (gameState == GameState::Started) {
    // HideAllButton leaves the kick button alone, so it has to be hidden separately.
    ShowButton(btnKick, false);
    SetShown(objGamePlaying, true);
    return;
  }
  SetPermision(myOrder == orderHost);
}

void GameCatte::OnExtensionResponse(const KeyValueObject& event) { DispatchTo<CatteGSResponse>(event); }

// --- Room and seats --------------------------------------------------------------------

void GameCatte::SetLockRoom(const std::vector<int>& lockRooms) {
  seatMarkers.SetLockOrders(lockRooms, [this](int order) { return CatteUtility::ParseOrderByMe(myOrder, order); });
}

void GameCatte::SetRoom(int64_t _roomMoney, int _roomTime) {
  ShowRoom(_roomMoney, _roomTime, {txtRoomIndex.Get(), txtRoomMoney.Get(), txtRoomTime.Get()});
}

// The host gets Start, Setting and Kick, the others get Ready. The caption goes back to the
// unready text, since this runs on arrival and again after a hand, when the ready marks have been
// cleared.
void GameCatte::SetPermision(bool host) {
  ShowButton(btnStartGame, host);
  ShowButton(btnSetting, host);
  ShowButton(btnKick, host);
  if (!host) SetReadyCaption("Sẵn Sàng");
  ShowButton(btnReady, !host);
}

void GameCatte::HideAllButton() {
  for (const auto* button : {&btnReady, &btnStartGame, &btnHitCard, &btnShowCard}) ShowButton(*button, false);
}

void GameCatte::HideTimeAllPlayer() {
  for (const auto& seat : playerPlayings) {
    if (CattePlayer* s = seat.Get()) s->StopTimeToThink();
  }
}

void GameCatte::SetInfoUser(const std::string& idUser) { ShowUserInfoOnSeats(*this, idUser, &GameCatte::objPlayers); }

std::vector<EmotionSeat*> GameCatte::EmotionSeats() { return SeatPointers<EmotionSeat>(objPlayers); }

// The player isn't in playerInRooms yet, so the seat comes from SeatOf. The seat learns its user
// id and order first, and is added to the list at the end, from where the lookups by order find
// it.
void GameCatte::PlayerJoinRoom(int order, const std::string& idUser) {
  PlayClip(clipJoinRoom);
  CattePlayer* seat = SeatOf(order);
  if (seat == nullptr) return;
  seat->SetPlayer(idUser, order);
  seat->SetPlayerState(false);
  SetInfoUser(idUser);
  seat->ShowPanel(true);
  seatMarkers.ShowEmpty(CatteUtility::ParseOrderByMe(myOrder, order), false);
  // Somebody who joins during a hand stays inactive until ResetGame activates the seated players.
  seat->ActivePlayer(gameState != GameState::Started);
  playerInRooms.Add(seat);
}

void GameCatte::PlayerLeaveRoom(int order) {
  PlayClip(clipLeaveRoom);
  CattePlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  seat->Reset();
  seat->isEmpty = true;
  seat->ShowPanel(false);
  seatMarkers.ShowEmpty(CatteUtility::ParseOrderByMe(myOrder, order), true);
  playerInRooms.Remove(seat);
}

// The own caption names what the next press will do: once ready it offers to take that back.
void GameCatte::SetReady(int order, bool state) {
  if (CattePlayer* seat = GetPlayerInRoomBy(order)) seat->SetPlayerState(state);
  if (order == myOrder) SetReadyCaption(state ? "Bỏ Sẵn Sàng" : "Sẵn Sàng");
}

// The host is passed over because the host starts the game and has no Ready button.
void GameCatte::UnReadyAll() {
  for (CattePlayer* seat : playerInRooms.Seats()) {
    if (seat->order != orderHost) seat->SetPlayerState(false);
  }
}

// --- A hand ----------------------------------------------------------------------------

void GameCatte::SetPlayerView(bool off) {
  // The flag is inverted: false activates the seated players, true makes them inactive.
  for (CattePlayer* seat : playerInRooms.Seats()) seat->ActivePlayer(!off);
}

void GameCatte::AddPlayerToPlayerPlayingList(const std::vector<int>& orders) {
  for (int order : orders) Log::Debug(fmt::format("Add: {}", order));
  playerPlayings = playerInRooms.InOrder(orders);
}

void GameCatte::SetPlayerPlayingView() {
  for (const auto& seat : playerPlayings) {
    if (CattePlayer* s = seat.Get()) s->ActivePlayer(true);
  }
}

// Prepares the hand but doesn't deal: StartDealCard does that, and it reads orderFirstGo and
// playerPlayings, both set here. The strongest card of the previous hand is dropped, so the first
// card can't be measured against it.
void GameCatte::StartGame(const std::vector<int>& idCards, int firstGo, const std::vector<int>& orderPlayerPlaying) {
  isPlaying = true;
  orderFirstGo = firstGo;
  strongest.reset();
  cardStrongest = nullptr;
  ShowButton(btnStartGame, false);
  ShowButton(btnReady, false);
  ShowButton(btnKick, false);
  SetPlayerView(false);
  AddPlayerToPlayerPlayingList(orderPlayerPlaying);
  SetPlayerPlayingView();
  if (CatteMyPlayer* me = myPlayer.Get()) me->CreateCardInHands(idCards);
  SetGAMESTATE(GameState::Started);
}

void GameCatte::StartDealCard() {
  SetShown(objDeck, true);
  PlayClip(clipDealCard);
  // The routine runs on after this call returns, so it holds handles, which are checked at use,
  // and not raw pointers to the table or the own seat.
  Handle<GameCatte> self(this);
  Handle<CatteMyPlayer> me = myPlayer;
  // A first player who is not among the playing seats (-1) deals from index 0.
  DealPlan plan{.seatCount = static_cast<int>(playerPlayings.size()),
                .startIndex = GetIndexPlayerInPlayerPlayings(orderFirstGo),
                .cardsEach = kCardsEach,
                .extraToFirst = false,
                .step = CatteConstants::TIME_CARD_DEAL,
                .finalWait = CatteConstants::TIME_DEAL};
  CatteDelayToDo done = [me] {
    if (CatteMyPlayer* own = me.Get()) own->DealCardDone();
  };
  StartRoutine(DealCards(plan, DealToPlayingSeat(self), done));
}

// The banner slides in during the first second, the sound and effect come at one second, it slides
// out from two and is switched off at three. The handle is read again after each wait, because the
// banner may be gone by then. SetBeginRound reads round straight after starting this, so the
// assignment has to stay ahead of the first wait.
Routine GameCatte::SetRound(int _round) {
  round = _round;
  Handle<SceneObject> banner = ROUND;
  if (SceneObject* b = banner.Get()) {
    b->SetActive(true);
    b->SetLocalPosition(Vec3{});
    if (Label* label = b->GetComponent<Label>()) label->SetText("ROUND " + std::to_string(_round));
    Tweens::SlideFrom(b, Vec3{0, kBannerRise, 0}, 1, {.space = Space::Local});
  }
  co_await Seconds(1);
  if (OutGamePlayManager* services = OutGamePlayManager::instance.Get()) {
    PlayClip(services->nextround_sound);
    if (services->NEXTROUND && banner) GetRuntime().Instantiate(*services->NEXTROUND, banner.Get());
  }
  co_await Seconds(1);
  if (SceneObject* b = banner.Get()) Tweens::SlideTo(b, Vec3{0, kBannerRise, 0}, 1, {.space = Space::Local});
  co_await Seconds(1);
  if (SceneObject* b = banner.Get()) b->SetActive(false);
}

// Opens a round by setting both the leader and the player to move. The leader's card will be taken
// as the strongest whatever its suit.
void GameCatte::SetPlayerFirstGo(int order, int _round) {
  orderPlayerBeginRound = orderPlayerGo = order;
  timeRemain = roomTime;
  StartRoutine(SetRound(_round));
  if (isPlaying && order == myOrder) ShowButton(btnHitCard, true);
  if (CattePlayer* seat = GetPlayerInRoomBy(order)) seat->StartTimeToThink();
}

// Passes the turn on within the round. orderPlayerBeginRound stays as it is, so the next card is
// still compared with the strongest. The button is Hit up to round 4 and Show from round 5.
void GameCatte::SendNextPlayer(int order) {
  orderPlayerGo = order;
  timeRemain = roomTime;
  if (isPlaying && order == myOrder) ShowButton(round > 4 ? btnShowCard : btnHitCard, true);
  if (CattePlayer* seat = GetPlayerInRoomBy(order)) seat->StartTimeToThink();
}

// The player named here took the previous round and leads the new one.
void GameCatte::SetBeginRound(int order, int _round) {
  if (order == myOrder) PlayClip(clipWinRound);
  orderPlayerBeginRound = orderPlayerGo = order;
  timeRemain = roomTime;
  CattePlayer* leader = GetPlayerInRoomBy(order);
  // This has to compare before SetRound overwrites the round. Going from 1 to 2, the leader is
  // marked live, meaning it has taken a round, and the card that took it gets its mark. A repeat
  // of the current round changes neither.
  if (round < _round) {
    if (leader != nullptr) leader->live = true;
    if (CatteCard* card = cardStrongest.Get()) card->ShowStrongest(true);
  }
  StartRoutine(SetRound(_round));
  // Here round already holds the new value, set by the routine just started, so the choice of
  // button fits the round that begins.
  if (isPlaying && order == myOrder) ShowButton(round < kShowRound ? btnHitCard : btnShowCard, true);
  if (leader != nullptr) leader->StartTimeToThink();
  // When the show round begins, playing seats that haven't taken a round are out.
  if (_round == kShowRound) {
    for (const auto& seat : playerPlayings) {
      if (CattePlayer* s = seat.Get(); s != nullptr && !s->live) SetOut(*s);
    }
  }
}

// Result 1 marks a seat that is out. For the own seat the remaining cards are hidden as well and
// the panel is shown again.
void GameCatte::SetOut(CattePlayer& player) {
  player.SetResult(1);
  if (&player == myPlayer.Get()) {
    player.HideCardInHand();
    player.ShowPanel(true);
  }
}

// The leader's card becomes the strongest unconditionally; a later card has to beat it. After a
// lead of 9 in suit 2, a 13 of suit 2 takes over, while a 13 of suit 3 is placed as not shown. The
// strongest value is updated even when the player has no seat here, so the comparisons that follow
// stay right. An id without a deck card changes nothing.
void GameCatte::HitCard(int order, int idCard) {
  CattePlayer* player = GetPlayerInRoomBy(order);
  const Card* card = DeckCard(idCard);
  if (card == nullptr) return;
  if (player != nullptr) player->StopTimeToThink();
  const CatteCardValue value{card->number, card->suite};
  if (order == orderPlayerBeginRound) {
    PlayClip(clipHitCard);
    strongest = value;
    cardStrongest = player != nullptr ? player->HitCard(*card, true) : nullptr;
  } else {
    // With no strongest card yet (its leader's hit never came) this one leads.
    const bool show = !strongest || CatteUtility::CheckStronger(*strongest, value);
    CatteCard* placed = player != nullptr ? player->HitCard(*card, show) : nullptr;
    if (show) {
      PlayClip(order == myOrder ? clipCatchCard : clipShow);
      strongest = value;
      cardStrongest = placed;
    } else {
      PlayClip(clipHitCard);
      // A card that fails in round 4 puts out a player who has taken no round. One who takes the
      // lead here is left alone, and is judged when the show round begins.
      if (round == 4 && player != nullptr && !player->live) SetOut(*player);
    }
  }
  // The own card has arrived, so the turn is over: the cards picked for playing are forgotten and
  // the buttons go.
  if (order == myOrder) {
    cardReadyHits.clear();
    if (CatteMyPlayer* me = myPlayer.Get()) {
      for (CatteCard* c : LiveCards(me->cardInHands)) c->ready = false;  // the hand was laid out again
    }
    HideAllButton();
  }
}

// Works like HitCard for the show round, but the seat lays the card down without being told
// whether it leads, and nobody is put out here.
void GameCatte::ShowCard(int order, int idCard) {
  CattePlayer* player = GetPlayerInRoomBy(order);
  const Card* card = DeckCard(idCard);
  if (card == nullptr) return;
  if (player != nullptr) player->StopTimeToThink();
  const CatteCardValue value{card->number, card->suite};
  CatteCard* placed = player != nullptr ? player->ShowCard(*card) : nullptr;
  // The test for an empty strongest card has to come before the comparison, which reads its value.
  if (order == orderPlayerBeginRound || !strongest || CatteUtility::CheckStronger(*strongest, value)) {
    PlayClip(clipShow);
    strongest = value;
    cardStrongest = placed;
  } else {
    PlayClip(clipCatchCard);
  }
  if (order == myOrder) {
    cardReadyHits.clear();
    if (CatteMyPlayer* me = myPlayer.Get()) {
      for (CatteCard* c : LiveCards(me->cardInHands)) c->ready = false;
    }
    HideAllButton();
  }
}

// --- End of a hand ---------------------------------------------------------------------

void GameCatte::ShowResult(const std::vector<int>& orders, const std::vector<int>& idCardHides, int orderPlayerWin,
                           const std::vector<int64_t>& moneys) {
  // Stays 0 when the own order isn't in the list, as for somebody who only watched the hand.
  int64_t own = 0;
  // The three lists run in parallel: entry i of idCardHides and moneys belongs to orders[i], so
  // both must be at least as long as orders.
  for (size_t i = 0; i < orders.size(); ++i) {
    if (orders[i] == myOrder) own = moneys[i];
  }
  if (HudMessage* hub = HudMessage::instance.Get()) {
    // The word says which way the money went: the amount is its size, whatever sign it came with.
    hub->CALLALERT((orderPlayerWin == myOrder ? "Tiền Thắng " : "Tiền Thua ") +
                   Utility::ConvertMoneyFormat(SaturatingAbs(own)));
  }
  // Hidden cards are turned up for live seats; a seat that is out or an id without a deck card is
  // passed over.
  for (size_t i = 0; i < orders.size(); ++i) {
    CattePlayer* seat = GetPlayerInRoomBy(orders[i]);
    const Card* hidden = DeckCard(idCardHides[i]);
    if (seat != nullptr && seat->live && hidden != nullptr) seat->ShowCardHide(*hidden, orders[i] == orderPlayerWin);
  }
  // Three endings: 2 for the winner, 3 for a live player who lost, and 1 for one who was out.
  for (int order : orders) {
    CattePlayer* seat = GetPlayerInRoomBy(order);
    if (seat == nullptr) continue;
    if (order == orderPlayerWin) {
      seat->SetResult(2, spWin);
    } else if (seat->live) {
      seat->SetResult(3, spLose);
    } else {
      seat->SetResult(1);
    }
  }
  EndWithMoney(orders, moneys, orderPlayerWin);
}

void GameCatte::MarkWinnerAndOut(const std::vector<int>& orders, const std::vector<int64_t>& moneys,
                                 int orderPlayerWin) {
  // There are two endings here, not three as in ShowResult: whoever didn't win gets result 1, live
  // or not. The seat is also given its amount straight away.
  for (size_t i = 0; i < orders.size(); ++i) {
    CattePlayer* seat = GetPlayerInRoomBy(orders[i]);
    if (seat == nullptr) continue;
    const bool win = orders[i] == orderPlayerWin;
    if (win) {
      seat->SetResult(2, spWin);
    } else {
      seat->SetResult(1);
    }
    seat->SetWinLose(moneys[i], win);
  }
}

void GameCatte::ShowKillAll(const std::vector<int>& orders, const std::vector<int64_t>& moneys, int orderPlayerWin) {
  PlayClip(clipMaxWin);
  MarkWinnerAndOut(orders, moneys, orderPlayerWin);
  EndWithMoney(orders, moneys, orderPlayerWin);
}

void GameCatte::ShowWinWhite(int orderPlayerWin, const std::vector<int>& orders, const std::vector<int>& whites,
                             const std::vector<int64_t>& moneys) {
  PlayClip(clipMaxWin);
  // The codes run parallel to orders, and more than one seat may carry a mark: codes 7, 0 and 15
  // show four of a kind, nothing and a flush. Who wins comes from orderPlayerWin, not from the
  // codes.
  for (size_t i = 0; i < orders.size(); ++i) {
    CattePlayer* seat = GetPlayerInRoomBy(orders[i]);
    if (seat == nullptr) continue;
    switch (WhiteOf(whites[i])) {
      case CatteWhite::None: break;
      case CatteWhite::FourOfAKind: seat->SetWhite(spTuQuy); break;
      case CatteWhite::Flush: seat->SetWhite(spThung); break;
      case CatteWhite::StraightFlush: seat->SetWhite(spThungPhaSanh); break;
    }
  }
  MarkWinnerAndOut(orders, moneys, orderPlayerWin);
  EndWithMoney(orders, moneys, orderPlayerWin);
}

// Ends a hand with a single winner, so the money lists handed on have one entry and no other seat
// gets a result or an alert.
void GameCatte::SetPlayerWin(int orderPlayerWin, int64_t moneyAdd) {
  PlayClip(clipWin);
  ClearAllCardOnTable();
  if (CattePlayer* seat = GetPlayerInRoomBy(orderPlayerWin)) {
    if (seat == myPlayer.Get()) {
      SetShown(seat->objReady, false);
      seat->ShowPanel(true);
    }
    seat->SetResult(2, spWin);
    seat->SetWinLose(moneyAdd, true);
  }
  EndWithMoney({orderPlayerWin}, {moneyAdd}, orderPlayerWin);
}

// Both routines count their delay from this call and don't wait for each other. For the alerts to
// come before the seats are reset, kMoneyDelay must stay below kResetDelay.
void GameCatte::EndWithMoney(std::vector<int> orders, std::vector<int64_t> moneys, int orderPlayerWin) {
  StartRoutine(SetMoneyForAllPlayer(std::move(orders), std::move(moneys), orderPlayerWin));
  StartRoutine(ResetGame());
}

// The lists are taken by value because the routine goes on after the caller has returned, when
// references could point at lists that are gone.
Routine GameCatte::SetMoneyForAllPlayer(std::vector<int> orders, std::vector<int64_t> moneys, int orderPlayerWin) {
  co_await Seconds(kMoneyDelay);
  for (size_t i = 0; i < orders.size() && i < moneys.size(); ++i) {
    // The seat is looked up after the wait, so a player who left meanwhile gets no alert.
    if (CattePlayer* seat = GetPlayerInRoomBy(orders[i])) seat->ShowAlertMoney(moneys[i], orders[i] == orderPlayerWin);
  }
}

// Brings the table back to the state before a hand. The seats are reset first and their user info
// is asked for again; then cards, ready marks and round state go, and SetPermision comes last to
// put the right buttons back. playerPlayings is kept, since HideTimeAllPlayer still needs it and
// StartGame replaces it.
Routine GameCatte::ResetGame() {
  co_await Seconds(kResetDelay);
  SetShown(objGamePlaying, false);
  isPlaying = false;
  PlayClip(clipNewGame);
  for (CattePlayer* seat : playerInRooms.Seats()) {
    seat->Reset();
    SetInfoUser(seat->idUser);
  }
  ClearAllCardOnTable();
  SetShown(objDeck, false);
  UnReadyAll();
  if (CatteMyPlayer* me = myPlayer.Get()) me->ShowPanel(true);
  SetGAMESTATE(GameState::Ready);
  round = 0;
  timeRemain = roomTime;
  strongest.reset();
  cardStrongest = nullptr;
  cardReadyHits.clear();
  HideTimeAllPlayer();
  ActiveAllPlayer();
  SetPermision(myOrder == orderHost);
}

// A card may already have been destroyed, so each handle is checked first, and the list is emptied
// afterwards to keep no dead handles.
void GameCatte::ClearAllCardOnTable() {
  for (const auto& view : cardOnTables) {
    if (CatteCard* card = view.Get()) GetRuntime().Destroy(&card->Object());
  }
  cardOnTables.clear();
}

void GameCatte::ActiveAllPlayer() {
  for (CattePlayer* seat : playerInRooms.Seats()) seat->ActivePlayer(true);
}

}  // namespace velmora
