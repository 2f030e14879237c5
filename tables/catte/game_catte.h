#pragma once
// GameCatte: the Catte table (scene "GameCatte", game kind 8, five seats for server orders
// 0..4). It reads the room snapshot when it starts, seats the players (screen seat 0 is
// the own seat, CatteUtility::ParseOrderByMe), drives the buttons, and turns every server
// command its dispatcher CatteGSResponse decodes into changes of the seats: the deal of
// six cards, four trick rounds in which a card that beats the round's strongest card shows
// face up, the show round, and the end of a hand with the money at +3 s and the reset at
// +5 s. The server deals, orders the turns and decides results and money.
//
// The dispatcher hands over checked arguments only (orders of the table, card ids of the
// deck, arrays of one length); an order whose seat is empty skips that seat's views, but
// the round state and the end of the hand go on.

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
#include "tables/catte/catte_card.h"
#include "tables/catte/catte_rules.h"

namespace velmora {

class CatteController;
class CatteMyPlayer;
class CattePlayer;
class Label;
class SceneObject;

class GameCatte : public GameManager {
 public:
  static constexpr int kSeats = 5;
  static constexpr int kCardsEach = 6;
  static constexpr int kShowRound = 5;
  static constexpr double kMoneyDelay = 3;
  static constexpr double kResetDelay = 5;

  // The running Catte table, or null.
  static GameCatte* Instance() { return InstanceAs<GameCatte>(); }
  // Ids of the own cards currently selected, in the order they were lifted.
  static inline std::vector<int> cardReadyHits;

  // Scene configuration.
  Handle<SceneObject> objGamePlaying;  // notice for a player who joined while a hand runs
  Handle<Label> txtRoomIndex, txtRoomMoney, txtRoomTime;
  Handle<SceneObject> btnStartGame, btnHitCard, btnShowCard, btnReady, btnSetting;
  Handle<SceneObject> btnKick;  // the host's kick, while no hand runs
  Handle<SceneObject> objDeck;
  std::vector<Handle<CattePlayer>> objPlayers;  // by screen seat
  SeatMarkers seatMarkers;                      // objNonePlayers, objLockPlayers, countLock
  Handle<CatteMyPlayer> myPlayer;
  Handle<CatteController> controller;  // the buttons; the kick names the seat pressed last
  std::optional<SpriteAsset> spWin, spLose, spTuQuy, spThung, spThungPhaSanh;
  std::optional<ClipAsset> clipJoinRoom, clipLeaveRoom, clipDealCard, clipNewGame, clipWin, clipHitCard,
      clipCatchCard, clipShow, clipWinRound, clipMaxWin;
  std::shared_ptr<const TemplateAsset> prefPlyingMoney;
  Handle<SceneObject> ROUND;  // the round banner, with a Label

  static constexpr std::array<int, 13> numbers = kCatteNumbers;

  // State.
  int orderPlayerGo = 0;
  int orderFirstGo = 0;
  int orderPlayerBeginRound = 0;
  int round = 0;
  int timeRemain = 0;
  // The round's strongest card: its value (what later cards must beat) and its view, for
  // the mark; the view is empty when its player had no seat.
  std::optional<CatteCardValue> strongest;
  Handle<CatteCard> cardStrongest;
  SeatRoster<CattePlayer> playerInRooms;
  std::vector<Handle<CattePlayer>> playerPlayings;  // ascending order; rebuilt at each start
  CatteCardViews cardOnTables;
  bool isPlaying = false;

  int OrderPlayerGo() const { return orderPlayerGo; }
  int OrderFirstGo() const { return orderFirstGo; }
  int Round() const { return round; }
  int TimeRemain() const { return timeRemain; }
  int countLock() const { return seatMarkers.countLock; }

  // The seated player of that server order; null when none.
  CattePlayer* GetPlayerInRoomBy(int order) const;
  // The seat view of a server order's screen seat; null outside the table.
  CattePlayer* SeatOf(int order) const;
  std::vector<const Card*> CardValues(const std::vector<int>& ids) const;
  int GetIndexPlayerInPlayerPlayings(int order) const;
  int GetNextDeal(int index) const;

  // Called by the dispatcher with checked arguments.
  void PlayerJoinRoom(int order, const std::string& idUser);
  void SetReady(int order, bool state);
  void StartGame(const std::vector<int>& idCards, int firstGo, const std::vector<int>& orderPlayerPlaying);
  void UnReadyAll();
  void StartDealCard();
  void SetPlayerFirstGo(int order, int _round);
  void SetBeginRound(int order, int _round);
  void SendNextPlayer(int order);
  void HitCard(int order, int idCard);
  void ShowCard(int order, int idCard);
  void ShowResult(const std::vector<int>& orders, const std::vector<int>& idCardHides, int orderPlayerWin,
                  const std::vector<int64_t>& moneys);
  void ShowKillAll(const std::vector<int>& orders, const std::vector<int64_t>& moneys, int orderPlayerWin);
  void ShowWinWhite(int orderPlayerWin, const std::vector<int>& orders, const std::vector<int>& whites,
                    const std::vector<int64_t>& moneys);
  void SetPlayerWin(int orderPlayerWin, int64_t moneyAdd);
  void PlayerLeaveRoom(int order);
  void SetLockRoom(const std::vector<int>& lockRooms) override;
  void SetRoom(int64_t _roomMoney, int _roomTime) override;
  void SetPermision(bool host);
  void HideAllButton();

  void SetInfoUser(const std::string& idUser) override;
  std::vector<EmotionSeat*> EmotionSeats() override;
  void OnExtensionResponse(const KeyValueObject& event) override;

  [[nodiscard]] Routine SetRound(int _round);
  [[nodiscard]] Routine SetMoneyForAllPlayer(std::vector<int> orders, std::vector<int64_t> moneys,
                                             int orderPlayerWin);
  [[nodiscard]] Routine ResetGame();
  void ClearAllCardOnTable();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void CreatePlayer();
  void InitGame();
  void HideTimeAllPlayer();
  void SetPlayerView(bool off);
  void AddPlayerToPlayerPlayingList(const std::vector<int>& orders);
  void SetPlayerPlayingView();
  void ActiveAllPlayer();
  // The results of an instant end: the winner's mark and result popup, the others out.
  void MarkWinnerAndOut(const std::vector<int>& orders, const std::vector<int64_t>& moneys, int orderPlayerWin);
  void EndWithMoney(std::vector<int> orders, std::vector<int64_t> moneys, int orderPlayerWin);
  // The player is out: the out mark, and for the own player the hand hidden.
  void SetOut(CattePlayer& player);
  void ShowButton(const Handle<SceneObject>& button, bool shown);
  void SetReadyCaption(const std::string& text);
};

}  // namespace velmora
