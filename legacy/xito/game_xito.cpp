/*
 * Drives one client's view of a betting card table: seats, chips, cards, turn clocks and result
 * badges. Server events enter through OnExtensionResponse, and the message handlers turn a
 * player's order into a local seat, where seat 0 is the own one, and update that seat's view.
 * OnStart loads the clips and the deck, then CreateGame fills the seats from the room snapshot. A
 * hand runs from FristDeal through turn messages and further deals to ShowResults, or ends in
 * DealSpecialCards, and ResetGame clears the table. Timed handlers are coroutines, so they look
 * seats and objects up again after a wait.
 */
#include "legacy/xito/game_xito.h"

#include <algorithm>
#include <random>

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "legacy/xito/xito_player.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "session/card.h"
#include "session/flying_money.h"
#include "session/game_server_connection.h"
#include "session/message_check.h"
#include "session/room_snapshot.h"
#include "session/saturating.h"
#include "session/scenes.h"
#include "session/table_views.h"
#include "ui/hud_message.h"
#include "ui/notice_manager.h"
#include "ui/sound_manager.h"
#include "ui/utility.h"

namespace velmora {

namespace {

namespace M = XiToMessage;

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr Color kBright{1, 1, 1, 1};
constexpr Color kDim{120.f / 255.f, 120.f / 255.f, 120.f / 255.f, 1};
constexpr double kStep = 0.05;  // every clock step
// 80 steps of kStep make four seconds. CountDownSelectHiddenCard takes 0.0125, which is 1/80, off
// its clock at each step, so the two numbers have to change together.
constexpr int kHiddenCardSteps = 80;

void SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

void ApplySprite(Sprite& sprite, const SpriteAsset& asset) {
  sprite.SetAtlas(asset.atlas);
  sprite.SetSpriteName(asset.name);
}

// A card's face, or the deck sprite path of its id when the bundle has no sprite for it.
SpriteAsset FaceOf(const Card& card) {
  if (card.image) return *card.image;
  return SpriteAsset{"Deck/NewDeck/" + std::to_string(card.id), "Deck/NewDeck", std::to_string(card.id), 0, 0};
}

// One engine for the whole program run, seeded at the first call. In this code it only scatters
// chips and bundles; the cards come from the server's messages.
std::minstd_rand& Random() {
  static std::minstd_rand engine{std::random_device{}()};
  return engine;
}

float RandomIn(float low, float high) { return std::uniform_real_distribution<float>(low, high)(Random()); }

XiToCardValue ValueOf(const Card& card) { return {card.number, card.suite}; }

}  // namespace

// --- Seats ------------------------------------------------------------------------------

XiToPlayer* GameXiTo::SeatView(int seat) const {
  if (seat < 0 || seat >= static_cast<int>(objPlayers.size())) return nullptr;
  return objPlayers[seat].Get();
}

// Null both for an order that maps to no seat and for a seat nobody sits on, so a handler can drop
// a message about a player who is gone. `me` is the own order as the message gives it, which need
// not be read from myOrder.
XiToPlayer* GameXiTo::SeatedAt(int me, int order) const {
  XiToPlayer* view = SeatView(ReturnPlayerPosition(me, order));
  return view != nullptr && view->Seated() ? view : nullptr;
}

// One handle of a seat's view; empty for a seat outside the table.
template <class T, class Owner>
T* GameXiTo::SeatPart(int seat, Handle<T> Owner::*part) const {
  // Owner is deduced apart from XiToPlayer because the type of &XiToPlayer::x names the base class
  // when x is inherited. A handle whose object is gone gives null as well, so callers test one
  // pointer for all three cases.
  XiToPlayer* view = SeatView(seat);
  return view != nullptr ? (view->*part).Get() : nullptr;
}

SceneObject* GameXiTo::ReturnPlayer(int seat) const { return SeatPart(seat, &XiToPlayer::cardHolder); }

SceneObject* GameXiTo::ReturnPlayerInfo(int seat) const { return SeatPart(seat, &XiToPlayer::infoPanel); }

Label* GameXiTo::ReturnPlayerText(int seat) const { return SeatPart(seat, &XiToPlayer::actionText); }

Label* GameXiTo::ReturnPlayerMoneyText(int seat) const { return SeatPart(seat, &XiToPlayer::txtUserMoney); }

Label* GameXiTo::ReturnPlayerUserNameText(int seat) const { return SeatPart(seat, &XiToPlayer::txtUserName); }

// The badges live in arrays of kSeats entries beside objPlayers, so the range is checked here
// instead of through SeatView.
Sprite* GameXiTo::ReturnPlayerLabel(int seat) const {
  return seat >= 0 && seat < kSeats ? Labels[seat].Get() : nullptr;
}

Sprite* GameXiTo::ReturnPlayerResult(int seat) const {
  return seat >= 0 && seat < kSeats ? Results[seat].Get() : nullptr;
}

// plCoins is the number later sums are made from, and the label is just its formatted text. The
// amount is kept even when the seat has no money label.
void GameXiTo::SetSeatMoney(int seat, int64_t money) {
  XiToPlayer* view = SeatView(seat);
  if (view == nullptr) return;
  view->plCoins = money;
  if (Label* text = view->txtUserMoney.Get()) text->SetText(Utility::ConvertMoneyFormat(money));
}

int64_t GameXiTo::SeatMoney(int seat) const {
  XiToPlayer* view = SeatView(seat);
  return view != nullptr ? view->plCoins : 0;
}

std::vector<EmotionSeat*> GameXiTo::EmotionSeats() { return SeatPointers<EmotionSeat>(objPlayers); }

void GameXiTo::SetInfoUser(const std::string& userId) {
  FetchUserInfo(*this, userId, [this](const UserData& record) {
    // The views are gathered inside the callback, so they are the table's views at the moment the
    // record is handled, not those at the time of the request.
    std::vector<XiToPlayer*> views;
    for (const auto& view : objPlayers) views.push_back(view.Get());
    for (XiToPlayer* seat : SeatsOfUser(views, record)) {
      seat->UpdatePlayerInfo(record.userName, record.userCoins, record.userAvatarId);
    }
  });
}

void GameXiTo::PlayClip(const std::optional<ClipAsset>& clip) const {
  if (clip) SoundManager::Instance().PlaySingle(clip, 0);
}

void GameXiTo::PlayRandom(const std::vector<ClipAsset>& clips) const { SoundManager::Instance().PlayRandom(clips); }

// --- Creation and start -----------------------------------------------------------------

void GameXiTo::OnWake() {
  GameManager::OnWake();
  isPlaying = false;
  isResetted = true;
  SetShown(objGamePlaying, false);
  SetGAMESTATE(GameState::Ready);
  playerInRooms.Clear();
  gameKind = 6;
}

void GameXiTo::OnStart() {
  Runtime& rt = GetRuntime();
  const std::string voices = "GamePlay/XiTo/Sound/xito/";
  ChoiToiBenClips = rt.Assets().ClipsIn(voices + "choi_toi_ben");
  NhuongToClips = rt.Assets().ClipsIn(voices + "nhuong_to");
  TheoClips = rt.Assets().ClipsIn(voices + "theo");
  ToClips = rt.Assets().ClipsIn(voices + "to");
  To1Phan4Clips = rt.Assets().ClipsIn(voices + "to_1_phan_4");
  To1Phan2Clips = rt.Assets().ClipsIn(voices + "to_1_phan_2");
  ToTatCaClips = rt.Assets().ClipsIn(voices + "to_tat_ca");
  ToGapDoiClips = rt.Assets().ClipsIn(voices + "to_x2");
  UpBoClips = rt.Assets().ClipsIn(voices + "up_bo");
  deck = std::make_shared<Deck>();
  deck->LoadDeck();
  // The seat limit is set before CreateGS and CreateGame run, and the deck above is loaded before
  // CreateGame can put players at the table.
  MainMenu::MAXPLAYER = kSeats;
  CreateGS();
  CreateGame();
  playerCardsList.clear();
  // The text is the name under which Methods() registers PingToServer; renaming one means renaming
  // the other.
  CallRepeating("PingToServer", 1, 3);
}

void GameXiTo::CreateGame() {
  std::optional<RoomSnapshot> snapshot = ReadRoomOrLeave(kSeats);
  // Without a snapshot the method ends here, before it writes any room field or seat. The returned
  // expression is a void call.
  if (!snapshot) return ZQAdsController::ZQshowInterstitial();
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  roomIndex = snapshot->idRoom;
  SetRoomType(snapshot->roomType);
  // A room that does not state its kind gets 6, the same value OnWake starts with.
  SetGameKind(room->Has("GameKind") ? room->GetInt("GameKind") : 6);
  roomMoney = snapshot->money;
  roomTime = snapshot->time;
  timeOfTurn = snapshot->time;
  maxMember = room->GetInt("MaxMember");
  password = room->GetText("Password");
  isHost = snapshot->isCreate;
  MainMenu::IS_HOST = snapshot->isCreate;
  // This has to stay ahead of the code below, which reads myOrder and orderHost to place players
  // on seats and to mark the host.
  TakeSeatOf(*snapshot);
  if (!snapshot->isCreate) Log::Debug("Host: " + std::to_string(orderHost));
  MainMenu::MY_CURRENT_ORDER = myOrder;
  switch (roomType) {
    case 2: SetText(RoomTypeText, "VIP"); break;
    case 1: SetText(RoomTypeText, "Đại gia"); break;
    case 0: SetText(RoomTypeText, "Bình dân"); break;
    default: break;
  }
  // A client that has just created the room starts with no locked seats; anyone else takes the
  // locks from the snapshot.
  SetLockRoom(snapshot->isCreate ? std::vector<int>{} : snapshot->lockedOrders);
  SetRoom(roomMoney, roomTime);
  for (const RoomSnapshot::Seat& player : snapshot->players) {
    const int seat = ReturnPlayerPosition(myOrder, player.order);
    XiToPlayer* view = SeatView(seat);
    // An order that falls outside the table is skipped, and the other players are still seated.
    if (view == nullptr) continue;
    Log::Debug("ID : " + player.idUser + "-" + std::to_string(player.order));
    view->SetPlayer(player.idUser, player.order);
    SetShown(view->objUI, true);
    if (seat != 0) seatMarkers.ShowEmpty(seat, false);
    if (gameState == GameState::Started) view->ActivePlayer(player.playerState);
    view->SetPlayerState(player.playerState);
    if (player.order == orderHost) view->SetPlayerIsHost();
    playerInRooms.Add(view);
    SetInfoUser(player.idUser);
  }
  // Comes after the loop because InitGame stops the clocks of the views in playerInRooms, which
  // the loop fills.
  InitGame();
}

// The server names locked places by order, while the markers work by seat; the lambda does the
// conversion with the current myOrder, so that must be set first.
void GameXiTo::SetLockRoom(const std::vector<int>& orders) {
  seatMarkers.SetLockOrders(orders, [this](int order) { return ReturnPlayerPosition(myOrder, order); });
}

void GameXiTo::SetRoom(int64_t money, int time) {
  ShowRoom(money, time, {RoomNumberText.Get(), PrizeText.Get(), TimeTurnText.Get()});
}

void GameXiTo::InitGame() {
  HideTimeAllPlayer();
  // Everything is hidden first, then SetPermision shows the buttons that fit. In the other order
  // the start or ready button would vanish again.
  HideAllButton();
  if (gameState == GameState::Started) {
    SetShown(objGamePlaying, true);
  } else {
    SetPermision(myOrder == orderHost);
  }
}

// Picks the buttons for the time between hands: start and settings for the host, ready for the
// others. UnReadyBtn is not touched here; InitGame and ResetGame hide it beforehand through
// HideAllButton.
void GameXiTo::SetPermision(bool host) {
  if (host) {
    SetShown(StartGameBtn, true);
    SetShown(ReadyBtn, false);
    SetShown(SettingBtn, true);
    return;
  }
  SetShown(StartGameBtn, false);
  SetShown(SettingBtn, false);
  if (SceneObject* button = ReadyBtn.Get()) {
    if (SceneObject* label = button->Find("Label")) {
      if (Label* text = label->GetComponent<Label>()) text->SetText("Sẵn Sàng");
    }
  }
  SetShown(ReadyBtn, true);
}

// Covers the ready, start and betting buttons. SettingBtn is left out, so hiding the betting
// buttons during play does not change it.
void GameXiTo::HideAllButton() {
  for (const Handle<SceneObject>* button : {&ReadyBtn, &UnReadyBtn, &StartGameBtn, &ToBtn, &NhuongToBtn, &TheoBtn,
                                            &UpBoBtn}) {
    SetShown(*button, false);
  }
}

void GameXiTo::HideTimeAllPlayer() {
  for (XiToPlayer* view : playerInRooms.Seats()) view->StopTimeToThink();
}

void GameXiTo::ShowGamePlaying() {
  if (Label* text = GamePlayingText.Get()) {
    text->SetText("Bàn đang chơi, vui lòng chờ...");
    text->Object().SetActive(true);
  }
}

void GameXiTo::OnBuzz() { SetShown(BuzzObject, true); }

void GameXiTo::ResetPlayer(int seat) {
  if (XiToPlayer* view = SeatView(seat)) view->ClearSeat();
}

void GameXiTo::PingToServer() { XitoGSRequest::SendPing(); }

void GameXiTo::OnExtensionResponse(const KeyValueObject& event) { DispatchTo<XiToGSResponse>(event); }

// --- Ready and room information ---------------------------------------------------------

void GameXiTo::Ready(int order) { MarkReady(order, true); }

void GameXiTo::UnReady(int order) { MarkReady(order, false); }

// Ready messages carry no own order, so the seat is worked out from myOrder. For seat 0 the two
// buttons swap, so that one of them offers the opposite of the present state.
void GameXiTo::MarkReady(int order, bool ready) {
  const int seat = ReturnPlayerPosition(myOrder, order);
  XiToPlayer* view = SeatView(seat);
  if (view == nullptr || !view->Seated()) return;
  SetShown(view->objReady, ready);
  if (seat == 0) {
    SetShown(ReadyBtn, !ready);
    SetShown(UnReadyBtn, ready);
  }
}

void GameXiTo::SetRoomInfo(const M::RoomInfo& m) {
  PlayClip(enterSound);
  Log::Debug("User: " + std::to_string(m.me) + "--Host: " + std::to_string(m.host));
  // The room information is the whole roster: seats it does not name are emptied.
  myOrder = m.me;
  MainMenu::MY_CURRENT_ORDER = myOrder;
  std::array<bool, kSeats> named{};
  // `ids` and `ready` are read at the index of `users`, so the three lists must be equally long
  // and in the same order.
  for (size_t i = 0; i < m.users.size(); ++i) {
    const int seat = ReturnPlayerPosition(m.me, m.users[i]);
    XiToPlayer* view = SeatView(seat);
    if (view == nullptr) continue;
    named[seat] = true;
    // Must be read before SetPlayer overwrites idUser. Afterwards the ids would match and the
    // profile of a new player would not be requested.
    const bool newcomer = view->idUser != m.ids[i];
    view->SetPlayer(m.ids[i], m.users[i]);
    SetShown(view->objUI, true);
    if (seat != 0) seatMarkers.ShowEmpty(seat, false);
    view->SetPlayerState(m.ready[i]);
    if (m.users[i] == m.host) view->SetPlayerIsHost();
    playerInRooms.Add(view);
    if (newcomer) SetInfoUser(m.ids[i]);
  }
  // Starts at 1 so that the own seat is not emptied, even if the roster leaves it out.
  for (int seat = 1; seat < kSeats; ++seat) {
    XiToPlayer* view = SeatView(seat);
    if (named[seat] || view == nullptr || !view->Seated()) continue;
    view->ClearSeat();
    playerInRooms.Remove(view);
    seatMarkers.ShowEmpty(seat, true);
  }
  SetLockRoom(m.locks);
  SetOrderHost(m.host);
  MainMenu::IS_HOST = isHost;
  // The host's buttons are offered only between hands. While isPlaying holds, ResetGame brings
  // them back later through SetPermision.
  if (ReturnPlayerPosition(m.me, m.host) == 0 && !isPlaying) {
    SetShown(ReadyBtn, false);
    SetShown(StartGameBtn, true);
    SetShown(SettingBtn, true);
  }
}

// --- Turns ------------------------------------------------------------------------------

void GameXiTo::ResetTime() {
  // Stops the running countdown before refilling the clock; otherwise its next step would take a
  // piece off the full clock again.
  StopRoutine("CountDownTimePlayerTurn");
  if (Sprite* clock = TimeOfTurnObject.Get()) clock->SetFillAmount(1);
}

// The countdown only lowers the clock from where it stands, so the turn offers call ResetTime
// first to begin with a full one.
void GameXiTo::StartOwnClock() {
  if (Sprite* clock = TimeOfTurnObject.Get()) clock->Object().SetActive(true);
  StartRoutine(CountDownTimePlayerTurn(), "CountDownTimePlayerTurn");
}

void GameXiTo::StartOtherClock() { StartRoutine(CountDownTimeOtherTurn(), "CountDownTimeOtherTurn"); }

Routine GameXiTo::CountDownTimePlayerTurn() {
  // Twenty steps of 0.05 s make a second. With timeOfTurn 15 there are 300 steps, each taking
  // 1/300 off the clock. A time of zero or less gives a step of 1, which avoids the division, and
  // saturation keeps a huge time from overflowing.
  const int steps = SaturatingMul(20, timeOfTurn);
  const float step = steps > 0 ? 1.f / static_cast<float>(steps) : 1.f;
  for (int i = steps; i >= 0; --i) {
    if (Sprite* clock = TimeOfTurnObject.Get()) clock->SetFillAmount(std::max(0.f, clock->fill_amount() - step));
    co_await Seconds(kStep);
  }
}

Routine GameXiTo::CountDownTimeOtherTurn() {
  // The seat is read from currentPlayerPosition when the routine starts, so callers must set that
  // field before StartOtherClock. On the own turn the routine ends at once, which lets callers
  // start it without checking whose turn it is.
  if (currentPlayerPosition == 0) co_return;
  XiToPlayer* view = SeatView(currentPlayerPosition);
  Handle<Sprite> ring = view != nullptr ? view->imgTime : Handle<Sprite>();
  if (!ring) co_return;
  // Remembers whose ring is lit. currentPlayerPosition moves on with the next turn, but the stop
  // still has to find this ring.
  otherTurnRing_ = currentPlayerPosition;
  ring->Object().SetActive(true);
  ring->SetFillAmount(1);
  const int steps = SaturatingMul(20, timeOfTurn);
  const float step = steps > 0 ? 1.f / static_cast<float>(steps) : 1.f;
  int counter = steps;
  while (true) {
    --counter;
    if (counter < 0) {
      // The handle is asked again at each step, because the ring can disappear during a wait.
      if (Sprite* r = ring.Get()) {
        r->Object().SetActive(false);
        r->SetFillAmount(1);
      }
      co_return;
    }
    if (Sprite* r = ring.Get()) r->SetFillAmount(std::max(0.f, r->fill_amount() - step));
    co_await Seconds(kStep);
  }
}

// Stopping the routine cuts it off before its own ending can hide the ring, so that is done here.
// Call it before starting the next player's clock, or the earlier ring stays lit. With nobody's
// ring noted the seat is -1, SeatView gives null, and nothing is hidden.
void GameXiTo::StopCountDownTimeOtherTurn() {
  StopRoutine("CountDownTimeOtherTurn");
  if (XiToPlayer* view = SeatView(otherTurnRing_)) {
    if (Sprite* ring = view->imgTime.Get()) {
      ring->Object().SetActive(false);
      ring->SetFillAmount(1);
    }
  }
  otherTurnRing_ = -1;
}

// Gives the text shown at the acting player's seat and plays the matching voice as a side effect,
// so call it once for an action. The raises add a coin sound; a call does not. An unknown action
// plays nothing and yields an empty text, which clears the seat's label.
std::string GameXiTo::ReturnTextAndPlaySoundByAction(int action) {
  switch (action) {
    case XiToUtility::TO: PlayClip(toCoinSound); PlayRandom(ToClips); return "Tố";
    case XiToUtility::TO_GAP_DOI: PlayClip(toCoinSound); PlayRandom(ToGapDoiClips); return "Tố gấp đôi";
    case XiToUtility::TO_1_PHAN_4: PlayClip(toCoinSound); PlayRandom(To1Phan4Clips); return "Tố 1/4";
    case XiToUtility::TO_1_PHAN_2: PlayClip(toCoinSound); PlayRandom(To1Phan2Clips); return "Tố 1/2";
    case XiToUtility::TO_TAT_CA: PlayClip(toTatCaCoinSound); PlayRandom(ToTatCaClips); return "Tố tất cả";
    case XiToUtility::THEO: PlayRandom(TheoClips); return "Theo";
    case XiToUtility::CHOI_TOI_BEN: PlayRandom(ChoiToiBenClips); return "Chơi tới bến";
    default: return "";
  }
}

// The own turn while nobody has raised yet: raise, leave it to the next player, or fold.
void GameXiTo::OfferFirstRaise() {
  // Does not check whose turn it is, unlike OfferTurn; StartTo and NhuongTo call it only when
  // currentPlayerPosition is 0.
  SetShown(ToBtn, true);
  SetShown(NhuongToBtn, true);
  SetShown(UpBoBtn, true);
  ResetTime();
  StartOwnClock();
}

// The own turn after another player's action: call (taking presses unless `canCall` is
// false), raise or fold.
void GameXiTo::OfferTurn(int seat, bool canCall) {
  if (seat != 0) return;
  if (SceneObject* call = TheoBtn.Get()) {
    // Set at each offer, not only when the call is barred, because the button keeps its state. An
    // offer after a fold switches it off, and the next one has to switch it on again.
    if (Button* button = call->GetComponent<Button>()) button->SetClickable(canCall);
  }
  SetShown(TheoBtn, true);
  SetShown(ToBtn, true);
  SetShown(UpBoBtn, true);
  ResetTime();
  StartOwnClock();
}

// Shared path of the three turn messages. `before` is the player who just acted and gets the
// action text; `target` is next and gets the clock. If m.target equals m.me the seat is 0, so no
// ring is lit and OfferTurn shows the own buttons. When the round closes, the buttons stay hidden
// until a later message such as StartTo or DealFinalCard offers them.
void GameXiTo::TurnMessage(const M::Turn& m, bool resetTime, bool closesRound) {
  StopCountDownTimeOtherTurn();
  // Only NextTurn asks for this; the two closing messages leave the own clock as it is.
  if (resetTime) ResetTime();
  const int next = ReturnPlayerPosition(m.me, m.target);
  currentPlayerPosition = next;
  StartOtherClock();
  HideAllButton();
  const std::string label = ReturnTextAndPlaySoundByAction(m.action);
  if (SeatedAt(m.me, m.before) != nullptr) {
    if (Label* text = ReturnPlayerText(ReturnPlayerPosition(m.me, m.before))) text->SetText(label);
  }
  if (!closesRound) OfferTurn(next);
}

void GameXiTo::StartTo(const M::StartTo& m) {
  StopCountDownTimeOtherTurn();
  currentPlayerPosition = ReturnPlayerPosition(m.me, m.strongest);
  StartOtherClock();
  HideAllButton();
  if (currentPlayerPosition == 0) OfferFirstRaise();
}

void GameXiTo::NextTurn(const M::Turn& m) { TurnMessage(m, true, false); }
void GameXiTo::FollowNextTurn(const M::Turn& m) { TurnMessage(m, false, true); }
void GameXiTo::FollowFinalTurn(const M::Turn& m) { TurnMessage(m, false, true); }

void GameXiTo::NhuongTo(const M::NhuongTo& m) {
  PlayRandom(NhuongToClips);
  StopCountDownTimeOtherTurn();
  currentPlayerPosition = ReturnPlayerPosition(m.me, m.target);
  StartOtherClock();
  // Hide first, offer after: OfferFirstRaise below shows three of the buttons this call hides.
  HideAllButton();
  if (SeatedAt(m.me, m.before) != nullptr) {
    if (Label* text = ReturnPlayerText(ReturnPlayerPosition(m.me, m.before))) text->SetText("Nhường tố");
  }
  if (currentPlayerPosition == 0) OfferFirstRaise();
}

// --- Money and chips --------------------------------------------------------------------

void GameXiTo::UpdateMoney(const M::UpdateMoney& m) {
  const int seat = ReturnPlayerPosition(m.me, m.target);
  XiToPlayer* view = SeatedAt(m.me, m.target);
  // The server sends the balance that remains, so it replaces the seat's amount and is not
  // subtracted from it.
  if (view != nullptr) SetSeatMoney(seat, m.remaining);
  SetText(FollowMoney, "Theo: " + Utility::ConvertMoneyFormat(m.follow));
  SetText(TotalMoney, Utility::ConvertMoneyFormat(m.total));
  // A stake is never negative (the dispatcher refuses one), so the quotient cannot trap.
  const int64_t stakes = roomMoney > 0 ? m.follow / roomMoney : 0;
  // One chip for each room stake in the call, at most four. With a stake of 1000, a call of 2500
  // gives 2 chips and a call of 9000 gives 4. Clamping before the cast keeps a large quotient from
  // being cut to a wrong int.
  const int chips = static_cast<int>(std::clamp<int64_t>(stakes, 0, 4));
  // A count of 0 still starts the routine, which then throws no chip but can gather the pile into
  // a bundle.
  if (view != nullptr) StartRoutine(CreateSimpleChip(&view->Object(), chips));
}

Routine GameXiTo::CreateSimpleChip(SceneObject* seatObject, int count) {
  SceneObject* chips = ChipCollection.Get();
  if (chips == nullptr || !chipTemplate || seatObject == nullptr) co_return;
  Runtime& rt = GetRuntime();
  for (int i = 0; i < count; ++i) {
    const float x = RandomIn(-100, 0);
    const float y = RandomIn(-70, 80);
    // The chip starts at the seat's position but is a child of the chip pile, so the slide below
    // ends at a random point in the pile's own coordinates. seatObject is not used after the wait,
    // when the pointer might no longer hold.
    SceneObject* chip = rt.Instantiate(*chipTemplate, seatObject->Position(), chips);
    if (chip == nullptr) continue;
    chip->SetLocalScale({1, 1, 1});
    chip->SetActive(true);
    Tweens::SlideTo(chip, {x, y, 0}, 0.3, {.ease = Ease::Linear, .space = Space::Local});
  }
  // As long as the slide, so the chips have landed before they may be swept up.
  co_await Seconds(0.3);
  // Fetched again through the handle, because the pile may have been destroyed during the wait.
  chips = ChipCollection.Get();
  SceneObject* bundles = BundleCollection.Get();
  // Child 0 stays in the pile for good, so a sweep needs at least six chips beside it. With seven
  // children, one bundle appears and the six children from index 1 on are destroyed.
  if (chips == nullptr || chips->Children().size() <= 6 || bundles == nullptr || !bundleTemplate) co_return;
  SceneObject* bundle = rt.Instantiate(*bundleTemplate, bundles);
  if (bundle == nullptr) co_return;
  bundle->SetLocalPosition({RandomIn(0, 80), RandomIn(-48, 100), 0});
  bundle->SetLocalScale({1, 1, 1});
  bundle->SetActive(true);
  // Works on a copy of the list, so that destroying children cannot disturb the loop.
  const std::vector<SceneObject*> all = chips->Children();
  for (size_t i = 1; i < all.size(); ++i) rt.Destroy(all[i]);
}

// --- Leaves, settings, reset ------------------------------------------------------------

void GameXiTo::PlayerLeaveRoom(const M::Leave& m) {
  const int seat = ReturnPlayerPosition(m.me, m.target);
  if (seat == 0) {
    ResetTime();
    // The server took the own seat away: back to the room list.
    GetRuntime().LoadScene(Scenes::LIST_ROOM);
    return;
  }
  // If the departure ends the hand, the winner is paid here, before the seat is cleared. kNoOrder
  // marks a message without a winner.
  if (m.finished && m.winner != MessageCheck::kNoOrder && SeatedAt(m.me, m.winner) != nullptr) {
    const int winner = ReturnPlayerPosition(m.me, m.winner);
    FloatText(winner, "+ " + Utility::ConvertMoneyFormat(m.moneyWin), kYellow);
    TellSeatMoney(SeatView(winner), m.moneyWin, true);
    // The win is added to the balance the seat already shows: 5000 and a win of 3000 give 8000.
    // The sum stops at the limit of the type instead of wrapping.
    SetSeatMoney(winner, SaturatingAdd(SeatMoney(winner), m.moneyWin));
    if (winner == 0) PlayClip(winSound);
  }
  PlayerLeaveRoomNotPlaying(m);
}

// Also the second half of PlayerLeaveRoom. The own seat is checked again because this method can
// be called without going through that one.
void GameXiTo::PlayerLeaveRoomNotPlaying(const M::Leave& m) {
  const int seat = ReturnPlayerPosition(m.me, m.target);
  if (seat == 0) {
    GetRuntime().LoadScene(Scenes::LIST_ROOM);
    return;
  }
  XiToPlayer* view = SeatedAt(m.me, m.target);
  if (view == nullptr) return;
  // The turn clock stops only if it belongs to the player who leaves; another player's turn goes
  // on. It comes before ClearSeat, while the ring is still known as this seat's.
  if (otherTurnRing_ == seat) StopCountDownTimeOtherTurn();
  view->ClearSeat();
  playerInRooms.Remove(view);
  seatMarkers.ShowEmpty(seat, true);
  // A new host is named only when the old one left and someone remains. isHost is read after
  // SetOrderHost, and the host's buttons wait until no hand is running.
  if (m.isHost && m.nextHost != MessageCheck::kNoOrder) {
    SetOrderHost(m.nextHost);
    MainMenu::IS_HOST = isHost;
    if (XiToPlayer* host = SeatedAt(m.me, m.nextHost)) host->SetPlayerIsHost();
    if (isHost && !isPlaying) SetPermision(true);
  }
}

void GameXiTo::GameIsPlaying(const M::GameIsPlaying& m) {
  // Players who sit out get a grey picture, the second child of their info panel. ResetGame turns
  // it white again.
  for (int order : m.notReady) {
    if (SeatedAt(m.me, order) == nullptr) continue;
    SceneObject* info = ReturnPlayerInfo(ReturnPlayerPosition(m.me, order));
    if (info != nullptr && info->Children().size() > 1) {
      if (Sprite* image = info->Children()[1]->GetComponent<Sprite>()) image->SetColor(kGrey);
    }
  }
  SetShown(ReadyBtn, false);
  ShowGamePlaying();
}

void GameXiTo::SettingRoom(const M::SettingRoom& m) {
  std::vector<int> seats;
  for (int order : m.locks) seats.push_back(ReturnPlayerPosition(m.me, order));
  seatMarkers.SetLockRoom(seats);
  // The notices compare the new values with the old roomMoney and roomTime, so they must come
  // before SetRoom is given the new ones.
  if (m.money != roomMoney) FloatText(0, "Số tiền cược đã được thay đổi: " + Utility::ConvertMoneyFormat(m.money), kYellow);
  if (m.time != roomTime) FloatText(0, "Thời gian đã được thay đổi: " + std::to_string(m.time) + "s", kYellow);
  password = m.password;
  SetRoom(m.money, m.time);
  timeOfTurn = m.time;
}

void GameXiTo::ResetGame() {
  HideAllButton();
  // Has to be stopped by name: left running, it would send the hidden card choice to the server at
  // its end, after the hand is over.
  StopRoutine("CountDownSelectHiddenCard");
  StopCountDownTimeOtherTurn();
  ResetTime();
  SetShown(BlackBackground, false);
  SetShown(TwoFristCardsPopup, false);
  for (int seat = 0; seat < kSeats; ++seat) {
    if (SceneObject* holder = ReturnPlayer(seat)) {
      for (SceneObject* card : holder->Children()) GetRuntime().Destroy(card);
    }
    if (Sprite* badge = ReturnPlayerLabel(seat)) badge->Object().SetActive(false);
    if (Sprite* badge = ReturnPlayerResult(seat)) badge->Object().SetActive(false);
    if (Label* text = ReturnPlayerText(seat)) text->SetText("");
    if (SceneObject* info = ReturnPlayerInfo(seat)) {
      // Brings back the own info panel, which FristDeal hides for the length of a hand.
      info->SetActive(true);
      if (info->Children().size() > 1) {
        if (Sprite* image = info->Children()[1]->GetComponent<Sprite>()) image->SetColor(Color::White());
      }
    }
    if (XiToPlayer* view = SeatView(seat); view != nullptr && view->Seated()) {
      view->ActivePlayer(true);
      // Players other than the host must declare themselves ready again for the next hand. The
      // host starts the game instead and keeps its state.
      if (view->order != orderHost) view->SetPlayerState(false);
    }
  }
  for (const Handle<SceneObject>* pile : {&ChipCollection, &BundleCollection}) {
    if (SceneObject* p = pile->Get()) {
      const std::vector<SceneObject*> all = p->Children();
      // Starts at 1 to keep the first child, the same rule CreateSimpleChip follows when it sweeps
      // chips.
      for (size_t i = 1; i < all.size(); ++i) GetRuntime().Destroy(all[i]);
    }
  }
  playerCardsList.clear();
  ownFirstCards = {kXiToNoCard, kXiToNoCard};
  SetText(FollowMoney, "");
  SetText(TotalMoney, "");
  SetShown(objGamePlaying, false);
  if (Label* text = GamePlayingText.Get()) text->Object().SetActive(false);
  SetGAMESTATE(GameState::Idle);
  // FristDeal looks at this flag after dealing, so a reset during the deal keeps the hidden card
  // popup from opening on a cleared table.
  isPlaying = false;
  SetResetted();
  // Runs after HideAllButton at the top, which would otherwise take these buttons away.
  SetPermision(myOrder == orderHost);
}

// --- Cards ------------------------------------------------------------------------------

Card* GameXiTo::DeckCard(int id) const { return deck ? deck->GetCard(ReturnXiToIdCard(id)) : nullptr; }

// The new card is a child of the seat's holder at once, so child positions follow the order of
// dealing; other methods rely on child 0 being the hidden card. It keeps the sample's look and
// value until SetCard is called.
SceneObject* GameXiTo::NewCard(int seat) {
  SceneObject* holder = ReturnPlayer(seat);
  if (holder == nullptr || !CardSample) return nullptr;
  SceneObject* card = GetRuntime().Instantiate(*CardSample, holder->Position(), holder);
  if (card == nullptr) return nullptr;
  card->SetActive(true);
  if (seat == 0) card->SetLocalScale({kOwnCardScale, kOwnCardScale, 1});
  if (FinalCardClick* tap = card->GetComponent<FinalCardClick>()) tap->gameManager = this;
  return card;
}

// Changes value and picture together. FinalResult and DealSpecialCards rate a hand from the Card
// components, so a face changed without its value would give a wrong badge.
void GameXiTo::SetCard(SceneObject& cardObject, const Card& sample) {
  if (Card* card = cardObject.GetComponent<Card>()) {
    card->id = sample.id;
    card->number = sample.number;
    card->suite = sample.suite;
    card->image = sample.image;
  }
  if (Sprite* sprite = cardObject.GetComponent<Sprite>()) ApplySprite(*sprite, FaceOf(sample));
}

void GameXiTo::SetFristCard(SceneObject& cardObject, const Card& sample) { SetCard(cardObject, sample); }

void GameXiTo::MoveCard(SceneObject& card, SceneObject& holder) {
  // The callback runs 0.4 s later and the holder may be gone by then, so it keeps a handle and not
  // the reference.
  Handle<SceneObject> target = &holder;
  Tweens::SlideTo(&card, holder.Position(), 0.4, {.ease = Ease::Linear, .on_finish = [this, target] {
                                                    if (SceneObject* h = target.Get()) ReSortCards(h);
                                                  }});
}

// Spreads the cards evenly around the holder's centre, by offsets of width divided by a constant;
// a smaller divisor puts a card further out. With width 120, five own cards go to about -198,
// -100, 0, 100 and 198, and five cards of another seat to -96, -48, 0, 48 and 96. An empty holder
// or one with more than five cards is left alone.
void GameXiTo::ReSortCards(SceneObject* holder) {
  if (holder == nullptr) return;
  const std::vector<SceneObject*> cards = holder->Children();
  const size_t n = cards.size();
  if (n == 0 || n > 5) return;
  // The own holder is recognised by a '0' in its name, so the scene's holder names matter: another
  // seat's holder must not contain that digit.
  const bool own = holder->Name().find('0') != std::string::npos;
  const Vec3 p = holder->Position();
  const float a = own ? 1.2f : 2.5f;
  const float b = own ? 2.5f : 5.f;
  const float c4 = own ? 0.8333333f : 1.6f;
  const float c5 = own ? 0.6060606f : 1.25f;
  const float w = width;
  auto moveX = [&](size_t i, float x, double seconds = 0.3) {
    Tweens::SlideTo(cards[i], {x, p.y, 0}, seconds, {.ease = Ease::Linear});
  };
  auto moveToP = [&](size_t i, double seconds) { Tweens::SlideTo(cards[i], p, seconds, {.ease = Ease::Linear}); };
  switch (n) {
    case 1: break;
    case 2: moveX(0, p.x - w / b); moveX(1, p.x + w / b); break;
    case 3: moveX(0, p.x - w / a); moveToP(1, 0.2); moveX(2, p.x + w / a); break;
    case 4: moveX(0, p.x - w / c4); moveX(1, p.x - w / b); moveX(2, p.x + w / b); moveX(3, p.x + w / c4); break;
    case 5:
      moveX(0, p.x - w / c5); moveX(1, p.x - w / a); moveToP(2, 0.3); moveX(3, p.x + w / a); moveX(4, p.x + w / c5);
      break;
    default: break;
  }
  // Only the newest card gets a depth. As cards come in one by one and this runs after each, they
  // end up at 1, 2, 3 and so on, each above the one before.
  if (Sprite* last = cards.back()->GetComponent<Sprite>()) last->SetDepth(n == 1 ? 1 : static_cast<int>(n));
}

// A category outside the table of sprites gives no sprite, so the index below stays in range.
std::optional<SpriteAsset> GameXiTo::ReturnLabelSprite(const std::vector<XiToCardValue>& cards) const {
  const int category = XiToUtility::ReturnValueOfCards(cards);
  if (category < 0 || category >= kCategories) return std::nullopt;
  return categorySprites[category];
}

namespace {

// Shows `badge` with `sprite` (when there is one) at `scale`.
void ShowBadge(Sprite* badge, const std::optional<SpriteAsset>& sprite, float scale) {
  // Without a sprite the badge is still shown, with the picture and size it had before.
  if (badge == nullptr) return;
  if (sprite) {
    ApplySprite(*badge, *sprite);
    badge->SetSize(sprite->width, sprite->height);
  }
  badge->Object().SetLocalScale({scale, scale, 1});
  badge->Object().SetActive(true);
}

}  // namespace

void GameXiTo::SetLabelSprite(Sprite* badge, const std::optional<SpriteAsset>& sprite, bool own) {
  ShowBadge(badge, sprite, own ? 1.f : 0.7f);
}

void GameXiTo::SetResultSprite(Sprite* badge, const std::optional<SpriteAsset>& sprite, bool own) {
  ShowBadge(badge, sprite, own ? 1.5f : 1.2f);
}

// --- Deals ------------------------------------------------------------------------------

Routine GameXiTo::FristDeal(M::FirstDeal m) {
  // The message is taken by value because the coroutine outlives the call: after the first wait a
  // reference to the caller's message could dangle. The other timed handlers do the same.
  timeOfTurn = m.time;
  isPlaying = true;
  HideAllButton();
  isResetted = false;
  SetText(FollowMoney, "Theo: " + Utility::ConvertMoneyFormat(roomMoney));
  // The pot opens with one room stake from each dealt player: three players at 1000 show 3000.
  SetText(TotalMoney, Utility::ConvertMoneyFormat(SaturatingMul(roomMoney, static_cast<int64_t>(m.players.size()))));
  if (SceneObject* own = ReturnPlayerInfo(0)) own->SetActive(false);
  // One card to each player in turn, then a second round. With three players that takes six waits
  // of 0.4 s. The seat is checked for each card, because a player can leave during a wait.
  for (int round = 0; round < 2; ++round) {
    for (int order : m.players) {
      if (SeatedAt(m.me, order) == nullptr) continue;
      const int seat = ReturnPlayerPosition(m.me, order);
      SceneObject* card = NewCard(seat);
      SceneObject* holder = ReturnPlayer(seat);
      if (card != nullptr && holder != nullptr) MoveCard(*card, *holder);
      PlayClip(dealCardSound);
      co_await Seconds(0.4);
    }
  }
  for (int order : m.players) {
    if (SeatedAt(m.me, order) == nullptr) continue;
    const int seat = ReturnPlayerPosition(m.me, order);
    // Takes the opening stake off each seat's own count; later UpdateMoney messages replace it
    // with the server's figure.
    SetSeatMoney(seat, SaturatingSub(SeatMoney(seat), roomMoney));
  }
  for (int order : m.notReady) {
    if (SeatedAt(m.me, order) == nullptr) continue;
    SceneObject* info = ReturnPlayerInfo(ReturnPlayerPosition(m.me, order));
    if (info != nullptr && info->Children().size() > 1) {
      if (Sprite* image = info->Children()[1]->GetComponent<Sprite>()) image->SetColor(kGrey);
    }
  }
  // Kept in the ids of the message, because OpenFristCard compares them with the id it receives to
  // find out which card stayed hidden.
  ownFirstCards = {m.card0, m.card1};
  // ResetGame may have run during the waits above, and then the popup must not open.
  if (!isPlaying) co_return;
  SetShown(BlackBackground, true);
  SetShown(TwoFristCardsPopup, true);
  // The popup needs three children: the two cards at 0 and 1, and at 2 the clock that
  // CountDownSelectHiddenCard empties.
  if (SceneObject* popup = TwoFristCardsPopup.Get(); popup != nullptr && popup->Children().size() > 2) {
    if (Card* first = DeckCard(m.card0)) SetFristCard(*popup->Children()[0], *first);
    if (Card* second = DeckCard(m.card1)) SetFristCard(*popup->Children()[1], *second);
  }
  StartRoutine(CountDownSelectHiddenCard(), "CountDownSelectHiddenCard");
}

Routine GameXiTo::CountDownSelectHiddenCard() {
  // Eighty steps bring a full clock to zero, and the 81st pass stays there because of the max. If
  // nothing stops the routine, about four seconds later it tells the server that time ran out and
  // closes the popup.
  for (int i = kHiddenCardSteps; i >= 0; --i) {
    SceneObject* popup = TwoFristCardsPopup.Get();
    if (popup != nullptr && popup->Children().size() > 2) {
      if (Sprite* clock = popup->Children()[2]->GetComponent<Sprite>()) {
        clock->SetFillAmount(std::max(0.f, clock->fill_amount() - 0.0125f));
      }
    }
    co_await Seconds(kStep);
  }
  XitoGSRequest::SendHiddenCardByCountdown();
  SetShown(BlackBackground, false);
  SetShown(TwoFristCardsPopup, false);
}

void GameXiTo::OpenFristCard(const M::OpenFirstCard& m) {
  // The opened card is the seat's second card; the first stays the hidden one.
  if (SeatedAt(m.me, m.target) == nullptr) return;
  const int seat = ReturnPlayerPosition(m.me, m.target);
  SceneObject* holder = ReturnPlayer(seat);
  Card* sample = DeckCard(m.card);
  // Both cards of the first deal must be in the holder, since child 1 is turned over here.
  if (holder == nullptr || sample == nullptr || holder->Children().size() < 2) return;
  SetCard(*holder->Children()[1], *sample);
  if (seat == 0) {
    // The owner sees the own hidden card face up too: the first deal's other card.
    const int hidden = m.card == ownFirstCards[0]   ? ownFirstCards[1]
                       : m.card == ownFirstCards[1] ? ownFirstCards[0]
                                                    : kXiToNoCard;
    if (Card* own = DeckCard(hidden)) SetCard(*holder->Children()[0], *own);
    // The list gets the opened card and not the hidden one, so during the hand the own badge rates
    // the cards that lie open. With first cards 7 and 20 and 20 opened, 7 goes to child 0 and the
    // list holds just 20.
    playerCardsList.push_back(ValueOf(*sample));
    SetLabelSprite(ReturnPlayerLabel(0), ReturnLabelSprite(playerCardsList), true);
  }
}

Routine GameXiTo::DealNormalCard(M::DealNormal m) {
  PlayRandom(TheoClips);
  if (SeatedAt(m.me, m.target) == nullptr) co_return;
  const int seat = ReturnPlayerPosition(m.me, m.target);
  Card* sample = DeckCard(m.card);
  if (sample == nullptr) co_return;
  const XiToCardValue value = ValueOf(*sample);
  SceneObject* created = NewCard(seat);
  if (created == nullptr) co_return;
  // Held by handle because the card may be destroyed during the wait, for example by ResetGame.
  Handle<SceneObject> card = created;
  if (seat == 0) playerCardsList.push_back(value);
  if (SceneObject* holder = ReturnPlayer(seat)) MoveCard(*card, *holder);
  PlayClip(dealCardSound);
  co_await Seconds(0.2);
  // The face appears partway through the 0.4 s slide. The deck card is looked up again instead of
  // trusting the pointer from before the wait.
  if (SceneObject* c = card.Get(); c != nullptr && (sample = DeckCard(m.card)) != nullptr) SetCard(*c, *sample);
  ReSortCards(ReturnPlayer(seat));
  if (seat == 0) SetLabelSprite(ReturnPlayerLabel(0), ReturnLabelSprite(playerCardsList), true);
}

Routine GameXiTo::DealFinalCard(M::DealFinal m) {
  PlayRandom(TheoClips);
  HideAllButton();
  StopCountDownTimeOtherTurn();
  for (int order : m.players) {
    if (SeatedAt(m.me, order) == nullptr) continue;
    const int seat = ReturnPlayerPosition(m.me, order);
    SceneObject* card = NewCard(seat);
    if (card == nullptr) continue;
    if (seat == 0 && m.card != kXiToNoCard) {
      if (Card* sample = DeckCard(m.card); sample != nullptr) {
        // The own card receives its value but not its picture, so it still looks face down until
        // the owner taps it. The TouchArea added below makes it respond and also marks it for
        // OnClickShowFinalCard.
        if (Card* own = card->GetComponent<Card>()) {
          own->id = sample->id;
          own->number = sample->number;
          own->suite = sample->suite;
          own->image = sample->image;
        }
        card->AddComponent<TouchArea>();
      }
    }
    if (SceneObject* holder = ReturnPlayer(seat)) MoveCard(*card, *holder);
    PlayClip(dealCardSound);
    co_await Seconds(0.2);
  }
  // Buttons follow isUserTo and the clock follows userTo. The buttons appear only now, after the
  // last card is dealt, as HideAllButton cleared them at the start.
  if (m.isUserTo) {
    SetShown(UpBoBtn, true);
    SetShown(NhuongToBtn, true);
    SetShown(ToBtn, true);
  }
  currentPlayerPosition = ReturnPlayerPosition(m.me, m.userTo);
  if (currentPlayerPosition == 0) {
    ResetTime();
    StartOwnClock();
  } else {
    StartOtherClock();
  }
}

void GameXiTo::OnClickShowFinalCard() {
  PlayClip(selectCardSound);
  XitoGSRequest::SendOpenFinalCard();
  SetLabelSprite(ReturnPlayerLabel(0), ReturnLabelSprite(playerCardsList), true);
  // The owner sees the card it opened (the deal gave it the card's value).
  if (SceneObject* holder = ReturnPlayer(0)) {
    // Finds the final card by its TouchArea, so EndFinalCardTap, which removes that component, has
    // to come after this loop.
    for (SceneObject* card : holder->Children()) {
      Card* own = card->GetComponent<TouchArea>() != nullptr ? card->GetComponent<Card>() : nullptr;
      if (Card* sample = own != nullptr ? DeckCard(own->id) : nullptr) SetCard(*card, *sample);
    }
  }
  // One opening a hand.
  EndFinalCardTap();
}

// Removes the touch component and leaves the card. UpBo calls it too, so that a folded hand cannot
// be opened by a tap.
void GameXiTo::EndFinalCardTap() {
  if (SceneObject* holder = ReturnPlayer(0)) {
    for (SceneObject* card : holder->Children()) {
      if (TouchArea* area = card->GetComponent<TouchArea>()) GetRuntime().Destroy(area);
    }
  }
}

void GameXiTo::OpenFinalCard(const M::OpenFinal& m) {
  PlayClip(selectCardSound);
  if (SeatedAt(m.me, m.target) == nullptr) return;
  const int seat = ReturnPlayerPosition(m.me, m.target);
  SceneObject* holder = ReturnPlayer(seat);
  Card* sample = DeckCard(m.card);
  if (holder == nullptr || sample == nullptr || holder->Children().empty()) return;
  // The last child is the card dealt last, which is the final one once DealFinalCard has dealt to
  // this seat.
  SetCard(*holder->Children().back(), *sample);
}

Routine GameXiTo::UpBo(M::UpBo m) {
  StopCountDownTimeOtherTurn();
  PlayRandom(UpBoClips);
  HideAllButton();
  const int next = ReturnPlayerPosition(m.me, m.nextTurn);
  currentPlayerPosition = next;
  if (SeatedAt(m.me, m.target) != nullptr) {
    const int folder = ReturnPlayerPosition(m.me, m.target);
    if (SceneObject* holder = ReturnPlayer(folder)) {
      for (SceneObject* card : holder->Children()) {
        // Only the picture is turned to the back; the Card component keeps its value.
        if (Sprite* sprite = card->GetComponent<Sprite>()) {
          sprite->SetAtlas("XiTo");
          sprite->SetSpriteName("back");
        }
      }
    }
    if (Label* text = ReturnPlayerText(folder)) text->SetText("Úp bỏ");
    if (folder == 0) EndFinalCardTap();
  }
  // When the fold ends the hand, nextTurn names the winner, so `next` is passed on as the winning
  // seat after three seconds. Otherwise it is the next player to act.
  if (m.finished) {
    co_await Seconds(3);
    ShowResults(m.users, m.money, m.me, next);
    co_return;
  }
  if (next == 0) {
    // After a fold the call button is shown but takes no presses; raising and folding stay
    // possible.
    OfferTurn(next, false);
  } else {
    StartOtherClock();
  }
}

Routine GameXiTo::FinalResult(M::FinalResult m) {
  StopCountDownTimeOtherTurn();
  const int winner = ReturnPlayerPosition(m.me, m.strongest);
  for (size_t i = 0; i < m.players.size(); ++i) {
    if (SeatedAt(m.me, m.players[i]) == nullptr) continue;
    const int seat = ReturnPlayerPosition(m.me, m.players[i]);
    SceneObject* holder = ReturnPlayer(seat);
    if (holder == nullptr) continue;
    const std::vector<SceneObject*> cards = holder->Children();
    // Child 0 is the hidden card and child 4 the fifth one. They are set before the hand is read
    // below, or the badge would rate it without them. `hidden` and `last` are read at the index of
    // `players` and must be as long.
    if (Card* hidden = DeckCard(m.hidden[i]); hidden != nullptr && !cards.empty()) SetCard(*cards[0], *hidden);
    if (Card* last = DeckCard(m.last[i]); last != nullptr && cards.size() > 4) SetCard(*cards[4], *last);
    // The hand sorted by (number, suite), and which child each sorted card is.
    std::vector<std::pair<XiToCardValue, SceneObject*>> hand;
    for (SceneObject* c : cards) {
      if (Card* card = c->GetComponent<Card>()) hand.emplace_back(ValueOf(*card), c);
    }
    // Low cards come first, and the suite decides between equal numbers: (9,2), (5,1), (9,0)
    // becomes (5,1), (9,0), (9,2). The scene object travels with its value, so the mask can be
    // applied to the right card.
    std::sort(hand.begin(), hand.end(), [](const auto& x, const auto& y) {
      return x.first.number != y.first.number ? x.first.number < y.first.number : x.first.suite < y.first.suite;
    });
    std::vector<XiToCardValue> values;
    for (const auto& [value, object] : hand) values.push_back(value);
    SetLabelSprite(ReturnPlayerLabel(seat), ReturnLabelSprite(values), winner == 0);
    const std::vector<bool> lit = XiToUtility::CombinationMask(values);
    // The mask follows the sorted order of `values`, not the order of dealing, so it is matched
    // with `hand` and not with the holder's children.
    for (size_t k = 0; k < hand.size(); ++k) {
      if (Sprite* sprite = hand[k].second->GetComponent<Sprite>()) sprite->SetColor(lit[k] ? kBright : kDim);
    }
  }
  co_await Seconds(2);
  ShowResults(m.users, m.money, m.me, winner);
}

void GameXiTo::FloatText(int seat, const std::string& text, Color colour) {
  SceneObject* info = ReturnPlayerInfo(seat);
  if (info == nullptr || !NotifyTemplate) return;
  // The notice is placed over the panel but hangs under the panel's parent, so it does not depend
  // on the panel itself, which FristDeal switches off for the own seat.
  SceneObject* parent = info->Parent();
  SceneObject* copy = GetRuntime().Instantiate(*NotifyTemplate, info->Position(), parent);
  if (copy == nullptr) return;
  copy->SetLocalScale({1, 1, 1});
  if (TextNotify* notify = copy->GetComponent<TextNotify>()) notify->SetNotify(text, colour, {0, 2, 0}, 1);
}

void GameXiTo::ShowResults(const std::vector<int>& orders, const std::vector<int64_t>& money, int me,
                           int winnerSeat) {
  const bool ownWins = winnerSeat == 0;
  // Stops at the shorter list, so an order without an amount is passed over.
  for (size_t i = 0; i < orders.size() && i < money.size(); ++i) {
    if (SeatedAt(me, orders[i]) == nullptr) continue;
    const int seat = ReturnPlayerPosition(me, orders[i]);
    if (seat == winnerSeat) {
      if (seat == 0) PlayClip(winSound);
      FloatText(seat, "+ " + Utility::ConvertMoneyFormat(money[i]), kYellow);
      TellSeatMoney(SeatView(seat), money[i], true);
      if (NoticeManager* notice = NoticeManager::instance.Get()) {
        if (SceneObject* info = ReturnPlayerInfo(seat)) notice->ShowEffect(3, info->Position(), false, 2);
      }
      SetSeatMoney(seat, SaturatingAdd(SeatMoney(seat), money[i]));
    } else {
      if (seat == 0) PlayClip(loseSound);
      // A loser's loss is only announced. The balance is not lowered here, because the opening
      // stake and the UpdateMoney messages already brought it down during the hand.
      FloatText(seat, "- " + Utility::ConvertMoneyFormat(money[i]), kGrey);
      TellSeatMoney(SeatView(seat), money[i], false);
    }
    if (Sprite* badge = ReturnPlayerLabel(seat)) badge->Object().SetActive(false);
    if (seat == winnerSeat) {
      SetResultSprite(ReturnPlayerResult(seat), WinSrpite, ownWins);
    } else if (SceneObject* holder = ReturnPlayer(seat); holder != nullptr && !holder->Children().empty()) {
      SetResultSprite(ReturnPlayerResult(seat), LoseSprite, ownWins);
    }
  }
}

Routine GameXiTo::DealSpecialCards(M::SpecialDeal m) {
  HideAllButton();
  // Cards come grouped by player, k for each. Six cards for three players give k = 2, and the
  // second player's are at 2 and 3. A remainder is ignored, and an empty player list gives 0
  // instead of a division by zero.
  const size_t k = m.players.empty() ? 0 : m.cards.size() / m.players.size();
  for (size_t i = 0; i < m.players.size(); ++i) {
    for (size_t j = 0; j < k; ++j) {
      // A player who left during a wait loses the rest of the cards, so this ends the inner loop.
      // An unknown card id further down skips just that card.
      if (SeatedAt(m.me, m.players[i]) == nullptr) break;
      const int seat = ReturnPlayerPosition(m.me, m.players[i]);
      const int id = m.cards[i * k + j];
      Card* sample = DeckCard(id);
      SceneObject* created = sample != nullptr ? NewCard(seat) : nullptr;
      if (created == nullptr) continue;
      Handle<SceneObject> card = created;
      if (seat == 0) playerCardsList.push_back(ValueOf(*sample));
      if (SceneObject* holder = ReturnPlayer(seat)) MoveCard(*card, *holder);
      PlayClip(dealCardSound);
      co_await Seconds(0.2);
      if (SceneObject* c = card.Get(); c != nullptr && (sample = DeckCard(id)) != nullptr) SetCard(*c, *sample);
      ReSortCards(ReturnPlayer(seat));
    }
  }
  // Each player's hidden card face up, and the badge of the hand.
  for (size_t i = 0; i < m.players.size(); ++i) {
    if (SeatedAt(m.me, m.players[i]) == nullptr) continue;
    const int seat = ReturnPlayerPosition(m.me, m.players[i]);
    SceneObject* holder = ReturnPlayer(seat);
    if (holder == nullptr) continue;
    if (Card* hidden = i < m.hidden.size() ? DeckCard(m.hidden[i]) : nullptr; hidden && !holder->Children().empty()) {
      SetCard(*holder->Children()[0], *hidden);
    }
    std::vector<XiToCardValue> hand;
    // The hand is read back from the holder after the hidden card is set, so the badge counts that
    // card too.
    for (SceneObject* c : holder->Children()) {
      if (Card* card = c->GetComponent<Card>()) hand.push_back(ValueOf(*card));
    }
    SetLabelSprite(ReturnPlayerLabel(seat), ReturnLabelSprite(hand), seat == 0);
  }
  co_await Seconds(3);
  for (int seat = 0; seat < kSeats; ++seat) {
    if (Sprite* badge = ReturnPlayerLabel(seat)) badge->Object().SetActive(false);
  }
  // The remaining money of each listed player, and the win and lose badges.
  const int winner = ReturnPlayerPosition(m.me, m.winner);
  for (size_t i = 0; i < m.users.size(); ++i) {
    if (SeatedAt(m.me, m.users[i]) == nullptr) continue;
    const int seat = ReturnPlayerPosition(m.me, m.users[i]);
    // This hand sends final balances instead of wins, so the amount is replaced, unlike the
    // addition in ShowResults. `remaining` must be as long as `users`.
    SetSeatMoney(seat, m.remaining[i]);
    if (seat == winner) {
      if (seat == 0) PlayClip(winSound);
      SetResultSprite(ReturnPlayerResult(seat), WinSrpite, winner == 0);
    } else {
      if (seat == 0) PlayClip(loseSound);
      SceneObject* holder = ReturnPlayer(seat);
      if (holder != nullptr && !holder->Children().empty()) {
        SetResultSprite(ReturnPlayerResult(seat), LoseSprite, winner == 0);
      }
    }
  }
}

const MethodTable* GameXiTo::Methods() const {
  // Built once, at the first call, on top of the base class's table, so names registered there are
  // still found.
  static const MethodTable table = MethodTable(GameManager::Methods()).Add("PingToServer", &GameXiTo::PingToServer);
  return &table;
}

}  // namespace velmora
