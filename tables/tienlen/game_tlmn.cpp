/*
 * Runs the client side of a card table: it builds the table from the room snapshot, seats players,
 * deals, shows plays and clears up for the next hand. The server names a player by order, while
 * the screen uses positions counted from the own seat at 0; GetTrueOrder turns one into the other,
 * so myOrder must be set before a seat is looked up. A hand goes from DealCard, which fixes who
 * plays, through PutHand for each play, to Restart, which returns the table to idle. Work that
 * finishes later holds a handle to the table and checks it, because the scene may be gone by then.
 */
#include "tables/tienlen/game_tlmn.h"

#include <fmt/format.h>

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "session/deal_routine.h"
#include "session/game_server_connection.h"
#include "session/loading_controller.h"
#include "session/player_info_ingame.h"
#include "session/room_snapshot.h"
#include "session/table_views.h"
#include "tables/tienlen/tlmn_card.h"
#include "tables/tienlen/tlmn_constants.h"
#include "tables/tienlen/tlmn_player.h"
#include "tables/tienlen/tlmn_protocol.h"
#include "ui/hud_message.h"
#include "ui/sound_manager.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr double kDealStep = 0.01;
constexpr double kDealFinalWait = 1;
constexpr double kBannerSlide = 1;
constexpr float kBannerFrom = 300;
// Base depth of the own hand. DragSort adds the place in the row, so the card at index 2 gets 402
// and covers its left neighbour.
constexpr int kOwnHandDepth = 400;

void DestroyChildren(SceneObject* parent) {
  if (parent == nullptr) return;
  for (SceneObject* child : parent->Children()) parent->GetRuntime().Destroy(child);
}

}  // namespace

// --- Lookups ---------------------------------------------------------------------------

TLMNPlayer* GameTLMN::SeatAt(int seat) const {
  // Takes a screen position, not a server order. An index out of range gives null, as does an
  // empty handle, so callers need only one null check.
  return seat >= 0 && seat < static_cast<int>(players.size()) ? players[seat].Get() : nullptr;
}

// Translates the order into a position, then makes sure that the seat there really holds this
// order. A chair that nobody has taken, or that still carries another order, gives null instead of
// the wrong player. A joining player therefore has to be looked up by position, since the order is
// not written on the seat yet.
TLMNPlayer* GameTLMN::SeatOfOrder(int order) const {
  TLMNPlayer* seat = SeatAt(TLMNUtility::GetTrueOrder(order, myOrder));
  return seat != nullptr && seat->order == order ? seat : nullptr;
}

std::vector<TLMNPlayer*> GameTLMN::PlayingSeats() const { return LiveSeats(playerPlayings); }

void GameTLMN::PlayServiceClip(const std::optional<ClipAsset>& clip) { SoundManager::Instance().PlaySingle(clip, 0); }

void GameTLMN::ShowButton(const Handle<SceneObject>& button, bool shown) { SetShown(button, shown); }

void GameTLMN::SetContent(const Handle<SceneObject>& button, const std::string& text) {
  SetButtonCaption(button, text);
}

const MethodTable* GameTLMN::Methods() const {
  // Built once, on first use, by copying the base class's entries and adding Restart.
  // InvokeRestart calls that method by its name, so the name here and the one passed to CallLater
  // must match.
  static const MethodTable table = MethodTable(GameManager::Methods()).Add("Restart", &GameTLMN::Restart);
  return &table;
}

// --- Creation and start ----------------------------------------------------------------

void GameTLMN::OnWake() {
  GameManager::OnWake();
  isPlaying = false;
  orderFirstGo = 0;
  playerInRooms.Clear();
  playerPlayings.clear();
  gameKind = 3;
}

// Resets what the last hand left, then rebuilds the table from the stored room. Without a readable
// snapshot no seats are filled and only the join sound plays. Own seat and room come before the
// player loop, because each player's position is worked out from myOrder.
void GameTLMN::OnStart() {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->ENABLE_SPRITE(false);
  MainMenu::MAXPLAYER = kSeats;
  CurrentHand = TLMNHand();
  PreviousHand.clear();
  goFirstCard = -1;
  savePosition.clear();
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  std::optional<RoomSnapshot> snapshot = room ? RoomSnapshot::Read(*room, kSeats) : std::nullopt;
  if (snapshot) {
    CreateGS();
    NewDeck(numbers);
    TakeSeatOf(*snapshot);
    if (!snapshot->isCreate) isPlaying = !snapshot->started;
    ShowRoomOf(*snapshot, snapshot->lockedOrders);
    CreatePlayer();
    for (const RoomSnapshot::Seat& player : snapshot->players) {
      TLMNPlayer* seat = SeatAt(TLMNUtility::GetTrueOrder(player.order, myOrder));
      if (seat == nullptr) continue;
      seat->SetPlayer(player.idUser, player.order);
      seat->state = PlayerState::Idle;
      if (gameState == GameState::Started) seat->ActivePlayer(player.playerState);
      seat->SetPlayerState(player.playerState);
      const int position = TLMNUtility::GetTrueOrder(player.order, myOrder);
      // Position 0 is the own seat, so only the others have their view switched on and their
      // empty-chair marker removed.
      if (position != 0) {
        seat->ShowView(true);
        seatMarkers.ShowEmpty(position, false);
      }
      if (player.order == orderHost) seat->SetPlayerIsHost();
      playerInRooms.Add(seat);
      // Name, coins and avatar are not taken from the snapshot here; they are requested for each
      // player and filled in when the answer arrives.
      SetInfoUser(player.idUser);
    }
    // Comes after the seats are filled, since it picks the buttons from the game state, the host
    // and the own order.
    InitGame();
  }
  PlayClip(clipJoinRoom);
  isUserLeft = false;
}

void GameTLMN::OnExtensionResponse(const KeyValueObject& event) { DispatchTo<TLMNGSResponse>(event); }

// --- Room and seats --------------------------------------------------------------------

void GameTLMN::SetLockRoom(const std::vector<int>& lockRooms) {
  // Locks arrive as server orders, while the markers are placed by screen position, hence the
  // conversion function.
  seatMarkers.SetLockOrders(lockRooms, [this](int order) { return TLMNUtility::GetTrueOrder(order, myOrder); });
}

void GameTLMN::SetRoom(int64_t money, int time) {
  ShowRoom(money, time, {txtRoomId.Get(), txtRoomMoney.Get(), txtRoomTime.Get(), txtRoomType.Get()});
}

void GameTLMN::CreatePlayer() {
  for (const auto& seat : players) {
    if (seat) seat->CreatePlayer();
  }
}

// Opening the table during a hand shows the sign that a game is running and hides every button.
// Otherwise the player gets the buttons of a host or of a guest.
void GameTLMN::InitGame() {
  HideTimeAllPlayer();
  if (gameState != GameState::Started) {
    SetPermision(myOrder == orderHost);
  } else {
    SetShown(objGamePlaying, true);
    HideAllButton();
  }
}

void GameTLMN::SetPermision(bool host) {
  ShowHostButtons(host, btnStart, btnReady, btnSetting);
}

void GameTLMN::HideTimeAllPlayer() {
  for (TLMNPlayer* seat : PlayingSeats()) seat->StopCountDown();
}

// Covers the buttons used before a hand as well as those for a turn. DeactiveReadyObject and
// DeactiveInGameObject each hide only their own group.
void GameTLMN::HideAllButton() {
  for (const auto* button : {&btnReady, &btnBoReady, &btnStart, &btnPut, &btnPass, &btnSetting}) {
    ShowButton(*button, false);
  }
}

void GameTLMN::SetInfoUser(const std::string& userId) {
  // The answer may come after the table is gone, so the callback holds a handle instead of this.
  // It also reads the seats anew and matches them with the record, as players may have left or
  // moved while the request was running.
  Handle<GameTLMN> self(this);
  FetchUserInfo(*this, userId, [self](const UserData& record) {
    GameTLMN* table = self.Get();
    if (table == nullptr) return;
    std::vector<TLMNPlayer*> seats;
    for (const auto& seat : table->players) seats.push_back(seat.Get());
    for (TLMNPlayer* seat : SeatsOfUser(seats, record)) {
      seat->UpdatePlayerInfo(record.userName, record.userCoins, record.userAvatarId);
    }
  });
}

std::vector<EmotionSeat*> GameTLMN::EmotionSeats() { return SeatPointers<EmotionSeat>(players); }

void GameTLMN::PlayerJoinRoom(const std::string& playerID, int playerOrder) {
  PlayClip(clipJoinRoom);
  const int position = TLMNUtility::GetTrueOrder(playerOrder, myOrder);
  TLMNPlayer* seat = SeatAt(position);
  if (seat == nullptr) return;
  // Order and user id must be on the seat first: lookups by order compare against seat->order, and
  // the user data is matched to seats when it arrives.
  seat->order = playerOrder;
  seat->idUser = playerID;
  ActivePlayer(position, playerID, false, playerOrder == orderHost);
  // Only between hands does a newcomer reset the own start or ready buttons and hide the ready
  // marks. During a hand the players' buttons stay as they are.
  if (gameState == GameState::Idle) {
    ActiveReadyObject(myOrder == orderHost, false);
    DeactiveReadyCheck();
  }
  playerInRooms.Add(seat);
  SetInfoUser(playerID);
}

void GameTLMN::ActivePlayer(int position, const std::string&, bool state, bool isHost) {
  TLMNPlayer* seat = SeatAt(position);
  if (seat == nullptr) return;
  seat->ShowView(true);
  seat->SetHostMark(isHost);
  // Reads as (idle or state) ? Idle : None. Someone who joins during a hand with state false gets
  // None and only watches; ClearPlayerData turns the seat to Idle when the hand is over.
  seat->state = gameState == GameState::Idle || state ? PlayerState::Idle : PlayerState::None;
  seat->SetViewerColor();
}

// The host gets start and settings. A guest gets exactly one of two buttons, to become ready or to
// take that back, depending on isReady.
void GameTLMN::ActiveReadyObject(bool isHost, bool isReady) {
  if (isHost) {
    ShowButton(btnStart, true);
    ShowButton(btnSetting, true);
  } else {
    ShowButton(btnReady, !isReady);
    ShowButton(btnBoReady, isReady);
  }
}

void GameTLMN::DeactiveReadyCheck() {
  for (const auto& seat : players) {
    if (seat) SetShown(seat->imgReady, false);
  }
}

void GameTLMN::DeactiveReadyObject() {
  for (const auto* button : {&btnStart, &btnReady, &btnBoReady, &btnSetting}) ShowButton(*button, false);
}

void GameTLMN::ActiveInGameObject(bool hasTurn, bool canPass) {
  // Passing needs both the turn and permission, so without the turn both buttons go, whatever
  // canPass says.
  ShowButton(btnPut, hasTurn);
  ShowButton(btnPass, hasTurn && canPass);
}

void GameTLMN::DeactiveInGameObject() {
  ShowButton(btnPut, false);
  ShowButton(btnPass, false);
}

void GameTLMN::DeactiveResult() {
  for (const auto& seat : players) {
    if (seat) seat->HideResult();
  }
}

void GameTLMN::SetIdle() {
  for (const auto& seat : players) {
    if (seat) seat->SetIdle();
  }
}

void GameTLMN::LeaveRoomIdle(int order, int host) {
  // A negative host means that the host did not change. Otherwise the new host is stored first,
  // because the button choice below compares myOrder with orderHost.
  if (host >= 0) {
    SetOrderHost(host);
    MainMenu::IS_HOST = host == myOrder;
    if (TLMNPlayer* seat = SeatOfOrder(host)) seat->SetHostMark(true);
    ActiveReadyObject(host == myOrder, false);
  }
  ActiveReadyObject(myOrder == orderHost, false);
  DeactiveReadyCheck();
  const int position = TLMNUtility::GetTrueOrder(order, myOrder);
  if (order != myOrder) seatMarkers.ShowEmpty(position, true);
  PlayServiceClip(clipLeaveRoom);
  // The own departure leads back to the main menu. For anyone else the table stays, and their
  // chair is shown as empty.
  if (order == myOrder) {
    isUserLeft = false;
    GetRuntime().LoadScene(HudMessage::MAINMENU);
    ZQAdsController::ZQshowInterstitial();
  }
  // The lookup needs the order still on the seat. Clearing ready matters for the next deal, which
  // picks its players by that flag.
  if (TLMNPlayer* seat = SeatOfOrder(order)) {
    seat->ShowView(false);
    seat->ready = false;
    playerInRooms.Remove(seat);
  }
}

// Unlike leaving between hands, this shows no start or ready buttons, since a hand is running. The
// player's entry in playerPlayings is not removed here, so the indexes used by the deal do not
// shift; the next deal builds the list again.
void GameTLMN::LeaveRoomStarted(int order, int host) {
  if (host >= 0) {
    MainMenu::IS_HOST = host == myOrder;
    SetOrderHost(host);
    if (TLMNPlayer* seat = SeatOfOrder(host)) seat->SetHostMark(true);
  }
  if (TLMNPlayer* seat = SeatOfOrder(order)) {
    // None marks the seat as out of the hand, so ClearPlayerData and SortPlayerByOrder pass over
    // it.
    seat->state = PlayerState::None;
    seat->ShowView(false);
    seat->ready = false;
    playerInRooms.Remove(seat);
  }
  if (order != myOrder) seatMarkers.ShowEmpty(TLMNUtility::GetTrueOrder(order, myOrder), true);
  PlayServiceClip(clipLeaveRoom);
  if (order == myOrder) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->onClickCancelBigMessage();
    GetRuntime().LoadScene(HudMessage::MAINMENU);
    ZQAdsController::ZQshowInterstitial();
  }
}

void GameTLMN::SettingRoom(const std::vector<int>& indexLock, int time, int64_t money) {
  SetLockRoom(indexLock);
  if (Label* label = txtRoomMoney.Get()) label->SetText(Utility::ConvertMoneyFormat(money));
  if (Label* label = txtRoomTime.Get()) label->SetText(std::to_string(time));
  roomTime = time;
  if (HudMessage* hub = HudMessage::instance.Get()) {
    hub->CALLSMALLMESSAGE("Setting !!!", "Chủ bàn vừa thay đổi cài đặt phòng !! ");
  }
  // After a change of settings the start or ready buttons begin again as not ready, and the ready
  // marks on all seats are hidden.
  ActiveReadyObject(orderHost == myOrder, false);
  DeactiveReadyCheck();
}

// --- The deal --------------------------------------------------------------------------

void GameTLMN::AddPlayerToPlayerPlayingList() {
  playerPlayings.clear();
  for (const auto& seat : players) {
    if (seat && seat->ready) playerPlayings.emplace_back(seat.Get());
  }
}

// Gives an index into playerPlayings, which is not a position on screen: with only positions 0 and
// 2 playing, the player at position 2 has index 1. The result is -1 for a player who is not in the
// hand.
int GameTLMN::GetIndexPlayerInPlayerPlayings(int order) const {
  for (size_t i = 0; i < playerPlayings.size(); ++i) {
    if (playerPlayings[i] && playerPlayings[i]->order == order) return static_cast<int>(i);
  }
  return -1;
}

// Wraps at the end: with three playing, 0 leads to 1, 1 to 2, and 2 back to 0.
int GameTLMN::GetNextDeal(int index) const {
  return index + 1 < static_cast<int>(playerPlayings.size()) ? index + 1 : 0;
}

// The list of players comes first, since the loop over the opponents and the deal plan both depend
// on it. The cards are created at once, and the routine started at the end plays out the dealing
// and then lets both the own hand and the table finish.
void GameTLMN::DealCard(const TLMNMessage::Deal& deal) {
  AddPlayerToPlayerPlayingList();
  isPlaying = true;
  ShowButton(btnStart, false);
  ShowButton(btnReady, false);
  for (TLMNPlayer* seat : PlayingSeats()) {
    if (seat->order == myOrder) continue;
    if (auto* opponent = dynamic_cast<TLMN_Opponent*>(seat)) {
      opponent->ClearCards();
      // The decks are indexed by server order, not by screen position or by index in
      // playerPlayings.
      opponent->createCloneHand(deal.decks[opponent->order]);
    }
  }
  if (TLMNMyPlayer* me = myPlayer.Get()) me->CreateCardInHands(deal.decks[myOrder]);
  SetGAMESTATE(GameState::Started);
  SetShown(objDeck, true);
  PlayClip(clipDealCard);
  DeactiveReadyObject();
  DeactiveReadyCheck();
  // A first seat that does not play starts the deal at index 0.
  DealPlan plan{.seatCount = static_cast<int>(playerPlayings.size()),
                .startIndex = GetIndexPlayerInPlayerPlayings(orderFirstGo),
                .cardsEach = kTLMNCardsEach,
                .extraToFirst = false,
                .step = kDealStep,
                .finalWait = kDealFinalWait};
  // The deal runs on after this method returns, so its callback reaches the table through a handle
  // and stops if the table is gone.
  Handle<GameTLMN> self(this);
  StartRoutine(DealCards(plan, DealToPlayingSeat(self), [self] {
    GameTLMN* table = self.Get();
    if (table == nullptr) return;
    if (TLMNMyPlayer* me = table->myPlayer.Get()) me->DealCardDone();
    table->DealCardDone();
  }));
}

// Runs when the deal has finished, so the number of cards left is not shown while cards are still
// on their way.
void GameTLMN::DealCardDone() {
  for (TLMNPlayer* seat : PlayingSeats()) seat->SetCardsLeft(kTLMNCardsEach, true);
}

// --- A play ----------------------------------------------------------------------------

void GameTLMN::PutHand(const std::vector<int>& ids, int seat) {
  for (const auto& card : PreviousHand) {
    if (card) card->Object().SetActive(false);
  }
  std::vector<TLMNCardData> records;
  for (int id : ids) records.push_back(TLMNCardOfId(id));
  CurrentHand = TLMNHand(records);
  TLMNPlayer* player = SeatAt(seat);
  if (player != nullptr) player->PutCard(ids, seat);
  PutCardEffect(CurrentHand, seat);
  // Only another player's play can prompt this check of the own hand; the own play at position 0
  // is skipped.
  if (seat != 0 && CallsForFourPairs(CurrentHand)) {
    if (TLMNMyPlayer* me = myPlayer.Get()) me->CHECK_HAND_SUPERCUT();
  }
}

// Special plays return after their own sound, and all of them but a single two also start a
// banner: 0 for a pair of twos, 1 for a cut, 2 for a super cut, 3 for four of a kind. Everything
// else leaves the switch and gets a random ordinary sound.
void GameTLMN::PutCardEffect(const TLMNHand& hand, int seat) {
  // A two carries the number 15. Looking at the first card is enough, because the flag is used
  // only for singles and pairs, where all cards share a number. The test for empty comes first,
  // since front() needs a card.
  const bool twos = !hand.IsEmpty() && hand.Cards().front().number == 15;
  switch (hand.Type()) {
    case TLMNHandType::Single:
      if (twos) {
        PlayClip(clipTwo);
        return;
      }
      break;
    case TLMNHandType::Pair:
      if (twos) {
        PlayClip(clipPairTwo);
        StartRoutine(CardEffect(0, seat));
        return;
      }
      break;
    case TLMNHandType::FourOfAKind:
      PlayClip(clipFourOfAKind);
      StartRoutine(CardEffect(3, seat));
      return;
    case TLMNHandType::SuperCut:
      PlayClip(clipSuperCut);
      StartRoutine(CardEffect(2, seat));
      return;
    case TLMNHandType::Cut:
      PlayClip(clipCut);
      StartRoutine(CardEffect(1, seat));
      return;
    default: break;
  }
  // With no ordinary sounds set there is no valid index to draw, so the play stays silent.
  if (!clipNormalHands.empty()) {
    PlayClip(clipNormalHands[static_cast<size_t>(Random::Range(0, static_cast<int>(clipNormalHands.size())))]);
  }
}

// Hides every banner first, so two are not shown on top of each other, then places the chosen one
// at the player's emotion place. Its two halves slide in from 300 units left and right. The index
// must lie within GO_CardsEfftct, as it is not checked here.
Routine GameTLMN::CardEffect(int banner, int seat) {
  for (const auto& b : GO_CardsEfftct) SetShown(b, false);
  Handle<SceneObject> shown = GO_CardsEfftct[static_cast<size_t>(banner)];
  TLMNPlayer* player = SeatAt(seat);
  if (SceneObject* b = shown.Get()) {
    if (player != nullptr && player->EmotionPlace) b->SetPosition(player->EmotionPlace->Position());
    b->SetActive(true);
    if (SceneObject* one = b->Find("1")) Tweens::SlideFrom(one, Vec3{-kBannerFrom, 0, 0}, kBannerSlide, {.space = Space::Local});
    if (SceneObject* two = b->Find("2")) Tweens::SlideFrom(two, Vec3{kBannerFrom, 0, 0}, kBannerSlide, {.space = Space::Local});
  }
  co_await Seconds(kBannerSeconds);
  // The handle is read again after the wait, because the banner may have been destroyed in the
  // meantime.
  if (SceneObject* b = shown.Get()) b->SetActive(false);
}

// --- The end of a hand -----------------------------------------------------------------

void GameTLMN::InvokeRestart(double seconds) { CallLater("Restart", seconds); }

// Brings the table back to waiting for players. The state becomes idle and the turn buttons go
// before the start or ready buttons return. The records of played cards are emptied before the
// objects on the table are destroyed, so PreviousHand keeps no handles to them.
void GameTLMN::Restart() {
  PlayClip(clipNewGame);
  SetGAMESTATE(GameState::Idle);
  DeactiveReadyCheck();
  DeactiveInGameObject();
  DeactiveResult();
  ActiveReadyObject(myOrder == orderHost, false);
  CurrentHand = TLMNHand();
  PreviousHand.clear();
  ClearPlayerData();
  goFirstCard = -1;
  for (const auto& seat : players) {
    if (!seat || !seat->ViewShown()) continue;
    // Requests the user data again for each seat in view, so that the coins shown follow the
    // result of the hand.
    SetInfoUser(seat->idUser);
    DestroyChildren(seat->CARDLOSESHOW.Get());
  }
  DestroyChildren(onTableCardPosition.Get());
  if (TLMNMyPlayer* me = myPlayer.Get()) {
    me->ClearCards();
    DestroyChildren(me->objCardInHands.Get());
  }
}

// The first loop must finish its test for None before the second makes every seat Idle. Seats that
// were only watching or were vacated have no cards cleared, yet they too start the next hand as
// Idle.
void GameTLMN::ClearPlayerData() {
  for (const auto& seat : players) {
    if (seat && seat->state != PlayerState::None) seat->ClearCards();
  }
  for (const auto& seat : players) {
    if (!seat) continue;
    seat->SetCardsLeft(0, false);
    seat->SetPlayerColor();
    seat->state = PlayerState::Idle;
    seat->SetIdle();
  }
}

// --- Buttons ---------------------------------------------------------------------------

void GameTLMN::OnClickButtonBack(int order, const std::string& idUser) {
  PlayClip(clipLeaveRoom);
  // Sends the request and goes to the room list at once, without waiting for an answer from the
  // server.
  TLMNRequestManager::SendLeaveRoom(order, idUser);
  if (LoadingController* loading = LoadingController::Instance()) loading->LoadScene(HudMessage::LISTROOM);
  ZQAdsController::ZQshowInterstitial();
}

void GameTLMN::OpenUserInfoPanel(int order, const std::string& id) {
  PlayerInfoIngame* popup = PlInfo.Get();
  if (popup == nullptr) return;
  popup->Object().SetActive(true);
  HudMessage::EnableLoadingIfAny(true);
  popup->GetInfoAndShow(order, id, isHost);
}

// Spreads the own cards around the seat, one card width apart. Five cards get steps -2 to 2 and
// are centred; four get -2 to 1 and sit half a card to the left. For other seats all points are
// the same, so the cards lie in one pile. A count of 0 gives an empty list.
std::vector<Vec3> GameTLMN::GetCardPosition(const TLMNPlayer& seat, bool isMainPlayer, int count) const {
  const Vec3 at = seat.rect ? seat.rect->Position() : seat.Object().Position();
  std::vector<Vec3> points;
  for (int k = -count / 2; k < count - count / 2; ++k) {
    points.push_back(isMainPlayer ? Vec3{at.x + TLMNConstants::CARD_WIDTH * k, at.y, at.z} : at);
  }
  return points;
}

// Swaps the handles only. Both indexes must be valid, since there is no range check.
void GameTLMN::SwapPlayer(std::vector<Handle<TLMNPlayer>>& list, int i, int j) { std::swap(list[i], list[j]); }

// Sorts by falling order: 1, 3, 2 becomes 3, 1, 2 in the first pass and 3, 2, 1 in the second.
// Empty handles and seats in state None keep their slots. SeatAt reads the same list by position,
// so after sorting a position can lead to a different seat.
void GameTLMN::SortPlayerByOrder() {
  const int n = static_cast<int>(players.size());
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j) {
      TLMNPlayer* a = players[i].Get();
      TLMNPlayer* b = players[j].Get();
      if (a != nullptr && b != nullptr && a->state != PlayerState::None && b->state != PlayerState::None &&
          a->order < b->order) {
        SwapPlayer(players, i, j);
      }
    }
  }
}

// Expects the cards in their new order, with savePosition holding the resting place of each slot.
// Every card gets its new row number and depth, including the dragged one, but that card is not
// moved, so it stays where the drag has put it. A card without a saved place is not moved either.
void GameTLMN::DragSort(const std::vector<TLMNCard*>& cards, int draggedIndex) {
  for (int index = 0; index < static_cast<int>(cards.size()); ++index) {
    TLMNCard* card = cards[index];
    card->rowOrder = index;
    card->SetDepth(kOwnHandDepth + index);
    if (index == draggedIndex || index >= static_cast<int>(savePosition.size())) continue;
    card->localPos = savePosition[index];
    card->Move(savePosition[index].x, savePosition[index].y, 0.2, true);
  }
}

}  // namespace velmora
