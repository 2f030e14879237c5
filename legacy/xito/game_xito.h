#pragma once
// GameXiTo: the Xì Tố (five-card stud) table, scene "XITO", five seats, the 32-card deck.
// It reads the room snapshot when it starts, seats the players (seat 0 is the own seat;
// a server order o sits at (o - r + 5) mod 5, r being the own order for the snapshot and
// the ready marks, and the message's "UserPosition" for every other message), and turns
// each checked server message of its dispatcher XiToGSResponse into what the player sees:
// ready marks and the host's start, the first deal with the hidden-card countdown, the
// betting turns with their clocks, voices and labels, the third to fifth cards, folds,
// the showdown with category badges and lit combinations, the floating results, the
// special deal, money and chips. The server decides everything that matters.
//
// An order whose seat holds nobody is skipped (the room information fills seats, so it
// is the one message that takes every order it is given).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "legacy/xito/xito_protocol.h"
#include "legacy/xito/xito_rules.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/vec.h"
#include "session/game_manager.h"
#include "session/seat_markers.h"
#include "session/seat_roster.h"

namespace velmora {

class Card;
class Label;
class SceneObject;
class Sprite;
class XiToPlayer;

class GameXiTo : public GameManager {
 public:
  static constexpr int kSeats = kXiToSeats;
  static constexpr int kCategories = 9;
  static constexpr float kOwnCardScale = 0.8f;

  static GameXiTo* Instance() { return InstanceAs<GameXiTo>(); }

  // Scene configuration.
  Handle<SceneObject> objGamePlaying;             // the cover while a hand runs
  std::vector<Handle<XiToPlayer>> objPlayers;     // by seat
  SeatMarkers seatMarkers;                        // empty and locked marks of seats 1..4
  std::shared_ptr<const TemplateAsset> CardSample;  // a card back with Card and FinalCardClick
  Handle<SceneObject> ReadyBtn, UnReadyBtn, StartGameBtn, ToBtn, NhuongToBtn, TheoBtn, UpBoBtn, SettingBtn,
      BlackBackground, TwoFristCardsPopup, BuzzObject;
  std::array<Handle<Sprite>, kSeats> Labels;   // category badges
  std::array<Handle<Sprite>, kSeats> Results;  // win/lose badges
  Handle<Label> RoomTypeText, RoomNumberText, PrizeText, TimeTurnText, FollowMoney, TotalMoney, GamePlayingText;
  Handle<Sprite> TimeOfTurnObject;  // the own turn clock
  Handle<SceneObject> ChipCollection, BundleCollection;  // child 0 of each: the template's placeholder
  std::shared_ptr<const TemplateAsset> chipTemplate, bundleTemplate;  // what child 0 of each is a copy of
  std::shared_ptr<const TemplateAsset> NotifyTemplate;   // with a TextNotify
  std::optional<SpriteAsset> WinSrpite, LoseSprite;
  std::array<std::optional<SpriteAsset>, kCategories> categorySprites;  // BaiCao .. ThungPhaSanh
  std::optional<ClipAsset> enterSound, dealCardSound, selectCardSound, toCoinSound, toTatCaCoinSound, winSound,
      loseSound;
  std::vector<ClipAsset> ChoiToiBenClips, NhuongToClips, TheoClips, ToClips, To1Phan2Clips, To1Phan4Clips,
      ToTatCaClips, ToGapDoiClips, UpBoClips;
  float width = 100;  // the spacing unit of the card fans

  // State.
  SeatRoster<XiToPlayer> playerInRooms;
  std::vector<XiToCardValue> playerCardsList;  // own face-up cards, in deal order
  std::array<int, 2> ownFirstCards{kXiToNoCard, kXiToNoCard};  // "Card0" and "Card1" of the own first deal
  int timeOfTurn = 15;
  int currentPlayerPosition = 0;
  bool isPlaying = false;
  bool isResetted = true;
  int countLock() const { return seatMarkers.countLock; }

  // Seats.
  static int ReturnPlayerPosition(int userPosition, int targetPosition) {
    return ((targetPosition - userPosition) % kSeats + kSeats) % kSeats;
  }
  XiToPlayer* SeatView(int seat) const;
  // The seat view of `order` relative to `me` when somebody sits there; else null.
  XiToPlayer* SeatedAt(int me, int order) const;
  SceneObject* ReturnPlayer(int seat) const;      // the card holder
  SceneObject* ReturnPlayerInfo(int seat) const;  // the info panel
  Label* ReturnPlayerText(int seat) const;        // the action label
  Label* ReturnPlayerMoneyText(int seat) const;
  Label* ReturnPlayerUserNameText(int seat) const;
  Sprite* ReturnPlayerLabel(int seat) const;
  Sprite* ReturnPlayerResult(int seat) const;

  // Handlers of the dispatcher.
  void Ready(int order);
  void UnReady(int order);
  void SetRoomInfo(const XiToMessage::RoomInfo& m);
  [[nodiscard]] Routine FristDeal(XiToMessage::FirstDeal m);
  void OpenFristCard(const XiToMessage::OpenFirstCard& m);
  void StartTo(const XiToMessage::StartTo& m);
  void NextTurn(const XiToMessage::Turn& m);
  void FollowNextTurn(const XiToMessage::Turn& m);
  void FollowFinalTurn(const XiToMessage::Turn& m);
  void NhuongTo(const XiToMessage::NhuongTo& m);
  [[nodiscard]] Routine DealNormalCard(XiToMessage::DealNormal m);
  [[nodiscard]] Routine DealFinalCard(XiToMessage::DealFinal m);
  void OpenFinalCard(const XiToMessage::OpenFinal& m);
  [[nodiscard]] Routine UpBo(XiToMessage::UpBo m);
  [[nodiscard]] Routine FinalResult(XiToMessage::FinalResult m);
  [[nodiscard]] Routine DealSpecialCards(XiToMessage::SpecialDeal m);
  void UpdateMoney(const XiToMessage::UpdateMoney& m);
  void PlayerLeaveRoom(const XiToMessage::Leave& m);
  void PlayerLeaveRoomNotPlaying(const XiToMessage::Leave& m);
  void GameIsPlaying(const XiToMessage::GameIsPlaying& m);
  void SettingRoom(const XiToMessage::SettingRoom& m);
  void ResetGame();
  void KickPlayer() {}

  // Called by the own fifth card's tap.
  void OnClickShowFinalCard();

  // Room and buttons.
  void SetLockRoom(const std::vector<int>& orders) override;
  void SetRoom(int64_t money, int time) override;
  void InitGame();
  void SetPermision(bool host);
  void HideAllButton();
  void HideTimeAllPlayer();
  void ResetTime();
  void StopCountDownTimeOtherTurn();
  void ShowGamePlaying();
  void SetResetted() { isResetted = true; }
  void OnBuzz();
  void ResetPlayer(int seat);
  // The label of an action, its sounds played.
  std::string ReturnTextAndPlaySoundByAction(int action);
  void SetInfoUser(const std::string& userId) override;
  std::vector<EmotionSeat*> EmotionSeats() override;

  // Cards.
  Card* DeckCard(int id) const;
  static int ReturnXiToIdCard(int id) { return id - 23; }
  // A copy of CardSample (the back) under the seat's holder, at the holder.
  SceneObject* NewCard(int seat);
  void SetCard(SceneObject& cardObject, const Card& sample);
  void SetFristCard(SceneObject& cardObject, const Card& sample);
  void MoveCard(SceneObject& card, SceneObject& holder);
  void ReSortCards(SceneObject* holder);
  std::optional<SpriteAsset> ReturnLabelSprite(const std::vector<XiToCardValue>& cards) const;
  void SetLabelSprite(Sprite* badge, const std::optional<SpriteAsset>& sprite, bool own);
  void SetResultSprite(Sprite* badge, const std::optional<SpriteAsset>& sprite, bool own);
  // The seat's money, shown and kept as the coins model.
  void SetSeatMoney(int seat, int64_t money);
  int64_t SeatMoney(int seat) const;

  // Named routines.
  void PingToServer();
  [[nodiscard]] Routine CountDownSelectHiddenCard();
  [[nodiscard]] Routine CountDownTimePlayerTurn();
  [[nodiscard]] Routine CountDownTimeOtherTurn();
  [[nodiscard]] Routine CreateSimpleChip(SceneObject* seatObject, int count);

  void OnExtensionResponse(const KeyValueObject& event) override;
  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  template <class T, class Owner>
  T* SeatPart(int seat, Handle<T> Owner::*part) const;
  void CreateGame();
  void InitPlayer(const std::vector<KeyValueObjectPtr>& players);
  void TurnMessage(const XiToMessage::Turn& m, bool resetTime, bool hideButtons);
  void OfferTurn(int seat, bool canCall = true);
  void OfferFirstRaise();
  // A seated player's ready mark; for the own seat, Ready hidden and UnReady shown while ready.
  void MarkReady(int order, bool ready);
  void ShowResults(const std::vector<int>& orders, const std::vector<int64_t>& money, int me, int winnerSeat);
  void FloatText(int seat, const std::string& text, Color colour);
  void StartOwnClock();
  void StartOtherClock();
  void PlayClip(const std::optional<ClipAsset>& clip) const;
  void PlayRandom(const std::vector<ClipAsset>& clips) const;
  // The own fifth card stops taking taps (opened, or the player folded).
  void EndFinalCardTap();
  int otherTurnRing_ = -1;  // the seat whose ring the other-turn clock drained
};

}  // namespace velmora
