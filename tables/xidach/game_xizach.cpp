/*
 * Drives one dealer-based card table on the client, turning server events into changes of seats,
 * buttons, card panels, timers and balances. Setup runs OnWake, OnStart, then InitGame, which
 * fills the state from the room snapshot; a hand then goes from ready through start, deal, timed
 * phases and reveal to RESETGAME. Events name players by server order, while the display works
 * with screen seats counted from the own seat at 0, and ScreenSeatOf converts between them. The
 * handlers share OrderCai, the dealer's server order or -1 for none, along with myOrder,
 * gameState, isReady and playerPlayings, the seats taking part in the current hand. Balance
 * effects are measured against the old money, so they have to run before the new money is set.
 */
#include "tables/xidach/game_xizach.h"

#include <fmt/format.h>

#include <algorithm>

#include "home/main_menu.h"
#include "ui/zq_ads_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/deal_routine.h"
#include "session/flying_money.h"
#include "session/game_server_connection.h"
#include "session/key_gs_object.h"
#include "session/loading_controller.h"
#include "session/message_check.h"
#include "session/saturating.h"
#include "session/scenes.h"
#include "session/table_views.h"
#include "session/turn_ring.h"
#include "tables/xidach/xidach_check_panel.h"
#include "tables/xidach/xidach_constants.h"
#include "tables/xidach/xidach_messages.h"
#include "tables/xidach/xidach_protocol.h"
#include "tables/xidach/xidach_rules.h"
#include "ui/alert_dialog.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

// Cards per seat in the opening deal; later cards arrive one at a time through the DEAL_1_CARD
// handlers.
constexpr int kCardsEach = 2;

// Shows the text through the hub; without a live hub the message is dropped silently.
void Alert(const std::string& text) {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT(text);
}

}  // namespace

// --- Seats -----------------------------------------------------------------------------

int GameXiZachManager::ScreenSeatOf(int order) const { return XZUltility::ParseOrderByMe(myOrder, order); }

// Gives null both for an index outside objPlayers and for a seat whose handle is dead, so callers
// pass the result of ScreenSeatOf straight in and check just the pointer.
XiZachPlayer* GameXiZachManager::SeatAt(int screenSeat) const {
  if (screenSeat < 0 || screenSeat >= static_cast<int>(objPlayers.size())) return nullptr;
  return objPlayers[screenSeat].Get();
}

// Returns a position in the playing list, not a screen seat. The -1 for an absent order serves as
// the duplicate test when the list is built, and DealCard uses the position as the dealer's place.
int GameXiZachManager::GetIndexPlayerInPlayerPlayings(int order) const {
  for (size_t i = 0; i < playerPlayings.size(); ++i) {
    if (const XiZachPlayer* seat = playerPlayings[i].Get(); seat != nullptr && seat->order == order) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Steps round the playing list and wraps at its end: with three seats playing, 1 gives 2 and 2
// gives 0.
int GameXiZachManager::GetNextDeal(int i) const {
  return i + 1 == static_cast<int>(playerPlayings.size()) ? 0 : i + 1;
}

// Rebuilds the list from scratch. Orders without a seat are logged and skipped, repeats are
// dropped, and the result is sorted by server order: {2, 0, 2, 1} with all three seated becomes 0,
// 1, 2.
void GameXiZachManager::AddPlayerToPlayerPlayingList(const std::vector<int>& orders) {
  playerPlayings.clear();
  for (int order : orders) {
    XiZachPlayer* seat = GetPlayerInRoomBy(order);
    if (seat == nullptr) {
      Log::Warning(fmt::format("XidachStartGame: order {} has no seat; skipped", order));
      continue;
    }
    if (GetIndexPlayerInPlayerPlayings(order) < 0) playerPlayings.emplace_back(seat);
  }
  // The comparator dereferences both handles unchecked, which relies on the loop above adding none
  // but seats it has just found.
  std::stable_sort(playerPlayings.begin(), playerPlayings.end(),
                   [](const auto& a, const auto& b) { return a->order < b->order; });
}

// The first argument is ignored, and OrderCai stays as it was, unlike in STARTING_GAME_CALLBACK.
void GameXiZachManager::playGame(int, const std::vector<int>& orders) {
  AddPlayerToPlayerPlayingList(orders);
  SetGAMESTATE(GameState::Started);
}

// The flag is inverted on its way to the seats: false makes everyone in the room active, true
// makes them inactive.
void GameXiZachManager::SetPlayerView(bool off) {
  for (XiZachPlayer* seat : playerInRooms.Seats()) seat->ActivePlayer(!off);
}

std::vector<XiZachPlayer*> GameXiZachManager::PlayingSeats() const { return LiveSeats(playerPlayings); }

void GameXiZachManager::ShowAlertInGame(const std::string& text) {
  if (AlertDialog* dialog = AlertDialog::instance.Get()) dialog->ShowAlertInGame(text);
}

// --- Creation and start ----------------------------------------------------------------

void GameXiZachManager::OnWake() {
  GameManager::OnWake();
  SetGameKind(XZConstant::XIDACH);
  playerInRooms.Clear();
  playerPlayings.clear();
}

void GameXiZachManager::OnStart() {
  MainMenu::MAXPLAYER = kSeats;
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  // The state is read just when the field really holds text; otherwise gameState keeps its value
  // until InitGame sets it from the parsed snapshot.
  if (room && room->TypeOf(KeyGSObject::GAME_STATE) == ValueType::Text) {
    SetGAMESTATE(room->GetText(KeyGSObject::GAME_STATE) == XZConstant::STARTED ? GameState::Started
                                                                                  : GameState::Idle);
  }
  playerPlayings.clear();
  // Has to come before InitGame, which switches on the buttons that suit the room; hiding
  // afterwards would wipe them out.
  HideAllButton();
  InitGame();
  NewDeck(numbers);
  isReady = false;
}

void GameXiZachManager::InitGame() {
  CreateGS();
  std::optional<RoomSnapshot> snapshot = ReadRoomOrLeave(kSeats);
  // Without a snapshot the setup ends here: no seats are filled and the room's values are not
  // applied.
  if (!snapshot) return;
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  int snapshotOrderCai = -1;
  // The dealer's order is read just for a room that already existed. If the check fails, it falls
  // back to -1, meaning no dealer; a creator becomes the dealer below without reading the field.
  if (!snapshot->isCreate) {
    MessageCheck check("room snapshot", room.get(), kSeats);
    snapshotOrderCai = check.Order(XZConstant::ORDER_CAI, true);
    if (!check) snapshotOrderCai = -1;
  }
  // The creator takes order 0 and is host and dealer at once, in an idle room. Anyone else takes
  // the orders and the state from the snapshot.
  if (snapshot->isCreate) {
    AM_I_CAI = true;
    myOrder = 0;
    SetOrderHost(0);
    OrderCai = 0;
    SetGAMESTATE(GameState::Idle);
  } else {
    AM_I_CAI = false;
    myOrder = snapshot->myOrder;
    SetOrderHost(snapshot->orderHost);
    OrderCai = snapshotOrderCai;
    SetGAMESTATE(snapshot->started ? GameState::Started : GameState::Idle);
  }
  // Branches on gameState, so it must follow the SetGAMESTATE calls above.
  ActiveAllDefaultButton_ishost_isStarted(snapshot->isCreate, snapshotOrderCai);
  ShowRoomOf(*snapshot, snapshot->isCreate ? std::vector<int>{} : snapshot->lockedOrders);
  // Seats are filled after myOrder, OrderCai and gameState are settled, because InitPlayer uses
  // them to place each player, mark the dealer and choose the active look.
  InitPlayer(snapshot->players);
  isUserLeft = false;
}

// Mostly switches things on and relies on HideAllButton having cleared the rest. A creator gets
// the dealer's controls, a player joining an idle room gets the ready button, and one joining a
// running hand sees GameStarted.
void GameXiZachManager::ActiveAllDefaultButton_ishost_isStarted(bool isCai, int snapshotOrderCai) {
  if (gameState == GameState::Idle && isCai) {
    SetShown(Down_Host, true);
    SetShown(btnStartGame, true);
    SetShown(btnSettingRoom, true);
  } else if (gameState == GameState::Idle) {
    OrderCai = snapshotOrderCai;
    // The dealer's role is offered just while nobody holds it.
    if (OrderCai == -1) SetShown(Up_Host, true);
    SetShown(btnReady, true);
    SetShown(btnSettingRoom, false);
  } else if (gameState == GameState::Started && !isCai) {
    SetShown(GameStarted, true);
  }
}

// Places each snapshot player by screen seat and skips those whose seat does not exist. With
// myOrder already known, the own player lands on screen seat 0, which is why the other-player
// panel is left alone there.
void GameXiZachManager::InitPlayer(const std::vector<RoomSnapshot::Seat>& players) {
  for (const RoomSnapshot::Seat& player : players) {
    const int s = ScreenSeatOf(player.order);
    XiZachPlayer* seat = SeatAt(s);
    if (seat == nullptr) continue;
    if (s != 0) {
      if (OderCards* panel = seat->OtherPlayerCardsShowing.Get()) panel->REAL_ORDER_PLAYERS = player.order;
    }
    seat->SetPlayer(player.idUser, player.order);
    SetShown(seat->objUI, true);
    if (player.order != myOrder) seatMarkers.ShowEmpty(s, false);
    // In a running hand the player's own state decides whether the seat looks active; in an idle
    // room the look is left untouched.
    if (gameState == GameState::Started) seat->ActivePlayer(player.playerState);
    seat->SetPlayerState(player.playerState);
    if (player.order == OrderCai) seat->SetPlayerIsCai();
    playerInRooms.Add(seat);
    SetInfoUser(player.idUser);
  }
}

void GameXiZachManager::OnExtensionResponse(const KeyValueObject& event) { DispatchTo<XiZachGSResponse>(event); }

// --- Room ------------------------------------------------------------------------------

void GameXiZachManager::SetRoom(int64_t money, int seconds) {
  ShowRoom(money, seconds, {txtRoomIndex.Get(), txtRoomMoney.Get(), txtRoomTime.Get(), txtRoomType.Get()});
  // The own bet is the room's stake.
  if (XZMyPlayer* me = myPlayer.Get(); me != nullptr && !isReady) me->SetBet(money);
}

void GameXiZachManager::SetLockRoom(const std::vector<int>& lockedOrders) {
  seatMarkers.SetLockOrders(lockedOrders, [this](int order) { return ScreenSeatOf(order); });
}

// Both labels are rewritten each time, but an alert appears just for a value that differs from the
// stored one, so a repeated setting stays quiet. A new stake also becomes the own bet unless the
// player is ready, in which case the bet already confirmed stands.
void GameXiZachManager::SettingRoom(int seconds, int64_t money) {
  if (Label* label = txtRoomMoney.Get()) label->SetText(Utility::ConvertMoneyFormat(money));
  if (Label* label = txtRoomTime.Get()) label->SetText(std::to_string(seconds));
  if (seconds != roomTime) {
    roomTime = seconds;
    Alert("Chủ bàn vừa bật chế độ chơi " + std::to_string(seconds) + "s");
  }
  if (money != roomMoney) {
    roomMoney = money;
    if (XZMyPlayer* me = myPlayer.Get(); me != nullptr && !isReady) me->SetBet(money);
    // Reuses the label's text, formatted at the top of this method, and so depends on that update
    // coming first.
    Alert(std::string(XZConstant::THAY_DOI_TIEN_CUOC) + (txtRoomMoney ? txtRoomMoney->text() : std::string()));
  }
}

void GameXiZachManager::SetInfoUser(const std::string& idUser) { ShowUserInfoOnSeats(*this, idUser, &GameXiZachManager::objPlayers); }

std::vector<EmotionSeat*> GameXiZachManager::EmotionSeats() { return SeatPointers<EmotionSeat>(objPlayers); }

// --- Buttons ---------------------------------------------------------------------------

void GameXiZachManager::HideAllButton() {
  for (const auto* button : {&btnReady, &btnCancelReady, &btnDan, &btnGetCards, &btnSettingRoom, &btnStartGame,
                             &btnXettAll, &Up_Host, &Down_Host}) {
    SetShown(*button, false);
  }
}

// Sets the three buttons together, so a call that shows one also hides the other two and no
// earlier state lingers.
void GameXiZachManager::ActiveReadyObject(bool start, bool ready, bool cancelReady) {
  SetShown(btnStartGame, start);
  SetShown(btnReady, ready);
  SetShown(btnCancelReady, cancelReady);
}

void GameXiZachManager::Active_Up_Down(bool up, bool down) {
  SetShown(Up_Host, up);
  SetShown(Down_Host, down);
}

void GameXiZachManager::DeactiveReadyObject() { SetShown(btnReady, false); }

// Clears the controls of the ready phase, then shows those of the hand. Everyone gets btnGetCards;
// the dealer gets btnXettAll where the others get btnDan.
void GameXiZachManager::StartedGamed(bool isCai) {
  Active_Up_Down(false, false);
  ActiveReadyObject(false, false, false);
  SetShown(btnGetCards, true);
  SetShown(isCai ? btnXettAll : btnDan, true);
}

void GameXiZachManager::Player_Enabled_Playing_Button() {
  if (OrderCai == myOrder) return;
  SetShown(btnDan, true);
  SetShown(btnGetCards, true);
}

// A missing own player counts as having no money. With a stake of 5,000 the player needs 20,000,
// so 19,999 is not enough.
void GameXiZachManager::Host_condition() {
  const XZMyPlayer* me = myPlayer.Get();
  const int64_t own = me != nullptr ? me->money : 0;
  // The dealer must cover four stakes, compared on the exact product.
  CanbeCai = AtLeastTimes<int64_t>(own, 4, roomMoney);
}

// --- Display ---------------------------------------------------------------------------

void GameXiZachManager::Create_Myhand_OrtherHand(const std::vector<int>& ids) {
  // Builds the own hand alone; the other seats' cards are set up by
  // Create_AnotherHand_PlayingOrder.
  if (XZMyPlayer* me = myPlayer.Get()) me->CreateCardInHands(ids);
}

// Prepares the panels of the other players in the hand: skin on, badge cleared, then the card
// count. The skin stays until CloseSkin or RESETGAME turns it off.
void GameXiZachManager::Create_AnotherHand_PlayingOrder(int count) {
  for (XiZachPlayer* seat : PlayingSeats()) {
    if (seat->order == myOrder) continue;
    OderCards* panel = seat->OtherPlayerCardsShowing.Get();
    if (panel == nullptr) continue;
    panel->Object().SetActive(true);
    seat->StartRoutine(panel->Enabled_CardSkin(true));
    panel->Show_Ultility_Result(false, 0);
    panel->SetCardCount(count);
  }
}

// The ids are taken by value because the routine outlives the call that starts it; a reference
// could point to a destroyed vector once the wait is over.
Routine GameXiZachManager::Orther_Taobai(int screenSeat, std::vector<int> ids) {
  co_await Seconds(kRevealDelay);
  // The seat is looked up after the delay, so one that has gone in the meantime ends the routine
  // quietly.
  XiZachPlayer* seat = SeatAt(screenSeat);
  OderCards* panel = seat != nullptr ? seat->OtherPlayerCardsShowing.Get() : nullptr;
  if (panel == nullptr) co_return;
  panel->Tao_Bai(ids);
  // The hand is classified from the cards the panel now holds, so Tao_Bai has to run first.
  OrtherCardsUltility(XZUltility::ChuanHoaBai(DataOf(panel->PlayercardShows)), screenSeat);
}

// Hides the own badges before choosing one, so a hand class without a badge, or an index beyond
// spriteResult, leaves none showing.
void GameXiZachManager::MyCardsUltility(int handClass) {
  Close_All_my_sprite();
  XZMyPlayer* me = myPlayer.Get();
  std::optional<int> badge = XZUltility::BadgeIndex(handClass);
  if (me == nullptr || !badge || *badge >= static_cast<int>(me->spriteResult.size())) return;
  SetShown(me->spriteResult[*badge], true);
}

void GameXiZachManager::Close_All_my_sprite() {
  if (XZMyPlayer* me = myPlayer.Get()) {
    for (const Handle<SceneObject>& badge : me->spriteResult) SetShown(badge, false);
  }
}

void GameXiZachManager::OrtherCardsUltility(int handClass, int screenSeat) {
  XiZachPlayer* seat = SeatAt(screenSeat);
  OderCards* panel = seat != nullptr ? seat->OtherPlayerCardsShowing.Get() : nullptr;
  if (panel == nullptr) return;
  std::optional<int> badge = XZUltility::BadgeIndex(handClass);
  // With no badge the flag is false and the index 0 is just a filler.
  panel->Show_Ultility_Result(badge.has_value(), badge.value_or(0));
}

// Works out the change from the seat's current money, so it must run before SetMoney or ShowMoney:
// 10,000 held and 12,000 new gives +2,000, but storing the new amount first would give 0. The
// subtraction saturates instead of overflowing.
void GameXiZachManager::PlusMoneyEffect(int order, int64_t newMoney) {
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  const int64_t change = SaturatingSub(newMoney, seat->money);
  if (EffectControl* effect = seat->Effect.Get()) {
    effect->Create_Flying_Money(change, seat->Object().Position(), ScreenSeatOf(order));
  }
  // A change of zero is not reported to the seat, and the last argument tells a gain from a loss.
  if (change != 0) TellSeatMoney(seat, change, change > 0);
}

void GameXiZachManager::ShowMoney(int order, int64_t amount) {
  if (XiZachPlayer* seat = GetPlayerInRoomBy(order)) seat->SetMoney(amount);
}

void GameXiZachManager::CloseSkin(int screenSeat) {
  XiZachPlayer* seat = SeatAt(screenSeat);
  OderCards* panel = seat != nullptr ? seat->OtherPlayerCardsShowing.Get() : nullptr;
  if (panel != nullptr) seat->StartRoutine(panel->Enabled_CardSkin(false));
}

void GameXiZachManager::HideStandMark(int screenSeat) {
  if (XiZachPlayer* seat = SeatAt(screenSeat)) SetShown(seat->imgDan, false);
}

// Lets the badges stay for a moment after a hand, then clears them and brings back the controls
// for the next one.
Routine GameXiZachManager::Disable_Ultility_Sprite() {
  co_await Seconds(kBadgeResetDelay);
  // Starts at 1 because screen seat 0 is the own one, whose badges are cleared separately below.
  for (int s = 1; s < static_cast<int>(objPlayers.size()); ++s) {
    XiZachPlayer* seat = SeatAt(s);
    if (OderCards* panel = seat != nullptr ? seat->OtherPlayerCardsShowing.Get() : nullptr) {
      panel->Show_Ultility_Result(false, 0);
    }
  }
  Close_All_my_sprite();
  if (XZMyPlayer* me = myPlayer.Get()) SetShown(me->objUI, true);
  // Read after the wait, so a dealer who left or stepped down during it is taken into account. The
  // dealer ends up with the start button, anyone else with the ready button.
  const bool dealer = OrderCai == myOrder;
  if (OrderCai == -1) {
    Active_Up_Down(true, false);
    ActiveReadyObject(false, true, false);
  }
  if (dealer) Active_Up_Down(false, true);
  ActiveReadyObject(dealer, !dealer, false);
}

void GameXiZachManager::Start_Deal_Cards() {
  SetShown(objDeck, true);
  PlayClip(clipDealCard);
  // The callback holds a handle, not a raw pointer, since dealing takes time and the own seat may
  // be gone when it finishes; the callback then does nothing.
  Handle<XZMyPlayer> me = myPlayer;
  StartRoutine(DealCard([me] {
    if (XZMyPlayer* own = me.Get()) own->DealCardDone();
  }));
}

Routine GameXiZachManager::DealCard(XizachDelayToDo done) {
  Handle<GameXiZachManager> self(this);
  // The plan counts positions in the playing list, not server orders. With orders 0, 2 and 3
  // playing and order 2 dealing, there are 3 seats, the start index is 1 and six cards are
  // planned. A dealer missing from the list gives a start index of -1.
  DealPlan plan{.seatCount = static_cast<int>(playerPlayings.size()),
                .startIndex = GetIndexPlayerInPlayerPlayings(OrderCai),
                .cardsEach = kCardsEach,
                .extraToFirst = false,
                .step = XZConstant::TIME_TO_DEAL_ONE_CARD,
                .finalWait = 0};
  return DealCards(plan, DealToPlayingSeat(self), std::move(done));
}

// --- Handlers --------------------------------------------------------------------------

void GameXiZachManager::PLAYER_JOIN_ROOM_CALLBACK(int order, const std::string& idUser) {
  const int s = ScreenSeatOf(order);
  XiZachPlayer* seat = SeatAt(s);
  if (seat == nullptr) return;
  seat->SetPlayer(idUser, order);
  seat->SetPlayerState(false);
  SetShown(seat->objUI, true);
  seatMarkers.ShowEmpty(s, false);
  // Someone who joins during a hand is shown inactive; the next GET_2_CARDS_CALLBACK makes
  // everyone in the room active.
  seat->ActivePlayer(gameState != GameState::Started);
  if (s != 0) {
    if (OderCards* panel = seat->OtherPlayerCardsShowing.Get()) panel->REAL_ORDER_PLAYERS = order;
  }
  playerInRooms.Add(seat);
  SetInfoUser(idUser);
}

// Records the new dealer and withdraws the offer of the role from this client. If the dealer is
// the own player, the start button replaces the ready one. An order without a seat changes
// nothing.
void GameXiZachManager::UP_HOST_CALLBACK(int order) {
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  OrderCai = order;
  if (order == myOrder) {
    Active_Up_Down(false, true);
    ActiveReadyObject(true, false, false);
    AM_I_CAI = true;
  } else {
    Active_Up_Down(false, false);
  }
  ShowAlertInGame("Người chơi : " + seat->ShownName() + " Vừa lên làm nhà cái !!");
  SetShown(seat->objHost, true);
  // A seat's bet is hidden while it deals; DOWN_HOST_CALLBACK shows it again for the own player.
  SetShown(seat->ObjbetMoney, false);
}

void GameXiZachManager::DOWN_HOST_CALLBACK(int order) {
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  OrderCai = -1;
  if (order == myOrder) {
    AM_I_CAI = false;
    ActiveReadyObject(false, true, false);
    SetShown(seat->ObjbetMoney, true);
  } else {
    ShowAlertInGame("Người chơi : " + seat->ShownName() + " Vừa xuống cái !!");
  }
  // A player who is ready is not offered the free role here; CANCEL_READY_CALLBACK brings the
  // offer back if there is still no dealer.
  if (!isReady) Active_Up_Down(true, false);
  SetShown(seat->objHost, false);
}

void GameXiZachManager::READY_CALLBACK(int order, int64_t bet) {
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  if (order == myOrder) {
    // From here on isReady keeps SetRoom and SettingRoom from replacing the own bet with the
    // room's stake.
    isReady = true;
    ActiveReadyObject(false, false, true);
  }
  SetShown(seat->objReady, true);
  SetShown(seat->ObjbetMoney, true);
  seat->SetBet(bet);
}

// Undoes READY_CALLBACK with one difference between seats: the own bet stays visible, while
// another player's is hidden.
void GameXiZachManager::CANCEL_READY_CALLBACK(int order) {
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  if (order == myOrder) {
    if (OrderCai == -1) Active_Up_Down(true, false);
    isReady = false;
    ActiveReadyObject(false, true, false);
    SetShown(seat->ObjbetMoney, true);
  } else {
    SetShown(seat->ObjbetMoney, false);
  }
  SetShown(seat->objReady, false);
}

void GameXiZachManager::STARTING_GAME_CALLBACK(int orderCai, const std::vector<int>& orders) {
  // Stored first, since the later phases, the deal and the timers all compare seats with OrderCai.
  OrderCai = orderCai;
  StartedGamed(orderCai == myOrder);
  for (const auto& seat : objPlayers) {
    if (XiZachPlayer* s = seat.Get()) SetShown(s->objReady, false);
  }
  AddPlayerToPlayerPlayingList(orders);
  SetGAMESTATE(GameState::Started);
}

void GameXiZachManager::GET_2_CARDS_CALLBACK(const std::vector<int>& ids) {
  SetPlayerView(false);
  Create_Myhand_OrtherHand(ids);
}

// The hand has two timed phases. In the first, all players but the dealer think at the same time;
// in the second, the dealer alone does.
void GameXiZachManager::TIME_TO_GET_CARD_CALLBACK(bool playersPhase, int seconds) {
  ROOM_TIME = seconds;
  for (XiZachPlayer* seat : PlayingSeats()) {
    const bool dealer = seat->order == OrderCai;
    if (playersPhase) {
      if (dealer) {
        seat->StopTimeToThink();
      } else {
        seat->StartTimeToThink();
      }
    } else {
      seat->StopTimeToThink();
      if (dealer) seat->StartTimeToThink();
    }
  }
  // Allows the own player to draw just in their own phase: with order 2 dealing, order 0 may draw
  // in the players' phase and not in the dealer's.
  CAN_DEAL_CARD = playersPhase ? myOrder != OrderCai : myOrder == OrderCai;
}

void GameXiZachManager::DEAL_1_CARD_CALLBACK(int order, int count) {
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  seat->Deal();
  if (OderCards* panel = seat->OtherPlayerCardsShowing.Get()) panel->SetCardCount(count);
}

void GameXiZachManager::MYPLAYER_DEAL_1_CARD_CALLBACK(const std::vector<int>& ids) {
  XZMyPlayer* me = myPlayer.Get();
  if (me == nullptr) return;
  me->Deal();
  me->CREATE_AFTER_DEAL(ids);
}

// ScreenSeatOf converts an order without knowing whether anyone sits there, so presence in the
// room is checked first.
void GameXiZachManager::HOST_DEAL_1_CARD_CALL_BACK(int order, const std::vector<int>& ids) {
  if (GetPlayerInRoomBy(order) == nullptr) return;
  StartRoutine(Orther_Taobai(ScreenSeatOf(order), ids));
}

// A refusal is shown to the player it concerns, and just when it carries a text. A success marks
// the seat, and for the own player also removes both playing buttons.
void GameXiZachManager::DAN_CALLBACK(bool success, int order, const std::string& text) {
  if (!success) {
    if (order == myOrder && !text.empty()) ShowAlertInGame(text);
    return;
  }
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  SetShown(seat->imgDan, true);
  if (order == myOrder) {
    SetShown(btnGetCards, false);
    SetShown(btnDan, false);
  }
}

// Ignored when the own player is the dealer. For others the skin comes off at once and the cards
// follow after the reveal delay.
void GameXiZachManager::FLIP_HOST_CARDS(int orderCai, const std::vector<int>& ids) {
  if (orderCai == myOrder || GetPlayerInRoomBy(orderCai) == nullptr) return;
  const int s = ScreenSeatOf(orderCai);
  CloseSkin(s);
  StartRoutine(Orther_Taobai(s, ids));
}

// Settles b against c and reveals what this client has yet to see: c sees b's cards, b sees c's,
// and an onlooker sees both. The stand mark is cleared for b alone.
void GameXiZachManager::CREATE_RESULT_CARDS_ON_OTHERPLAYER(int b, const std::vector<int>& bCards, int64_t bMoney,
                                                           int c, const std::vector<int>& cCards, int64_t cMoney) {
  CAN_DEAL_CARD = false;
  // Both effects run before the ShowMoney calls at the end. If b goes from 50,000 to 48,000 and c
  // from 70,000 to 72,000, they show -2,000 and +2,000.
  PlusMoneyEffect(c, cMoney);
  PlusMoneyEffect(b, bMoney);
  const bool bSeated = GetPlayerInRoomBy(b) != nullptr;
  const bool cSeated = GetPlayerInRoomBy(c) != nullptr;
  const int sB = ScreenSeatOf(b);
  const int sC = ScreenSeatOf(c);
  if (c == myOrder) {
    if (bSeated) {
      HideStandMark(sB);
      CloseSkin(sB);
      StartRoutine(Orther_Taobai(sB, bCards));
    }
  } else if (b == myOrder) {
    HideStandMark(0);
    if (cSeated) StartRoutine(Orther_Taobai(sC, cCards));
  } else {
    if (cSeated) CloseSkin(sC);
    if (bSeated) {
      CloseSkin(sB);
      HideStandMark(sB);
      StartRoutine(Orther_Taobai(sB, bCards));
    }
    if (cSeated) StartRoutine(Orther_Taobai(sC, cCards));
  }
  ShowMoney(c, cMoney);
  ShowMoney(b, bMoney);
}

// Ends the hand in two steps: state, timers and playing buttons are reset at once, while the
// badges and the next hand's buttons wait for Disable_Ultility_Sprite. The loops go over
// objPlayers because playerPlayings has just been emptied.
void GameXiZachManager::RESETGAME() {
  SetGAMESTATE(GameState::Idle);
  playerPlayings.clear();
  for (const auto& seat : objPlayers) {
    XiZachPlayer* s = seat.Get();
    if (s == nullptr) continue;
    if (Sprite* ring = s->imgTime.Get()) ring->SetFillAmount(1);
    s->StopTimeToThink();
  }
  SetShown(btnDan, false);
  SetShown(btnXettAll, false);
  SetShown(btnGetCards, false);
  for (int s = 1; s < static_cast<int>(objPlayers.size()); ++s) {
    XiZachPlayer* seat = SeatAt(s);
    OderCards* panel = seat != nullptr ? seat->OtherPlayerCardsShowing.Get() : nullptr;
    if (panel == nullptr) continue;
    seat->StartRoutine(panel->Enabled_CardSkin(false));
    seat->StartRoutine(panel->RESET_OTHER_CARDS());
  }
  if (XZMyPlayer* me = myPlayer.Get()) me->StartRoutine(me->RESET_MY_CARDS());
  StartRoutine(Disable_Ultility_Sprite());
}

void GameXiZachManager::PlayerLeaveRoom_idle(int order) {
  PlayClip(clipLeaveRoom);
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  seat->Reset();
  seat->isEmpty = true;
  SetShown(seat->objUI, false);
  // Taken from the argument, not from the seat, which has just been reset. The own seat, 0, keeps
  // its marker unchanged.
  const int s = ScreenSeatOf(order);
  if (s >= 1) seatMarkers.ShowEmpty(s, true);
  playerInRooms.Remove(seat);
}

void GameXiZachManager::PlayerLeaveRoom_started(int order) {
  PlayClip(clipLeaveRoom);
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  seat->Reset();
  SetShown(seat->objUI, false);
  const int s = ScreenSeatOf(order);
  if (s >= 1) seatMarkers.ShowEmpty(s, true);
  // Drops the leaver along with any dead handles. Later entries move up, so positions obtained
  // earlier from GetIndexPlayerInPlayerPlayings no longer hold.
  std::erase_if(playerPlayings, [seat](const Handle<XiZachPlayer>& p) { return p.Get() == seat || !p; });
}

void GameXiZachManager::OUT_ROOM_IDLE(bool wasDealer, int order) {
  // When the own player is removed, the dialog and the move to the room list come first, and the
  // seat is still cleared. Without a loading controller the runtime loads the scene directly.
  if (order == myOrder) {
    if (AlertDialog* dialog = AlertDialog::instance.Get()) {
      dialog->ShowAlerDialog("Rời phòng !!", "Bạn vừa bị kick khỏi phòng chơi !!!");
    }
    if (LoadingController* loading = LoadingController::Instance()) {
      loading->LoadScene(std::string(Scenes::LIST_ROOM));
    } else {
      GetRuntime().LoadScene(Scenes::LIST_ROOM);
    }
    PlayerLeaveRoom_idle(order);
    return;
  }
  XiZachPlayer* seat = GetPlayerInRoomBy(order);
  if (seat == nullptr) return;
  const std::string name = seat->ShownName();
  SetShown(seat->objUI, false);
  // A departing dealer leaves the role free, so it is offered to this player unless they are
  // already ready.
  if (wasDealer) {
    SetShown(seat->objHost, false);
    OrderCai = -1;
    if (!isReady) Active_Up_Down(true, false);
    ShowAlertInGame("Nhà cái : " + name + " vừa rời khỏi phòng !!!");
  } else {
    ShowAlertInGame("Người chơi : " + name + " vừa rời khỏi phòng !!!");
  }
  PlayerLeaveRoom_idle(order);
}

void GameXiZachManager::OUT_ROOM_STARTED_OUT(bool wasDealer, int orderCai, int order,
                                             const std::vector<int64_t>& moneyAfterPlus) {
  XiZachPlayer* leaver = GetPlayerInRoomBy(order);
  if (leaver == nullptr) return;
  // Copied now because PlayerLeaveRoom_started resets the seat before the alert at the end uses
  // the name.
  const std::string name = leaver->nameUser;
  // New money by server order, read only where the array has an entry.
  auto after = [&moneyAfterPlus](int o) -> std::optional<int64_t> {
    if (o < 0 || o >= static_cast<int>(moneyAfterPlus.size())) return std::nullopt;
    return moneyAfterPlus[o];
  };
  // If the dealer leaves, each remaining playing seat may get a new balance; if another player
  // leaves, just the dealer's is updated. With order 0 dealing and leaving, {0, 52000, 51000}
  // gives seat order 1 52,000 and order 2 51,000; were the last entry absent, order 2 would keep
  // its money.
  if (order != myOrder && wasDealer) {
    SetShown(leaver->objHost, false);
    SetShown(leaver->objUI, false);
    for (XiZachPlayer* seat : PlayingSeats()) {
      if (seat->order == order) continue;
      if (std::optional<int64_t> amount = after(seat->order)) {
        PlusMoneyEffect(seat->order, *amount);
        seat->SetMoney(*amount);
      }
    }
  } else if (order != myOrder) {
    if (std::optional<int64_t> amount = after(orderCai)) ShowMoney(orderCai, *amount);
    SetShown(leaver->objUI, false);
  }
  PlayerLeaveRoom_started(order);
  ShowAlertInGame("Người chơi : " + name + " vừa rời khỏi phòng !!!");
}

}  // namespace velmora
