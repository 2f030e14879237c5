#pragma once
// GameCao: the Cào table (scene "GameBaiCao", game kind 9, five seats). It reads the room
// snapshot when it starts, seats the players (local seat 0 is the own seat), and turns the
// commands its dispatcher CaoGSResponse decodes into the hand: the stake paid at the start,
// three cards dealt face down to every player, the cards turned one by one or all at once
// with the score shown when a hand is open, the result with the money, and the reset to
// Ready 5 s later. The server deals and decides; the table shows.
//
// The dispatcher hands over checked arguments only; an order without a seated player is
// skipped here.

#include <array>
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
#include "session/seat_roster.h"
#include "tables/cao/cao_player.h"

namespace velmora {

class CaoController;
class Label;
class SceneObject;
class TurnRing;

class GameCao : public GameManager {
 public:
  static constexpr int kSeats = 5;
  static constexpr int kGameKind = 9;
  static constexpr double kFanAfterTaps = 2;
  static constexpr double kFanWait = 0.4;
  static constexpr double kScoreWait = 0.5;
  static constexpr double kResultWait = 1.4;
  static constexpr double kMoneyDelay = 3;
  static constexpr double kResetDelay = 5;

  static GameCao* Instance() { return InstanceAs<GameCao>(); }

  // Scene configuration.
  Handle<SceneObject> objGamePlaying;  // notice for a player who joined a running hand
  Handle<Label> txtRoomType, txtRoomIndex, txtRoomMoney, txtRoomTime;
  Handle<TurnRing> imgTime;  // the table's think-time ring
  Handle<SceneObject> btnSettingRoom, btnStartGame, btnFlipCard, btnReady;
  Handle<SceneObject> objDeck;
  std::vector<Handle<CaoPlayer>> objPlayers;  // by local seat
  SeatMarkers seatMarkers;                    // objNonePlayers, objLockPlayers, countLock
  Handle<CaoMyPlayer> myPlayer;
  Handle<CaoController> controller;
  std::optional<SpriteAsset> spWin, spLose, spDraw;
  static constexpr std::array<int, 13> numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  std::shared_ptr<const TemplateAsset> prefPlyingMoney;  // money amounts and scores
  std::optional<ClipAsset> clipJoinRoom, clipLeaveRoom, clipDealCard, clipNewGame, clipWin, clipDraw, clipLose,
      clipFlipCard;

  // State.
  SeatRoster<CaoPlayer> playerInRooms;            // seated, in order of arrival
  std::vector<Handle<CaoPlayer>> playerPlayings;  // the hand's players by ascending order
  CaoCardViews cardOnTables;                      // every card dealt this hand

  int countLock() const { return seatMarkers.countLock; }
  CaoPlayer* GetPlayerInRoomBy(int order) const { return playerInRooms.GetPlayerInRoomBy(order); }
  int GetIndexPlayerInPlayerPlayings(int order) const;
  std::vector<CaoPlayer*> PlayingSeats() const;

  // Called by the dispatcher with checked arguments.
  void PlayerJoinRoom(int order, const std::string& idUser);
  void SetReady(int order, bool state);
  void StartGame(const std::vector<int>& orderPlayerPlaying);
  void StartDealCard();
  void FlipCard(int index, int idCard, int order);
  void FlipAllCard(const std::vector<int>& idCards, int order);
  [[nodiscard]] Routine ShowResult(std::vector<int> orders, std::vector<std::vector<int>> playerCards,
                                   std::vector<int> results, std::vector<int64_t> moneys);
  void ShowWin(int order, int64_t money);
  void PlayerLeaveRoom(int order);
  void SetLockRoom(const std::vector<int>& lockRooms) override;
  void SetRoom(int64_t money, int time) override;
  void UnReadyAll();
  void SetPermision(bool host);

  // Steps.
  void DefaultPlayer();
  void InitPlayer(const std::vector<RoomSnapshot::Seat>& players);
  void SetInfoUser(const std::string& idUser) override;
  std::vector<EmotionSeat*> EmotionSeats() override;
  void StartTimeToThink();
  void StopTimeToThink();
  void HideAllButton();
  void SetPlayerView(bool off);
  void AddPlayerToPlayerPlayingList(const std::vector<int>& orders);
  void SetPlayerPlayingView();
  void DealCardDone();
  void ClearAllCardOnTable();
  [[nodiscard]] Routine DELAYFLIP(int index, int idCard, int order);
  [[nodiscard]] Routine ShowCard();
  [[nodiscard]] Routine SetMoneyForAllPlayer(std::vector<int> orders, std::vector<int64_t> moneys,
                                             std::vector<int> results);
  [[nodiscard]] Routine ResetGame();

  void OnExtensionResponse(const KeyValueObject& event) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void InitGame();
  CaoPlayer* SeatAt(int position) const;
  void SetContent(const Handle<SceneObject>& button, const std::string& text);
};

}  // namespace velmora
