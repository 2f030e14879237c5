#pragma once
// GameXiZachManager: the Xì Dách table (scene "GameXiZach", game kind 10, five seats). One
// seat may hold the dealer (nhà cái), a player of the room; the other ready players bet
// against it. The server deals, runs the players' and the dealer's phases, settles each
// check (xét bài) and decides every amount; the table keeps the seats and the dealer seat,
// shows the buttons that fit, animates the deal and every drawn card, shows the own hand
// with its badge, reveals other seats' cards when the server sends them, and shows the
// money movements.
//
// The dispatcher XiZachGSResponse hands over checked arguments only (orders of the table,
// card ids of the deck); an order whose seat is empty is skipped here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "session/dealer_seat_table.h"
#include "session/game_manager.h"
#include "session/room_snapshot.h"
#include "session/seat_markers.h"
#include "session/seat_roster.h"
#include "tables/xidach/xidach_player.h"

namespace velmora {

class Label;
class SceneObject;

class GameXiZachManager : public GameManager, public DealerSeatTable {
 public:
  static constexpr int kSeats = 5;
  static constexpr double kRevealDelay = 0.5;
  static constexpr double kBadgeResetDelay = 2;

  // The running Xì Dách table, or null.
  static GameXiZachManager* Instance() { return InstanceAs<GameXiZachManager>(); }
  static void SetInstance(GameXiZachManager* table) { instance = table; }

  int OrderCai = -1;  // the dealer seat's holder; -1 when free
  // AM_I_CAI (DealerSeatTable): the user holds the dealer seat.
  bool isReady = false;  // the server confirmed the own bet; a reset keeps it
  int ROOM_TIME = 0;     // seconds of the current phase

  // Scene configuration.
  Handle<Label> txtRoomIndex, txtRoomType, txtRoomMoney, txtRoomTime;
  Handle<SceneObject> GameStarted;
  Handle<SceneObject> btnStartGame, btnGetCards, btnDan, btnReady, btnCancelReady, btnXettAll, Up_Host, Down_Host,
      btnSettingRoom;
  Handle<SceneObject> objDeck;
  bool CAN_DEAL_CARD = false;
  bool CanbeCai = false;
  std::vector<Handle<XiZachPlayer>> objPlayers;  // by screen seat; 0 is the own seat
  std::vector<Handle<XiZachPlayer>> playerPlayings;  // this hand's seats, by server order
  SeatMarkers seatMarkers;  // objNonePlayers, objLockPlayers: seat s at entry s - 1
  Handle<XZMyPlayer> myPlayer;
  static constexpr std::array<int, 13> numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10};
  SeatRoster<XiZachPlayer> playerInRooms;
  std::optional<ClipAsset> clipLeaveRoom, clipDealCard;
  bool isUserLeft = false;

  bool IsUserLeft() const { return isUserLeft; }
  void SetIsUserLeft(bool value) { isUserLeft = value; }

  // Seats.
  int ScreenSeatOf(int order) const;
  XiZachPlayer* SeatAt(int screenSeat) const;
  XiZachPlayer* GetPlayerInRoomBy(int order) const { return playerInRooms.GetPlayerInRoomBy(order); }
  int GetIndexPlayerInPlayerPlayings(int order) const;
  int GetNextDeal(int i) const;
  void AddPlayerToPlayerPlayingList(const std::vector<int>& orders);
  void playGame(int orderCai, const std::vector<int>& orders);
  void SetPlayerView(bool off);
  std::vector<XiZachPlayer*> PlayingSeats() const;

  // Set-up.
  void SetRoom(int64_t money, int seconds) override;
  void SetLockRoom(const std::vector<int>& lockedOrders) override;
  void SetInfoUser(const std::string& idUser) override;
  std::vector<EmotionSeat*> EmotionSeats() override;
  void ActiveAllDefaultButton_ishost_isStarted(bool isCai, int snapshotOrderCai);

  // Buttons.
  void HideAllButton();
  void ActiveReadyObject(bool start, bool ready, bool cancelReady);
  void Active_Up_Down(bool up, bool down);
  void DeactiveReadyObject();
  void StartedGamed(bool isCai);
  void Player_Enabled_Playing_Button();
  void Host_condition();

  // Display.
  void Create_Myhand_OrtherHand(const std::vector<int>& ids);
  void Create_AnotherHand_PlayingOrder(int count);
  [[nodiscard]] Routine Orther_Taobai(int screenSeat, std::vector<int> ids);
  void MyCardsUltility(int handClass);
  void Close_All_my_sprite();
  void OrtherCardsUltility(int handClass, int screenSeat);
  void PlusMoneyEffect(int order, int64_t newMoney);
  [[nodiscard]] Routine Disable_Ultility_Sprite();
  [[nodiscard]] Routine DealCard(XizachDelayToDo done);
  void Start_Deal_Cards();

  // Handlers, called by the dispatcher with checked arguments.
  void PLAYER_JOIN_ROOM_CALLBACK(int order, const std::string& idUser);
  void UP_HOST_CALLBACK(int order);
  void DOWN_HOST_CALLBACK(int order);
  void READY_CALLBACK(int order, int64_t bet);
  void CANCEL_READY_CALLBACK(int order);
  void STARTING_GAME_CALLBACK(int orderCai, const std::vector<int>& orders);
  void GET_2_CARDS_CALLBACK(const std::vector<int>& ids);
  void TIME_TO_GET_CARD_CALLBACK(bool playersPhase, int seconds);
  void DEAL_1_CARD_CALLBACK(int order, int count);
  void MYPLAYER_DEAL_1_CARD_CALLBACK(const std::vector<int>& ids);
  void HOST_DEAL_1_CARD_CALL_BACK(int order, const std::vector<int>& ids);
  void DAN_CALLBACK(bool success, int order, const std::string& text);
  void FLIP_HOST_CARDS(int orderCai, const std::vector<int>& ids);
  void CREATE_RESULT_CARDS_ON_OTHERPLAYER(int b, const std::vector<int>& bCards, int64_t bMoney, int c,
                                          const std::vector<int>& cCards, int64_t cMoney);
  void RESETGAME();
  void OUT_ROOM_IDLE(bool wasDealer, int order);
  void OUT_ROOM_STARTED_OUT(bool wasDealer, int orderCai, int order, const std::vector<int64_t>& moneyAfterPlus);
  void PlayerLeaveRoom_idle(int order);
  void PlayerLeaveRoom_started(int order);
  void SettingRoom(int seconds, int64_t money);

  // The in-game floating message.
  static void ShowAlertInGame(const std::string& text);

  void OnExtensionResponse(const KeyValueObject& event) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void InitGame();
  void InitPlayer(const std::vector<RoomSnapshot::Seat>& players);
  void ShowMoney(int order, int64_t amount);
  void CloseSkin(int screenSeat);
  void HideStandMark(int screenSeat);
};

}  // namespace velmora
