#pragma once
// GamePhom: the Phỏm table (scene "GamePhom", game kind 4, four seats). It reads the room
// snapshot when it starts, seats the players on the four seat views (local position 0 is
// the own seat), drives the buttons, and turns every server command its dispatcher
// PhomGSResponse decodes into changes of the seats and the table, up to the end of a
// hand with its money display and the reset 5 s later. The server deals, decides turns,
// legality, ranks and money; the table shows them and offers the buttons that fit.
//
// The dispatcher hands over checked arguments only (orders of the table, card ids of the
// deck, arrays of one length); an order whose seat is empty is skipped here.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "session/game_manager.h"
#include "session/seat_markers.h"
#include "session/seat_roster.h"
#include "tables/phom/phom_card.h"
#include "tables/phom/phom_constants.h"

namespace velmora {

class Label;
class PhomMyPlayer;
class PhomPlayer;
class SceneObject;

class GamePhom : public GameManager {
 public:
  static constexpr int kSeats = 4;
  static constexpr double kMoneyDelay = 3;
  static constexpr double kResetDelay = 5;

  // The running Phỏm table, or null.
  static GamePhom* Instance() { return InstanceAs<GamePhom>(); }
  // Ids of the own cards currently selected, in the order they were selected.
  static inline std::vector<int> cardReadyHits;

  // Scene configuration.
  Handle<Label> txtRoomIndex, txtRoomMoney, txtRoomTime, txtRoomType, txtRound;
  Handle<SceneObject> objGamePlaying;  // decoration shown while a hand runs
  Handle<SceneObject> btnStartGame, btnTakeCard, btnHitCard, btnCatchCard, btnCreatePhom, btnShowPhom, btnSendCard,
      btnReady, btnSetting, btnXep;
  std::optional<SpriteAsset> spWin, spLose, spFire, spDen, spPlayerU, spLoseSecond, spLoseThree, spLostEnd;
  Handle<SceneObject> objDeck;                 // the draw pile
  std::vector<Handle<PhomPlayer>> objPlayers;  // by local seat position
  SeatMarkers seatMarkers;                     // objNonePlayers, objLockPlayers, countLock
  Handle<PhomMyPlayer> myPlayer;
  std::optional<ClipAsset> clipJoinRoom, clipLeaveRoom, clipDealCard, clipNewGame, clipWin, clipLose, clipTakeCard,
      clipHitCard, clipCatchCard, clipShowPhom, clipSendCard, clipCreatePhom, clipAddCoin, clipCounting;
  std::shared_ptr<const TemplateAsset> prefPlyingMoney;  // the seats' money alert

  static constexpr std::array<int, 13> numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

  // State.
  SeatRoster<PhomPlayer> playerInRooms;            // occupied seats, in order of arrival
  std::vector<Handle<PhomPlayer>> playerPlayings;  // dealt into the hand, by order
  int orderPlayerPrev = 0;
  int orderPlayerGo = 0;
  int orderFirstGo = 0;
  int round = 0;
  PhomCardViews cardOnTables;  // every card view of the hand; destroyed at the reset
  bool isPlaying = false;
  PhomAction action = PhomAction::None;

  int countLock() const { return seatMarkers.countLock; }
  // The occupied seat of that server order; null when none.
  PhomPlayer* GetPlayerInRoomBy(int orderPlayer) const;
  std::vector<PhomPlayer*> PlayingSeats() const;
  // A new card view from a seat's template, kept in cardOnTables.
  PhomCard* NewCardView(PhomPlayer& seat, SceneObject* parent, Vec3 worldPosition);

  // Flow (called by the dispatcher with checked arguments).
  void StartGame(const std::vector<int>& idCards, int firstGo, const std::vector<int>& orderPlayerPlaying);
  void StartDealCard();
  void SetPlayerFirstGo(int orderPlayerFirstGo);
  void NextPlayer(int next, int prev);
  void SetRound(int _round);
  void TakeCard(int orderPlayer, int idCard);
  void HitCard(int orderPlayer, int idCard);
  void CatchCard(int orderPlayerCatch, int orderPlayerBeCatch, int64_t moneyAdd, int64_t moneySub,
                 const std::vector<int>& idCards);
  void CreatePhom(const std::vector<int>& idCards);
  void ShowPhom(int orderPlayer, const std::vector<std::vector<int>>& idCardPhoms);
  void SendCard(int orderPlayer, const std::vector<int>& idCards);
  void SetPlayerFire(int orderPlayer);

  // End of a hand.
  void EndHand();  // End, draw pile and round label hidden, all buttons hidden
  void PrepareShowCard(const std::vector<int>& orders);
  void ShowCard(int orderPlayer, const std::vector<int>& idCards);
  void ShowResult(const std::vector<int>& orders, const std::vector<int>& ranks, const std::vector<int>& scores,
                  const std::vector<int64_t>& moneys);
  void ShowAllFire(const std::vector<int>& orders, int orderPlayerWin, const std::vector<int64_t>& moneys);
  void ShowU(const std::vector<int>& orders, const std::vector<int64_t>& moneys, int orderPlayerU, bool isDen,
             int orderPlayerDen);
  void LayDownU(int orderPlayer, const std::vector<std::vector<int>>& melds);
  void SetPlayerWin(int orderPlayerWin, int64_t moneyAdd);
  void SetPlayerDen(int orderPlayerDen);
  [[nodiscard]] Routine SetMoneyForAllPlayer(std::vector<int> orders, std::vector<int64_t> moneys, int orderPlayerWin);
  [[nodiscard]] Routine ResetGame();
  void ClearAllCardOnTable();
  void ActiveAllPlayer();

  // Seats and room.
  void PlayerJoinRoom(int orderPlayerJoin, const std::string& idPlayerJoin);
  void PlayerLeaveRoom(int orderPlayerLeave);
  void SetReady(int orderPlayer, bool state);
  void SetLockRoom(const std::vector<int>& lockRooms) override;
  void SetRoom(int64_t _roomMoney, int _roomTime) override;
  void UnReadyAll();
  void SetPermision(bool host);
  void HideAllButton();
  void HideTimeAllPlayer();
  void SetInfoUser(const std::string& idUser) override;
  std::vector<EmotionSeat*> EmotionSeats() override;
  bool CheckCardHit() const;
  // The last card of the discard row of `order`'s seat; null when it has none.
  PhomCard* LastDiscardOf(int order) const;
  void ClearSelection();

  void OnExtensionResponse(const KeyValueObject& event) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void InitGame();
  void ShowButton(const Handle<SceneObject>& button, bool shown);
  void SetContent(const Handle<SceneObject>& button, const std::string& text);
};

}  // namespace velmora
