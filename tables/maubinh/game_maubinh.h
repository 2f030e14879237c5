#pragma once
// GameMauBinh: the Mậu Binh table (scene "GameMauBinh", game kind 5, four seats, a host
// who starts each hand, no turns). The server deals 13 cards to every playing seat, runs
// the think clock and collects the boards; each player arranges the own board into three
// chi (MauBinhPlayer and CardMauBinh) and declares it arranged. When the server
// ends the hand with every board, the table reveals them chi by chi, totals each seat
// against the others with RulesMauBinh, shows the money and resets.
//
// The dispatcher MauBinhGSResponse hands over checked arguments only (orders of the table,
// card ids of the deck, arrays of one length); an order whose seat is empty is skipped
// here.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"
#include "session/game_manager.h"
#include "session/seat_markers.h"
#include "session/seat_roster.h"
#include "tables/maubinh/maubinh_rules.h"

namespace velmora {

class CardMauBinh;
class Label;
class MauBinhPlayer;
class SceneObject;
class Sprite;

class GameMauBinh : public GameManager {
 public:
  static constexpr int kSeats = 4;
  static constexpr int kGameKind = 5;
  static constexpr double kChiSeconds = 4;
  static constexpr double kAfterTotalsSeconds = 9;
  static constexpr double kSpecialSeconds = 10;
  static constexpr double kClockStep = 0.1;

  // The running Mậu Binh table, or null.
  static GameMauBinh* Instance() { return InstanceAs<GameMauBinh>(); }

  // Scene configuration.
  std::optional<ClipAsset> audioCountDown, audioSoChi, AudioDealCard, clipJoinRoom, clipLeaveRoom;
  std::shared_ptr<const TemplateAsset> objCard;          // board and flying cards
  std::shared_ptr<const TemplateAsset> prefPlyingMoney;  // the seats' money alert
  std::vector<Handle<MauBinhPlayer>> objPlayers;         // by screen seat, 0 the own
  Handle<Sprite> imgLimbs1, imgLimbs2, imgLimbs3;        // the own chi marks while arranging
  // By TypeLimbs value; the last entry is the mis-set mark.
  std::vector<std::optional<SpriteAsset>> imgTypeLimbs;
  std::vector<std::optional<SpriteAsset>> imgTypeMauBinh;  // by TypeMauBinh value
  Handle<SceneObject> BtnReady, BtnSettled, BtnSetting;    // captions in a child "Content"
  Handle<SceneObject> objClock;
  Handle<Sprite> imgTimeDown;
  Handle<Label> LbTimeDown, txtMoneyRoom, txtIndexRoom, txtTimeRoom, txtChiAt;
  Handle<SceneObject> objGamePlaying, objDeck;
  SeatMarkers seatMarkers;  // objNonePlayers, objLockPlayers, countLock

  // Face index as the card number: what RulesMauBinh reads.
  static constexpr std::array<int, 13> numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

  // State.
  bool isFinish = false;
  int64_t moneyMyUser = 0;
  float timeDown = 0;
  bool isMoveCard = false;  // the own board may be rearranged
  SeatRoster<MauBinhPlayer> playerInRooms;
  std::vector<Handle<MauBinhPlayer>> playerPlayings;  // by ascending order

  bool IsChiAt() const { return isChiAt; }
  void SetIsChiAt(bool on);
  void SetRoomTime(int time);
  int getIndexPlayer(int order) const { return (order - myOrder + kSeats) % kSeats; }
  MauBinhPlayer* SeatView(int order) const;
  MauBinhPlayer* MySeat() const;
  MauBinhPlayer* GetPlayerInRoomBy(int order) const { return playerInRooms.GetPlayerInRoomBy(order); }
  // The own board's 13 cards in slot order; none unless all 13 are there.
  std::optional<MauBinhBoard> OwnBoard() const;
  std::vector<int> OwnBoardIds() const;

  // Buttons.
  void ClickReady();
  void ClickSettled();
  void onBtnExit();
  void LeaveRoom();

  // Handlers (called by the dispatcher with checked arguments).
  void StartGame(const std::vector<int>& card, const std::vector<int>& orders, int time);
  void ShowTextStartGame();
  void StatePlayer(const std::vector<int>& order, const std::vector<bool>& state);
  void SetTime(int time);
  void SetAudioCountDown();
  void SendCurrentCards();
  void Finish(const std::vector<int>& order, const std::vector<bool>& isFinishs);
  void StatePlayer(const std::vector<int>& orders, const std::vector<bool>& statePlayer,
                   const std::vector<int>& spectator);
  void EndGame(const std::vector<int>& orders, const std::vector<int>& cards);
  void GetInforRoom(const std::vector<std::string>& ids, const std::vector<int>& orders,
                    const std::vector<bool>& states);
  void SettingRoom(int64_t money, int time, const std::vector<int>& indexLock, bool isAt);
  void PlayerJoinRoom(const std::string& id, int order);
  void PlayerDisconnect(int order, int host, int numPlayer);
  void Erro(int typeErro);

  // Steps.
  void SetLockRoom(const std::vector<int>& lockOrders) override;
  void SetRoom(int64_t money, int time) override;
  void HideAllButton();
  void SetPermision(bool host);
  void UnReadyAll();
  void ShowTypeLimbs();
  void ZoomIn();
  void ZoomOut();
  void ResetGame();

  // The reveal: the seats of `orders` that hold a board.
  std::vector<MauBinhPlayer*> RevealSeats(const std::vector<int>& orders) const;
  [[nodiscard]] Routine ShowCard(std::vector<int> orders);
  [[nodiscard]] Routine ShowCardMauBinh(std::vector<int> orders);
  void ShowAll(const std::vector<int>& orders);
  int ResurltChiAt(const MauBinhPlayer& seat, const std::vector<int>& orders) const;

  void SetInfoUser(const std::string& idUser) override;
  std::vector<EmotionSeat*> EmotionSeats() override;
  void OnExtensionResponse(const KeyValueObject& event) override;
  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void InitGame();
  void Init();
  void StartDealCard();
  [[nodiscard]] Routine TimeDown();
  [[nodiscard]] Routine AfterDeal();
  void SetCaption(const Handle<SceneObject>& button, const std::string& text);
  void TintOwnBoard(int limbs);
  void ZoomOwnBoard(float scale);

  RoutineId clock_{};
  RoutineId reveal_{};
};

}  // namespace velmora
