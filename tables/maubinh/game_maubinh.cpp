/*
 * Runs one table of this card game on the client, from the room as read at entry to leaving it.
 * StartGame seats the players of a hand, starts the clock and the deal, and AfterDeal then opens
 * the own board for arranging; ClickSettled sends that board. EndGame hands out the revealed
 * boards and starts a reveal routine, which finishes in ResetGame and Init, back at the idle
 * buttons. gameState, timeDown, playerInRooms and playerPlayings are shared by these steps, so
 * their order matters. Players are named by server order, views by screen seat, and screen seat 0
 * is the own one.
 */
#include "tables/maubinh/game_maubinh.h"

#include <fmt/format.h>

#include <algorithm>

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/deal_routine.h"
#include "session/game_server_connection.h"
#include "session/key_gs_object.h"
#include "session/leave_table.h"
#include "session/message_check.h"
#include "session/out_game_play_manager.h"
#include "session/room_snapshot.h"
#include "session/saturating.h"
#include "tables/maubinh/maubinh_card.h"
#include "tables/maubinh/maubinh_player.h"
#include "tables/maubinh/maubinh_protocol.h"
#include "tables/maubinh/maubinh_request.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr const char* kNotEnoughMoney = "Bạn không đủ tiền chơi bàn chơi này";
constexpr double kZoomSeconds = 0.5;

// An empty handle is skipped, so callers can pass optional scene parts without testing them first.
void SetShown(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

// With no HUD alive the text is dropped; callers go on as if it had been shown.
void Alert(const std::string& text) {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT(text);
}

}  // namespace

// --- Lookups -----------------------------------------------------------------------------

MauBinhPlayer* GameMauBinh::SeatView(int order) const {
  // Maps a server order to its screen seat and yields null outside objPlayers. The view is
  // returned whether or not somebody sits there, which joining needs; code that wants a seated
  // player uses GetPlayerInRoomBy instead.
  const int seat = getIndexPlayer(order);
  return seat >= 0 && seat < static_cast<int>(objPlayers.size()) ? objPlayers[static_cast<size_t>(seat)].Get()
                                                                  : nullptr;
}

MauBinhPlayer* GameMauBinh::MySeat() const { return objPlayers.empty() ? nullptr : objPlayers.front().Get(); }

// Ids follow the current order of cardInHands. Dead handles are left out, so the list can be
// shorter than 13; a sender has to check the size or obtain a full OwnBoard first.
std::vector<int> GameMauBinh::OwnBoardIds() const {
  std::vector<int> ids;
  if (MauBinhPlayer* me = MySeat()) {
    for (const Handle<CardMauBinh>& card : me->cardInHands) {
      if (card) ids.push_back(card->id);
    }
  }
  return ids;
}

// All or nothing: a missing seat, a count other than 13 or one dead card gives nullopt, so the
// rules never evaluate a partly filled board.
std::optional<MauBinhBoard> GameMauBinh::OwnBoard() const {
  MauBinhPlayer* me = MySeat();
  if (me == nullptr || me->cardInHands.size() != kMauBinhBoardCards) return std::nullopt;
  MauBinhBoard board{};
  for (size_t i = 0; i < board.size(); ++i) {
    CardMauBinh* card = me->cardInHands[i].Get();
    if (card == nullptr) return std::nullopt;
    board[i] = MauBinhCard{static_cast<std::int8_t>(card->number), static_cast<std::int8_t>(card->suite)};
  }
  return board;
}

// Flag and mark change together here, so the screen keeps showing the rule that ClickReady and the
// totals apply.
void GameMauBinh::SetIsChiAt(bool on) {
  isChiAt = on;
  if (Label* mark = txtChiAt.Get()) mark->Object().SetActive(on);
}

void GameMauBinh::SetRoomTime(int time) {
  roomTime = time;
  if (Label* label = txtTimeRoom.Get()) label->SetText(std::to_string(time) + "s");
}

void GameMauBinh::SetCaption(const Handle<SceneObject>& button, const std::string& text) {
  if (SceneObject* b = button.Get()) {
    if (Label* content = b->GetComponentInChildren<Label>(true)) content->SetText(text);
  }
}

// --- Creation and start ------------------------------------------------------------------

void GameMauBinh::OnWake() {
  GameManager::OnWake();
  playerInRooms.Clear();
  playerPlayings.clear();
  SetShown(objClock, false);
  SetShown(objDeck, false);
  isMoveCard = false;
  gameKind = kGameKind;
}

void GameMauBinh::OnStart() {
  MainMenu::MAXPLAYER = kSeats;
  NewDeck(numbers);
  std::optional<RoomSnapshot> snapshot = ReadRoomOrLeave(kSeats);
  // Without a usable snapshot nothing below runs: no server connection is created and no seat is
  // filled.
  if (!snapshot) return ZQAdsController::ZQshowInterstitial();
  CreateGS();
  std::vector<int> locks;
  // The creator takes order 0, is host and has no locks to apply; a joiner takes all of this from
  // the snapshot. myOrder and orderHost must be set before the seat loop and InitGame, which
  // compare against them.
  if (snapshot->isCreate) {
    myOrder = 0;
    SetOrderHost(0);
    SetGAMESTATE(GameState::Idle);
  } else {
    myOrder = snapshot->myOrder;
    SetOrderHost(snapshot->orderHost);
    locks = snapshot->lockedOrders;
    SetGAMESTATE(snapshot->started ? GameState::Started : GameState::Idle);
  }
  SetIsChiAt(GameServerConnection::PersistentData()->GetBool(KeyGSObject::CHI_AT));
  ShowRoomOf(*snapshot, locks);
  for (const RoomSnapshot::Seat& player : snapshot->players) {
    MauBinhPlayer* seat = SeatView(player.order);
    if (seat == nullptr) continue;
    seat->SetPlayer(player.idUser, player.order);
    seat->ShowUI(true);
    if (player.order != myOrder) seatMarkers.ShowEmpty(getIndexPlayer(player.order), false);
    // Only in a running hand does the player state decide whether the seat counts as active; in an
    // idle room the same value is just the ready state.
    if (gameState == GameState::Started) seat->ActivePlayer(player.playerState);
    seat->SetPlayerState(player.playerState);
    if (player.order == orderHost) seat->SetPlayerIsHost();
    playerInRooms.Add(seat);
    SetInfoUser(player.idUser);
  }
  InitGame();
}

void GameMauBinh::InitGame() {
  HideAllButton();
  // Someone who enters during a hand sees the notice and no buttons. ResetGame hides the notice,
  // and its call to Init brings the buttons back.
  if (gameState == GameState::Started) {
    SetShown(objGamePlaying, true);
    return;
  }
  SetPermision(myOrder == orderHost);
}

void GameMauBinh::OnExtensionResponse(const KeyValueObject& event) { DispatchTo<MauBinhGSResponse>(event); }

// --- Room and seats ----------------------------------------------------------------------

void GameMauBinh::SetLockRoom(const std::vector<int>& lockOrders) {
  // Locks arrive as server orders while the markers are laid out by screen seat, hence the mapping
  // function.
  seatMarkers.SetLockOrders(lockOrders, [this](int order) { return getIndexPlayer(order); });
}

void GameMauBinh::SetRoom(int64_t money, int time) {
  ShowRoom(money, time, {txtIndexRoom.Get(), txtMoneyRoom.Get(), txtTimeRoom.Get()});
}

void GameMauBinh::HideAllButton() {
  SetShown(BtnReady, false);
  SetShown(BtnSettled, false);
  SetShown(BtnSetting, false);
}

// One button serves both roles: the host's caption starts the game, the others' caption reports
// ready. Calling this also puts a guest's caption back to the not-ready text, which suits callers
// that clear the ready states.
void GameMauBinh::SetPermision(bool host) {
  SetShown(BtnSetting, host);
  SetCaption(BtnReady, host ? "Bắt đầu" : "Sẵn Sàng");
  SetShown(BtnReady, true);
}

// The sound plays even when the order has no view. The user's record is requested only after
// SetPlayer has stored the id, because SetInfoUser finds its seats by user.
void GameMauBinh::PlayerJoinRoom(const std::string& id, int order) {
  PlayClip(clipJoinRoom);
  MauBinhPlayer* seat = SeatView(order);
  if (seat == nullptr) return;
  seat->SetPlayer(id, order);
  seat->SetPlayerState(false);
  SetInfoUser(id);
  seat->ShowUI(true);
  seatMarkers.ShowEmpty(getIndexPlayer(order), false);
  // A player who joins during a hand is shown as inactive, since that hand was dealt without them.
  seat->ActivePlayer(gameState != GameState::Started);
  playerInRooms.Add(seat);
}

// The three arrays run in parallel: ids and states need an entry for each index of orders.
// orderHost must already be current, as the host mark is derived from it.
void GameMauBinh::GetInforRoom(const std::vector<std::string>& ids, const std::vector<int>& orders,
                               const std::vector<bool>& states) {
  for (size_t i = 0; i < orders.size(); ++i) {
    MauBinhPlayer* seat = SeatView(orders[i]);
    if (seat == nullptr) continue;
    seat->CreatePlayer(ids[i], orders[i], states[i]);
    seat->SetIsHost(orders[i] == orderHost);
    SetInfoUser(ids[i]);
  }
}

// The leaver is cleared first, then the host moves on, and only then are the buttons and the hand
// looked at, so both checks see the room as it is after the leave.
void GameMauBinh::PlayerDisconnect(int order, int host, int numPlayer) {
  PlayClip(clipLeaveRoom);
  if (MauBinhPlayer* seat = GetPlayerInRoomBy(order)) {
    seat->ResetPlayer();
    seat->ShowUI(false);
    seatMarkers.ShowEmpty(getIndexPlayer(order), true);
    playerInRooms.Remove(seat);
  }
  // A leave that names no host keeps the one there is.
  if (host != MessageCheck::kNoOrder) {
    if (MauBinhPlayer* seat = SeatView(host)) seat->SetIsHost(true);
    SetOrderHost(host);
  }
  if (gameState != GameState::Started && isHost) SetPermision(true);
  // With one player or none left there is nobody to play against, so the hand is dropped at once
  // without a reveal.
  if (gameState == GameState::Started && numPlayer <= 1) ResetGame();
}

void GameMauBinh::SettingRoom(int64_t money, int time, const std::vector<int>& indexLock, bool isAt) {
  SetRoomTime(time);
  if (myOrder == orderHost) {
    Alert("Bạn đã cài đặt thành công");
  } else if (HudMessage* hub = HudMessage::instance.Get()) {
    // Compared before roomMoney and isChiAt are overwritten below; moved after those assignments,
    // both would be false and guests would get no message about the change.
    const bool stake = money != roomMoney, chiAt = isAt != isChiAt;
    if (stake && chiAt) {
      hub->CALLSMALLMESSAGE("Setting !!!", "Chủ phòng cài đặt lại phòng");
    } else if (stake) {
      hub->CALLSMALLMESSAGE("Setting !!!", "Chủ phòng thay đổi tiền cược " + std::to_string(money));
    } else if (chiAt) {
      hub->CALLSMALLMESSAGE("Setting !!!", isAt ? "Chủ phòng bật chi Át" : "Chủ phòng tắt chi Át");
    }
  }
  SetPermision(myOrder == orderHost);
  roomMoney = money;
  if (Label* label = txtMoneyRoom.Get()) label->SetText(Utility::ConvertMoneyFormat(money));
  SetIsChiAt(isAt);
  SetLockRoom(indexLock);
  // New stakes or rules void earlier consent, so every seated player but the host has to get ready
  // again.
  UnReadyAll();
}

void GameMauBinh::SetInfoUser(const std::string& idUser) {
  // The record may arrive after the table is gone, so the callback holds a handle and tests it
  // instead of capturing this.
  Handle<GameMauBinh> self(this);
  FetchUserInfo(*this, idUser, [self](const UserData& record) {
    GameMauBinh* table = self.Get();
    if (table == nullptr) return;
    if (MauBinhPlayer* me = table->MySeat(); me != nullptr && me->idUser == record.userID) {
      table->moneyMyUser = record.userCoins;
    }
    // Seats are matched when the record arrives, not when it was requested, so a seat that has
    // changed hands meanwhile does not get the former player's name and coins.
    for (MauBinhPlayer* seat : SeatsOfUser(SeatPointers(table->objPlayers), record)) {
      seat->UpdatePlayerInfo(record.userName, record.userCoins, record.userAvatarId);
    }
  });
}

std::vector<EmotionSeat*> GameMauBinh::EmotionSeats() { return SeatPointers<EmotionSeat>(objPlayers); }

// --- Ready and start ---------------------------------------------------------------------

void GameMauBinh::ClickReady() {
  Log::Debug(fmt::format("moneyMyUser {}", moneyMyUser));
  // The own coins must cover 6 stakes, or 10 while isChiAt is on: at a stake of 1000 that is 6000
  // or 10000. AtLeastTimes makes the comparison instead of a plain product.
  if (!AtLeastTimes<int64_t>(moneyMyUser, 6, roomMoney) ||
      (isChiAt && !AtLeastTimes<int64_t>(moneyMyUser, 10, roomMoney))) {
    Alert(kNotEnoughMoney);
    return;
  }
  if (!isChiAt) HudMessage::EnableLoadingIfAny(true);
  MauBinhPlayer* me = MySeat();
  // Sends the opposite of the current ready state, and true when there is no own seat. isReady is
  // not changed here; the view follows when StatePlayer is called with the new states.
  SendMessageGS::SendReady(myOrder, !(me != nullptr && me->isReady));
}

void GameMauBinh::StatePlayer(const std::vector<int>& order, const std::vector<bool>& state) {
  for (size_t i = 0; i < order.size(); ++i) {
    if (MauBinhPlayer* seat = GetPlayerInRoomBy(order[i])) seat->SetIsReady(state[i]);
    // The host's caption stays the start text whatever the state; a guest's caption names what the
    // next click will do, so a ready guest sees the text for taking it back.
    if (order[i] == myOrder) {
      SetCaption(BtnReady, myOrder == orderHost ? "Bắt đầu" : state[i] ? "Bỏ Sẵn Sàng" : "Sẵn Sàng");
    }
  }
}

void GameMauBinh::ShowTextStartGame() {
  Log::Debug(fmt::format("IS_HOST {}", MainMenu::IS_HOST));
  if (!MainMenu::IS_HOST) return;
  int count = 0;
  // The own seat is counted too, so count > 1 means at least one opponent is present but not
  // ready, while 1 means the host is alone.
  for (const auto& seat : objPlayers) {
    if (seat && seat->objUI && seat->objUI->ActiveInHierarchy()) ++count;
  }
  Alert(count > 1 ? "đối thủ chưa sẵn sàng" : "Chưa có đối thủ");
  Log::Debug(fmt::format("count {}", count));
}

void GameMauBinh::UnReadyAll() {
  // The host is passed over: that seat starts the hand rather than reporting ready.
  for (MauBinhPlayer* seat : playerInRooms.Seats()) {
    if (seat->order != orderHost) seat->SetPlayerState(false);
  }
}

void GameMauBinh::Erro(int typeErro) {
  if (typeErro == 1) Alert(kNotEnoughMoney);
}

// --- A hand ------------------------------------------------------------------------------

void GameMauBinh::StartGame(const std::vector<int>& card, const std::vector<int>& orders, int time) {
  SetShown(BtnReady, false);
  SetShown(BtnSettled, false);
  SetGAMESTATE(GameState::Started);
  SetRoomTime(time);
  // SetRoomTime has just stored time in roomTime, so the clock begins full: timeDown / roomTime is
  // 1.
  timeDown = static_cast<float>(roomTime);
  UnReadyAll();
  playerPlayings.clear();
  for (int order : orders) {
    if (MauBinhPlayer* seat = GetPlayerInRoomBy(order)) playerPlayings.emplace_back(seat);
  }
  std::stable_sort(playerPlayings.begin(), playerPlayings.end(),
                   [](const auto& a, const auto& b) { return a->order < b->order; });
  // One clock at a time: a clock of an earlier hand stops here.
  StopRoutine(clock_);
  clock_ = StartRoutine(TimeDown());
  StartDealCard();
  // The own cards are created while the deal animation is still running; DealCardDone is called on
  // the seat once the last card has been dealt.
  if (MauBinhPlayer* me = MySeat()) me->CreateCardInHands(card);
}

void GameMauBinh::StartDealCard() {
  SetShown(objDeck, true);
  PlayClip(AudioDealCard);
  int start = 0;
  // Dealing begins at the seat with server order 0; if that player is not in the hand, start stays
  // 0 and the first playing seat begins.
  for (size_t i = 0; i < playerPlayings.size(); ++i) {
    if (playerPlayings[i] && playerPlayings[i]->order == 0) start = static_cast<int>(i);
  }
  Log::Debug(fmt::format("iDeal: {}", start));
  Handle<GameMauBinh> self(this);
  // 13 cards a seat one every 0.01 s, a last empty step, then a second.
  DealPlan plan{.seatCount = static_cast<int>(playerPlayings.size()),
                .startIndex = start,
                .cardsEach = kMauBinhBoardCards,
                .extraToFirst = false,
                .step = 0.01,
                .finalWait = 1.01};
  // Runs about a second after the last card. The table may have been closed by then, so it is
  // reached through the handle, and AfterDeal is started on the live table.
  MauBinhDelayToDo done = [self] {
    GameMauBinh* table = self.Get();
    if (table == nullptr) return;
    if (MauBinhPlayer* me = table->MySeat()) me->DealCardDone();
    table->StartRoutine(table->AfterDeal());
  };
  StartRoutine(DealCards(plan, DealToPlayingSeat(self), done));
}

// The settle button and row marks appear at once; the board then shrinks after 0.25 s and grows
// back 0.5 s later, just as the first tween ends. isMoveCard turns true only with that ZoomOut,
// 0.75 s after the start.
Routine GameMauBinh::AfterDeal() {
  SetShown(BtnReady, false);
  SetShown(BtnSettled, true);
  ShowTypeLimbs();
  co_await Seconds(0.25);
  ZoomIn();
  co_await Seconds(0.5);
  ZoomOut();
}

// Size and isMoveCard go together: at 0.9 the flag is off, at full size it is on. ClickSettled
// relies on this pairing to close and reopen the board.
void GameMauBinh::ZoomIn() {
  isMoveCard = false;
  ZoomOwnBoard(0.9f);
}

void GameMauBinh::ZoomOut() {
  isMoveCard = true;
  ZoomOwnBoard(1);
}

void GameMauBinh::ZoomOwnBoard(float scale) {
  MauBinhPlayer* me = MySeat();
  SceneObject* board = me != nullptr ? me->objCardInHands.Get() : nullptr;
  if (board != nullptr) Tweens::ZoomTo(board, Vec3{scale, scale, scale}, kZoomSeconds, TweenOptions{});
}

void GameMauBinh::ShowTypeLimbs() {
  std::array<const Handle<Sprite>*, 3> marks{&imgLimbs1, &imgLimbs2, &imgLimbs3};
  std::optional<MauBinhBoard> board = OwnBoard();
  // Only a full own board has chi to mark (a watcher or a short deal has none).
  if (!board) {
    for (const Handle<Sprite>* mark : marks) {
      if (Sprite* s = mark->Get()) s->Object().SetActive(false);
    }
    return;
  }
  const MauBinhBoardEval eval = RulesMauBinh::Evaluate(*board);
  if (eval.special == TypeMauBinh::NO_MAU_BINH) {
    for (size_t c = 0; c < 3; ++c) {
      // A mis-set board shows the last sprite of imgTypeLimbs on all three rows; otherwise each
      // row's own type is the index. The vector must therefore keep its mis-set picture at the
      // end.
      const size_t type = eval.misSet ? imgTypeLimbs.size() - 1
                                      : static_cast<size_t>(RulesMauBinh::TypeOfKey(eval.keys[c]));
      SetTypeMark(*marks[c], TypeSprite(imgTypeLimbs, type));
    }
    return;
  }
  // A special board counts as a whole, so the three marks share one sprite, and each live mark
  // gets its own slash effect as a child.
  OutGamePlayManager* services = OutGamePlayManager::instance.Get();
  for (const Handle<Sprite>* mark : marks) {
    SetTypeMark(*mark, TypeSprite(imgTypeMauBinh, static_cast<size_t>(eval.special)));
    if (services != nullptr && services->Slash && mark->Get() != nullptr) {
      GetRuntime().Instantiate(*services->Slash, &(*mark)->Object());
    }
    if (services != nullptr) PlayClip(services->slashSound);
  }
}

// Counts timeDown down in steps of kClockStep and shows the share left: with roomTime 60 and
// timeDown 45 the fill is 0.75. timeDown is shared on purpose: SetTime can correct it midway, and
// EndGame or ResetGame stop the loop at its next step by setting it to 0.
Routine GameMauBinh::TimeDown() {
  SetShown(objClock, true);
  while (timeDown > 0) {
    // The test of roomTime avoids a division by zero.
    if (Sprite* fill = imgTimeDown.Get()) fill->SetFillAmount(roomTime > 0 ? timeDown / static_cast<float>(roomTime) : 0);
    co_await Seconds(kClockStep);
    timeDown -= static_cast<float>(kClockStep);
  }
  if (Sprite* fill = imgTimeDown.Get()) fill->SetFillAmount(1);
}

void GameMauBinh::SetTime(int time) {
  timeDown = static_cast<float>(time);
  // A negative time still ends the running clock loop but is not written to the label.
  if (time >= 0) {
    if (Label* label = LbTimeDown.Get()) label->SetText(std::to_string(time));
  }
}

void GameMauBinh::SetAudioCountDown() { PlayClip(audioCountDown); }

// Sends the board as it lies, without the mis-set check and without touching isFinish or the
// buttons; that is the difference from ClickSettled. An incomplete board sends nothing.
void GameMauBinh::SendCurrentCards() {
  std::vector<int> ids = OwnBoardIds();
  if (ids.size() != kMauBinhBoardCards) return;
  SendMessageGS::SendFinish(ids, true, myOrder);
}

// Toggles between settled and arranging. A successful OwnBoard guarantees that ids holds all 13
// cards, so both messages carry a full board. Only settling is checked for a mis-set board; taking
// it back is allowed in any case.
void GameMauBinh::ClickSettled() {
  MauBinhPlayer* me = MySeat();
  std::optional<MauBinhBoard> board = OwnBoard();
  if (me == nullptr || !board) return;
  const bool finish = !isFinish;
  std::vector<int> ids = OwnBoardIds();
  if (finish) {
    // A mis-set board is refused and nothing is sent: the toggle stays off.
    if (RulesMauBinh::CheckErr(*board)) {
      if (HudMessage* hub = HudMessage::instance.Get()) {
        hub->CALLSMALLMESSAGE("Binh lủng", "Bạn đang binh lủng. Bạn có muốn kết thúc!");
      }
      return;
    }
    isFinish = true;
    ZoomIn();
    HudMessage::EnableLoadingIfAny(true);
    SendMessageGS::SendFinish(ids, true, myOrder);
    SetCaption(BtnSettled, "Xếp lại");
    SetShown(me->ShowLimbsCard, false);
  } else {
    isFinish = false;
    ZoomOut();
    SendMessageGS::SendFinish(ids, false, myOrder);
    SetCaption(BtnSettled, "Xếp Xong");
    SetShown(me->ShowLimbsCard, true);
  }
  // Tints the whole own hand when settled and clears the tint when arranging again.
  for (const Handle<CardMauBinh>& card : me->cardInHands) {
    if (card) card->SetTint(finish);
  }
}

void GameMauBinh::Finish(const std::vector<int>& order, const std::vector<bool>& isFinishs) {
  for (size_t i = 0; i < order.size(); ++i) {
    if (MauBinhPlayer* seat = GetPlayerInRoomBy(order[i])) seat->SetIsFinish(isFinishs[i]);
  }
}

// Hand states and watchers come in separate lists: orders and statePlayer run in parallel, while
// each order in spectator is simply marked as watching.
void GameMauBinh::StatePlayer(const std::vector<int>& orders, const std::vector<bool>& statePlayer,
                              const std::vector<int>& spectator) {
  Finish(orders, statePlayer);
  for (int order : spectator) {
    if (MauBinhPlayer* seat = GetPlayerInRoomBy(order)) seat->SetIsSpectator(true);
  }
}

// --- The end of a hand -------------------------------------------------------------------

void GameMauBinh::EndGame(const std::vector<int>& orders, const std::vector<int>& cards) {
  SetShown(BtnSettled, false);
  bool special = false;
  for (size_t i = 0; i < orders.size(); ++i) {
    MauBinhPlayer* seat = GetPlayerInRoomBy(orders[i]);
    if (seat == nullptr) continue;  // nobody sits there: skipped
    // The slice depends on the position in orders, not on the seats found: i = 2 takes ids 26 to
    // 38 even if an earlier order was skipped.
    const auto first = cards.begin() + static_cast<std::ptrdiff_t>(i * kMauBinhBoardCards);
    seat->SetRevealedBoard(std::vector<int>(first, first + kMauBinhBoardCards));
    special = special || RulesMauBinh::CheckMauBinh(seat->playerBoard) != TypeMauBinh::NO_MAU_BINH;
  }
  if (gameState == GameState::Started) ZoomIn();
  // One reveal at a time, as with the clock: two running together would both show results and both
  // reset the table.
  StopRoutine(reveal_);
  reveal_ = StartRoutine(special ? ShowCardMauBinh(orders) : ShowCard(orders));
  timeDown = 0;
}

// Keeps the sequence of orders but drops players who left or have no revealed board, so the result
// may be shorter than orders and must not be indexed by it.
std::vector<MauBinhPlayer*> GameMauBinh::RevealSeats(const std::vector<int>& orders) const {
  std::vector<MauBinhPlayer*> seats;
  for (int order : orders) {
    if (MauBinhPlayer* seat = GetPlayerInRoomBy(order); seat != nullptr && seat->HasRevealedBoard()) {
      seats.push_back(seat);
    }
  }
  return seats;
}

// orders is taken by value because the routine outlives EndGame's call; a reference could dangle
// after the first wait. The row-by-row comparison is left out and only the totals are shown.
Routine GameMauBinh::ShowCardMauBinh(std::vector<int> orders) {
  ShowAll(orders);
  co_await Seconds(kSpecialSeconds);
  ResetGame();
}

void GameMauBinh::TintOwnBoard(int limbs) {
  MauBinhPlayer* me = MySeat();
  if (gameState != GameState::Started || me == nullptr || me->cardInHands.size() != kMauBinhBoardCards) return;
  // Rows 1, 2 and 3 cover indexCard 0-4, 5-9 and 10-12; the last has three cards, so its end is 13
  // and not first + 5. Cards outside the row are tinted, leaving the compared row plain.
  const int first = limbs == 3 ? 10 : limbs == 2 ? 5 : 0;
  const int last = limbs == 3 ? 13 : first + 5;
  for (const Handle<CardMauBinh>& card : me->cardInHands) {
    if (card) card->SetTint(card->indexCard < first || card->indexCard >= last);
  }
}

Routine GameMauBinh::ShowCard(std::vector<int> orders) {
  SetShown(objClock, false);
  // Rows are shown from 3 down to 1. Seats are collected afresh in each pass, since a player can
  // leave during the wait, and pointers kept from the previous pass could then refer to a cleared
  // seat.
  for (int c = 3; c >= 1; --c) {
    TintOwnBoard(c);
    std::vector<MauBinhPlayer*> seats = RevealSeats(orders);
    std::vector<MauBinhBoardEval> evals;
    for (MauBinhPlayer* seat : seats) evals.push_back(RulesMauBinh::Evaluate(seat->playerBoard));
    for (size_t a = 0; a < seats.size(); ++a) {
      // win adds up the row's CompareChi results against each other board; with four boards shown
      // that is three comparisons per seat.
      int win = 0;
      for (size_t b = 0; b < seats.size(); ++b) {
        if (b != a) win += RulesMauBinh::CompareChi(evals[a], evals[b], c);
      }
      seats[a]->ShowCard(win, c);
    }
    PlayClip(audioSoChi);
    co_await Seconds(kChiSeconds);
  }
  ShowAll(orders);
  co_await Seconds(kAfterTotalsSeconds);
  ResetGame();
}

void GameMauBinh::ShowAll(const std::vector<int>& orders) {
  std::vector<MauBinhPlayer*> seats = RevealSeats(orders);
  std::vector<MauBinhBoardEval> evals;
  for (MauBinhPlayer* seat : seats) evals.push_back(RulesMauBinh::Evaluate(seat->playerBoard));
  // evals is built in the sequence of seats, so index a names the same player in both;
  // TotalAgainstAll needs that index to know whose total to form.
  for (size_t a = 0; a < seats.size(); ++a) {
    seats[a]->CheckAll(RulesMauBinh::TotalAgainstAll(evals, a), ResurltChiAt(*seats[a], orders), isChiAt);
  }
}

// Adds the difference in aces to each other revealed board, or gives 0 while the rule is off. With
// aces 2, 1 and 1 the first seat gets 1 + 1 = 2 and the others -1 + 0 = -1 each, so the table sums
// to zero.
int GameMauBinh::ResurltChiAt(const MauBinhPlayer& seat, const std::vector<int>& orders) const {
  if (!isChiAt) return 0;
  const int aces = RulesMauBinh::NumAt(seat.playerBoard);
  int result = 0;
  for (MauBinhPlayer* other : RevealSeats(orders)) {
    if (other != &seat) result += aces - RulesMauBinh::NumAt(other->playerBoard);
  }
  return result;
}

void GameMauBinh::ResetGame() {
  timeDown = 0;
  SetGAMESTATE(GameState::Idle);
  SetShown(objClock, false);
  SetShown(objGamePlaying, false);
  // The hand's seats, and every seat that shows a revealed board: a player who watched
  // the hand has no playing seats, yet the boards shown must go.
  for (MauBinhPlayer* seat : playerInRooms.Seats()) {
    // playerPlayings is read here and must not be cleared before the loop is done.
    const bool played = std::any_of(playerPlayings.begin(), playerPlayings.end(),
                                    [seat](const Handle<MauBinhPlayer>& p) { return p.Get() == seat; });
    if (!played && !seat->HasRevealedBoard() && !seat->CREATEDCARDS) continue;
    seat->ResetPlayer();
    // Requests the user's record again, so that the coins on the seat and moneyMyUser are brought
    // up to date after the hand.
    SetInfoUser(seat->idUser);
  }
  playerPlayings.clear();
  Init();
}

void GameMauBinh::Init() {
  // Puts the controls back to their state between hands. isFinish has to be cleared along with the
  // settle caption, otherwise the first click of the next hand would take back a board instead of
  // settling it.
  SetGAMESTATE(GameState::Idle);
  isFinish = false;
  SetShown(BtnReady, true);
  SetShown(BtnSettled, false);
  SetPermision(myOrder == orderHost);
  SetCaption(BtnSettled, "Xếp Xong");
  for (const Handle<Sprite>* mark : {&imgLimbs1, &imgLimbs2, &imgLimbs3}) {
    if (Sprite* s = mark->Get()) s->Object().SetActive(false);
  }
}

// --- Leaving -----------------------------------------------------------------------------

void GameMauBinh::onBtnExit() {
  // LeaveRoom is passed by name, so the text must match the entry in Methods; the warning text
  // speaks of a running hand, which the first argument reports.
  ConfirmLeaveTable(gameState == GameState::Started, &Object(), "LeaveRoom", "Thoát game",
                    "Trận đấu đang diễn ra nếu bạn thoát sẽ bị thua!");
}

void GameMauBinh::LeaveRoom() {
  // The leave message goes out before the scene change, while the table still exists.
  SendMessageGS::SendLeaveRoom();
  if (HudMessage* hub = HudMessage::instance.Get()) hub->onClickCancelBigMessage();
  GetRuntime().LoadScene(HudMessage::MAINMENU);
  ZQAdsController::ZQshowInterstitial();
}

const MethodTable* GameMauBinh::Methods() const {
  // Built once and shared by all instances. It starts from GameManager's table, so inherited
  // method names stay callable beside the four added here.
  static const MethodTable table = MethodTable(GameManager::Methods())
                                       .Add("ClickReady", &GameMauBinh::ClickReady)
                                       .Add("ClickSettled", &GameMauBinh::ClickSettled)
                                       .Add("onBtnExit", &GameMauBinh::onBtnExit)
                                       .Add("LeaveRoom", &GameMauBinh::LeaveRoom);
  return &table;
}

}  // namespace velmora
