#pragma once
// GameTLMN: the Tiến lên miền Nam table (scene "GameTLMN", game kind 3, four seats of
// thirteen cards). It reads the room snapshot when it starts, seats the players with the
// own seat at the bottom (local seat 0), and follows the server: the deal, the turns, the
// plays and passes, the results and money, and the restart a few seconds after each hand.
// The own plays are checked against the hand rules (tlmn_rules.h) before they are sent.
//
// The dispatcher TLMNGSResponse hands over checked arguments only (orders of the table,
// card ids of the deck, decks of 13); an order whose seat nobody holds is skipped here.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"
#include "session/game_manager.h"
#include "session/seat_markers.h"
#include "session/seat_roster.h"
#include "tables/tienlen/tlmn_messages.h"
#include "tables/tienlen/tlmn_rules.h"

namespace velmora {

class Label;
class PlayerInfoIngame;
class SceneObject;
class SettingGameCard;
class TLMNCard;
class TLMNMyPlayer;
class TLMNPlayer;

class GameTLMN : public GameManager {
 public:
  static constexpr int kSeats = kTLMNSeats;
  static constexpr double kRestartAfterEnd = 5;
  static constexpr double kRestartAfterSuperWin = 6;
  static constexpr double kBannerSeconds = 3;

  // The running Tiến lên table, or null.
  static GameTLMN* Instance() { return InstanceAs<GameTLMN>(); }

  // Scene configuration.
  Handle<Label> txtRoomId, txtRoomMoney, txtRoomTime, txtRoomType;
  std::vector<Handle<TLMNPlayer>> players;  // by local seat; 0 is the own seat
  Handle<TLMNMyPlayer> myPlayer;            // players[0]
  SeatMarkers seatMarkers;                  // objNonePlayers, objLockPlayers, countLock
  Handle<SceneObject> btnReady, btnBoReady, btnStart, btnPut, btnPass, btnSetting;
  Handle<SceneObject> onTableCardPosition;  // where played cards land
  std::optional<ClipAsset> clipJoinRoom, clipLeaveRoom, clipDealCard, clipNewGame, clipWin, clipLose, clipResult,
      clipAddCoin, clipCounting, clipPairTwo, clipTwo, clipFourOfAKind, clipCut, clipSuperCut, clipChoseCard,
      clipRefuseCard;
  std::vector<ClipAsset> clipNormalHands;
  std::shared_ptr<const TemplateAsset> prefPlyingMoney;
  std::vector<std::optional<SpriteAsset>> listSpriteResult;  // by result code 0..7
  Handle<SceneObject> objGamePlaying;                        // shown to a player who enters a running hand
  Handle<SceneObject> objDeck;                               // the pile in the centre while dealing
  std::shared_ptr<const TemplateAsset> objCard;              // every card view
  std::array<Handle<SceneObject>, 4> GO_CardsEfftct;         // banners: pair of twos, Cut, SuperCut, four
  Handle<PlayerInfoIngame> PlInfo;                           // the player-info popup
  Handle<SettingGameCard> PanelSetting;                      // the room-settings dialog

  static constexpr std::array<int, 13> numbers = kTLMNNumbers;

  // State.
  int currentPlayer = 0;  // order on turn
  int goFirstCard = -1;   // card id the first play must hold; -1 when none
  std::vector<Vec2> savePosition;  // own-hand slots for drag reordering, filled at each deal
  bool isUserLeft = false;
  bool isPlaying = false;
  std::vector<Handle<TLMNPlayer>> playerPlayings;  // seats of the current hand, in seat order
  SeatRoster<TLMNPlayer> playerInRooms;            // seats filled at start or by a join
  int orderFirstGo = 0;
  TLMNHand CurrentHand;                       // the hand to beat; None at a round's start
  std::vector<Handle<TLMNCard>> PreviousHand;  // the views of the last play on the table

  int CurrentPlayer() const { return currentPlayer; }
  int Order() const { return myOrder; }
  int countLock() const { return seatMarkers.countLock; }

  // The seat view of a server order, or null when nobody holds that seat.
  TLMNPlayer* SeatOfOrder(int order) const;
  TLMNPlayer* SeatAt(int seat) const;
  std::vector<TLMNPlayer*> PlayingSeats() const;
  static void PlayServiceClip(const std::optional<ClipAsset>& clip);

  // Room and seats.
  void SetLockRoom(const std::vector<int>& lockRooms) override;
  void SetRoom(int64_t money, int time) override;
  void CreatePlayer();
  void InitGame();
  void SetPermision(bool isHost);
  void HideTimeAllPlayer();
  void HideAllButton();
  void SetInfoUser(const std::string& userId) override;
  std::vector<EmotionSeat*> EmotionSeats() override;
  void PlayerJoinRoom(const std::string& playerID, int playerOrder);
  void ActivePlayer(int seat, const std::string& id, bool state, bool isHost);
  void ActiveReadyObject(bool isHost, bool isReady);
  void DeactiveReadyCheck();
  void DeactiveReadyObject();
  void ActiveInGameObject(bool hasTurn, bool canPass);
  void DeactiveInGameObject();
  void DeactiveResult();
  void SetIdle();
  void LeaveRoomIdle(int order, int host);
  void LeaveRoomStarted(int order, int host);
  void SettingRoom(const std::vector<int>& indexLock, int time, int64_t money);

  // A hand.
  void AddPlayerToPlayerPlayingList();
  void DealCard(const TLMNMessage::Deal& deal);
  void DealCardDone();
  int GetIndexPlayerInPlayerPlayings(int order) const;
  int GetNextDeal(int index) const;
  void PutHand(const std::vector<int>& ids, int seat);
  void PutCardEffect(const TLMNHand& hand, int seat);
  [[nodiscard]] Routine CardEffect(int banner, int seat);
  void InvokeRestart(double seconds);
  void Restart();
  void ClearPlayerData();

  // Buttons and the seats' presses.
  void OnClickButtonBack(int order, const std::string& idUser);
  void OpenUserInfoPanel(int order, const std::string& id);
  // `count` points at the seat's anchor; the own seat's spread 70 apart round it.
  std::vector<Vec3> GetCardPosition(const TLMNPlayer& seat, bool isMainPlayer, int count) const;
  // Among the taken seats, the orders descending.
  void SortPlayerByOrder();
  static void SwapPlayer(std::vector<Handle<TLMNPlayer>>& list, int i, int j);
  // Every card but the dragged one to its own index's slot of savePosition.
  void DragSort(const std::vector<TLMNCard*>& cards, int draggedIndex);

  void OnExtensionResponse(const KeyValueObject& event) override;
  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void ShowButton(const Handle<SceneObject>& button, bool shown);
  void SetContent(const Handle<SceneObject>& button, const std::string& text);
};

}  // namespace velmora
