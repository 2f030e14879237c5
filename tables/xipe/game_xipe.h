#pragma once
// GameXiPe: the five-card stud table of kind 6 rooms (scene "GameXiPe"; the chat also
// knows it as kind 12). It reads the room snapshot when it starts, seats the players on
// five seat views (local seat 0 the own seat, (order - myOrder + 5) mod 5), and carries out
// the commands its dispatcher XiPeGSResponse decodes: the ante and the deal of two cards,
// each player's choice of the card to show, the betting turns, later cards, refunds, the
// result with the chip sweep, and the restart 5 s later. The server deals, orders the
// turns, ranks the hands and moves the money.
//
// The dispatcher hands over checked arguments only; an order without a seated player is
// skipped here (a join is the one command that seats an order).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "session/game_manager.h"
#include "session/room_snapshot.h"
#include "session/seat_markers.h"
#include "tables/xipe/xipe_player.h"

namespace velmora {

class Label;
class SceneObject;
class XiPeButton;
class XiPeEffect;
class XiPeTwoFristCards;

class GameXiPe : public GameManager {
 public:
  static constexpr int kSeats = 5;
  static constexpr int kGameKind = 6;
  static constexpr double kDealStep = 0.01;
  static constexpr double kDealWait = 1;
  static constexpr double kLaterCardWait = 1;
  static constexpr double kRestartDelay = 5;

  static GameXiPe* Instance() { return InstanceAs<GameXiPe>(); }
  // The server order of the seat the host pressed last; -1 before any.
  static inline int orderPlayerSellect = -1;
  // Card pictures by id modulo 52, the back at 52 (for the chooser).
  static inline std::vector<SpriteAsset> listImgCard;

  // Scene configuration.
  Handle<XiPeMyPlayer> myPlayer;
  std::shared_ptr<const TemplateAsset> objCard;
  Handle<XiPeEffect> xpEffect;
  Handle<XiPeButton> XP_Button;
  Handle<XiPeTwoFristCards> objTwoFirstCards;
  Handle<SceneObject> objGamePlaying;
  std::vector<Handle<XiPePlayer>> objPlayers;  // by local seat
  SeatMarkers seatMarkers;                     // objNonePlayers, objLockPlayers
  std::vector<Handle<XiPePlayer>> playerInRooms;
  std::vector<Handle<XiPePlayer>> playerPlayings;  // ascending by server order
  Handle<SceneObject> objDeck;
  Handle<Label> txtMoneyRoom, txtTypeRoom, txtIndexRoom, txtTimeRoom;
  int timeRoom = 15;  // seconds of a turn ring
  std::vector<std::optional<SpriteAsset>> chipSprite;  // by chip kind 0..4
  std::shared_ptr<const TemplateAsset> chipTo, prefPlyingMoney, MoneyTo_pf;
  Handle<SceneObject> TongTien;  // the pot display
  Handle<Label> txtMoneyTotal, txtMoneyFollow;

  // The seat of a server order, occupied or not; null outside the table.
  XiPePlayer* SeatOf(int order) const;
  // The seat of a server order when a player sits there; null otherwise.
  XiPePlayer* Seated(int order) const;
  XiPePlayer* GetPlayerInRoomBy(int order) const;
  int GetIndexPlayerInPlayerPlayings(int order) const;
  int GetNextDeal(int i) const { return i + 1 < static_cast<int>(playerPlayings.size()) ? i + 1 : 0; }

  // Called by the dispatcher with checked arguments.
  void PlayerJoinRoom(const std::string& idUser, int order);
  void StatePlayer(const std::vector<int>& order, const std::vector<bool>& state);
  void StartGame(const std::vector<int>& order, const std::vector<int>& card);
  void FirstCard(int order, const std::vector<int>& idCard, int indexCard);
  void TurnPlayer(int order, bool isFirstTurn, bool isTo, bool isTheo);
  void PlayerTo(int order, int typeTo, int64_t moneyTo, int64_t moneyTheo, int64_t moneyAllPlayer, bool isToiBen);
  void DealCard(const std::vector<int>& order, const std::vector<int>& card, int indexCard);
  void Repay(int order, int64_t money);
  void Result(const std::vector<int>& orderPlayer, int orderWin, int64_t money, const std::vector<int>& orderOpenCard);
  void PlayerLeaveRoom(int order, int host);
  void KickPlayer(int order);
  void SetttingRoom(int64_t money, const std::vector<int>& indexLock, int time, bool isShowNotify);

  // Steps.
  void SetInfoUser(const std::string& idUser) override;
  std::vector<EmotionSeat*> EmotionSeats() override;
  void SetLockRoom(const std::vector<int>& orders) override;
  void SetRoom(int64_t money, int time) override;
  void InitPlayer(const std::vector<RoomSnapshot::Seat>& players);
  void InitGame();
  void SetPermision(bool host);
  void AddPlayerToPlayerPlayingList(const std::vector<int>& orders);
  void CancelReadyAll();
  void CreateRoomMoneyTo(const std::vector<int>& orders);
  void StartDealCard();
  void DealCardDone();
  void LockPlayer(const std::vector<int>& orders);
  void UnlockAll();
  void ConfigBtnUserLeaveRoom(bool host);
  void RestarGame();
  void GetAllInforPlayer();
  std::vector<XiPePlayer*> PlayingSeats() const;

  void OnExtensionResponse(const KeyValueObject& event) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  [[nodiscard]] Routine DealRoutine(int steps);
  [[nodiscard]] Routine DealLaterCards(std::vector<int> orders, std::vector<int> cards, int indexCard);
  [[nodiscard]] Routine WaitAndRestart();
  void HideAllButton();
  void SetReadyLabel(const std::string& text);
};

}  // namespace velmora
